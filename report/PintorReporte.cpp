#include "PintorReporte.h"

#include "CodBarras.h"
#include "Colores.h"
#include "Fuente.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>

namespace {

// A device of exactly 96 pixels per inch for measuring text.
const QPaintDevice* Dispositivo96() {
    static const QImage imagen = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        const int puntosPorMetro = qRound(96.0 / 0.0254);
        i.setDotsPerMeterX(puntosPorMetro);
        i.setDotsPerMeterY(puntosPorMetro);
        return i;
    }();
    return &imagen;
}

void PintarRotulo(QPainter& p, const TObjetoReporte& o) {
    if (!o.Transparente)
        p.fillRect(o.Rect, ColorQt(o.Fondo));
    if (!o.Texto.isEmpty()) {
        p.setFont(FuenteParaDispositivo(o.Fuente, p.device()));
        p.setPen(ColorQt(o.Fuente.Color));
        p.drawText(o.Rect, int(o.Alineacion | Qt::AlignTop) | Qt::TextSingleLine | Qt::TextDontClip,
                   o.Texto);
    }
    if (o.Marco != clNone) {
        p.setPen(ColorQt(o.Marco));
        p.setBrush(Qt::NoBrush);
        p.drawRect(o.Rect.adjusted(0, 0, -1, -1));
    }
}

void PintarFigura(QPainter& p, const TObjetoReporte& o) {
    // The outline is centred on the rectangle's edge, inset by half the pen so it stays
    // inside the element's own area.
    const int g = std::max(0, o.GrosorPluma);
    const int x = g / 2;
    int w = o.Rect.width() - g + 1;
    int h = o.Rect.height() - g + 1;
    if (g == 0) {
        --w;
        --h;
    }
    QPen pluma(ColorQt(o.ColorPluma), std::max(1, g), EstiloPlumaQt(o.EstiloPluma));
    pluma.setJoinStyle(Qt::MiterJoin);
    p.setPen(g == 0 ? QPen(Qt::NoPen) : pluma);
    if (o.Relleno == clNone)
        p.setBrush(Qt::NoBrush);
    else
        p.setBrush(ColorQt(o.Relleno));
    p.drawRect(QRect(o.Rect.left() + x, o.Rect.top() + x, std::max(0, w - 1), std::max(0, h - 1)));
}

void PintarCodBarras(QPainter& p, const TObjetoReporte& o) {
    if (o.Rect.isEmpty())
        return;
    p.fillRect(o.Rect, ColorQt(o.Fondo));
    // A type that cannot encode the sample leaves the reserved area empty.
    if (const auto simbolo = CodificarCodBarras(o.TipoCodBarras, o.Texto))
        PintarSimbolo(p, o.Rect, *simbolo, o.MuestraValor, o.Fuente);
}

} // namespace

QFont FuenteParaDispositivo(const TFuente& fuente, const QPaintDevice* dispositivo) {
    QFont f = FuenteQt(fuente);
    const int dpi = dispositivo ? dispositivo->logicalDpiY() : 96;
    if (dpi > 0 && dpi != 96)
        f.setPointSizeF(f.pointSizeF() * 96.0 / dpi);
    return f;
}

QSize TamanoTexto(const QString& texto, const TFuente& fuente) {
    const QFontMetrics fm(FuenteQt(fuente), Dispositivo96());
    return {fm.horizontalAdvance(texto), fm.height()};
}

void PintarObjeto(QPainter& p, const TObjetoReporte& o) {
    switch (o.Clase) {
    case TClaseObjeto::Rotulo:
        PintarRotulo(p, o);
        break;
    case TClaseObjeto::Figura:
        PintarFigura(p, o);
        break;
    case TClaseObjeto::CodBarras:
        PintarCodBarras(p, o);
        break;
    case TClaseObjeto::Imagen:
        // An image area with no picture and no frame: it only keeps its place.
        break;
    }
}

void PintarObjetos(QPainter& p, const std::vector<const TObjetoReporte*>& objetos) {
    for (const TObjetoReporte* o : objetos)
        PintarObjeto(p, *o);
}

void PintarReporte(QPainter& p, const TReporte& reporte) {
    PintarObjetos(p, reporte.EnOrden());
}
