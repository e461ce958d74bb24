// Speed of the preview path: element values to report objects to the first sheet painted,
// the metric display of the same template, and velmo-frm render --pdf against a bare Qt
// program writing as many text boxes.

#include "designer/TFrmPrincipal.h"
#include "forms_lib/ArchivoFormulario.h"
#include "report/CapaReporte.h"
#include "report/CodBarras.h"
#include "report/DatosReporte.h"
#include "report/DocumentoReporte.h"
#include "report/ObjetosReporte.h"
#include "report/PintorReporte.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSpinBox>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// 512 row-field labels in a block at the top of the band, each repeated on 64 rows.
std::vector<TElemento> CamposDeRenglon() {
    std::vector<TElemento> elementos;
    for (int i = 0; i < 512; ++i) {
        TElemento e;
        e.Tipo = TTipoElemento::Etiqueta;
        e.Slot = i + 1;
        e.Texto = QStringLiteral("CantidadRn");
        e.Izquierda = (i % 8) * 95;
        e.Arriba = i / 8;
        e.Fuente = TFuente{QStringLiteral("Arial"), 8, clBlack, 0, 0};
        e.Alto = 15;
        elementos.push_back(e);
    }
    return elementos;
}

void BM_PrimeraHoja(benchmark::State& estado) {
    const std::vector<TElemento> elementos = CamposDeRenglon();
    TOpcionesReporte op;
    op.CantRenglones = 64;
    op.PasoRenglon = AltoMaximoRenglon(elementos);
    std::size_t objetos = 0;
    for (auto _ : estado) {
        const TDocumentoReporte d = ArmarDocumento(TPagina{}, ArmarReporte(elementos, op));
        const QImage hoja = HojaComoImagen(d, 0, 96);
        benchmark::DoNotOptimize(hoja.constBits());
        objetos = d.Objetos.size();
    }
    estado.counters["objetos"] = double(objetos);
}
BENCHMARK(BM_PrimeraHoja)->Unit(benchmark::kMillisecond);

void BM_MetricaPresionar(benchmark::State& estado) {
    TFrmPrincipal f;
    f.FormCreate();
    f.HabilitarEdicion(true);
    f.resize(1200, 900);
    f.show();
    for (const TElemento& e : CamposDeRenglon())
        f.AgregarElemento(e);
    f.JvSpinEditCRenglones->setValue(64);
    QApplication::processEvents();
    for (auto _ : estado) {
        f.ToolBtnMetMouseDown();
        f.CapaMetrica->repaint();
        estado.PauseTiming();
        f.ToolBtnMetMouseUp();
        QApplication::processEvents();
        estado.ResumeTiming();
    }
}
BENCHMARK(BM_MetricaPresionar)->Unit(benchmark::kMillisecond);

// 512 labels, 255 boxes, 8 images and 225 barcodes: 1000 elements.
QString PlantillaDeMilElementos(const QString& carpeta) {
    auto d = std::make_unique<TDatosFormulario>();
    TPlantilla p;
    for (int i = 0; i < 512; ++i) {
        TElemento e;
        e.Slot = i + 1;
        e.Texto =
            i % 2 ? QStringLiteral("NombreEmisor") : QStringLiteral("Texto de caja %1").arg(i);
        e.Izquierda = (i % 8) * 95;
        e.Arriba = (i / 8) * 16;
        e.Fuente = TFuente{QStringLiteral("Arial"), 8, clBlack, 0, 0};
        p.Elementos.push_back(e);
    }
    for (int i = 0; i < 255; ++i) {
        TElemento e;
        e.Tipo = TTipoElemento::Cuadro;
        e.Slot = i + 1;
        e.Izquierda = (i % 16) * 48;
        e.Arriba = (i / 16) * 60;
        e.Ancho = 40;
        e.Alto = 50;
        p.Elementos.push_back(e);
    }
    for (int i = 0; i < 8; ++i) {
        TElemento e;
        e.Tipo = TTipoElemento::Imagen;
        e.Slot = i + 1;
        e.Ancho = e.Alto = 40;
        p.Elementos.push_back(e);
    }
    for (int i = 0; i < 225; ++i) {
        TElemento e;
        e.Tipo = TTipoElemento::CodBarras;
        e.Slot = i + 1;
        e.Texto = QStringLiteral("CodBarrasIdComp");
        e.Izquierda = (i % 5) * 150;
        e.Arriba = (i / 5) * 40;
        e.Ancho = 140;
        e.Alto = 35;
        p.Elementos.push_back(e);
    }
    FormularioDePlantilla(p, *d);
    const QString archivo = carpeta + QStringLiteral("/mil.frm");
    EscribirFormulario(archivo, *d, [](const QString&) {});
    return archivo;
}

double Correr(const QString& programa, const QStringList& argumentos) {
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(120000);
    return t.nsecsElapsed() / 1e6;
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Both whole processes, interleaved; the counters give the medians and their ratio.
void BM_RenderPdfContraPiso(benchmark::State& estado) {
    QTemporaryDir dir;
    const QString plantilla = PlantillaDeMilElementos(dir.path());
    const QString salida = dir.filePath(QStringLiteral("salida.pdf"));
    std::vector<double> render;
    std::vector<double> piso;
    for (auto _ : estado) {
        piso.push_back(Correr(QStringLiteral(PISO_PDF), {salida}));
        render.push_back(Correr(QStringLiteral(VELMO_FRM), {QStringLiteral("render"), plantilla,
                                                            QStringLiteral("--pdf"), salida}));
    }
    estado.counters["render_ms"] = Mediana(render);
    estado.counters["piso_ms"] = Mediana(piso);
    estado.counters["razon"] = Mediana(render) / std::max(1e-9, Mediana(piso));
}
BENCHMARK(BM_RenderPdfContraPiso)->Iterations(7)->Unit(benchmark::kMillisecond);

// An A4 invoice: a header of fixed texts and fields, four row fields on 20 rows, totals,
// two boxes and the AFIP barcode.
std::vector<TElemento> Factura() {
    std::vector<TElemento> elementos;
    auto etiqueta = [&](const QString& texto, int izquierda, int arriba) {
        TElemento e;
        e.Slot = int(elementos.size()) + 1;
        e.Texto = texto;
        e.Izquierda = izquierda;
        e.Arriba = arriba;
        e.Fuente = TFuente{QStringLiteral("Arial"), 8, clBlack, 0, 0};
        e.Alto = 15;
        elementos.push_back(e);
    };
    etiqueta(QStringLiteral("FACTURA"), 440, 20);
    etiqueta(QStringLiteral("NombreEmisor"), 20, 20);
    etiqueta(QStringLiteral("DireccionEmisor"), 20, 42);
    etiqueta(QStringLiteral("CuitEmisor"), 500, 84);
    etiqueta(QStringLiteral("NroCompYNroPtoVta"), 470, 46);
    etiqueta(QStringLiteral("FechaComprobante"), 500, 64);
    etiqueta(QStringLiteral("CodYNomCliente"), 90, 152);
    etiqueta(QStringLiteral("NroCUITCliente"), 90, 188);
    etiqueta(QStringLiteral("CantidadRn"), 14, 256);
    etiqueta(QStringLiteral("DescripcionRn"), 70, 256);
    etiqueta(QStringLiteral("ImporteUnitRn"), 620, 256);
    etiqueta(QStringLiteral("ImporteTotalRn"), 712, 256);
    etiqueta(QStringLiteral("SubtotalComprobante"), 640, 556);
    etiqueta(QStringLiteral("ImporteIVA1"), 690, 574);
    etiqueta(QStringLiteral("TotalComprobante"), 600, 600);
    for (int i = 0; i < 2; ++i) {
        TElemento c;
        c.Tipo = TTipoElemento::Cuadro;
        c.Slot = i + 1;
        c.Izquierda = 10;
        c.Arriba = 10 + i * 240;
        c.Ancho = 774;
        c.Alto = 230;
        elementos.push_back(c);
    }
    TElemento b;
    b.Tipo = TTipoElemento::CodBarras;
    b.Slot = 1;
    b.Texto = QStringLiteral("CodBarrasAFIP");
    b.Izquierda = 20;
    b.Arriba = 600;
    b.Ancho = 440;
    b.Alto = 56;
    elementos.push_back(b);
    return elementos;
}

std::vector<QJsonObject> Facturas(int cantidad) {
    std::vector<QJsonObject> lote;
    for (int n = 0; n < cantidad; ++n) {
        QJsonArray renglones;
        for (int r = 0; r < 20; ++r)
            renglones.append(QJsonObject{
                {"CantidadRn", r + 1},
                {"DescripcionRn", QStringLiteral("Artículo %1 del documento %2").arg(r).arg(n)},
                {"ImporteUnitRn", 100.5 + r},
                {"ImporteTotalRn", (r + 1) * (100.5 + r)}});
        lote.push_back(QJsonObject{
            {"NombreEmisor", QStringLiteral("Ferretería El Tornillo S.R.L.")},
            {"DireccionEmisor", QStringLiteral("Av. San Martín 1450")},
            {"CuitEmisor", QStringLiteral("30-71234567-8")},
            {"NroCompYNroPtoVta", QStringLiteral("00003-%1").arg(n, 8, 10, QChar(u'0'))},
            {"FechaComprobante", QStringLiteral("14/03/2025")},
            {"CodYNomCliente", QStringLiteral("%1 - Cliente número %1").arg(n)},
            {"NroCUITCliente", QStringLiteral("30-70987654-3")},
            {"SubtotalComprobante", 10000.0 + n},
            {"ImporteIVA1", 2100.0 + n},
            {"TotalComprobante", 12100.0 + n},
            {"CodBarrasAFIP", QStringLiteral("3071234567800100003741234567890120250324%1")
                                  .arg(n % 100, 2, 10, QChar(u'0'))},
            {"Renglones", renglones}});
    }
    return lote;
}

// The floor: the same objects of every document drawn by hand with a bare QPdfWriter, texts
// with drawText and bars and boxes as rectangles, nothing else.
void PisoLote(const QString& archivo, const std::vector<TDocumentoReporte>& documentos) {
    QPdfWriter pdf(archivo);
    pdf.setResolution(1200);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    QPainter p(&pdf);
    const double escala = pdf.resolution() / 96.0;
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(8 * 96.0 / pdf.resolution());
    bool primera = true;
    for (const TDocumentoReporte& d : documentos) {
        if (!primera)
            pdf.newPage();
        primera = false;
        p.save();
        p.scale(escala, escala);
        p.setFont(f);
        for (const TObjetoReporte& o : d.Objetos) {
            if (o.Clase == TClaseObjeto::Rotulo) {
                p.drawText(o.Rect, int(o.Alineacion | Qt::AlignTop), o.Texto);
            } else if (o.Clase == TClaseObjeto::Figura) {
                p.drawRect(o.Rect);
            } else if (o.Clase == TClaseObjeto::CodBarras) {
                const auto s = CodificarCodBarras(o.TipoCodBarras, o.Texto);
                if (!s)
                    continue;
                const double sx = o.Rect.width() / s->Ancho;
                const double sy = o.Rect.height() / s->Alto;
                for (const QRectF& b : s->Barras)
                    p.fillRect(QRectF(o.Rect.left() + b.x() * sx, o.Rect.top() + b.y() * sy,
                                      b.width() * sx, b.height() * sy),
                               Qt::black);
            }
        }
        p.restore();
    }
}

// A batch of 1000 invoices of 20 rows: data to documents to one PDF, against the floor
// drawing the same documents' objects. The counters give the time per document.
void BM_LoteFacturasPdf(benchmark::State& estado) {
    constexpr int kDocumentos = 1000;
    QTemporaryDir dir;
    const QString salida = dir.filePath(QStringLiteral("lote.pdf"));
    const std::vector<TElemento> elementos = Factura();
    TOpcionesReporte op;
    op.CantRenglones = 20;
    op.PasoRenglon = 14;
    TPagina pagina;
    pagina.MultiPagina = true;
    const std::vector<QJsonObject> lote = Facturas(kDocumentos);
    std::vector<double> nuestro;
    std::vector<double> piso;
    std::vector<TDocumentoReporte> documentos;
    for (auto _ : estado) {
        QElapsedTimer t;
        t.start();
        documentos.clear();
        for (const QJsonObject& datos : lote) {
            QStringList avisos;
            documentos.push_back(ArmarDocumentoConDatos(elementos, pagina, op, datos, {}, avisos));
        }
        EscribirPdf(salida, documentos);
        nuestro.push_back(t.nsecsElapsed() / 1e6);
        estado.PauseTiming();
        QElapsedTimer tp;
        tp.start();
        PisoLote(salida, documentos);
        piso.push_back(tp.nsecsElapsed() / 1e6);
        estado.ResumeTiming();
    }
    estado.counters["ms_por_documento"] = Mediana(nuestro) / kDocumentos;
    estado.counters["piso_ms_por_documento"] = Mediana(piso) / kDocumentos;
    estado.counters["razon"] = Mediana(nuestro) / std::max(1e-9, Mediana(piso));
}
BENCHMARK(BM_LoteFacturasPdf)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
