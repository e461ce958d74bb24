// Speed of the preview path: element values to report objects to the first sheet painted,
// the metric display of the same template, velmo-frm render --pdf against a bare Qt program
// writing as many text boxes, a batch of invoices against a bare QPdfWriter, and the peak
// memory of velmo-frm render over batches of growing size.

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
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSpinBox>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// 512 row-field labels in a block at the top of the band, each repeated on 64 rows.
std::vector<TElemento> CamposDeRenglon() {
    std::vector<TElemento> elementos;
    for (int i = 0; i < 512; ++i) {
        TElemento e;
        e.Tipo = TTipoElemento::Etiqueta;
        e.Slot = i + 1;
        e.Texto = QStringLiteral("CantidadRn");
        // Eight columns 95 pixels apart, while each line of eight starts only one pixel below the
        // last: label 511 lands at left 665, top 63. The labels overlap on purpose of the layout,
        // so the whole block stays within 78 pixels of height.
        e.Izquierda = (i % 8) * 95;
        e.Arriba = i / 8;
        e.Fuente = TFuente{QStringLiteral("Arial"), 8, clBlack, 0, 0};
        e.Alto = 15;
        elementos.push_back(e);
    }
    return elementos;
}

// The elements and options are built once, outside the loop, so the clock covers only the path
// from elements to report objects, to document, to one painted image.
void BM_PrimeraHoja(benchmark::State& estado) {
    const std::vector<TElemento> elementos = CamposDeRenglon();
    TOpcionesReporte op;
    op.CantRenglones = 64;
    op.PasoRenglon = AltoMaximoRenglon(elementos);
    std::size_t objetos = 0;
    for (auto _ : estado) {
        const TDocumentoReporte d = ArmarDocumento(TPagina{}, ArmarReporte(elementos, op));
        const QImage hoja = HojaComoImagen(d, 0, 96);
        // Nobody reads the pixels, so this keeps the compiler from treating the painted sheet as
        // unused work.
        benchmark::DoNotOptimize(hoja.constBits());
        objetos = d.Objetos.size();
    }
    // 512 labels on 64 rows would give 32768 objects. A figure far from that means the time
    // belongs to a different amount of work and cannot be compared with earlier runs.
    estado.counters["objetos"] = double(objetos);
}
BENCHMARK(BM_PrimeraHoja)->Unit(benchmark::kMillisecond);

void BM_MetricaPresionar(benchmark::State& estado) {
    TFrmPrincipal f;
    // The constructor alone does not prepare the window: FormCreate is called by hand here, as
    // EjecutarPrograma does at start-up.
    f.FormCreate();
    f.HabilitarEdicion(true);
    f.resize(1200, 900);
    f.show();
    for (const TElemento& e : CamposDeRenglon())
        f.AgregarElemento(e);
    f.JvSpinEditCRenglones->setValue(64);
    // Handles the events left by showing the window and adding the elements, so the first timed
    // press does not pay for them.
    QApplication::processEvents();
    for (auto _ : estado) {
        f.ToolBtnMetMouseDown();
        // repaint() paints before it returns. update() would only queue the painting, which would
        // then fall in the paused part and go unmeasured.
        f.CapaMetrica->repaint();
        // The release and the events it causes stay off the clock, yet they must run in each
        // iteration so that the next press starts from the released state.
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
        // Odd labels carry a field name and even ones a fixed text with their own number, 256 of
        // each, so both kinds weigh equally in the run.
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
        // Slots start again at 1 for each element type; the type and the slot together tell
        // elements apart.
        e.Slot = i + 1;
        // Sixteen boxes to a line, 48 pixels apart and 40 wide, which leaves gaps of 8. The last
        // one, i = 254, is at left 672, top 900.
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
        // No position is set, so the eight images share the default one.
        e.Ancho = e.Alto = 40;
        p.Elementos.push_back(e);
    }
    for (int i = 0; i < 225; ++i) {
        TElemento e;
        e.Tipo = TTipoElemento::CodBarras;
        e.Slot = i + 1;
        e.Texto = QStringLiteral("CodBarrasIdComp");
        // Five barcodes to a line make 45 lines; the last one, i = 224, is at left 600, top 1760.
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

// Milliseconds of wall time for a whole process, creation and exit included, waiting at most two
// minutes for it to finish.
double Correr(const QString& programa, const QStringList& argumentos) {
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(120000);
    return t.nsecsElapsed() / 1e6;
}

// The vector comes by value, so sorting leaves the caller's samples in order. With an even count
// the upper of the two middle values is taken: 1, 2, 3, 4 gives 3. No samples give 0.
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
        // The two programs take turns, so a slow spell of the machine touches both medians. They
        // write to the same path, each replacing the other's PDF.
        piso.push_back(Correr(QStringLiteral(PISO_PDF), {salida}));
        render.push_back(Correr(QStringLiteral(VELMO_FRM), {QStringLiteral("render"), plantilla,
                                                            QStringLiteral("--pdf"), salida}));
    }
    estado.counters["render_ms"] = Mediana(render);
    estado.counters["piso_ms"] = Mediana(piso);
    // The lower bound keeps the division defined when the floor's median is 0.
    estado.counters["razon"] = Mediana(render) / std::max(1e-9, Mediana(piso));
}
// An odd number of rounds gives the median a true middle sample, the fourth of seven. The time the
// library itself prints covers both processes together; render_ms and piso_ms separate them.
BENCHMARK(BM_RenderPdfContraPiso)->Iterations(7)->Unit(benchmark::kMillisecond);

// An A4 invoice: a header of fixed texts and fields, four row fields on 20 rows, totals,
// two boxes and the AFIP barcode.
std::vector<TElemento> Factura() {
    std::vector<TElemento> elementos;
    // The slot comes from the size of the vector, which is right only while it holds nothing but
    // labels. Any new label must therefore be added before the boxes and the barcode.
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
    // The four row fields share one top. Twenty rows with a step of 14 start between 256 and 522,
    // so the last ends at 537, clear of the subtotal at 556.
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

TOpcionesReporte OpcionesFactura() {
    TOpcionesReporte op;
    // The same 20 appears in Facturas() and PlantillaFactura(); change the three together.
    op.CantRenglones = 20;
    op.PasoRenglon = 14;
    return op;
}

// Invoices numbered from Primera. CodigosPropios: every invoice has its own barcode value, as
// real ones do; otherwise the values repeat every 100 invoices.
std::vector<QJsonObject> Facturas(int cantidad, int primera = 0, bool codigosPropios = false) {
    std::vector<QJsonObject> lote;
    for (int n = primera; n < primera + cantidad; ++n) {
        QJsonArray renglones;
        // The total of each row is its quantity times its unit price: r = 2 gives 3 x 102.5 =
        // 307.5.
        for (int r = 0; r < 20; ++r)
            renglones.append(QJsonObject{
                {"CantidadRn", r + 1},
                {"DescripcionRn", QStringLiteral("Artículo %1 del documento %2").arg(r).arg(n)},
                {"ImporteUnitRn", 100.5 + r},
                {"ImporteTotalRn", (r + 1) * (100.5 + r)}});
        // The keys must be spelled as the element texts in Factura(), which is how a value finds
        // its field. Numbers are padded to a fixed width, so every barcode value has 42 digits
        // here: invoice 1234 ends in 001234 with its own code and in 000034 without.
        lote.push_back(QJsonObject{
            {"NombreEmisor", QStringLiteral("Ferretería El Tornillo S.R.L.")},
            {"DireccionEmisor", QStringLiteral("Av. San Martín 1450")},
            {"CuitEmisor", QStringLiteral("30-71234567-1")},
            {"NroCompYNroPtoVta", QStringLiteral("00003-%1").arg(n, 8, 10, QChar(u'0'))},
            {"FechaComprobante", QStringLiteral("14/03/2025")},
            {"CodYNomCliente", QStringLiteral("%1 - Cliente número %1").arg(n)},
            {"NroCUITCliente", QStringLiteral("30-70987654-2")},
            {"SubtotalComprobante", 10000.0 + n},
            {"ImporteIVA1", 2100.0 + n},
            {"TotalComprobante", 12100.0 + n},
            {"CodBarrasAFIP", QStringLiteral("307123456780010000374123456789012025%1")
                                  .arg(codigosPropios ? n : n % 100, 6, 10, QChar(u'0'))},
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
    // Report objects are measured in pixels of 1/96 inch; at 1200 dpi each one is 12.5 device
    // units.
    const double escala = pdf.resolution() / 96.0;
    QFont f(QStringLiteral("Liberation Sans"));
    // Qt turns points into device units with the writer's 1200 dpi, and the painter then scales by
    // 12.5 again. Dividing here cancels one of the two: 0.64 points come out on paper as 8.
    f.setPointSizeF(8 * 96.0 / pdf.resolution());
    bool primera = true;
    for (const TDocumentoReporte& d : documentos) {
        // The writer opens with its first page ready, so a page is added only between documents.
        if (!primera)
            pdf.newPage();
        primera = false;
        // Paired with the restore below; without it the 12.5 scale would multiply again with each
        // document.
        p.save();
        p.scale(escala, escala);
        p.setFont(f);
        for (const TObjetoReporte& o : d.Objetos) {
            if (o.Clase == TClaseObjeto::Rotulo) {
                p.drawText(o.Rect, int(o.Alineacion | Qt::AlignTop), o.Texto);
            } else if (o.Clase == TClaseObjeto::Figura) {
                p.drawRect(o.Rect);
            } else if (o.Clase == TClaseObjeto::CodBarras) {
                // The encoding is part of the floor's time too. A value that cannot be encoded
                // gives no symbol, and its object is skipped.
                const auto s = CodificarCodBarras(o.TipoCodBarras, o.Texto);
                if (!s)
                    continue;
                // Bars come in the symbol's own units and are stretched to fill the object: a
                // symbol 220 wide in a rectangle of 440 gives sx = 2, so a bar at 10 is drawn 20
                // from the left edge.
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

// A batch of 1000 invoices of 20 rows: data to documents to one PDF, one document at a time
// as velmo-frm render does, against the floor drawing the same documents' objects. The
// counters give the time per document.
void BM_LoteFacturasPdf(benchmark::State& estado) {
    constexpr int kDocumentos = 1000;
    QTemporaryDir dir;
    const QString salida = dir.filePath(QStringLiteral("lote.pdf"));
    const std::vector<TElemento> elementos = Factura();
    const TOpcionesReporte op = OpcionesFactura();
    TPagina pagina;
    pagina.MultiPagina = true;
    const std::vector<QJsonObject> lote = Facturas(kDocumentos);
    std::vector<double> nuestro;
    std::vector<double> piso;
    for (auto _ : estado) {
        QElapsedTimer t;
        t.start();
        std::size_t i = 0;
        // EscribirPdf calls this for each document until it answers Fin. Assembling the document
        // happens inside the call, so it counts in our time; the warnings are dropped.
        EscribirPdf(salida, pagina, [&](TDocumentoReporte& d) {
            if (i >= lote.size())
                return TSiguiente::Fin;
            QStringList avisos;
            d = ArmarDocumentoConDatos(elementos, pagina, op, lote[i++], {}, avisos);
            return TSiguiente::Documento;
        });
        nuestro.push_back(t.nsecsElapsed() / 1e6);
        // Stops only the library's clock. The floor is timed by its own timer below.
        estado.PauseTiming();
        // The floor's documents are assembled before its timer starts, so it measures drawing
        // alone, and unlike our path it holds all thousand in memory.
        std::vector<TDocumentoReporte> documentos;
        for (const QJsonObject& datos : lote) {
            QStringList avisos;
            documentos.push_back(ArmarDocumentoConDatos(elementos, pagina, op, datos, {}, avisos));
        }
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

// A whole run of a program: its time and its peak resident memory, as the kernel counts it.
struct TCorrida {
    double Ms = 0;
    long PicoKb = 0;
    // The exit code, or -1 when the child could not be started or waited for, or was ended by a
    // signal. 127 is what the child returns when execv fails.
    int Estado = -1;
};

TCorrida CorrerMidiendo(const QString& programa, const QStringList& argumentos) {
    std::vector<QByteArray> textos{QFile::encodeName(programa)};
    for (const QString& a : argumentos)
        textos.push_back(QFile::encodeName(a));
    // These pointers lead into the buffers of textos, so that vector must be complete before they
    // are taken and stay untouched until execv.
    std::vector<char*> argv;
    for (QByteArray& t : textos)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    QElapsedTimer t;
    t.start();
    // A plain fork lets wait4 return the resource use of this one child. All strings are ready
    // beforehand, leaving the child only system calls to make.
    const pid_t hijo = fork();
    if (hijo == 0) {
        const int nulo = open("/dev/null", O_WRONLY);
        dup2(nulo, 1);
        dup2(nulo, 2);
        execv(argv[0], argv.data());
        // _exit ends the child without running the exit handlers or flushing the buffers it copied
        // from the parent.
        _exit(127);
    }
    TCorrida c;
    int estado = 0;
    rusage uso{};
    if (hijo > 0 && wait4(hijo, &estado, 0, &uso) == hijo) {
        c.Ms = t.nsecsElapsed() / 1e6;
        // Linux gives ru_maxrss in kilobytes.
        c.PicoKb = uso.ru_maxrss;
        c.Estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    }
    return c;
}

// The invoice of Factura() as a template file, with 20 rows on "Multi página".
QString PlantillaFactura(const QString& carpeta) {
    auto d = std::make_unique<TDatosFormulario>();
    TPlantilla p;
    p.Elementos = Factura();
    // The rows and the page mode travel inside the template, since the command line of the render
    // names neither.
    p.Pagina.CantRenglones = 20;
    p.Pagina.MultiPagina = true;
    FormularioDePlantilla(p, *d);
    const QString archivo = carpeta + QStringLiteral("/factura.frm");
    EscribirFormulario(archivo, *d, [](const QString&) {});
    return archivo;
}

// Cantidad invoices written as they are made, never held: a JSON array or JSON Lines.
QString EscribirFacturas(const QString& carpeta, int cantidad, bool lineas) {
    const QString archivo = carpeta + QStringLiteral("/facturas-%1.%2")
                                          .arg(cantidad)
                                          .arg(lineas ? QStringLiteral("jsonl") : "json");
    QFile f(archivo);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(lineas ? "" : "[\n");
    // Blocks of 100 bound what is held at once: 250 invoices are made as 100, 100 and 50, numbered
    // on from 0, 100 and 200.
    for (int n = 0; n < cantidad; n += 100) {
        const std::vector<QJsonObject> cien = Facturas(std::min(100, cantidad - n), n, true);
        for (std::size_t i = 0; i < cien.size(); ++i) {
            // The comma goes before each invoice but the first of the whole file, so no block
            // needs to know whether another follows.
            if (!lineas && n + i > 0)
                f.write(",\n");
            f.write(QJsonDocument(cien[i]).toJson(QJsonDocument::Compact));
            if (lineas)
                f.write("\n");
        }
    }
    f.write(lineas ? "" : "\n]\n");
    return archivo;
}

// velmo-frm render --datos over 1000 and 20 000 invoices of 20 rows, each with its own barcode
// value, as a JSON array and as JSON Lines, whole processes: the peak resident memory must not
// grow with the batch (the 20 000 run's at most 1.3 times the 1000 run's of the same form:
// razon_pico).
void BM_LoteMemoria(benchmark::State& estado) {
    static QTemporaryDir dir;
    // Static because each Args line is a separate call: the peak of the 1000 run, kept per format,
    // has to survive until the 20 000 run divides by it.
    static std::map<bool, double> picoDeMil;
    static const QString plantilla = PlantillaFactura(dir.path());
    const int cantidad = int(estado.range(0));
    const bool lineas = estado.range(1) != 0;
    const QString datos = EscribirFacturas(dir.path(), cantidad, lineas);
    const QString salida = dir.filePath(QStringLiteral("lote.pdf"));
    TCorrida c;
    for (auto _ : estado) {
        c = CorrerMidiendo(QStringLiteral(VELMO_FRM),
                           {QStringLiteral("render"), plantilla, QStringLiteral("--datos"), datos,
                            QStringLiteral("--pdf"), salida});
        // The time reported is the child's own, in seconds as the library expects; writing the
        // invoices is left out.
        estado.SetIterationTime(c.Ms / 1000);
    }
    // The folder is static and lasts until the program ends, so the large data file is deleted
    // here, before the failure check can return.
    QFile::remove(datos);
    if (c.Estado != 0) {
        estado.SkipWithError("velmo-frm render failed");
        return;
    }
    const double picoMb = c.PicoKb / 1024.0;
    estado.counters["pico_MB"] = picoMb;
    estado.counters["documentos_por_s"] = cantidad / std::max(1e-9, c.Ms / 1000);
    // A 20 000 run filtered to run alone has no peak to compare with and simply reports no
    // razon_pico.
    if (cantidad == 1000)
        picoDeMil[lineas] = picoMb;
    else if (picoDeMil.count(lineas))
        estado.counters["razon_pico"] = picoMb / picoDeMil[lineas];
}
// The 1000 runs must stay ahead of the 20 000 ones, which need their peaks.
BENCHMARK(BM_LoteMemoria)
    ->ArgNames({"documentos", "lineas"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({20000, 0})
    ->Args({20000, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Qt reads the platform when the application object is built, so this comes first; offscreen
    // lets the window benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
