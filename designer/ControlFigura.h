#pragma once
// The control of box and image elements: a rectangle drawn with a pen and filled with a
// brush.

#include "designer/ControlElemento.h"
#include "report/Colores.h"
#include "report/Elemento.h"

#include <cstdint>

class ControlFigura : public ControlElemento {
    Q_OBJECT

public:
    explicit ControlFigura(QWidget* banda);

    TColor ColorPluma() const { return colorPluma_; }
    void SetColorPluma(TColor color);
    int GrosorPluma() const { return grosor_; }
    void SetGrosorPluma(int grosor);
    std::uint8_t EstiloPluma() const { return estilo_; }
    void SetEstiloPluma(std::uint8_t estilo);
    TColor ColorRelleno() const { return relleno_; }
    void SetColorRelleno(TColor color);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TColor colorPluma_ = clBlack;
    int grosor_ = 1;
    std::uint8_t estilo_ = psSolid;
    TColor relleno_ = clWhite;
};
