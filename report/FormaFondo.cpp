#include "report/FormaFondo.h"

#include "report/Fondo.h"

#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace {

// Boxes stacked along one side each bring their own rule there, found a fraction of a pixel
// apart; to snap to they are one, at their middle, or a key would stop at each in turn.
void FundirCercanas(std::vector<double>& posiciones) {
    constexpr double kJuntas = 1.0;
    std::sort(posiciones.begin(), posiciones.end());
    std::vector<double> fundidas;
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
    // (turned back by the skew about its centre), to the paper.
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
        const QLineF enPapel = t.map(l);
        forma.Lineas << enPapel;
        const QPointF medio = enPapel.center();
        if (std::abs(enPapel.dx()) >= std::abs(enPapel.dy()))
            forma.Horizontales.push_back(medio.y());
        else
            forma.Verticales.push_back(medio.x());
    }
    for (const QRectF& c : analisis.CasillasMm)
        forma.Casillas << t.map(QPolygonF(c)).boundingRect();
    FundirCercanas(forma.Verticales);
    FundirCercanas(forma.Horizontales);
    return forma;
}
