#include "report/GeometriaSeleccion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr double kPixelesPorMm = 96.0 / 25.4;

// Left and width, or top and height: distributing is the same along either axis.
struct Tramo {
    std::int64_t inicio;
    std::int64_t largo;
};

Tramo TramoDe(const QRect& r, bool horizontal) {
    return horizontal ? Tramo{r.x(), r.width()} : Tramo{r.y(), r.height()};
}

// An element whose rectangle holds another selected one and is wider and taller than it (a
// box drawn around fields) frames them rather than standing in the row: distributing leaves
// it where it is.
bool Enmarca(const std::vector<QRect>& r, std::size_t i) {
    for (std::size_t j = 0; j < r.size(); ++j) {
        if (j != i && r[i].contains(r[j]) && r[i].width() > r[j].width() &&
            r[i].height() > r[j].height())
            return true;
    }
    return false;
}

void Distribuir(std::vector<QRect>& r, bool horizontal) {
    std::vector<std::size_t> orden;
    for (std::size_t i = 0; i < r.size(); ++i) {
        if (!Enmarca(r, i))
            orden.push_back(i);
    }
    const std::size_t n = orden.size();
    if (n < 3)
        return;
    std::stable_sort(orden.begin(), orden.end(), [&](std::size_t a, std::size_t b) {
        return TramoDe(r[a], horizontal).inicio < TramoDe(r[b], horizontal).inicio;
    });
    const std::size_t primero = orden.front();
    auto poner = [&](std::size_t i, std::int64_t inicio) {
        if (horizontal)
            r[i].moveLeft(int(inicio));
        else
            r[i].moveTop(int(inicio));
    };
    // The outermost ones: the first to begin and, of the rest, the last to end.
    const auto ultimoEn = std::max_element(orden.begin() + 1, orden.end(), [&](auto a, auto b) {
        const Tramo ta = TramoDe(r[a], horizontal);
        const Tramo tb = TramoDe(r[b], horizontal);
        return ta.inicio + ta.largo < tb.inicio + tb.largo;
    });
    const std::size_t ultimo = *ultimoEn;
    const Tramo a = TramoDe(r[primero], horizontal);
    const Tramo z = TramoDe(r[ultimo], horizontal);
    std::int64_t suma = 0;
    for (std::size_t i : orden)
        suma += TramoDe(r[i], horizontal).largo;
    const std::int64_t huecos = (z.inicio + z.largo - a.inicio) - suma;
    const auto partes = std::int64_t(n - 1);
    if (huecos < 0) {
        // They overlap more than they span: equal gaps would turn their order round, so their
        // starts are spaced evenly instead, in the order they stand.
        const std::int64_t desde = a.inicio;
        const std::int64_t hasta = TramoDe(r[orden.back()], horizontal).inicio;
        for (std::size_t k = 0; k < n; ++k)
            poner(orden[k], desde + ((hasta - desde) * std::int64_t(k) + partes / 2) / partes);
        return;
    }
    orden.erase(orden.begin() + (ultimoEn - orden.begin()));
    orden.push_back(ultimo);
    std::int64_t antes = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = orden[k];
        // Rounded as a whole, so the gaps differ by a pixel at most and the last one lands
        // exactly where it was.
        const std::int64_t hueco = (huecos * std::int64_t(k) + partes / 2) / partes;
        poner(i, a.inicio + antes + hueco);
        antes += TramoDe(r[i], horizontal).largo;
    }
}

int Redondear(double v) {
    return int(std::lround(v));
}

} // namespace

int ElementosNecesarios(TFormato formato) {
    switch (formato) {
    case TFormato::DistribuirHorizontal:
    case TFormato::DistribuirVertical:
        return 3;
    case TFormato::CentrarEnPagina:
        return 1;
    default:
        return 2;
    }
}

std::vector<QRect> AplicarFormato(TFormato formato, const std::vector<TCaja>& cajas,
                                  int centroPagina) {
    std::vector<QRect> r;
    r.reserve(cajas.size());
    for (const TCaja& c : cajas)
        r.push_back(c.Rect);
    if (int(cajas.size()) < ElementosNecesarios(formato))
        return r;
    const QRect activo = cajas.front().Rect;
    for (std::size_t i = 1; i < r.size(); ++i) {
        QRect& e = r[i];
        switch (formato) {
        case TFormato::AlinearIzquierda:
            e.moveLeft(activo.left());
            break;
        case TFormato::AlinearDerecha:
            e.moveLeft(activo.x() + activo.width() - e.width());
            break;
        case TFormato::AlinearArriba:
            e.moveTop(activo.top());
            break;
        case TFormato::AlinearAbajo:
            e.moveTop(activo.y() + activo.height() - e.height());
            break;
        case TFormato::CentrarHorizontal:
            e.moveLeft(activo.x() + Redondear((activo.width() - e.width()) / 2.0));
            break;
        case TFormato::CentrarVertical:
            e.moveTop(activo.y() + Redondear((activo.height() - e.height()) / 2.0));
            break;
        case TFormato::IgualarAncho:
            if (cajas[i].TamanoLibre)
                e.setWidth(activo.width());
            break;
        case TFormato::IgualarAlto:
            if (cajas[i].TamanoLibre)
                e.setHeight(activo.height());
            break;
        default:
            break;
        }
    }
    if (formato == TFormato::DistribuirHorizontal)
        Distribuir(r, true);
    else if (formato == TFormato::DistribuirVertical)
        Distribuir(r, false);
    else if (formato == TFormato::CentrarEnPagina) {
        std::int64_t izquierda = r.front().x();
        std::int64_t derecha = std::int64_t(r.front().x()) + r.front().width();
        for (const QRect& e : r) {
            izquierda = std::min<std::int64_t>(izquierda, e.x());
            derecha = std::max<std::int64_t>(derecha, std::int64_t(e.x()) + e.width());
        }
        const int dx = int(centroPagina - std::llround((izquierda + derecha) / 2.0));
        for (QRect& e : r)
            e.translate(dx, 0);
    }
    return r;
}

QPoint AcotarDesplazamiento(const std::vector<QRect>& rects, QPoint d, int limite) {
    std::int64_t dx = d.x();
    std::int64_t dy = d.y();
    for (const QRect& r : rects) {
        dx = std::clamp<std::int64_t>(dx, -std::int64_t(limite) - r.x(),
                                      std::int64_t(limite) - r.x());
        dy = std::clamp<std::int64_t>(dy, -std::int64_t(limite) - r.y(),
                                      std::int64_t(limite) - r.y());
    }
    return QPoint(int(dx), int(dy));
}

QPoint AjustarACuadricula(QPoint punto, double pasoMm, QPointF origen) {
    if (pasoMm <= 0)
        return punto;
    const double paso = pasoMm * kPixelesPorMm;
    // In 64 bits: a hostile template's element can lie at the very end of int's range.
    auto ajustar = [paso](int v, double o) {
        const double pasos = std::round((double(v) - o) / paso);
        const std::int64_t linea = std::llround(pasos * paso + o);
        return int(std::clamp<std::int64_t>(linea, std::numeric_limits<int>::min(),
                                            std::numeric_limits<int>::max()));
    };
    return QPoint(ajustar(punto.x(), origen.x()), ajustar(punto.y(), origen.y()));
}
