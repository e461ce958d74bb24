#pragma once
// The page setup of a template as a plain value: paper code, orientation, the size in
// millimetres as drawn (already exchanged in landscape), the fixed margins and the settings
// of the "Formulario" tab. Qt Core only, so the command-line tool shares it.

#include <QPointF>
#include <cstdint>

inline constexpr double MargenSuperiorMm = 5.0;
inline constexpr double MargenIzquierdoMm = 2.0;
inline constexpr double MargenDerechoMm = 0.0;
inline constexpr double MargenInferiorMm = 0.0;

// Where the band (the elements' 0, 0) lies on the paper, in pixels of 1/96 inch from the
// paper's corner: inside the printer margins, unrounded, where the printout puts it. Every
// length the designer measures from the paper's corner counts from here.
QPointF OrigenBanda();

// Millimetres to pixels of the page drawing (96 per inch), rounded.
int MmAPixeles(double mm);
// Pixels back to millimetres: the value with the fewest decimals (up to two) that gives the
// same pixels, so a typed 150 mm comes back as 150 and not 150.02.
double MmDePixeles(int pixeles);

struct TPagina {
    std::uint8_t TamanoPapel = 10;
    int Orientacion = 0; // 0 portrait, 1 landscape
    double AnchoMm = 210.0;
    double LargoMm = 297.0;
    int CantRenglones = 1;
    int LargoMaxDesc = 120;
    bool MultiPagina = false;

    friend bool operator==(const TPagina&, const TPagina&) = default;
};

// The size a page takes for a paper code: codes 1 to 68 their table size (exchanged in
// landscape), any other code the size given.
TPagina PaginaDePapel(std::uint8_t codigo, int orientacion, double anchoMm, double largoMm);
