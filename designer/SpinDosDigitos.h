#pragma once
// A whole-number spin field that takes at most two typed digits and puts a typed value
// outside its range back to the nearest bound at once; spinning reaches the whole range.

#include <QSpinBox>

class SpinDosDigitos : public QSpinBox {
    Q_OBJECT

public:
    using QSpinBox::QSpinBox;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    QValidator::State validate(QString& texto, int& posicion) const override;
};
