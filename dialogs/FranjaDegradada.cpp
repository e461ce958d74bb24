/*
 * Keeps two colours and fills the widget with them at paint time, so setting the same colour twice
 * gives a flat strip.
 */
#include "dialogs/FranjaDegradada.h"

#include <QLinearGradient>
#include <QPainter>

FranjaDegradada::FranjaDegradada(QWidget* padre) : QWidget(padre) {}

void FranjaDegradada::EstablecerColores(const QColor& inicio, const QColor& fin) {
    inicio_ = inicio;
    fin_ = fin;
    update();
}

void FranjaDegradada::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient degradado(0, 0, 0, height());
    degradado.setColorAt(0, inicio_);
    degradado.setColorAt(1, fin_);
    p.fillRect(rect(), degradado);
}
