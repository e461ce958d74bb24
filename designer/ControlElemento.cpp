#include "ControlElemento.h"

#include <QMouseEvent>

ControlElemento::ControlElemento(QWidget* banda) : QWidget(banda) {
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
}

void ControlElemento::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        izquierdoPresionado_ = true;
    emit RatonAbajo(e->button(), e->globalPosition().toPoint());
    e->accept();
}

void ControlElemento::mouseMoveEvent(QMouseEvent* e) {
    emit RatonMovido(e->buttons(), e->globalPosition().toPoint());
    e->accept();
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
    if (e->button() == Qt::LeftButton)
        izquierdoPresionado_ = true;
    emit RatonAbajo(e->button(), e->globalPosition().toPoint());
    if (e->button() == Qt::LeftButton)
        emit DobleClic();
    e->accept();
}

void ControlElemento::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    emit RatonSalio();
}
