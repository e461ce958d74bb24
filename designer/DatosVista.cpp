/*
 * Reads a data file of one or more documents for the preview and keeps the choices tied to
 * templates and data files in the user's settings. Leer starts LeerLote on a worker thread, which
 * notes where each document lies and gathers its warnings, while the GUI thread polls the byte
 * count and may set the cancel flag. Once the thread has ended without an error, the places move
 * into a TFuenteDatos that the batch's Armar closure shares. Each Armar call then reads one
 * document back from disk, provided the file still has the size and modification time noted by
 * Leer.
 */
#include "designer/DatosVista.h"

#include "report/AjustesUsuario.h"
#include "report/AvisosLote.h"
#include "report/LectorDatos.h"
#include "report/ProgresoLote.h"
#include "util/Mensajes.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QThread>

#include <atomic>
#include <memory>

namespace {

const QString kGrupo = QStringLiteral("DatosVistaPrevia");
const QString kGrupoSoloDatos = QStringLiteral("DatosVistaPreviaSoloDatos");

// Paths hold "/", which settings read as groups.
QString Clave(const QString& archivo) {
    // The path is made absolute first, so a relative and an absolute spelling of one file give the
    // same key. Plain base64 also uses "/", hence the URL alphabet.
    return QString::fromLatin1(QFileInfo(archivo).absoluteFilePath().toUtf8().toBase64(
        QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Where a document lies in the data file, to read it again when it is shown or printed.
struct TLugarDocumento {
    // Byte offsets, Final exclusive: a document from 100 to 350 is read back as 250 bytes.
    qint64 Inicio = 0;
    qint64 Final = 0;
    int Linea = 1;
    int Columna = 1;
};

// What the reading thread leaves: the documents' places, their warnings, or the error.
struct TLecturaLote {
    std::vector<TLugarDocumento> Lugares;
    TAvisosLote Avisos;
    QString Error;
    // The two atomics are what both threads touch during the reading. The other fields belong to
    // the reading thread until it has been waited for.
    std::atomic<qint64> Leidos{0};
    std::atomic<bool> Cancelar{false};
};

// Runs on the worker thread. The cancel flag is looked at between documents, so one already begun
// is finished first. On an error the places gathered so far stay in r, but Leer then refuses the
// whole file.
void LeerLote(const QString& archivo, const std::vector<TElemento>& elementos,
              const TPagina& pagina, const TOpcionesReporte& opciones,
              const TOpcionesDatos& opcionesDatos, TLecturaLote& r) {
    TLectorDatos lector(archivo);
    while (!r.Cancelar.load(std::memory_order_relaxed)) {
        QJsonObject documento;
        QStringList avisos;
        const TLectorDatos::TPaso paso = lector.Siguiente(documento, avisos);
        if (paso == TLectorDatos::TPaso::Fin)
            return;
        if (paso == TLectorDatos::TPaso::Error) {
            r.Error = lector.Error();
            return;
        }
        r.Lugares.push_back({lector.Inicio(), lector.Final(), lector.Linea(), lector.Columna()});
        // Added to the reader's own warnings, so both kinds are filed under the same document
        // number.
        avisos += AvisosDeDatos(elementos, pagina, opciones, documento, opcionesDatos);
        r.Avisos.Agregar(lector.Numero(), avisos);
        r.Leidos.store(lector.Leidos(), std::memory_order_relaxed);
    }
}

// The batch the preview steps through: each document read again from its place in the file
// when asked for, so that only the one in use is held.
struct TFuenteDatos {
    QString Archivo;
    qint64 Tamano = 0;
    QDateTime Modificado;
    std::vector<TLugarDocumento> Lugares;
    std::vector<TElemento> Elementos;
    TPagina Pagina;
    TOpcionesReporte Opciones;

    // Indice counts from 0 and must be below the batch's Documentos; it is not checked here. On
    // false, error holds a message that starts with the file's name and documento is left as it
    // was.
    bool Armar(int indice, const TOpcionesDatos& od, TDocumentoReporte& documento,
               QString& error) const {
        const QString nombre = QDir::toNativeSeparators(Archivo);
        const QFileInfo info(Archivo);
        QFile f(Archivo);
        const TLugarDocumento& l = Lugares[std::size_t(indice)];
        // The suite may write the file again while the preview is open.
        if (info.size() != Tamano || info.lastModified() != Modificado) {
            error = nombre + QStringLiteral(": el archivo de datos cambió desde que se leyó; "
                                            "vuelva a elegirlo en \"Vista previa con datos…\"");
            return false;
        }
        // Opened without the Text flag, because the places are byte offsets and a translation of
        // line ends would shift them.
        if (!f.open(QIODevice::ReadOnly) || !f.seek(l.Inicio)) {
            error = nombre + QStringLiteral(": no se puede leer");
            return false;
        }
        const QByteArray texto = f.read(l.Final - l.Inicio);
        QJsonObject datos;
        QStringList avisos;
        // The text read back starts at the document itself, so its line and column in the file are
        // handed over with it.
        if (!LeerDocumentoDatos(texto, l.Linea, l.Columna, datos, avisos, error)) {
            error = nombre + QStringLiteral(": ") + error;
            return false;
        }
        documento = ArmarDocumentoConDatos(Elementos, Pagina, Opciones, datos, od, avisos);
        return true;
    }
};

} // namespace

// "Recibo.FRM" gives "Recibo.datos.json"; a name without that ending just gets the suffix added.
QString DatosVista::DatosDelEjemplo() const {
    QString datos = ejemplo_;
    if (datos.endsWith(QStringLiteral(".frm"), Qt::CaseInsensitive))
        datos.chop(4);
    return datos + QStringLiteral(".datos.json");
}

QString DatosVista::Propuesto(const QString& plantilla) const {
    if (!plantilla.isEmpty()) {
        const auto ajustes = AjustesUsuario();
        const QString recordado = ajustes->value(kGrupo + u'/' + Clave(plantilla)).toString();
        if (!recordado.isEmpty())
            return recordado;
    }
    if (!ejemplo_.isEmpty())
        return DatosDelEjemplo();
    return {};
}

void DatosVista::Recordar(const QString& plantilla, const QString& datos) {
    if (plantilla.isEmpty())
        return;
    const auto ajustes = AjustesUsuario();
    ajustes->setValue(kGrupo + u'/' + Clave(plantilla), QFileInfo(datos).absoluteFilePath());
}

void DatosVista::Guardado(const QString& plantilla) {
    if (ejemplo_.isEmpty() || plantilla.isEmpty())
        return;
    const auto ajustes = AjustesUsuario();
    // A choice already remembered for this name wins over the example's file.
    if (!ajustes->contains(kGrupo + u'/' + Clave(plantilla)))
        Recordar(plantilla, DatosDelEjemplo());
}

bool DatosVista::SoloDatos(const QString& datos) const {
    return AjustesUsuario()->value(kGrupoSoloDatos + u'/' + Clave(datos), false).toBool();
}

void DatosVista::RecordarSoloDatos(const QString& datos, bool soloDatos) {
    if (!datos.isEmpty())
        AjustesUsuario()->setValue(kGrupoSoloDatos + u'/' + Clave(datos), soloDatos);
}

bool DatosVista::Leer(QWidget* padre, const QString& archivo,
                      const std::vector<TElemento>& elementos, const TPagina& pagina,
                      const TOpcionesReporte& opciones, TLoteVista& lote,
                      QStringList& avisos) const {
    const QFileInfo info(archivo);
    auto lectura = std::make_shared<TLecturaLote>();
    // The warnings of what the preview will show: with "Solo datos" as it is kept for the file.
    const TOpcionesDatos opcionesDatos{SoloDatos(archivo)};
    // The lambda copies its arguments and shares lectura, so the thread never reads the caller's
    // objects.
    std::unique_ptr<QThread> hilo(QThread::create(
        [=] { LeerLote(archivo, elementos, pagina, opciones, opcionesDatos, *lectura); }));
    hilo->start();
    {
        // Per mille of the file's bytes: a batch is not counted before it is read.
        const qint64 tamano = std::max<qint64>(1, info.size());
        ProgresoLote progreso(padre, QStringLiteral("Leyendo los documentos…"), 1000);
        // Each round waits up to 30 ms for the thread, which keeps the progress moving and still
        // ends soon after the reading does.
        do {
            const qint64 leidos = lectura->Leidos.load(std::memory_order_relaxed);
            // With 250 000 of 1 000 000 bytes read this shows 250 of 1000.
            if (!progreso.Avanzar(int(leidos * 1000 / tamano))) {
                lectura->Cancelar = true;
                // A QThread must not be destroyed while it runs, so even a cancelled reading is
                // waited for.
                hilo->wait();
                return false;
            }
        } while (!hilo->wait(QDeadlineTimer(30)));
    }
    if (!lectura->Error.isEmpty()) {
        MostrarMensaje(QStringLiteral("ERROR: Archivo de datos no válido: ") + lectura->Error,
                       false);
        return false;
    }
    // Has to come before the places are moved out below, as it asks whether there is more than one
    // document.
    avisos = lectura->Avisos.Lineas(lectura->Lugares.size() > 1);

    auto fuente = std::make_shared<TFuenteDatos>();
    fuente->Archivo = archivo;
    fuente->Tamano = info.size();
    fuente->Modificado = info.lastModified();
    fuente->Lugares = std::move(lectura->Lugares);
    fuente->Elementos = elementos;
    fuente->Pagina = pagina;
    fuente->Opciones = opciones;
    lote.Documentos = int(fuente->Lugares.size());
    // The closure holds a share of the source, which therefore outlives this call for as long as
    // the batch keeps the closure.
    lote.Armar = [fuente](int indice, const TOpcionesDatos& od, TDocumentoReporte& documento,
                          QString& error) { return fuente->Armar(indice, od, documento, error); };
    lote.SoloDatos = opcionesDatos.SoloDatos;
    return true;
}

QString DatosVista::TextoAvisos(const QStringList& avisos) {
    QString texto = QStringLiteral("Los datos no se imprimen tal como dicen:\n");
    for (int i = 0; i < avisos.size() && i < kMostrados; ++i)
        texto += QStringLiteral("\n• ") + avisos[i];
    // With 25 warnings, 20 are listed and mas is 5; with 20 or fewer it is 0 and the last line is
    // left out.
    const qsizetype mas = avisos.size() - std::min<qsizetype>(kMostrados, avisos.size());
    if (mas > 0)
        texto += QStringLiteral("\n… y %1 más en la lista «Avisos» de la vista previa, que se "
                                "puede guardar.")
                     .arg(CifraAgrupada(mas));
    return texto;
}
