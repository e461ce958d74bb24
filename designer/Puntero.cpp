/*
 * Turns mouse presses, moves and releases into answers for the window: what to select, where a
 * dragged element goes, what a rubber band covered. The calls share one state, and Presionar or
 * PresionarEnVacio must come first, since they set the zoom and starting point that later moves
 * and releases work from. During a drag the caller reports movement through MarcarMovido, while a
 * band sets that flag itself.
 */
#include "designer/Puntero.h"

#include <algorithm>
#include <cmath>

namespace {

// The pixels from a to b, both included, whichever way the band was drawn.
QRect Abarcado(QPoint a, QPoint b) {
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

} // namespace

Puntero::Presion Puntero::Presionar(Qt::MouseButton boton, Qt::KeyboardModifiers modificadores,
                                    QPoint global, QPoint posicion, int zoom) {
    oldPos = global;
    resto_ = {};
    recorrido_ = {};
    movido_ = false;
    origen_ = posicion;
    // Mover and SoltarEnVacio divide by the zoom, so zero or less counts as 100.
    zoom_ = zoom > 0 ? zoom : 100;
    if (boton == Qt::LeftButton && (modificadores & (Qt::ControlModifier | Qt::ShiftModifier))) {
        estado_ = Estado::Alternando;
        return Presion::Alternar;
    }
    if (boton == Qt::LeftButton) {
        estado_ = Estado::Arrastre;
        return Presion::Seleccionar;
    }
    estado_ = Estado::Libre;
    return boton == Qt::RightButton ? Presion::Seleccionar : Presion::Nada;
}

std::optional<QPoint> Puntero::Mover(Qt::MouseButtons botones, QPoint global) {
    if (estado_ != Estado::Arrastre || !botones.testFlag(Qt::LeftButton))
        return std::nullopt;
    const QPoint enPantalla = global - oldPos;
    oldPos = global;
    QPoint paso = enPantalla;
    if (zoom_ != 100) {
        // Integer division drops the fraction, which stays in resto_: at zoom 150 a first pixel
        // leaves 100 and no step, a second makes 200, which gives a step of 1 and leaves 50.
        resto_ += enPantalla * 100;
        paso = QPoint(resto_.x() / zoom_, resto_.y() / zoom_);
        resto_ -= paso * zoom_;
    }
    if (paso.isNull())
        return std::nullopt;
    recorrido_ += paso;
    return origen_ + recorrido_;
}

Puntero::Suelta Puntero::Soltar(Qt::MouseButton boton) {
    Suelta s;
    if (boton != Qt::LeftButton)
        return s;
    // The flags must be read before the state is reset below.
    s.FinArrastre = estado_ == Estado::Arrastre;
    s.Movido = s.FinArrastre && movido_;
    s.Alternado = estado_ == Estado::Alternando;
    estado_ = Estado::Libre;
    return s;
}

void Puntero::PresionarEnVacio(QPoint enBanda, int zoom) {
    estado_ = Estado::Elastica;
    zoom_ = zoom > 0 ? zoom : 100;
    movido_ = false;
    inicioBanda_ = actualBanda_ = enBanda;
}

std::optional<QRect> Puntero::MoverElastica(QPoint enBanda) {
    if (estado_ != Estado::Elastica)
        return std::nullopt;
    actualBanda_ = enBanda;
    // Once passed, the threshold stays passed, so a band drawn back to its start keeps showing.
    if (!movido_ && (actualBanda_ - inicioBanda_).manhattanLength() >= kUmbralElastica)
        movido_ = true;
    if (!movido_)
        return std::nullopt;
    return Abarcado(inicioBanda_, actualBanda_);
}

Puntero::Suelta Puntero::SoltarEnVacio(QPoint enBanda) {
    Suelta s;
    if (estado_ != Estado::Elastica)
        return s;
    estado_ = Estado::Libre;
    s.FinElastica = true;
    if (!movido_)
        return s;
    // Back to stored pixels, taking in every pixel the band showed touched.
    const QRect r = Abarcado(inicioBanda_, enBanda);
    const double escala = zoom_ / 100.0;
    // Rounded outwards: at zoom 150 a band over columns 10 to 20 gives floor(6.67) = 6 and ceil(21
    // / 1.5) = 14, hence columns 6 to 13.
    const int izquierda = int(std::floor(r.left() / escala));
    const int arriba = int(std::floor(r.top() / escala));
    const int derecha = int(std::ceil((r.right() + 1) / escala));
    const int abajo = int(std::ceil((r.bottom() + 1) / escala));
    s.Rectangulo = QRect(izquierda, arriba, derecha - izquierda, abajo - arriba);
    return s;
}

QString Puntero::NombrarArrastre(const QString& nombre) {
    claveArrastre_ = nombre + u'#' + QString::number(++arrastres_);
    return claveArrastre_;
}

QString Puntero::ClaveDe(const QString& nombre) const {
    // The # keeps E1 from matching a key such as E10#3.
    return claveArrastre_.startsWith(nombre + u'#') ? claveArrastre_ : nombre;
}
