#pragma once
// A spin edit for whole numbers in which a cleared text (or a sign alone) stands for 0, so
// that the number the user leaves is the number read, however the edit is left.

#include <QSpinBox>

class EditEntero : public QSpinBox {
    Q_OBJECT

public:
    explicit EditEntero(QWidget* padre = nullptr);

protected:
    QValidator::State validate(QString& texto, int& posicion) const override;
    int valueFromText(const QString& texto) const override;
};
