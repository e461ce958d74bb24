#include "ControlElemento.h"

#include "Protegido.h"

#include <QMouseEvent>

namespace {

// Kinds by the prefix of their control names; the longer prefix of a pair goes first.
struct TipoElemento {
    const char* prefijo;
    const char* nombre;
};
constexpr TipoElemento kTipos[] = {
    {"jvLblBarCod_", "Código de barras"},
    {"jvLbl_", "Etiqueta"},
    {"ShpImg_", "Imagen"},
    {"Shp_", "Cuadro"},
};

} // namespace

QString NombreAccesibleElemento(const QString& nombreControl, const QString& texto) {
    QString nombre;
    for (const TipoElemento& tipo : kTipos) {
        const QString prefijo = QLatin1String(tipo.prefijo);
        if (nombreControl.startsWith(prefijo)) {
            nombre = QString::fromUtf8(tipo.nombre) + u' ' + nombreControl.mid(prefijo.size());
            break;
        }
    }
    if (nombre.isEmpty())
        return texto;
    return texto.isEmpty() ? nombre : nombre + QStringLiteral(": ") + texto;
}

ControlElemento::ControlElemento(QWidget* banda) : QWidget(banda) {
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    connect(this, &QObject::objectNameChanged, this,
            Protegido(this, &ControlElemento::ActualizarNombreAccesible));
}

void ControlElemento::EstablecerTextoAccesible(const QString& texto) {
    textoAccesible_ = texto;
    ActualizarNombreAccesible();
}

void ControlElemento::ActualizarNombreAccesible() {
    setAccessibleName(NombreAccesibleElemento(objectName(), textoAccesible_));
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
    emit RatonArriba(e->button());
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
