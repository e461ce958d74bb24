#pragma once
// The paper sizes of the report page: codes 0 to 69, the names the paper list shows and the
// portrait width and length in millimetres. Codes 1 to 68 are the Windows paper codes; 0 keeps
// whatever size the page has, 69 is a size typed by the user, so neither has one of its own.

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>

struct TPapel {
    std::uint8_t Codigo;
    const char* Nombre; // ASCII, exactly as the list shows it
    double AnchoMm;     // portrait; 0 when TieneTamano is false
    double LargoMm;
    bool TieneTamano;
};

inline constexpr int CantidadPapeles = 70;
inline constexpr std::uint8_t PapelPorDefecto = 0;
inline constexpr std::uint8_t PapelPersonalizado = 69;

// In code order: TablaPapeles()[c].Codigo == c.
const std::array<TPapel, CantidadPapeles>& TablaPapeles();

// The entry of a code, or nullptr for a code outside 0..69.
const TPapel* PapelPorCodigo(int Codigo);

// The first code, in code order, whose name equals Nombre exactly (case-sensitive), or -1.
// Both "RESERVED--DO NOT USE" entries map to 48.
int CodigoDePapel(QStringView Nombre);

QString NombreDePapel(const TPapel& Papel);

// The order of the paper list: alphabetical without regard to case, with blanks first,
// then punctuation (an opening parenthesis among it), then digits, then letters. Negative,
// zero or positive as a sorts before, with or after b.
int CompararNombresPapel(const QString& a, const QString& b);
