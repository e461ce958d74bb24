// Speed of the scan analysis: an A4 form scanned at 300 and 600 dpi (turned, noisy, saved as
// PNG), analysed as the designer has it after reading the file, against the floor: Qt
// reading the same file and turning it grey. Each iteration times both, interleaved; the
// counters give the medians and their ratio.

#include "report/AnalisisFondo.h"
#include "report/Fondo.h"
#include "tests/support/EscaneoSintetico.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The scan filling the page, as a sheet-fed scanner gives it: 2480 x 3508 at 300 dpi.
struct TArchivoEscaneo {
    QTemporaryDir carpeta;
    QString archivo;
    int cajas = 0;
};

const TArchivoEscaneo& Archivo(int dpi, bool color) {
    static std::map<std::pair<int, bool>, std::unique_ptr<TArchivoEscaneo>> archivos;
    auto& a = archivos[{dpi, color}];
    if (!a) {
        a = std::make_unique<TArchivoEscaneo>();
        TEscaneoSintetico e;
        e.Dpi = dpi;
        e.GiroGrados = 0.8;
        e.GrisCama = 255;
        e.Ruido = 8;
        e.Color = color;
        const TFormularioSintetico formulario = FormularioConCasillas();
        const QImage imagen = Escanear(formulario, e).Imagen;
        a->archivo = a->carpeta.filePath(QStringLiteral("escaneo.png"));
        imagen.save(a->archivo, "PNG");
        a->cajas = int(formulario.CasillasMm.size());
    }
    return *a;
}

void BM_AnalizarContraPiso(benchmark::State& estado) {
    const int dpi = int(estado.range(0));
    const bool color = estado.range(1) != 0;
    const TArchivoEscaneo& a = Archivo(dpi, color);
    std::vector<double> analisis;
    std::vector<double> piso;
    int casillas = 0;
    for (auto _ : estado) {
        QElapsedTimer t;
        t.start();
        QString error;
        // Read as the designer reads a scan (a 600-dpi one is past Qt's default limit).
        const QImage gris =
            LeerImagenFondo(a.archivo, error).convertToFormat(QImage::Format_Grayscale8);
        benchmark::DoNotOptimize(gris.constBits());
        piso.push_back(t.nsecsElapsed() / 1e6);

        const QImage escaneo = LeerImagenFondo(a.archivo, error);
        t.restart();
        const TAnalisisFondo r = AnalizarFondo(escaneo, dpi);
        analisis.push_back(t.nsecsElapsed() / 1e6);
        casillas = int(r.CasillasMm.size());
    }
    estado.counters["analisis_ms"] = Mediana(analisis);
    estado.counters["piso_ms"] = Mediana(piso);
    estado.counters["razon"] = Mediana(analisis) / std::max(1e-9, Mediana(piso));
    // Not a speed: shows the work measured is the whole analysis, every box found.
    estado.counters["casillas"] = casillas;
    estado.counters["casillas_dibujadas"] = a.cajas;
}
BENCHMARK(BM_AnalizarContraPiso)
    ->ArgNames({"dpi", "color"})
    ->Args({300, 0})
    ->Args({300, 1})
    ->Args({600, 0})
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The form is drawn as templates are: pixels of 1/96 inch.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
