#include "ControlElemento.h"

#include <QMouseEvent>

ControlElemento::ControlElemento(QWidget* banda) : QWidget(banda) {
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
}

void ControlElemento::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        izquierdoPresionado_ = true;
    e->accept();
    emit RatonAbajo(e->button(), e->globalPosition().toPoint());
}

void ControlElemento::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
    emit RatonMovido(e->buttons(), e->globalPosition().toPoint());
}

void ControlElemento::mouseReleaseEvent(QMouseEvent* e) {
    // The element follows the pointer while dragged, so a release after a drag still lands
    // on it and counts as a click, which selects what was dragged.
    const bool clic = e->button() == Qt::LeftButton && izquierdoPresionado_ &&
                      rect().contains(e->position().toPoint());
    if (e->button() == Qt::LeftButton)
        izquierdoPresionado_ = false;
    e->accept();
    if (clic)
        emit Clic();
}

void ControlElemento::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a double click has already arrived as a press of its own.
    e->accept();
    if (e->button() == Qt::LeftButton)
        emit DobleClic();
}

void ControlElemento::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    emit RatonSalio();
}
