#pragma once
// Printer calibration: many printers place the page a millimetre or two off, or a little
// larger or smaller, which matters on pre-printed forms. Each printer (by its name) keeps a
// horizontal and a vertical offset and a scale in the user's own settings; printing from the
// preview applies them, and nothing else does (the PDF export, the images and the template
// stay as they are).
//
// The test page prints a millimetre ruler grid from the paper's corner: measured on paper
// with a ruler, it gives the offsets and the scale to enter.

#include <QSizeF>
#include <QString>
#include <QTransform>

class QPainter;
class QSettings;

inline constexpr double kMaxDesplazamientoMm = 50.0;
inline constexpr double kMinEscalaPorCiento = 50.0;
inline constexpr double kMaxEscalaPorCiento = 200.0;

struct TCalibracion {
    double HorizontalMm = 0.0;      // positive: the print moves right
    double VerticalMm = 0.0;        // positive: the print moves down
    double EscalaPorCiento = 100.0; // from the paper's corner

    bool Neutra() const {
        return HorizontalMm == 0.0 && VerticalMm == 0.0 && EscalaPorCiento == 100.0;
    }
    friend bool operator==(const TCalibracion&, const TCalibracion&) = default;
};

// Offsets within +-kMaxDesplazamientoMm and a scale from kMinEscalaPorCiento to
// kMaxEscalaPorCiento, all finite.
bool CalibracionValida(const TCalibracion& calibracion);

// What a calibration does to a device of the given resolution: device pixels after, from
// device pixels before, with the origin at the paper's corner.
QTransform TransformacionCalibracion(const TCalibracion& calibracion, double dpiX, double dpiY);

// A printer's calibration in ajustes; the neutral one when none is kept, or when what is
// kept is not valid (a settings file edited by hand).
TCalibracion LeerCalibracion(QSettings& ajustes, const QString& impresora);
void GuardarCalibracion(QSettings& ajustes, const QString& impresora,
                        const TCalibracion& calibracion);

// The test page on a painter whose unit is 1/96 inch with its origin at the paper's corner:
// lines every 10 mm with their numbers and ticks every millimetre along both edges, and how
// to read them.
void PintarPaginaPrueba(QPainter& p, QSizeF papelMm);
