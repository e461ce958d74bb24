// Speed of the preview path: element values to report objects to the first sheet painted,
// the metric display of the same template, and velmo-frm render --pdf against a bare Qt
// program writing as many text boxes.

#include "ArchivoFormulario.h"
#include "CapaReporte.h"
#include "DocumentoReporte.h"
#include "ObjetosReporte.h"
#include "PintorReporte.h"
#include "TFrmPrincipal.h"

#include <QApplication>
#include <QElapsedTimer>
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
