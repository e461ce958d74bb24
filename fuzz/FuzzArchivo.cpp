// The file path: arbitrary bytes as a template file, through the reader, the version-1
// upgrade on disk and the read-only look that tools use. Slow (every input is a file on
// disk); the decoder and the encoder alone are fuzz_formato's.

#include "forms_lib/ArchivoFormulario.h"
#include "forms_lib/FormatoFormulario.h"
#include "fuzz/Exigir.h"
#include "util/Errores.h"

#include <QByteArrayView>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

const QString& ArchivoDePrueba() {
    static QTemporaryDir carpeta;
    static const QString archivo = carpeta.filePath(QStringLiteral("fuzz.frm"));
    return archivo;
}

void Escribir(const QString& archivo, QByteArrayView bytes) {
    QFile f(archivo);
    Exigir(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Exigir(f.write(bytes.data(), bytes.size()) == bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    const QByteArrayView bytes(datos, static_cast<qsizetype>(tamano));
    static auto d = std::make_unique<TDatosFormulario>();
    static auto otra = std::make_unique<TDatosFormulario>();
    const std::optional<TVersionFormulario> version = DetectarVersion(bytes);
    const QString& archivo = ArchivoDePrueba();

    // The look of tools never changes the file and agrees with the detected version.
    Escribir(archivo, bytes);
    const TLecturaArchivo vista = LeerArchivoFormulario(archivo, *otra);
    Exigir(vista.Leido == version.has_value());
    Exigir(vista.Leido ? vista.Mensaje.isEmpty() : !vista.Mensaje.isEmpty());

    // The reader, upgrade on disk included.
    int mensajes = 0;
    try {
        const bool leido = LeerFormulario(archivo, *d, [&](const QString&) { ++mensajes; });
        Exigir(leido ? mensajes == 0 : mensajes >= 1);
        Exigir(leido == version.has_value());
        // A version-1 file is read after its upgrade, which the look does not make.
        if (leido && version != TVersionFormulario::V1)
            Exigir(*d == *otra);
    } catch (const ErrorArchivo&) {
        // A damaged file shorter than a version-1 record: the corrupt-file message came first.
        Exigir(mensajes == 1 && bytes.size() < FormatoFrm::TamanoV1);
    }
    return 0;
}
