// The clipboard's content as the designer pastes it: arbitrary bytes as the elements' JSON,
// decoded and then placed by the rules the window's paste gives new elements, onto a page
// that already holds them (so they must stand apart) and onto a smaller sheet. Beyond "no
// crash, no hang, no sanitizer report" it checks that whatever is accepted is copied again as
// JSON that reads back as the same elements, and that the rules leave every element within
// the limits, a group that fits the sheet on it, and its labels no further left than the
// margin.

#include "fuzz/Exigir.h"
#include "report/ReglasEdicion.h"
#include "json/PortapapelesElementos.h"

#include <QByteArray>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

bool EsTextoTipo(TTipoElemento tipo) {
    return tipo == TTipoElemento::Etiqueta || tipo == TTipoElemento::CodBarras;
}

void Pegar(const std::vector<TElemento>& elementos, const std::vector<TElemento>& enPagina,
           const QRect& hoja) {
    const TOpcionesReglas reglas = ReglasDeNuevos(elementos, enPagina, hoja);
    std::vector<TPiezaCambio> piezas;
    for (const TElemento& e : elementos)
        piezas.push_back(PiezaNueva(e));
    const TResultadoReglas r = AplicarReglas(piezas, reglas);
    Exigir(r.Geometrias.size() == piezas.size());
    std::int64_t x0 = INT64_MAX, y0 = INT64_MAX, x1 = INT64_MIN, y1 = INT64_MIN;
    for (const TPiezaCambio& p : piezas) {
        x0 = std::min<std::int64_t>(x0, p.Antes.left());
        y0 = std::min<std::int64_t>(y0, p.Antes.top());
        x1 = std::max<std::int64_t>(x1, std::int64_t(p.Antes.right()) + 1);
        y1 = std::max<std::int64_t>(y1, std::int64_t(p.Antes.bottom()) + 1);
    }
    // A group spread wider than the limits themselves cannot keep both its layout and them:
    // only that nothing overflows is asked of it.
    if (x1 - x0 > kLimiteElementos || y1 - y0 > kLimiteElementos)
        return;
    const bool cabe = x1 - x0 <= hoja.width() && y1 - y0 <= hoja.height();
    for (std::size_t i = 0; i < piezas.size(); ++i) {
        const QRect& g = r.Geometrias[i];
        Exigir(std::abs(g.x()) <= kLimiteElementos && std::abs(g.y()) <= kLimiteElementos);
        // The group keeps its layout.
        Exigir(g.topLeft() - piezas[i].Antes.topLeft() ==
               r.Geometrias[0].topLeft() - piezas[0].Antes.topLeft());
        if (EsTextoTipo(piezas[i].Tipo))
            Exigir(g.x() >= kMargenEtiquetas);
        else if (cabe && !std::any_of(piezas.begin(), piezas.end(),
                                      [](const TPiezaCambio& p) { return EsTextoTipo(p.Tipo); }))
            Exigir(hoja.contains(g.topLeft()));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    const QByteArray json = QByteArray::fromRawData(reinterpret_cast<const char*>(datos),
                                                    static_cast<qsizetype>(tamano));
    std::vector<TElemento> elementos;
    QString error;
    if (!ElementosDesdeJson(json, elementos, error)) {
        Exigir(!error.isEmpty());
        return 0;
    }
    std::vector<TElemento> otra;
    Exigir(ElementosDesdeJson(ElementosAJson(elementos), otra, error));
    // A copy never carries the notice shown when a file is opened: a record written back
    // clears it.
    for (TElemento& e : elementos)
        e.AvisoAlAbrir = false;
    Exigir(otra == elementos);
    TextoDeElementos(elementos);
    if (elementos.empty())
        return 0;
    // Into an empty A4 page; over the very elements it came from (the same page, pasted
    // again); onto a sheet smaller than any paper.
    const QRect a4(-8, -19, 794, 1123);
    Pegar(elementos, {}, a4);
    Pegar(elementos, elementos, a4);
    Pegar(elementos, elementos, QRect(-8, -19, 200, 150));
    return 0;
}
