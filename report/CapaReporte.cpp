#include "CapaReporte.h"

#include "PaginaReporte.h"
#include "PintorReporte.h"

#include <QPainter>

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

void CapaReporte::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The objects are in stored pixels; the band may be shown zoomed.
    if (const auto* banda = qobject_cast<const BandaTitulo*>(parentWidget());
        banda && banda->Escala() != 1.0)
        p.scale(banda->Escala(), banda->Escala());
    PintarReporte(p, reporte_);
    // Just outside each zone, so the sample itself stays readable.
    p.setPen(QPen(Qt::red, 2));
    p.setBrush(Qt::NoBrush);
    for (const QRect& zona : avisos_)
        p.drawRect(QRectF(zona).adjusted(-1, -1, 1, 1));
}
