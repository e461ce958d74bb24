/*
 * Draws a millimetre ruler in layers: the selection's extent at the bottom, then a cached
 * transparent pixmap of ticks and numbers, then the pointer's line. The setters only store a value
 * and ask for a repaint; paintEvent works out the band's place afresh and derives both the
 * selection's position and millimetre 0 from it. Only the tick layer is kept between paints.
 */
#include "designer/Reglas.h"

#include "report/PaginaReporte.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace {
// At 96 pixels per inch a millimetre is about 3.78 pixels at scale 1.
constexpr double kPixelesPorMm = 96.0 / 25.4;
} // namespace

Regla::Regla(Qt::Orientation orientacion, PaginaReporte* pagina, QWidget* parent)
    : QWidget(parent), orientacion_(orientacion), pagina_(pagina), banda_(pagina->Banda()) {
    setObjectName(orientacion == Qt::Horizontal ? QStringLiteral("ReglaSuperior")
                                                : QStringLiteral("ReglaIzquierda"));
    if (orientacion == Qt::Horizontal)
        setFixedHeight(kGrosor);
    else
        setFixedWidth(kGrosor);
    // Qt fills the background before paintEvent runs, so the layers there can leave pixels
    // untouched.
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
    // Compares only the coordinate along this ruler, so a pointer moving straight across it
    // repaints nothing.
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
    // Going through global coordinates needs no common parent. The result is negative once the
    // band's start has scrolled past the ruler's.
    const QPoint o = mapFromGlobal(banda_->mapToGlobal(QPoint(0, 0)));
    return orientacion_ == Qt::Horizontal ? o.x() : o.y();
}

double Regla::OrigenHoja(double origenBanda) const {
    if (!pagina_)
        return origenBanda;
    const QPointF hoja = PaginaReporte::EsquinaHoja();
    return origenBanda + (orientacion_ == Qt::Horizontal ? hoja.x() : hoja.y()) * escala_;
}

void Regla::changeEvent(QEvent* evento) {
    // The test in Marcas covers origin, scale, size and pixel ratio but not colours or font, so a
    // null pixmap forces the redraw.
    if (evento->type() == QEvent::PaletteChange || evento->type() == QEvent::FontChange)
        marcas_ = QPixmap();
    QWidget::changeEvent(evento);
}

const QPixmap& Regla::Marcas(double origen) {
    const qreal dpr = devicePixelRatioF();
    const QSize tamano = size() * dpr;
    if (!marcas_.isNull() && marcas_.size() == tamano && marcas_.devicePixelRatio() == dpr &&
        origenMarcas_ == origen && escalaMarcas_ == escala_)
        return marcas_;
    // Sized in device pixels; with the ratio set, the painter below still works in widget pixels.
    marcas_ = QPixmap(tamano);
    marcas_.setDevicePixelRatio(dpr);
    marcas_.fill(Qt::transparent);
    origenMarcas_ = origen;
    escalaMarcas_ = escala_;

    QPainter p(&marcas_);
    const bool horizontal = orientacion_ == Qt::Horizontal;
    const int largo = horizontal ? width() : height();
    const double porMm = kPixelesPorMm * escala_;
    p.setPen(palette().color(QPalette::Text));
    // Every millimetre when there is room for it, else every five or ten.
    const int cada = porMm >= 4 ? 1 : porMm >= 1 ? 5 : 10;
    // Rounds down to a multiple of cada at or before the ruler's start. At scale 1 with origen 30,
    // cada is 5 and -1.59 becomes -2, so ticks start at -10 mm; truncating would start at -5 and
    // leave the first pixels bare.
    const int primero = int(std::floor(-origen / porMm / cada)) * cada;
    QFont f = font();
    f.setPixelSize(9);
    p.setFont(f);
    for (int mm = primero; origen + mm * porMm <= largo; mm += cada) {
        const double en = origen + mm * porMm;
        const int alto = mm % 10 == 0 ? kGrosor - 2 : mm % 5 == 0 ? kGrosor / 2 : kGrosor / 4;
        const int v = int(std::lround(en));
        if (horizontal)
            p.drawLine(v, kGrosor - alto, v, kGrosor);
        else
            p.drawLine(kGrosor - alto, v, kGrosor, v);
        // Numbers thin out when 10 mm takes under 24 pixels: at scale 0.5 it takes 18.9, so only
        // multiples of 50 are labelled.
        if (mm % 10 == 0 && (porMm * 10 >= 24 || mm % 50 == 0)) {
            const QString texto = QString::number(mm);
            if (horizontal) {
                p.drawText(QPointF(en + 2, 9), texto);
            } else {
                p.save();
                // Moving before rotating makes the number read downwards from just past its tick.
                p.translate(9, en + 2);
                p.rotate(90);
                p.drawText(QPointF(0, 0), texto);
                p.restore();
            }
        }
    }
    p.drawLine(horizontal ? QLine(0, kGrosor - 1, largo, kGrosor - 1)
                          : QLine(kGrosor - 1, 0, kGrosor - 1, largo));
    return marcas_;
}

void Regla::paintEvent(QPaintEvent*) {
    // The selection is in stored pixels, from the band; the ticks count from the paper.
    const double origen = Origen();
    const QPixmap& marcas = Marcas(OrigenHoja(origen));
    QPainter p(this);
    const bool horizontal = orientacion_ == Qt::Horizontal;
    if (hasta_ > desde_) {
        const double a = origen + desde_ * escala_;
        const double b = origen + hasta_ * escala_;
        const QRectF zona =
            horizontal ? QRectF(a, 0, b - a, kGrosor) : QRectF(0, a, kGrosor, b - a);
        p.fillRect(zona, QColor(204, 224, 255));
    }
    p.drawPixmap(0, 0, marcas);
    if (conPuntero_) {
        p.setPen(QColor(204, 0, 0));
        if (horizontal)
            p.drawLine(puntero_, 0, puntero_, kGrosor);
        else
            p.drawLine(0, puntero_, kGrosor, puntero_);
    }
}
