#include "report/CapaReporte.h"

#include "report/PaginaReporte.h"
#include "report/PintorReporte.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

namespace {

// The outline drawRect gives a zone, two pixels wide just outside it, filled as four strips:
// stroking a wide pen costs a hundred times more. The bevelled joins leave out the outer pixel
// of the left corners.
void MarcoRapido(QPainter& p, const QRect& zona) {
    const QRect f = zona.adjusted(-2, -2, 2, 2);
    p.fillRect(QRect(f.left() + 1, f.top(), f.width() - 1, 1), Qt::red);
    p.fillRect(QRect(f.left() + 1, f.bottom(), f.width() - 1, 1), Qt::red);
    p.fillRect(QRect(f.left(), f.top() + 1, f.width(), 1), Qt::red);
    p.fillRect(QRect(f.left(), f.bottom() - 1, f.width(), 1), Qt::red);
    p.fillRect(QRect(f.left(), f.top() + 1, 2, f.height() - 2), Qt::red);
    p.fillRect(QRect(f.right() - 1, f.top(), 2, f.height()), Qt::red);
}

// Checked once against the stroke itself, so another rasteriser only costs the speed.
bool MarcoRapidoIgual() {
    static const bool igual = [] {
        for (const QRect zona : {QRect(5, 6, 0, 0), QRect(6, 5, 1, 2), QRect(5, 7, 13, 9)}) {
            QImage trazo(30, 30, QImage::Format_ARGB32_Premultiplied);
            trazo.fill(Qt::white);
            QImage rapido = trazo;
            {
                QPainter p(&trazo);
                p.setPen(QPen(Qt::red, 2));
                p.setBrush(Qt::NoBrush);
                p.drawRect(QRectF(zona).adjusted(-1, -1, 1, 1));
            }
            {
                QPainter p(&rapido);
                MarcoRapido(p, zona);
            }
            if (trazo != rapido)
                return false;
        }
        return true;
    }();
    return igual;
}

} // namespace

CapaReporte::CapaReporte(QWidget* banda) : QWidget(banda) {
    setObjectName(QStringLiteral("CapaMetrica"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void CapaReporte::Mostrar(TReporte reporte, std::vector<QRect> avisos) {
    reporte_ = std::move(reporte);
    avisos_ = std::move(avisos);
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    raise();
    show();
    update();
}

void CapaReporte::Quitar() {
    hide();
    reporte_ = {};
    avisos_ = {};
}

void CapaReporte::paintEvent(QPaintEvent* evento) {
    QPainter p(this);
    // The objects are in stored pixels; the band may be shown zoomed.
    if (const auto* banda = qobject_cast<const BandaTitulo*>(parentWidget());
        banda && banda->Escala() != 1.0)
        p.scale(banda->Escala(), banda->Escala());
    // Only what the event asks for: over a tall band most objects may be out of sight.
    PintarReporte(p, reporte_, evento->rect());
    // Just outside each zone, so the sample itself stays readable.
    p.setPen(QPen(Qt::red, 2));
    p.setBrush(Qt::NoBrush);
    const bool directo = p.transform().type() == QTransform::TxNone && MarcoRapidoIgual();
    for (const QRect& zona : avisos_) {
        if (directo)
            MarcoRapido(p, zona);
        else
            p.drawRect(QRectF(zona).adjusted(-1, -1, 1, 1));
    }
}
