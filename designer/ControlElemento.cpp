#include "designer/ControlElemento.h"

#include "report/PaginaReporte.h"
#include "util/Protegido.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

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

// A stored coordinate on the screen at a zoom, kept where a widget can be placed.
int EnPantalla(double valor, double escala) {
    return int(
        std::clamp(std::round(valor * escala), double(-QWIDGETSIZE_MAX), double(QWIDGETSIZE_MAX)));
}

int Posicion(int v) {
    return std::clamp(v, -ControlElemento::kLimite, ControlElemento::kLimite);
}

// A widget is never larger than QWIDGETSIZE_MAX, one less than the limit.
int Tamano(int v) {
    return std::clamp(v, 1, QWIDGETSIZE_MAX);
}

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

ControlElemento::ControlElemento(QWidget* banda)
    : QWidget(banda), pos_(QWidget::pos()), tamano_(QWidget::size()) {
    if (const auto* b = qobject_cast<const BandaTitulo*>(banda); b && b->Escala() != 1.0) {
        escala_ = b->Escala();
        ColocarEnPantalla();
    }
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    connect(this, &QObject::objectNameChanged, this,
            Protegido(this, &ControlElemento::ActualizarNombreAccesible));
}

void ControlElemento::EstablecerTextoAccesible(const QString& texto) {
    textoAccesible_ = texto;
    ActualizarNombreAccesible();
}

QSize ControlElemento::Acotado(QSize tamano) const {
    // As QWidget bounds a size, so the stored size is the one a widget could take.
    return tamano.boundedTo(maximumSize()).expandedTo(minimumSize());
}

void ControlElemento::move(const QPoint& p) {
    pos_ = p;
    if (escala_ == 1.0)
        QWidget::move(p);
    else
        ColocarEnPantalla();
}

void ControlElemento::resize(const QSize& tamano) {
    tamano_ = Acotado(tamano);
    if (escala_ == 1.0)
        QWidget::resize(tamano_);
    else
        ColocarEnPantalla();
}

void ControlElemento::setGeometry(const QRect& r) {
    pos_ = r.topLeft();
    tamano_ = Acotado(r.size());
    if (escala_ == 1.0)
        QWidget::setGeometry(QRect(pos_, tamano_));
    else
        ColocarEnPantalla();
}

void ControlElemento::SetEscala(double escala) {
    if (escala <= 0 || escala == escala_)
        return;
    escala_ = escala;
    ColocarEnPantalla();
}

void ControlElemento::ColocarEnPantalla() {
    if (escala_ == 1.0) {
        QWidget::setGeometry(QRect(pos_, tamano_));
        return;
    }
    // By its edges, so that elements that touch in stored pixels touch on the screen.
    const int izquierda = EnPantalla(pos_.x(), escala_);
    const int arriba = EnPantalla(pos_.y(), escala_);
    const int derecha = EnPantalla(double(pos_.x()) + tamano_.width(), escala_);
    const int abajo = EnPantalla(double(pos_.y()) + tamano_.height(), escala_);
    QWidget::setGeometry(izquierda, arriba, std::max(0, derecha - izquierda),
                         std::max(0, abajo - arriba));
}

void ControlElemento::EscalarPintor(QPainter& p) const {
    if (escala_ != 1.0)
        p.scale(escala_, escala_);
}

void ControlElemento::SetEnSeleccion(bool valor) {
    if (valor == enSeleccion_)
        return;
    enSeleccion_ = valor;
    update();
}

void ControlElemento::PintarMarcaSeleccion(QPainter& p) const {
    if (!enSeleccion_)
        return;
    p.resetTransform();
    const QRect r = QWidget::rect().adjusted(0, 0, -1, -1);
    // Dashed, in a colour no element takes, with solid corners that small elements keep.
    const QColor azul(0, 102, 204);
    QPen pluma(azul, 1, Qt::DashLine);
    pluma.setCosmetic(true);
    p.setPen(pluma);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    const int lado = std::min({4, r.width() / 2 + 1, r.height() / 2 + 1});
    for (const QPoint esquina :
         {r.topLeft(), r.topRight() - QPoint(lado - 1, 0), r.bottomLeft() - QPoint(0, lado - 1),
          r.bottomRight() - QPoint(lado - 1, lado - 1)})
        p.fillRect(QRect(esquina, QSize(lado, lado)), azul);
}

void ControlElemento::ActualizarNombreAccesible() {
    setAccessibleName(NombreAccesibleElemento(objectName(), textoAccesible_));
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
    emit RatonAbajo(e->button(), e->globalPosition().toPoint(), e->modifiers());
}

void ControlElemento::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
    emit RatonMovido(e->buttons(), e->globalPosition().toPoint(), e->modifiers());
}

void ControlElemento::mouseReleaseEvent(QMouseEvent* e) {
    // The element follows the pointer while dragged, so a release after a drag still lands
    // on it and counts as a click, which selects what was dragged.
    const bool clic = e->button() == Qt::LeftButton && izquierdoPresionado_ &&
                      QWidget::rect().contains(e->position().toPoint());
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
