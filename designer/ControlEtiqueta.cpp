#include "ControlEtiqueta.h"

#include <QFontMetrics>
#include <QPainter>

ControlEtiqueta::ControlEtiqueta(QWidget* banda) : ControlElemento(banda) {
    Ajustar();
}

void ControlEtiqueta::SetTexto(const QString& texto) {
    texto_ = texto;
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
    Ajustar();
}

void ControlEtiqueta::SetAlineacion(Qt::Alignment alineacion) {
    alineacion_ = alineacion;
    update();
}

void ControlEtiqueta::Ajustar() {
    if (!autoTamano_)
        return;
    const QFontMetrics fm(FuenteQt(fuente_));
    resize(fm.horizontalAdvance(texto_), fm.height());
}

void ControlEtiqueta::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ColorQt(colorFondo_));
    p.setFont(FuenteQt(fuente_));
    p.setPen(ColorQt(fuente_.Color));
    p.drawText(rect(), int(alineacion_ | Qt::AlignTop) | Qt::TextSingleLine, texto_);
    if (colorMarco_ != clNone) {
        p.setPen(ColorQt(colorMarco_));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
