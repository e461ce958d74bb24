/*
 * Draws a text element by filling in a report object and handing it to the report painter, so
 * there is no text drawing of its own here. Setters that can change the size go through Ajustar,
 * which resizes the control while automatic sizing is on; the others just ask for a repaint.
 */
#include "designer/ControlEtiqueta.h"

#include "report/PintorReporte.h"

#include <QPainter>

ControlEtiqueta::ControlEtiqueta(QWidget* banda) : ControlElemento(banda) {
    Ajustar();
}

void ControlEtiqueta::SetTexto(const QString& texto) {
    texto_ = texto;
    EstablecerTextoAccesible(texto_);
    Ajustar();
    update();
}

void ControlEtiqueta::SetFuente(const TFuente& fuente) {
    fuente_ = fuente;
    Ajustar();
    update();
}

void ControlEtiqueta::SetColorMarco(TColor color) {
    // Selection sets the colours of elements that mostly have them already.
    if (color == colorMarco_)
        return;
    colorMarco_ = color;
    update();
}

void ControlEtiqueta::SetColorFondo(TColor color) {
    if (color == colorFondo_)
        return;
    colorFondo_ = color;
    update();
}

void ControlEtiqueta::SetAutoTamano(bool activo) {
    if (activo == autoTamano_)
        return;
    autoTamano_ = activo;
    // Turning it on measures the text at once. Turning it off leaves the last size in place, since
    // Ajustar then returns early.
    Ajustar();
}

void ControlEtiqueta::SetAlineacion(Qt::Alignment alineacion) {
    alineacion_ = alineacion;
    update();
}

void ControlEtiqueta::Ajustar() {
    if (!autoTamano_)
        return;
    // The size a report label of this text takes, so the surface and the printout agree.
    resize(TamanoTexto(texto_, fuente_));
}

void ControlEtiqueta::paintEvent(QPaintEvent*) {
    TObjetoReporte o;
    o.Clase = TClaseObjeto::Rotulo;
    // This is ControlElemento's rect(), in stored pixels, to match the scaled painter below.
    o.Rect = rect();
    o.Texto = texto_;
    o.Fuente = fuente_;
    o.Alineacion = alineacion_;
    o.Transparente = false;
    o.Fondo = colorFondo_;
    o.Marco = colorMarco_;
    QPainter p(this);
    EscalarPintor(p);
    PintarObjeto(p, o);
    PintarMarcaSeleccion(p);
}
