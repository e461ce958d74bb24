/*
 * Holds back digits once two characters stand and clamps out-of-range numbers during typing.
 */
#include "designer/SpinDosDigitos.h"

#include <QKeyEvent>
#include <QLineEdit>

void SpinDosDigitos::keyPressEvent(QKeyEvent* evento) {
    const QString texto = evento->text();
    if (texto.size() == 1 && texto[0].isDigit()) {
        const QLineEdit* edit = lineEdit();
        // Selected text will be replaced, so it does not count: "45" with the 5 selected gives 2 -
        // 1 = 1.
        if (edit->text().size() - edit->selectedText().size() >= 2) {
            evento->accept();
            return;
        }
    }
    QSpinBox::keyPressEvent(evento);
}

QValidator::State SpinDosDigitos::validate(QString& texto, int& posicion) const {
    bool ok = false;
    const int valor = texto.toInt(&ok);
    if (ok && (valor < minimum() || valor > maximum())) {
        // With a range of 1 to 20, "45" becomes "20".
        texto = QString::number(valor < minimum() ? minimum() : maximum());
        posicion = int(texto.size());
        return QValidator::Acceptable;
    }
    return QSpinBox::validate(texto, posicion);
}
