#pragma once
// Sample barcode symbols for the barcode areas of a report, encoded by zint. The symbol is
// kept as bars in the symbol's own units, so it scales into any area on any device.

#include "report/ValorFuente.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QPainter;
class QRect;

// The names of the barcode type list, in its order.
const QStringList& TiposCodBarras();
// The type drawn when none is chosen, and how the user knows it.
inline const QString kTipoCodBarrasPorDefecto = QStringLiteral("25Interleaved");
inline const QString kNombreCodBarrasPorDefecto = QStringLiteral("Interleaved 2 of 5");

struct TSimboloCodBarras {
    double Ancho = 0; // symbol units
    double Alto = 0;
    std::vector<QRectF> Barras;
    QString Texto; // the human-readable digits zint gives (check digits included)
};

// The symbol of a type for some data, or null when the type has no zint symbology or zint
// refuses the data. An empty or unknown type name means the default type. The latest results
// are kept, so drawing many rows of one barcode encodes it once; how many is bounded by the
// memory they take, not by how many values a batch holds.
std::shared_ptr<const TSimboloCodBarras> CodificarCodBarras(const QString& tipo,
                                                            const QString& datos);

// Draws the symbol scaled to fill the area; with the digits, the bottom of the area holds
// them in the given font and the bars take the rest.
void PintarSimbolo(QPainter& p, const QRect& area, const TSimboloCodBarras& simbolo,
                   bool muestraValor, const TFuente& fuente);

// The version of the barcode library in use, as "2.12.0".
QString VersionZint();
