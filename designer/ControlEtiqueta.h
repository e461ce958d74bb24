#pragma once
// The control of label and barcode elements: a text in a font, on an opaque background,
// framed in a colour when highlighted, sizing itself to its text unless told otherwise.

#include "designer/ControlElemento.h"
#include "report/Fuente.h"

class ControlEtiqueta : public ControlElemento {
    Q_OBJECT

public:
    explicit ControlEtiqueta(QWidget* banda);

    QString Texto() const { return texto_; }
    void SetTexto(const QString& texto);
    const TFuente& Fuente() const { return fuente_; }
    void SetFuente(const TFuente& fuente);
    TColor ColorMarco() const { return colorMarco_; }
    void SetColorMarco(TColor color);
    TColor ColorFondo() const { return colorFondo_; }
    void SetColorFondo(TColor color);
    bool AutoTamano() const { return autoTamano_; }
    void SetAutoTamano(bool activo);
    Qt::Alignment Alineacion() const { return alineacion_; }
    void SetAlineacion(Qt::Alignment alineacion);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void Ajustar();

    QString texto_;
    TFuente fuente_;
    TColor colorMarco_ = clNone;
    TColor colorFondo_ = clWhite;
    bool autoTamano_ = true;
    Qt::Alignment alineacion_ = Qt::AlignLeft;
};
