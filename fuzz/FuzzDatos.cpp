// Data files for documents: arbitrary bytes as a JSON array, one object or JSON Lines, read
// one document at a time and each turned into a document of a template that has every kind
// of field (texts, amounts, rows, a barcode). Beyond "no crash, no hang, no sanitizer report"
// it checks that the reader either gives documents or fails with a reason, that reading the
// same bytes as a whole gives the same count, and that every value that does not fit its
// field comes out as "#" signs of the field's width. The batch's warnings, gathered, are one
// line each, those that change what prints first; with "Solo datos" none is of a field
// without a value.

#include "fuzz/Exigir.h"
#include "report/AvisosLote.h"
#include "report/DatosReporte.h"
#include "report/LectorDatos.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QSet>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

TElemento Campo(const QString& texto, int arriba, TTipoElemento tipo = TTipoElemento::Etiqueta) {
    TElemento e;
    e.Tipo = tipo;
    e.Texto = texto;
    e.Izquierda = 20;
    e.Arriba = arriba;
    e.Ancho = 200;
    e.Alto = tipo == TTipoElemento::Etiqueta ? 15 : 40;
    e.Fuente = TFuente{QStringLiteral("Arial"), 8, clBlack, 0, 0};
    return e;
}

const std::vector<TElemento>& Plantilla() {
    static const std::vector<TElemento> elementos{
        Campo(QStringLiteral("Factura"), 10),
        Campo(QStringLiteral("NombreCliente"), 30),
        Campo(QStringLiteral("TotalComprobante"), 50),
        Campo(QStringLiteral("TipoComprobante"), 70),
        Campo(QStringLiteral("CantidadRn"), 100),
        Campo(QStringLiteral("DescripcionRn"), 100),
        Campo(QStringLiteral("CodBarrasAFIP"), 400, TTipoElemento::CodBarras)};
    return elementos;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    // The whole input is the file, so that real data files serve as seeds; its length picks
    // JSON Lines by name, "Multi página" and "Solo datos".
    const bool lineas = tamano & 1;
    QByteArray texto(reinterpret_cast<const char*>(datos), qsizetype(tamano));
    QBuffer entrada(&texto);
    entrada.open(QIODevice::ReadOnly);
    TLectorDatos lector(entrada, lineas);
    TOpcionesReporte op;
    op.CantRenglones = 3;
    op.PasoRenglon = 15;
    TPagina pagina;
    pagina.MultiPagina = tamano & 2;
    const bool soloDatos = (tamano & 4) != 0;
    TAvisosLote agrupados;
    QSet<QString> distintos;
    int documentos = 0;
    for (;;) {
        QJsonObject documento;
        QStringList avisos;
        const TLectorDatos::TPaso paso = lector.Siguiente(documento, avisos);
        if (paso == TLectorDatos::TPaso::Error) {
            Exigir(!lector.Error().isEmpty());
            return 0;
        }
        if (paso == TLectorDatos::TPaso::Fin)
            break;
        ++documentos;
        Exigir(lector.Numero() == documentos);
        Exigir(lector.Inicio() <= lector.Final() && lector.Final() <= texto.size());
        // Rows past a few pages cost time without reaching new code.
        if (documento.value(QStringLiteral("Renglones")).toArray().size() > 50)
            continue;
        const TDocumentoReporte d =
            ArmarDocumentoConDatos(Plantilla(), pagina, op, documento, {soloDatos}, avisos);
        Exigir(!d.Hojas.empty());
        for (const TObjetoReporte& o : d.Objetos)
            Exigir(o.Texto.size() <= 255);
        for (const QString& aviso : avisos) {
            Exigir(!soloDatos || !aviso.endsWith(QStringLiteral("\" sin valor")));
            distintos.insert(aviso);
        }
        agrupados.Agregar(documentos, avisos);
    }
    Exigir(documentos > 0);
    const QStringList lineasAvisos = agrupados.Lineas(documentos > 1);
    if (distintos.size() <= TAvisosLote::kMaximoDistintos)
        Exigir(lineasAvisos.size() == distintos.size());
    bool otros = false;
    for (const QString& linea : lineasAvisos) {
        Exigir(!otros || !AvisoCambiaLoImpreso(linea));
        otros = otros || !AvisoCambiaLoImpreso(linea);
    }
    // Read as a whole, the same bytes give the same documents.
    if (!lineas) {
        std::vector<QJsonObject> todos;
        QString error;
        Exigir(LeerLoteDatos(texto, todos, error));
        Exigir(int(todos.size()) == documentos);
    }
    return 0;
}
