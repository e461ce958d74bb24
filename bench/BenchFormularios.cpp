// Speed of the template library: reading a template with every entry in use, against a
// plain read of the same bytes, and the catalog lookup.

#include "forms_lib/ArchivoFormulario.h"
#include "forms_lib/Catalogo.h"
#include "forms_lib/FormatoFormulario.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// 512 labels, 255 boxes, 255 images and 255 barcodes, with catalog fields and fixed texts
// mixed as real templates have them.
std::unique_ptr<TDatosFormulario> FormularioCompleto() {
    auto d = std::make_unique<TDatosFormulario>();
    TLlenadoFormulario llenado(*d);
    d->TamanoPapel = 9;
    d->AnchoPagina = 794;
    d->AltoPagina = 1123;
    d->CantRenglones = 64;
    d->LargoMaxDesc = 120;
    TDatosEtiqueta e;
    e.FuenteNombre.AsignarTexto(QStringLiteral("Liberation Sans"));
    e.FuenteTamano = 8;
    for (int i = 0; i < CantidadEtiquetas; ++i) {
        // Steps of 7 with wrap-around spread the labels over the catalog: label 1 takes slot 7,
        // label 2 slot 14. Every third label, and one that lands on an unnamed slot, gets a fixed
        // text.
        const TVariableFormulario& v = CatalogoVariables[(i * 7) % CantidadSlotsCatalogo];
        e.Texto.AsignarTexto(i % 3 == 0 || v.NombreVar.Vacia()
                                 ? QStringLiteral("Texto fijo número %1 con acentos: ñandú").arg(i)
                                 : v.NombreVar.Texto());
        e.PosVertical = i * 2;
        e.PosHorizontal = i;
        e.Alto = 13 + i % 9;
        e.Ancho = 100;
        llenado.AgregarEtiqueta(e);
    }
    // Only the text of e changes here; position and size are still those of the last label.
    for (int i = 0; i < CantidadCodigosBarras; ++i) {
        e.Texto.AsignarTexto(QStringLiteral("CodBarrasArticuloRn"));
        llenado.AgregarCodigoBarras(e);
    }
    TDatosCuadro c;
    TDatosImagen im;
    for (int i = 0; i < CantidadCuadros; ++i) {
        c.Texto.AsignarTexto(QStringLiteral("Shp_%1").arg(i + 1));
        // Sizes grow with the index, from 10 for the first box, so the records differ and a mix-up
        // would show in the comparison after reading.
        c.Alto = c.Ancho = 10 + i;
        c.ColorFondo = 0x00FFFFFF;
        llenado.AgregarCuadro(c);
        im.Texto.AsignarTexto(QStringLiteral("ShpImg_%1").arg(i + 1));
        llenado.AgregarImagen(im);
    }
    return d;
}

// Member order matters: the path is built from the folder, and the constructor body needs path and
// data ready. Destruction runs in reverse, so the temporary folder is removed last.
struct TArchivoCompleto {
    QTemporaryDir carpeta;
    QString archivo = carpeta.filePath(QStringLiteral("completo.frm"));
    std::unique_ptr<TDatosFormulario> datos = FormularioCompleto();
    TArchivoCompleto() {
        // Without this file the reading benchmarks have nothing to measure, so the run stops at
        // once.
        if (!EscribirFormulario(archivo, *datos, TMostrarMensaje()))
            std::abort();
    }
};

// Built on the first call and shared afterwards. The benchmarks call it before their loops, so
// building and writing the template is not timed.
TArchivoCompleto& Archivo() {
    static TArchivoCompleto a;
    return a;
}

void BM_LeerFormularioCompleto(benchmark::State& estado) {
    TArchivoCompleto& a = Archivo();
    // One record is reused by all iterations, which keeps its allocation out of the measured time.
    auto d = std::make_unique<TDatosFormulario>();
    for (auto _ : estado) {
        const bool ok = LeerFormulario(a.archivo, *d, TMostrarMensaje());
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(d->Etiquetas[511].Alto);
    }
    // Checked after the loop so that the comparison costs no measured time; it sees the result of
    // the last read.
    if (!(*d == *a.datos))
        estado.SkipWithError("the template read back differs");
    estado.SetBytesProcessed(estado.iterations() * FormatoFrm::TamanoV21);
}
BENCHMARK(BM_LeerFormularioCompleto)->Unit(benchmark::kMicrosecond);

// The floor to compare with: open the same file and read its bytes, nothing else.
void BM_LecturaPlana(benchmark::State& estado) {
    TArchivoCompleto& a = Archivo();
    // Allocated once, outside the loop, so that the floor holds only opening, reading and closing.
    QByteArray bytes(FormatoFrm::TamanoV21, '\0');
    for (auto _ : estado) {
        QFile f(a.archivo);
        if (!f.open(QIODevice::ReadOnly))
            estado.SkipWithError("cannot open");
        benchmark::DoNotOptimize(f.read(bytes.data(), bytes.size()));
    }
    estado.SetBytesProcessed(estado.iterations() * FormatoFrm::TamanoV21);
}
BENCHMARK(BM_LecturaPlana)->Unit(benchmark::kMicrosecond);

// Decodes bytes already in memory, so the gap to BM_LeerFormularioCompleto shows roughly what file
// access and the checks around it cost.
void BM_Decodificar(benchmark::State& estado) {
    const QByteArray bytes = CodificarFormulario(*Archivo().datos);
    auto d = std::make_unique<TDatosFormulario>();
    for (auto _ : estado) {
        DecodificarFormulario(bytes, TVersionFormulario::V21, *d);
        benchmark::DoNotOptimize(d->CodigosBarras[254].Ancho);
    }
}
BENCHMARK(BM_Decodificar)->Unit(benchmark::kMicrosecond);

void BM_Codificar(benchmark::State& estado) {
    const TDatosFormulario& d = *Archivo().datos;
    for (auto _ : estado)
        benchmark::DoNotOptimize(CodificarFormulario(d));
}
BENCHMARK(BM_Codificar)->Unit(benchmark::kMicrosecond);

// Includes the flush to disk that a safe replacement needs.
void BM_EscribirFormulario(benchmark::State& estado) {
    TArchivoCompleto& a = Archivo();
    // A separate name leaves the shared file untouched for the reading benchmarks. From the second
    // iteration on, the target already exists and is replaced.
    const QString destino = a.carpeta.filePath(QStringLiteral("escrito.frm"));
    for (auto _ : estado)
        benchmark::DoNotOptimize(EscribirFormulario(destino, *a.datos, TMostrarMensaje()));
}
BENCHMARK(BM_EscribirFormulario)->Unit(benchmark::kMicrosecond);

void BM_AltoMaximoRenglon(benchmark::State& estado) {
    const TDatosFormulario& d = *Archivo().datos;
    for (auto _ : estado)
        benchmark::DoNotOptimize(AltoMaximoRenglon(d));
}
BENCHMARK(BM_AltoMaximoRenglon)->Unit(benchmark::kMicrosecond);

// Every name of the catalog (the empty one included) and as many misses.
const std::vector<QString>& NombresBuscados() {
    static const std::vector<QString> nombres = [] {
        std::vector<QString> n;
        for (const TVariableFormulario& v : CatalogoVariables) {
            // A run of unused slots adds a single empty name; otherwise the blanks would weigh too
            // much in the average.
            if (v.Categoria == SinCategoria && !n.empty() && n.back().isEmpty())
                continue;
            n.push_back(v.NombreVar.Texto());
        }
        // Taken before the loop because n grows inside it; testing against n.size() would never
        // end.
        const std::size_t encontrados = n.size();
        // Each eighth name yields three variants: lower case, a trailing space and a fixed text.
        // With 80 names, 10 rounds would add 30 entries.
        for (std::size_t i = 0; i < encontrados; i += 8) {
            n.push_back(n[i].toLower());
            n.push_back(n[i] + u' ');
            n.push_back(QStringLiteral("Texto fijo %1").arg(i));
        }
        return n;
    }();
    return nombres;
}

void BM_BuscarVariable(benchmark::State& estado) {
    const std::vector<QString>& nombres = NombresBuscados();
    TVariableFormulario v;
    std::size_t i = 0;
    for (auto _ : estado) {
        benchmark::DoNotOptimize(BuscarVariable(nombres[i], v));
        // One lookup per iteration, going round the list, so the mean time covers the whole mix of
        // names.
        if (++i == nombres.size())
            i = 0;
    }
    estado.SetItemsProcessed(estado.iterations());
}
BENCHMARK(BM_BuscarVariable)->Unit(benchmark::kNanosecond);

// What the lookup would cost as a plain walk over the slots, for comparison.
void BM_BuscarVariableRecorriendo(benchmark::State& estado) {
    // The same list in the same order as BM_BuscarVariable, so the two times can be compared
    // directly.
    const std::vector<QString>& nombres = NombresBuscados();
    std::size_t i = 0;
    for (auto _ : estado) {
        int hallado = -1;
        // Stops at the first match, so the cost grows with the slot's position, and a miss
        // compares every slot.
        for (int slot = 0; slot < CantidadSlotsCatalogo && hallado < 0; ++slot) {
            const TCadenaCorta<40>& n = CatalogoVariables[slot].NombreVar;
            // The view compares the stored characters in place; building a QString per slot would
            // make the walk look slower than it is.
            if (nombres[i] == QLatin1StringView(n.Datos(), n.Largo()))
                hallado = slot;
        }
        benchmark::DoNotOptimize(hallado);
        if (++i == nombres.size())
            i = 0;
    }
}
BENCHMARK(BM_BuscarVariableRecorriendo)->Unit(benchmark::kNanosecond);

} // namespace

// Supplies main and runs the benchmarks registered above. No Qt application object is created, so
// code measured here must not depend on one.
BENCHMARK_MAIN();
