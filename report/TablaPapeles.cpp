/*
 * Keeps the fixed list of paper sizes in one compile-time table and answers lookups by code and by
 * name from it. A code is also the index of its row, which is checked while compiling, so finding
 * a code is one array access, while finding a name walks the table from the top. The pointers and
 * references handed out lead into that static table and stay valid for the whole run. The
 * comparison at the end does not read the table: it orders two names by a weight given to each
 * character.
 */
#include "report/TablaPapeles.h"

#include <algorithm>

namespace {

// Names as the report engine lists them, "z" for "x" in three of them included.
constexpr std::array<TPapel, CantidadPapeles> kPapeles{{
    {0, "Default size", 0, 0, false},
    {1, "Letter 8 1/2 x 11 in", 215.9, 279.4, true},
    {2, "Letter Small 8 1/2 x 11 in", 215.9, 279.4, true},
    {3, "Tabloid 11 x 17 in", 279.4, 431.8, true},
    {4, "Ledger 17 x 11 in", 431.8, 279.4, true},
    {5, "Legal 8 1/2 x 14 in", 215.9, 355.6, true},
    {6, "Statement 5 1/2 x 8 1/2 in", 139.7, 215.9, true},
    {7, "Executive 7 1/2 x 10 in", 190.5, 254, true},
    {8, "A3 297 x 420 mm", 297, 420, true},
    {9, "A4 210 x 297 mm", 210, 297, true},
    {10, "A4 Small 210 x 297 mm", 210, 297, true},
    {11, "A5 148 x 210 mm", 148, 210, true},
    {12, "B4 250 x 354 mm", 250, 354, true},
    {13, "B5 182 x 257 mm", 182, 257, true},
    {14, "Folio 8 1/2 x 13 in", 215.9, 330.2, true},
    {15, "Quarto 215 x 275 mm", 215, 275, true},
    {16, "10 x 14 in", 254, 355.6, true},
    {17, "11 x 17 in", 279.4, 431.8, true},
    {18, "Note 8 1/2 x 11 in", 215.9, 279.4, true},
    {19, "Envelope #9 3 7/8 x 8 7/8", 98.43, 225.4, true},
    {20, "Envelope #10 4 1/8 x 9 1/2", 104.8, 241.3, true},
    {21, "Envelope #11 4 1/2 x 10 3/8", 114.3, 263.5, true},
    {22, "Envelope #12 4 3/4 x 11", 120.7, 279.4, true},
    {23, "Envelope #14 5 x 11 1/2", 127, 292.1, true},
    {24, "C sheet 17 x 22 in", 431.8, 558.8, true},
    {25, "D sheet 22 x 34 in", 558.8, 863.6, true},
    {26, "E sheet 34 x 44 in", 863.6, 1117.6, true},
    {27, "Envelope DL 110 x 220 mm", 110, 220, true},
    {28, "Envelope C5 162 x 229 mm", 162, 229, true},
    {29, "Envelope C3 324 x 458 mm", 324, 458, true},
    {30, "Envelope C4 229 x 324 mm", 229, 324, true},
    {31, "Envelope C6 114 x 162 mm", 114, 162, true},
    {32, "Envelope C65 114 x 229 mm", 114, 229, true},
    {33, "Envelope B4 (JIS) 250 x 353 mm", 250, 353, true},
    {34, "Envelope B5 (JIS) 176 x 250 mm", 176, 250, true},
    {35, "Envelope B6 176 x 125 mm", 176, 125, true},
    {36, "Envelope 110 x 230 mm", 110, 230, true},
    {37, "Envelope Monarch 3.875 x 7.5 in", 98.43, 190.5, true},
    {38, "6 3/4 Envelope 3 5/8 x 6 1/2 in", 92.01, 165.1, true},
    {39, "US Std Fanfold 14 7/8 x 11 in", 377.8, 279.4, true},
    {40, "German Std Fanfold 8 1/2 x 12 in", 215.9, 304.8, true},
    {41, "German Legal Fanfold 8 1/2 x 13 in", 215.9, 330.2, true},
    {42, "B4 (ISO) 250 x 353 mm", 250, 353, true},
    {43, "Japanese Postcard 100 x 148 mm", 100, 148, true},
    {44, "9 x 11 in", 228.6, 279.4, true},
    {45, "10 x 11 in", 254, 279.4, true},
    {46, "15 x 11 in", 381, 279.4, true},
    {47, "Envelope Invite 220 x 220 mm", 220, 220, true},
    {48, "RESERVED--DO NOT USE", 100, 100, true},
    {49, "RESERVED--DO NOT USE", 100, 100, true},
    {50, "Letter Extra 9 1/2 x 12 in", 241.3, 304.8, true},
    {51, "Legal Extra 9 1/2 x 15 in", 241.3, 381, true},
    {52, "Tabloid Extra 11.69 x 18 in", 296.9, 457.2, true},
    {53, "A4 Extra 236 x 322 mm", 236, 322, true},
    {54, "Letter Transverse 11 x 8 1/2 in", 279.4, 215.9, true},
    {55, "A4 Transverse 297 z 210 mm", 297, 210, true},
    {56, "Letter Extra Transverse 12 x 9 1/2 in", 304.8, 241.3, true},
    {57, "SuperASuperAA4 227 x 356 mm", 227, 356, true},
    {58, "SuperBSuperBA3 305 x 487 mm", 305, 487, true},
    {59, "Letter Plus 8.5 x 12.69 in", 215.9, 322.3, true},
    {60, "A4 Plus 210 x 330 mm", 210, 330, true},
    {61, "A5 Transverse 210 x 148 mm", 210, 148, true},
    {62, "B5 (JIS) Transverse 257 x 182 mm", 257, 182, true},
    {63, "A3 Extra 322 x 445 mm", 322, 445, true},
    {64, "A5 Extra 174 x 235 mm", 174, 235, true},
    {65, "B5 (ISO) Extra 201 x 276 mm", 201, 276, true},
    {66, "A2 420 x 594 mm", 420, 594, true},
    {67, "A3 Transverse 420 z 297 mm", 420, 297, true},
    {68, "A3 Extra Transverse 445 z 322 mm", 445, 322, true},
    {69, "Custom Size", 0, 0, false},
}};

// Evaluated while compiling. A row out of place fails it, and so does a missing one: the array
// would fill its end with zeroed rows, whose code 0 does not match their index.
constexpr bool CodigosEnOrden() {
    for (int i = 0; i < CantidadPapeles; ++i)
        if (kPapeles[i].Codigo != i)
            return false;
    return true;
}
static_assert(CodigosEnOrden());

} // namespace

const std::array<TPapel, CantidadPapeles>& TablaPapeles() {
    return kPapeles;
}

const TPapel* PapelPorCodigo(int Codigo) {
    // The check has to come before the cast, which would turn -1 into a huge index. It also lets
    // the -1 of CodigoDePapel be passed straight in: the answer is then nullptr.
    if (Codigo < 0 || Codigo >= CantidadPapeles)
        return nullptr;
    return &kPapeles[static_cast<std::size_t>(Codigo)];
}

int CodigoDePapel(QStringView Nombre) {
    // Names are compared as they stand, odd spellings included: "A4 210 x 297 mm" gives 9, "a4 210
    // x 297 mm" gives -1. A name edited in the table is no longer found under its former spelling.
    for (const TPapel& p : kPapeles)
        if (Nombre == QLatin1StringView(p.Nombre))
            return p.Codigo;
    return -1;
}

QString NombreDePapel(const TPapel& Papel) {
    return QString::fromLatin1(Papel.Nombre);
}

namespace {

// Sort weight of one character: blank, punctuation, digits, letters (case folded).
int Peso(QChar c) {
    // For ASCII the bands cannot overlap: blank 0, punctuation up to 0x17E, digits 0x230 to 0x239,
    // letters 0x461 to 0x47A. So "B4 (ISO) 250 x 353 mm" sorts before "B4 250 x 354 mm".
    if (c == u' ')
        return 0;
    if (c.isDigit())
        return 0x200 + c.unicode();
    if (c.isLetter())
        return 0x400 + c.toLower().unicode();
    return 0x100 + c.unicode();
}

} // namespace

int CompararNombresPapel(const QString& a, const QString& b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        // The first difference decides. "A4 210 x 297 mm" and "A4 Small 210 x 297 mm" agree on
        // three characters, then '2' (0x232) meets 's' (0x473), so the first sorts before.
        const int d = Peso(a[i]) - Peso(b[i]);
        if (d != 0)
            return d;
    }
    // Here one name begins the other, or they differ in case at most; the shorter goes first. The
    // two reserved entries compare as 0, so their order is up to the sort that calls this.
    return int(a.size() - b.size());
}
