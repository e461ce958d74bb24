#include "ControlFigura.h"

#include <QPainter>

Qt::PenStyle EstiloPlumaQt(std::uint8_t estilo) {
    switch (estilo) {
    case psDash:
        return Qt::DashLine;
    case psDot:
    case psAlternate:
        return Qt::DotLine;
    case psDashDot:
        return Qt::DashDotLine;
    case psDashDotDot:
        return Qt::DashDotDotLine;
    case psClear:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

ControlFigura::ControlFigura(QWidget* banda) : ControlElemento(banda) {}

void ControlFigura::SetColorPluma(TColor color) {
    // Selection sets the colours of elements that mostly have them already.
    if (color == colorPluma_)
        return;
    colorPluma_ = color;
    update();
}

void ControlFigura::SetGrosorPluma(int grosor) {
    grosor_ = grosor;
    update();
}

void ControlFigura::SetEstiloPluma(std::uint8_t estilo) {
    estilo_ = estilo;
    update();
}

void ControlFigura::SetColorRelleno(TColor color) {
    if (color == relleno_)
        return;
    relleno_ = color;
    update();
}

void ControlFigura::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The outline is centred on the rectangle's edge, inset by half the pen so it stays
    // inside the element's own area.
    const int g = std::max(0, grosor_);
    const int x = g / 2;
    int w = width() - g + 1;
    int h = height() - g + 1;
    if (g == 0) {
        --w;
        --h;
    }
    QPen pluma(ColorQt(colorPluma_), std::max(1, g), EstiloPlumaQt(estilo_));
    pluma.setJoinStyle(Qt::MiterJoin);
    p.setPen(g == 0 ? QPen(Qt::NoPen) : pluma);
    p.setBrush(ColorQt(relleno_));
    p.drawRect(QRect(x, x, std::max(0, w - 1), std::max(0, h - 1)));
}
