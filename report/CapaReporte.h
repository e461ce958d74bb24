#pragma once
// A transparent layer over the design surface that shows report objects where they will
// print, through the one painter; the pointer goes through it to the elements below. The
// zones of field warnings get a red outline over them.

#include "report/ObjetosReporte.h"

#include <QWidget>

class CapaReporte : public QWidget {
    Q_OBJECT

public:
    explicit CapaReporte(QWidget* banda);

    void Mostrar(TReporte reporte, std::vector<QRect> avisos = {});
    void Quitar();
    const TReporte& Reporte() const { return reporte_; }
    const std::vector<QRect>& Avisos() const { return avisos_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TReporte reporte_;
    std::vector<QRect> avisos_;
};
