#pragma once
// Drawing the fonts templates keep (ValorFuente.h). Names are kept as they came, even for
// faces this machine lacks; only drawing picks a substitute.

#include "report/Colores.h"
#include "report/ValorFuente.h"

#include <QFont>
#include <QString>
#include <cstdint>

// The face drawn for a Windows font name. On Windows the name itself, but for the bitmap
// and matrix-printer fonts (their TrueType stand-ins). Elsewhere the metric-compatible
// Liberation faces for the common Windows ones, a monospaced face for the matrix-printer
// fonts, the name itself otherwise (the font system then substitutes what it lacks).
QString FamiliaParaDibujar(const QString& nombre);

// Registers the same faces as font substitutions, so any widget given a Windows face by
// name (the dialogs' "MS Sans Serif", "Tahoma") draws with its metric-compatible face.
void InstalarSustitucionesDeFuentes();

// The largest size drawn, in points: any larger one (a template may hold up to 2^31 - 1) is
// drawn at this size, and a size of 0 or less at 8 points. The value itself is kept.
inline constexpr int kTamanoMaximoDibujo = 1638;
int TamanoParaDibujar(int puntos);

// The QFont to draw with. Sizes are points at 96 pixels per inch, as TamanoParaDibujar says. The
// matrix-printer fonts "Draft 10Cpi" and "Draft 12Cpi" keep exactly 10 and 12 characters per inch.
QFont FuenteQt(const TFuente& f);

// Style bits from and to a QFont (bold means weight bold or more).
std::uint8_t EstiloDeQt(const QFont& f);
