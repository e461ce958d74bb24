#pragma once
// A transparent layer over the design surface that shows report objects where they will
// print, through the one painter; the pointer goes through it to the elements below.

#include "ObjetosReporte.h"

#include <QWidget>

class CapaReporte : public QWidget {
    Q_OBJECT

public:
    explicit CapaReporte(QWidget* banda);

    void Mostrar(TReporte reporte);
    void Quitar();
    const TReporte& Reporte() const { return reporte_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TReporte reporte_;
};
