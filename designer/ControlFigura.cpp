/*
 * Draws a box or image area by copying its pen and fill into a report object that PintarObjeto
 * paints, with setters that keep a value and ask for the repaint.
 */
#include "designer/ControlFigura.h"

#include "report/PintorReporte.h"

#include <QPainter>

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
    TObjetoReporte o;
    o.Clase = TClaseObjeto::Figura;
    // Stored pixels: EscalarPintor brings in the zoom, so a rectangle in screen pixels would be
    // scaled twice.
    o.Rect = rect();
    o.GrosorPluma = grosor_;
    o.EstiloPluma = estilo_;
    o.ColorPluma = colorPluma_;
    o.Relleno = relleno_;
    QPainter p(this);
    EscalarPintor(p);
    PintarObjeto(p, o);
    PintarMarcaSeleccion(p);
}
