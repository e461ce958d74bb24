#include "ControlElemento.h"

#include <QMouseEvent>

#include <algorithm>

namespace {

int Posicion(int v) {
    return std::clamp(v, -ControlElemento::kLimite, ControlElemento::kLimite);
}

// A widget is never larger than QWIDGETSIZE_MAX, one less than the limit.
int Tamano(int v) {
    return std::clamp(v, 1, QWIDGETSIZE_MAX);
}

} // namespace

ControlElemento::ControlElemento(QWidget* banda) : QWidget(banda) {
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
}

void ControlElemento::Colocar(int x, int y) {
    colocada_ = TGeometria{x, y, 0, 0};
    conTamano_ = false;
    move(Posicion(x), Posicion(y));
}

void ControlElemento::Colocar(const TGeometria& g) {
    colocada_ = g;
    conTamano_ = true;
    setGeometry(Posicion(g.x), Posicion(g.y), Tamano(g.ancho), Tamano(g.alto));
}

TGeometria ControlElemento::Geometria() const {
    TGeometria g{x(), y(), width(), height()};
    if (!colocada_)
        return g;
    // Position and size each on their own: a drag keeps a size that could not be shown.
    const TGeometria& c = *colocada_;
    if (pos() == QPoint(Posicion(c.x), Posicion(c.y))) {
        g.x = c.x;
        g.y = c.y;
    }
    if (conTamano_ && size() == QSize(Tamano(c.ancho), Tamano(c.alto))) {
        g.ancho = c.ancho;
        g.alto = c.alto;
    }
    return g;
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
