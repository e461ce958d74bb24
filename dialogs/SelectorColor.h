#pragma once
// A drop-down list of colours that keeps the exact 32-bit value it is given, listing it as
// a custom entry when it is not one of the standard colours.

#include "report/Colores.h"

#include <QComboBox>

class SelectorColor : public QComboBox {
    Q_OBJECT

public:
    explicit SelectorColor(QWidget* parent = nullptr);

    TColor Color() const;
    void SetColor(TColor color);

signals:
    void ColorCambiado(TColor color);
};
