#pragma once
// A font as templates keep it: name, size in points, colour, style bits and the Windows
// character set, always copied together. No Qt Gui here: the template side holds it too.

#include "report/ValorColor.h"

#include <QString>
#include <cstdint>

struct TFuente {
    QString Nombre = QStringLiteral("MS Sans Serif");
    int Tamano = 8; // points
    TColor Color = clWindowText;
    std::uint8_t Estilo = 0;  // bit 0 bold, 1 italic, 2 underline, 3 strike-out
    std::uint8_t Charset = 1; // DEFAULT_CHARSET

    friend bool operator==(const TFuente&, const TFuente&) = default;
};

inline constexpr std::uint8_t fsNegrita = 0x01;
inline constexpr std::uint8_t fsCursiva = 0x02;
inline constexpr std::uint8_t fsSubrayado = 0x04;
inline constexpr std::uint8_t fsTachado = 0x08;
