#pragma once
// The one painter of report objects. The design surface's element controls, the metric
// display, the preview, the printout, the PDF export and the command-line renderer all draw
// through it, so they cannot drift apart.
//
// Coordinates are pixels of 1/96 inch. Fonts are sized for that unit whatever the device: on
// a printer or a PDF writer the caller scales the painter by the device's resolution / 96
// and the text keeps its size on paper.

#include "report/ObjetosReporte.h"

#include <QFont>
#include <QSize>
#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

// The font to draw with on a device, sized so that points mean 1/72 of 96 pixels.
QFont FuenteParaDispositivo(const TFuente& fuente, const QPaintDevice* dispositivo);

// The size a label takes for a text: its advance and the font's line height, in pixels of
// 1/96 inch on any screen.
QSize TamanoTexto(const QString& texto, const TFuente& fuente);

// TamanoTexto for many labels at once: each font's metrics built once and each text of a font
// measured once, for as long as the measurer lives.
class TMedidorTexto {
public:
    TMedidorTexto();
    ~TMedidorTexto();
    TMedidorTexto(const TMedidorTexto&) = delete;
    TMedidorTexto& operator=(const TMedidorTexto&) = delete;

    QSize Tamano(const QString& texto, const TFuente& fuente);

private:
    struct TFuenteMedida;
    std::vector<std::unique_ptr<TFuenteMedida>> fuentes_;
    TFuenteMedida* ultima_ = nullptr;
};

void PintarObjeto(QPainter& p, const TObjetoReporte& objeto);
// The objects in the order given. A zona, in the painter's device pixels, that holds every
// pixel the painter may change (a paint event's rectangle) lets objects outside it go
// unpainted; a null one means the whole device.
void PintarObjetos(QPainter& p, const std::vector<const TObjetoReporte*>& objetos,
                   const QRect& zona = {});
// Every object of a report, back to front.
void PintarReporte(QPainter& p, const TReporte& reporte, const QRect& zona = {});
