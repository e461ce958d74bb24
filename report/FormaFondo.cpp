#include "report/FormaFondo.h"

#include "report/Fondo.h"

#include <QTransform>
#include <algorithm>
#include <cmath>

namespace {

// Two rules found a fraction of a pixel apart are one to snap to, or a key would stop at
// each in turn.
void FundirCercanas(std::vector<double>& posiciones) {
    constexpr double kJuntas = 1.0;
    std::sort(posiciones.begin(), posiciones.end());
    std::vector<double> fundidas;
    fundidas.reserve(posiciones.size());
    std::size_t i = 0;
    while (i < posiciones.size()) {
        std::size_t j = i + 1;
        while (j < posiciones.size() && posiciones[j] - posiciones[j - 1] <= kJuntas)
            ++j;
        fundidas.push_back((posiciones[i] + posiciones[j - 1]) / 2);
        i = j;
    }
    posiciones = std::move(fundidas);
}

} // namespace

TFormaFondo FormaEnPapel(const TAnalisisFondo& analisis, double dpiAnalisis, const TFondo& fondo) {
    TFormaFondo forma;
    if (fondo.Vacio() || fondo.Dpi <= 0 || !(dpiAnalisis > 0))
        return forma;
    // Millimetres from the sheet's corner in the straightened scan, to the scan's own pixels
    // (turned back by the skew about its centre), to the paper through the scan's own
    // transform: whatever turn the scan is drawn with, its rules are drawn with too.
    const double pxPorMm = dpiAnalisis / 25.4;
    const QPointF centro(fondo.Imagen.width() / 2.0, fondo.Imagen.height() / 2.0);
    QTransform t;
    t.translate(analisis.HojaMm.left() * pxPorMm, analisis.HojaMm.top() * pxPorMm);
    t.scale(pxPorMm, pxPorMm);
    QTransform giro;
    giro.translate(centro.x(), centro.y());
    giro.rotate(analisis.InclinacionGrados);
    giro.translate(-centro.x(), -centro.y());
    t = t * giro * ImagenAPapel(fondo);

    for (const QLineF& l : analisis.LineasMm) {
        QLineF enPapel = t.map(l);
        const bool horizontal = std::abs(enPapel.dx()) >= std::abs(enPapel.dy());
        // Left or top end first, as in the analysis, whichever way the turn took them.
        if (horizontal ? enPapel.dx() < 0 : enPapel.dy() < 0)
            enPapel = QLineF(enPapel.p2(), enPapel.p1());
        (horizontal ? forma.Horizontales : forma.Verticales) << enPapel;
    }
    // Lengths keep through a turn: a box's sides are those of the straightened box, scaled as
    // the transform scales.
    const double escala = std::sqrt(std::abs(t.determinant()));
    for (const QRectF& c : analisis.CasillasMm) {
        QPolygonF contorno = t.map(QPolygonF(c));
        // QPolygonF(QRectF) closes the outline with its first corner again.
        if (contorno.size() == 5)
            contorno.removeLast();
        forma.Contornos << contorno;
        const QPointF medio = t.map(c.center());
        const QSizeF lado = c.size() * escala;
        forma.Casillas << QRectF(medio.x() - lado.width() / 2, medio.y() - lado.height() / 2,
                                 lado.width(), lado.height());
    }
    return forma;
}

std::vector<double> Cruces(const QVector<QLineF>& reglas, bool verticales, double en) {
    std::vector<double> posiciones;
    posiciones.reserve(std::size_t(reglas.size()));
    for (const QLineF& l : reglas) {
        // Along the rule from p1: how far it goes across per unit along.
        const double largo = verticales ? l.dy() : l.dx();
        const double ancho = verticales ? l.dx() : l.dy();
        const double desde = verticales ? l.p1().y() : l.p1().x();
        const double base = verticales ? l.p1().x() : l.p1().y();
        posiciones.push_back(largo != 0 ? base + (en - desde) * ancho / largo : base + ancho / 2);
    }
    FundirCercanas(posiciones);
    return posiciones;
}
