#include "designer/Reglas.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace {
constexpr double kPixelesPorMm = 96.0 / 25.4;
} // namespace

Regla::Regla(Qt::Orientation orientacion, QWidget* banda, QWidget* parent)
    : QWidget(parent), orientacion_(orientacion), banda_(banda) {
    setObjectName(orientacion == Qt::Horizontal ? QStringLiteral("ReglaSuperior")
                                                : QStringLiteral("ReglaIzquierda"));
    if (orientacion == Qt::Horizontal)
        setFixedHeight(kGrosor);
    else
        setFixedWidth(kGrosor);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void Regla::SetEscala(double escala) {
    escala_ = escala;
    update();
}

void Regla::MarcarPuntero(QPoint global) {
    const bool con = !global.isNull();
    const QPoint local = mapFromGlobal(global);
    const int en = orientacion_ == Qt::Horizontal ? local.x() : local.y();
    if (con == conPuntero_ && en == puntero_)
        return;
    conPuntero_ = con;
    puntero_ = en;
    update();
}

void Regla::MarcarExtension(int desde, int hasta) {
    if (desde == desde_ && hasta == hasta_)
        return;
    desde_ = desde;
    hasta_ = hasta;
    update();
}

double Regla::Origen() const {
    if (!banda_)
        return 0;
    const QPoint o = mapFromGlobal(banda_->mapToGlobal(QPoint(0, 0)));
    return orientacion_ == Qt::Horizontal ? o.x() : o.y();
}

void Regla::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool horizontal = orientacion_ == Qt::Horizontal;
    const int largo = horizontal ? width() : height();
    const double origen = Origen();
    const double porMm = kPixelesPorMm * escala_;
    auto linea = [&](double en, int desde, int hasta) {
        const int v = int(std::lround(en));
        if (horizontal)
            p.drawLine(v, desde, v, hasta);
        else
            p.drawLine(desde, v, hasta, v);
    };

    if (hasta_ > desde_) {
        const double a = origen + desde_ * escala_;
        const double b = origen + hasta_ * escala_;
        const QRectF zona =
            horizontal ? QRectF(a, 0, b - a, kGrosor) : QRectF(0, a, kGrosor, b - a);
        p.fillRect(zona, QColor(204, 224, 255));
    }

    p.setPen(palette().color(QPalette::Text));
    // Every millimetre when there is room for it, else every five or ten.
    const int cada = porMm >= 4 ? 1 : porMm >= 1 ? 5 : 10;
    const int primero = int(std::floor(-origen / porMm / cada)) * cada;
    QFont f = font();
    f.setPixelSize(9);
    p.setFont(f);
    for (int mm = primero; origen + mm * porMm <= largo; mm += cada) {
        const double en = origen + mm * porMm;
        const int alto = mm % 10 == 0 ? kGrosor - 2 : mm % 5 == 0 ? kGrosor / 2 : kGrosor / 4;
        linea(en, kGrosor - alto, kGrosor);
        if (mm % 10 == 0 && (porMm * 10 >= 24 || mm % 50 == 0)) {
            const QString texto = QString::number(mm);
            if (horizontal) {
                p.drawText(QPointF(en + 2, 9), texto);
            } else {
                p.save();
                p.translate(9, en + 2);
                p.rotate(90);
                p.drawText(QPointF(0, 0), texto);
                p.restore();
            }
        }
    }
    p.drawLine(horizontal ? QLine(0, kGrosor - 1, largo, kGrosor - 1)
                          : QLine(kGrosor - 1, 0, kGrosor - 1, largo));
    if (conPuntero_) {
        p.setPen(QColor(204, 0, 0));
        linea(puntero_, 0, kGrosor);
    }
}
