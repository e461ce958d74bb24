#include "DialogoEntrada.h"

#include <QKeyEvent>

void DialogoEntrada::EnrutarTeclas(std::initializer_list<QWidget*> controles) {
    for (QWidget* w : controles)
        w->installEventFilter(this);
}

void DialogoEntrada::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    FormShow();
}

void DialogoEntrada::keyPressEvent(QKeyEvent* evento) {
    if (!FormKeyDown(evento))
        QDialog::keyPressEvent(evento);
}

bool DialogoEntrada::eventFilter(QObject* objeto, QEvent* evento) {
    // Before the controls see the key, whatever they would make of it.
    if (evento->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent*>(evento)))
        return true;
    return QDialog::eventFilter(objeto, evento);
}
