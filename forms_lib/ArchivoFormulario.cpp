/*
 * Reads, upgrades and writes template files, moving a whole record between disk and
 * TDatosFormulario. Reading checks that the file is a regular one, loads at most one record's
 * bytes, detects the version from them and decodes accordingly; LeerFormulario first rewrites a
 * version-1 file on disk and then reads it again. Every write goes through Grabar, which replaces
 * the target in one step. A file that cannot be opened is reported through the sink and a false
 * result, while a failed write is thrown.
 */
#include "forms_lib/ArchivoFormulario.h"

#include "util/Errores.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <memory>

using namespace FormatoFrm;

namespace {

void Avisar(const TMostrarMensaje& sink, const QString& texto) {
    if (sink)
        sink(texto);
}

// Only regular files: a folder cannot be read as a record, and opening a pipe or a device
// could wait forever or never end.
bool AbrirArchivoRegular(QFile& f, QIODevice::OpenMode modo) {
    const QFileInfo info(f.fileName());
    if (f.fileName().isEmpty() || !info.isFile())
        return false;
    // ExistingOnly keeps a writing mode from creating an empty file if the name has vanished since
    // the check above.
    if (!f.open(modo | QIODevice::ExistingOnly))
        return false;
    if (f.isSequential()) {
        f.close();
        return false;
    }
    return true;
}

// Up to 'maximo' bytes from the start; 'error' tells a failed read from a short file.
QByteArray LeerInicio(QFile& f, qsizetype maximo, bool& error) {
    QByteArray bytes(maximo, '\0');
    qsizetype leidos = 0;
    error = false;
    // One read may return fewer bytes than asked, so reading goes on until the limit, the end of
    // the file (0) or an error (negative). Bytes read before an error are kept, and the truncation
    // below drops the part that was not filled.
    while (leidos < maximo) {
        const qint64 n = f.read(bytes.data() + leidos, maximo - leidos);
        if (n < 0) {
            error = true;
            break;
        }
        if (n == 0)
            break;
        leidos += n;
    }
    bytes.truncate(leidos);
    return bytes;
}

bool Grabar(const QString& archivo, const QByteArray& bytes, const TMostrarMensaje& sink) {
    const QFileInfo info(archivo);
    // The replacement would succeed over a read-only file; the owner made it read-only for a
    // reason.
    if (archivo.isEmpty() || (info.exists() && (!info.isFile() || !info.isWritable()))) {
        Avisar(sink, MensajeImposibleGuardar(archivo));
        return false;
    }
    // Opening creates the temporary beside the target, so a missing or unwritable folder is
    // refused here with a message; from the write onwards a failure throws.
    QSaveFile f(archivo);
    if (!f.open(QIODevice::WriteOnly)) {
        Avisar(sink, MensajeImposibleGuardar(archivo));
        return false;
    }
    // Until commit() the old file is untouched; leaving without it drops the temporary.
    if (f.write(bytes) != bytes.size() || !f.commit())
        throw ErrorArchivo(QStringLiteral("Error de escritura en el archivo ") +
                           QDir::toNativeSeparators(archivo) + QStringLiteral(": ") +
                           f.errorString());
    return true;
}

// Common reader behind both LeerFormulario forms. yaActualizado is true only on the second pass,
// after an upgrade, which limits the recursion to one level: a file still found to be version 1 by
// then is treated as damaged.
bool Leer(const QString& archivo, TDatosFormulario& datos, const TMostrarMensaje& sink,
          bool yaActualizado) {
    LimpiarFormulario(datos);
    QFile f(archivo);
    // Write access is required although nothing is written through f: a version-1 file may have to
    // be replaced, and asking now refuses a read-only template whatever its version.
    if (!AbrirArchivoRegular(f, QIODevice::ReadWrite)) {
        Avisar(sink, MensajeImposibleAcceder(archivo));
        return false;
    }
    bool error = false;
    const QByteArray bytes = LeerInicio(f, TamanoV21, error);
    // Closed before the upgrade below opens the same file again and replaces it.
    f.close();

    // A failed read counts as no version, so partial bytes are not taken for a valid record.
    const std::optional<TVersionFormulario> version = error ? std::nullopt : DetectarVersion(bytes);
    if (version == TVersionFormulario::V21 || version == TVersionFormulario::V2) {
        DecodificarFormulario(bytes, *version, datos);
        PrepararLectura(datos, *version);
        return true;
    }
    if (version == TVersionFormulario::V1 && !yaActualizado) {
        if (!ActualizarV1aV2(archivo, sink)) {
            DecodificarFormulario(bytes, TVersionFormulario::V21, datos);
            return false;
        }
        return Leer(archivo, datos, sink, true);
    }
    // A damaged file: the record keeps what could be read.
    DecodificarFormulario(bytes, TVersionFormulario::V21, datos);
    Avisar(sink, MensajeArchivoCorrupto(archivo));
    // The result is not needed, but the call can throw: a damaged file of 1000 bytes shows the
    // message above and then ends in ErrorArchivo, because 1000 is below the 244270 bytes of a
    // version-1 record.
    ActualizarV1aV2(archivo, sink);
    return false;
}

} // namespace

QString MensajeImposibleAcceder(const QString& Archivo) {
    return QStringLiteral("ERROR: Imposible acceder al Formulario de Impresión ") +
           QDir::toNativeSeparators(Archivo);
}

QString MensajeArchivoCorrupto(const QString& Archivo) {
    return QStringLiteral("ERROR Archivo corrupto: Imposible acceder al archivo ") +
           QDir::toNativeSeparators(Archivo);
}

QString MensajeImposibleGuardar(const QString& Archivo) {
    return QStringLiteral("ERROR: Imposible guardar el archivo ") +
           QDir::toNativeSeparators(Archivo);
}

bool LeerFormulario(const QString& Archivo, const TMostrarMensaje& Mostrar) {
    return LeerFormulario(Archivo, DatosFormulario(), Mostrar);
}

bool LeerFormulario(const QString& Archivo, TDatosFormulario& Datos,
                    const TMostrarMensaje& Mostrar) {
    return Leer(Archivo, Datos, Mostrar, false);
}

bool ActualizarV1aV2(const QString& Archivo, const TMostrarMensaje& sink) {
    if (Archivo.isEmpty())
        return false;
    QFile f(Archivo);
    if (!AbrirArchivoRegular(f, QIODevice::ReadWrite)) {
        Avisar(sink, MensajeImposibleAcceder(Archivo));
        return false;
    }
    bool error = false;
    const QByteArray bytes = LeerInicio(f, TamanoV1, error);
    f.close();
    // Tested before the version, so a truncated file throws whatever its marker says.
    if (error || bytes.size() < TamanoV1)
        throw ErrorArchivo(QStringLiteral("Lectura más allá del fin del archivo ") +
                           QDir::toNativeSeparators(Archivo));
    if (DetectarVersion(bytes) != TVersionFormulario::V1)
        return false;

    // About 500 KB together: kept off the stack.
    auto v1 = std::make_unique<TDatosFormulario>();
    auto v2 = std::make_unique<TDatosFormulario>();
    DecodificarFormulario(bytes, TVersionFormulario::V1, *v1);
    ActualizarRegistroV1aV2(*v1, *v2);
    // Written as version 2, not 21, so that the second pass of Leer detects version 2 and prepares
    // the record for it.
    return Grabar(Archivo, CodificarFormulario(*v2, TVersionFormulario::V2), sink);
}

bool EscribirFormulario(const QString& Archivo, const TMostrarMensaje& Mostrar) {
    return EscribirFormulario(Archivo, DatosFormulario(), Mostrar);
}

bool EscribirFormulario(const QString& Archivo, const TDatosFormulario& Datos,
                        const TMostrarMensaje& Mostrar) {
    return Grabar(Archivo, CodificarFormulario(Datos, TVersionFormulario::V21), Mostrar);
}

// Takes the same steps as Leer except the upgrade, which is why read-only access is enough here.
TLecturaArchivo LeerArchivoFormulario(const QString& Archivo, TDatosFormulario& Datos) {
    LimpiarFormulario(Datos);
    TLecturaArchivo r;
    QFile f(Archivo);
    if (!AbrirArchivoRegular(f, QIODevice::ReadOnly)) {
        r.Mensaje = MensajeImposibleAcceder(Archivo);
        return r;
    }
    bool error = false;
    const QByteArray bytes = LeerInicio(f, TamanoV21, error);
    f.close();
    r.Version = error ? std::nullopt : DetectarVersion(bytes);
    if (!r.Version) {
        // Version stays empty, yet Datos still receives the bytes that were read, decoded with the
        // version-21 layout.
        DecodificarFormulario(bytes, TVersionFormulario::V21, Datos);
        r.Mensaje = MensajeArchivoCorrupto(Archivo);
        return r;
    }
    DecodificarFormulario(bytes, *r.Version, Datos);
    PrepararLectura(Datos, *r.Version);
    r.Leido = true;
    return r;
}
