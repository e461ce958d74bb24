#pragma once
// Colours stay the 32-bit values templates store (00BBGGRR, or a system-colour code with the
// top byte set), so whatever is opened saves back unchanged. QColor only for drawing.

#include "report/ValorColor.h"

#include <QColor>

bool EsColorSistema(TColor c);
// The colour to draw with: plain colours by their bytes, system colours from the
// application palette, clNone as transparent.
QColor ColorQt(TColor c);
// A plain colour value for a QColor (alpha dropped).
TColor ColorDeQt(const QColor& c);
