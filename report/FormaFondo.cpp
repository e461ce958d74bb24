#include "report/FormaFondo.h"

#include "report/Fondo.h"

#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>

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
    std::sort(forma.Verticales.begin(), forma.Verticales.end());
    std::sort(forma.Horizontales.begin(), forma.Horizontales.end());
    return forma;
}
