#pragma once
// A font as templates keep it: name, size in points, colour, style bits and the Windows
// character set, always copied together. No Qt Gui here: the template side holds it too.

#include "forms_lib/Formulario.h" // the style bits
#include "report/ValorColor.h"

#include <QString>
#include <cstdint>

struct TFuente {
    QString Nombre = QStringLiteral("MS Sans Serif");
    int Tamano = 8; // points
    TColor Color = clWindowText;
    std::uint8_t Estilo = 0;  // fs* bits: bold, italic, underline, strike-out
    std::uint8_t Charset = 1; // DEFAULT_CHARSET

    friend bool operator==(const TFuente&, const TFuente&) = default;
};
