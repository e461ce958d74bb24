#include "designer/Puntero.h"

Puntero::Presion Puntero::Presionar(Qt::MouseButton boton, Qt::KeyboardModifiers modificadores,
                                    QPoint global, QPoint posicion, int zoom) {
    oldPos = global;
    resto_ = {};
    recorrido_ = {};
    movido_ = false;
    origen_ = posicion;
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
    s.FinArrastre = estado_ == Estado::Arrastre;
    s.Movido = s.FinArrastre && movido_;
    s.Alternado = estado_ == Estado::Alternando;
    estado_ = Estado::Libre;
    return s;
}
