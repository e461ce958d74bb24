#pragma once
// The millimetre grid over the page and the snapping of the pointer's work to it. Its settings
// are the user's (kept in the user's settings, never in a template): shown or not, snapping
// or not, and the spacing from 1 to 50 mm. The grid is drawn on the band under the elements,
// its lines every spacing from the paper's corner, as a ruler laid on the paper form measures
// (the band itself starts inside the printer margins).

#include "designer/CapaBanda.h"

#include <QPointF>

class PaginaReporte;

class Cuadricula : public CapaBanda {
    Q_OBJECT

public:
    static constexpr int kMinimoMm = 1;
    static constexpr int kMaximoMm = 50;
    static constexpr int kPorDefectoMm = 5;

    // A child of the page's band that follows its size; settings read from the user's.
    explicit Cuadricula(PaginaReporte* pagina);

    bool Mostrada() const { return mostrada_; }
    void SetMostrada(bool valor);
    bool Ajustar() const { return ajustar_; }
    void SetAjustar(bool valor);
    int TamanoMm() const { return tamanoMm_; }
    // Clamped to kMinimoMm..kMaximoMm.
    void SetTamanoMm(int mm);
    void SetEscala(double escala);

    // Where the lines count from: the paper's corner where the printout has it, in the band's
    // stored pixels (not whole ones).
    QPointF Origen() const;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    void Guardar() const;

    PaginaReporte* pagina_;

    bool mostrada_ = false;
    bool ajustar_ = false;
    int tamanoMm_ = kPorDefectoMm;
    double escala_ = 1.0;
};
