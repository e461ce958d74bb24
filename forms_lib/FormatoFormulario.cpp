/*
 * Turns a form record in memory into the bytes of a .frm file and back, for three layouts that
 * share most offsets. Encoding starts from a zeroed buffer and writes the header, then the labels,
 * boxes, images and barcodes at the positions a TDisposicion gives; decoding walks the same areas
 * in the same order. Compile-time checks tie the offsets together first. Reading a file takes
 * three steps in order: DetectarVersion picks the layout, DecodificarFormulario fills the record,
 * and PrepararLectura adds the fill colour older layouts lack. ActualizarRegistroV1aV2 works on
 * decoded records, not on bytes.
 */
#include "forms_lib/FormatoFormulario.h"

#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <string_view>

using namespace FormatoFrm;

// The layout, checked once here so that a slip in a constant cannot reach a file.
static_assert(Etiqueta::Texto + TamanoCadena100 + 3 == Etiqueta::PosVertical);
// The 3 added above, like the 2 after AvisoAlAbrir and the 3 after EstiloTrazo, is a gap that
// brings the next four-byte field to a multiple of 4. Gaps are neither read nor written, so they
// stay zero in a file.
static_assert(Etiqueta::PosVertical + 4 == Etiqueta::PosHorizontal);
static_assert(Etiqueta::PosHorizontal + 4 == Etiqueta::Alto);
static_assert(Etiqueta::Alto + 4 == Etiqueta::Ancho);
static_assert(Etiqueta::Ancho + 4 == Etiqueta::FuenteNombre);
static_assert(Etiqueta::FuenteNombre + TamanoCadena100 == Etiqueta::AvisoAlAbrir);
static_assert(Etiqueta::AvisoAlAbrir + 1 + 2 == Etiqueta::FuenteTamano);
static_assert(Etiqueta::FuenteTamano + 4 == Etiqueta::FuenteColor);
static_assert(Etiqueta::FuenteColor + 4 == Etiqueta::FuenteEstilo);
static_assert(Etiqueta::FuenteEstilo + 1 == Etiqueta::FuenteCharset);
static_assert(Etiqueta::FuenteCharset + 1 == Etiqueta::Reservado);
static_assert(Etiqueta::Reservado + 2 == TamanoEtiqueta && TamanoEtiqueta == 236);

static_assert(Cuadro::Texto + TamanoCadena100 + 3 == Cuadro::PosVertical);
static_assert(Cuadro::PosVertical + 4 == Cuadro::PosHorizontal);
static_assert(Cuadro::PosHorizontal + 4 == Cuadro::Alto);
static_assert(Cuadro::Alto + 4 == Cuadro::Ancho);
static_assert(Cuadro::Ancho + 4 == Cuadro::GrosorTrazo);
static_assert(Cuadro::GrosorTrazo + 4 == Cuadro::EstiloTrazo);
static_assert(Cuadro::EstiloTrazo + 1 + 3 == Cuadro::ColorFondo);
// The older box ends exactly where ColorFondo begins, which is why one set of offsets serves both
// sizes.
static_assert(Cuadro::ColorFondo == TamanoCuadroV2 && TamanoCuadroV2 == 128);
static_assert(Cuadro::ColorFondo + 4 == TamanoCuadro && TamanoCuadro == 132);

static_assert(Imagen::Texto + TamanoCadena100 + 3 == Imagen::PosVertical);
static_assert(Imagen::PosVertical + 4 == Imagen::PosHorizontal);
static_assert(Imagen::PosHorizontal + 4 == Imagen::Alto);
static_assert(Imagen::Alto + 4 == Imagen::Ancho);
static_assert(Imagen::Ancho + 4 == TamanoImagen && TamanoImagen == 120);

static_assert(Cabecera::Version + Cabecera::TamanoVersion == Cabecera::TamanoPapel);
static_assert(Cabecera::TamanoPapel + 1 == Cabecera::AnchoPagina);
static_assert(Cabecera::AnchoPagina + 2 == Cabecera::AltoPagina);
static_assert(Cabecera::AltoPagina + 2 == Cabecera::Orientacion);
static_assert(Cabecera::Orientacion + 1 == Cabecera::CantRenglones);
static_assert(Cabecera::CantRenglones + 1 == Cabecera::LargoMaxDesc);
static_assert(Cabecera::LargoMaxDesc + 1 == Cabecera::MultiPagina);

// Each area must begin where the one before it ends. In version 21 the labels start at 20 and take
// 512 entries of 236 bytes, so the boxes start at 20 + 120832 = 120852. The header length is
// passed in because version 1 stops after CantRenglones, at 18 instead of 20.
constexpr bool AreasContiguas(const TDisposicion& d, qsizetype finCabecera) {
    return d.Etiquetas == finCabecera &&
           d.Etiquetas + CantidadEtiquetas * TamanoEtiqueta == d.Cuadros &&
           d.Cuadros + CantidadCuadros * d.TamanoCuadro == d.Imagenes &&
           d.Imagenes + CantidadImagenes * TamanoImagen == d.CodigosBarras &&
           d.CodigosBarras + CantidadCodigosBarras * TamanoEtiqueta == d.Reservado;
}
static_assert(AreasContiguas(DisposicionV21, Cabecera::MultiPagina + 1));
static_assert(AreasContiguas(DisposicionV2, Cabecera::MultiPagina + 1));
static_assert(AreasContiguas(DisposicionV1, Cabecera::CantRenglones + 1));
// The reserved area is as large as the barcode area: 245292 + 255 * 236 = 305472.
static_assert(DisposicionV21.Reservado + CantidadCodigosBarras * TamanoEtiqueta ==
              DisposicionV21.Tamano);
static_assert(DisposicionV2.Reservado + CantidadCodigosBarras * TamanoEtiqueta ==
              DisposicionV2.Tamano);
static_assert(DisposicionV1.Reservado == DisposicionV1.Tamano);
static_assert(TamanoV21 == 305472 && TamanoV2 == 304452 && TamanoV1 == 244270);
// The two layouts differ by four bytes of fill colour in each of 255 boxes, 1020 in all, so
// everything after the boxes shifts by that amount.
static_assert(DisposicionV21.Imagenes - DisposicionV2.Imagenes == 1020);
static_assert(DisposicionV21.Tamano - DisposicionV2.Tamano == 1020);

namespace {

// ---- Writing: the buffer starts zeroed, so only fields are written.

void PonerU8(char* p, std::uint8_t v) {
    p[0] = static_cast<char>(v);
}

// Low byte first whatever the machine's own byte order: 0x1234 is stored as 34 12.
void PonerU16(char* p, std::uint16_t v) {
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>(v >> 8);
}

void PonerU32(char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The bits go out as two's complement, so -1 becomes four FF bytes and I32 gets the same value
// back.
void PonerI32(char* p, std::int32_t v) {
    PonerU32(p, static_cast<std::uint32_t>(v));
}

// Only the length byte and the characters in use are written; the rest of the field keeps the
// buffer's zeros.
template <std::size_t N> void PonerCadena(char* p, const TCadenaCorta<N>& c) {
    p[0] = static_cast<char>(c.Largo());
    std::memcpy(p + 1, c.Datos(), c.Largo());
}

// Every kind of entry begins alike: its text, then top, left, height and width.
static_assert(Etiqueta::Texto == Imagen::Texto && Cuadro::Texto == Imagen::Texto);
static_assert(Etiqueta::PosVertical == Imagen::PosVertical &&
              Cuadro::PosVertical == Imagen::PosVertical);
static_assert(Etiqueta::PosHorizontal == Imagen::PosHorizontal &&
              Cuadro::PosHorizontal == Imagen::PosHorizontal);
static_assert(Etiqueta::Alto == Imagen::Alto && Cuadro::Alto == Imagen::Alto);
static_assert(Etiqueta::Ancho == Imagen::Ancho && Cuadro::Ancho == Imagen::Ancho);

// The offsets of Imagen stand for all three kinds of entry. This holds only while the assertions
// above do, so a kind with a different beginning needs its own code.
template <typename Entrada> void PonerPrincipio(char* p, const Entrada& e) {
    PonerCadena(p + Imagen::Texto, e.Texto);
    PonerI32(p + Imagen::PosVertical, e.PosVertical);
    PonerI32(p + Imagen::PosHorizontal, e.PosHorizontal);
    PonerI32(p + Imagen::Alto, e.Alto);
    PonerI32(p + Imagen::Ancho, e.Ancho);
}

void PonerEtiqueta(char* p, const TDatosEtiqueta& e, bool conReservado) {
    PonerPrincipio(p, e);
    PonerCadena(p + Etiqueta::FuenteNombre, e.FuenteNombre);
    PonerU8(p + Etiqueta::AvisoAlAbrir, e.AvisoAlAbrir);
    PonerI32(p + Etiqueta::FuenteTamano, e.FuenteTamano);
    PonerU32(p + Etiqueta::FuenteColor, e.FuenteColor);
    PonerU8(p + Etiqueta::FuenteEstilo, e.FuenteEstilo);
    PonerU8(p + Etiqueta::FuenteCharset, e.FuenteCharset);
    // When skipped, the two bytes remain zero, as a version-21 file requires.
    if (conReservado) {
        PonerU8(p + Etiqueta::Reservado, e.ReservadoCodBarras[0]);
        PonerU8(p + Etiqueta::Reservado + 1, e.ReservadoCodBarras[1]);
    }
}

void PonerCuadro(char* p, const TDatosCuadro& c, bool conFondo) {
    PonerPrincipio(p, c);
    PonerI32(p + Cuadro::GrosorTrazo, c.GrosorTrazo);
    PonerU8(p + Cuadro::EstiloTrazo, c.EstiloTrazo);
    // In a 128-byte box, offset 128 is already the start of the next entry. Writing the colour
    // there would overwrite that entry's length byte and first three characters, and an unused
    // neighbour would never be written over it again.
    if (conFondo)
        PonerU32(p + Cuadro::ColorFondo, c.ColorFondo);
}

void PonerImagen(char* p, const TDatosImagen& i) {
    PonerPrincipio(p, i);
}

// ---- Reading: the buffer always holds the whole record of its version.

std::uint8_t U8(const char* p) {
    // Where char is signed, a byte of F0 would widen to -16; the cast keeps it at 240, which the
    // shifts in U16 and U32 and the lengths in LeerCadena depend on.
    return static_cast<std::uint8_t>(p[0]);
}

std::uint16_t U16(const char* p) {
    return static_cast<std::uint16_t>(U8(p) | (U8(p + 1) << 8));
}

// Starts at the highest byte and shifts it up: 34 12 00 00 gives 0, 0, 0x12, then 0x1234.
std::uint32_t U32(const char* p) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | U8(p + i);
    return v;
}

std::int32_t I32(const char* p) {
    return static_cast<std::int32_t>(U32(p));
}

// A damaged length byte is clamped, so the characters never come from the next field.
template <std::size_t N> void LeerCadena(const char* p, TCadenaCorta<N>& c) {
    // A length byte of 200 in a field of capacity 100 gives 100 characters. Bytes past the stated
    // length are ignored.
    const std::size_t largo = std::min<std::size_t>(U8(p), N);
    c.AsignarBytes(std::string_view(p + 1, largo));
}

template <typename Entrada> void LeerPrincipio(const char* p, Entrada& e) {
    LeerCadena(p + Imagen::Texto, e.Texto);
    e.PosVertical = I32(p + Imagen::PosVertical);
    e.PosHorizontal = I32(p + Imagen::PosHorizontal);
    e.Alto = I32(p + Imagen::Alto);
    e.Ancho = I32(p + Imagen::Ancho);
}

void LeerEtiqueta(const char* p, TDatosEtiqueta& e, bool conReservado) {
    LeerPrincipio(p, e);
    LeerCadena(p + Etiqueta::FuenteNombre, e.FuenteNombre);
    e.AvisoAlAbrir = U8(p + Etiqueta::AvisoAlAbrir);
    e.FuenteTamano = I32(p + Etiqueta::FuenteTamano);
    e.FuenteColor = U32(p + Etiqueta::FuenteColor);
    e.FuenteEstilo = U8(p + Etiqueta::FuenteEstilo);
    e.FuenteCharset = U8(p + Etiqueta::FuenteCharset);
    // The record may hold an earlier form, so the bytes are cleared explicitly when the layout
    // does not carry them.
    if (conReservado)
        e.ReservadoCodBarras = {U8(p + Etiqueta::Reservado), U8(p + Etiqueta::Reservado + 1)};
    else
        e.ReservadoCodBarras = {};
}

void LeerCuadro(const char* p, TDatosCuadro& c, bool conFondo) {
    LeerPrincipio(p, c);
    c.GrosorTrazo = I32(p + Cuadro::GrosorTrazo);
    c.EstiloTrazo = U8(p + Cuadro::EstiloTrazo);
    // Zero here means only that the file has no colour; PrepararLectura later sets white on the
    // boxes in use.
    c.ColorFondo = conFondo ? U32(p + Cuadro::ColorFondo) : 0;
}

void LeerImagen(const char* p, TDatosImagen& i) {
    LeerPrincipio(p, i);
}

// Most entries of a template are unused and all zero, and read as an empty entry: they are
// told apart by a comparison of their bytes instead of a walk over every field.
constexpr char kCeros[TamanoEtiqueta] = {};
// EnCeros compares against kCeros for the full entry size, so the array must be as long as the
// largest entry or the comparison would run past its end.
static_assert(TamanoEtiqueta >= TamanoCuadro && TamanoEtiqueta >= TamanoImagen);

bool EnCeros(const char* p, qsizetype tamano) {
    return std::memcmp(p, kCeros, std::size_t(tamano)) == 0;
}

// The step is the size of an entry in the file, not sizeof(Entrada): box 3 of a version-2 area
// lies 3 * 128 = 384 bytes in. Each element is either reset or handed to the reader, which must
// assign every field so that nothing remains from an earlier form.
template <typename Entrada, typename Leer>
void LeerArea(const char* b, qsizetype tamano, Entrada* entradas, int cantidad, Leer leer) {
    for (int i = 0; i < cantidad; ++i) {
        const char* p = b + i * tamano;
        if (EnCeros(p, tamano))
            entradas[i] = Entrada{};
        else
            leer(p, entradas[i]);
    }
}

// The buffer starts as zeros: empty entries need nothing written. Their bytes are compared
// with those of an empty entry; padding that differs only means the entry is written.
template <typename Entrada, typename Poner>
void PonerArea(char* b, qsizetype tamano, const Entrada* entradas, int cantidad, Poner poner) {
    // Skipping an entry is right only while an empty one encodes as all zeros. A field with a
    // nonzero default would break this and the matching shortcut in LeerArea.
    static const Entrada vacia{};
    for (int i = 0; i < cantidad; ++i) {
        if (std::memcmp(&entradas[i], &vacia, sizeof(Entrada)) != 0)
            poner(b + i * tamano, entradas[i]);
    }
}

// Needs d.Tamano readable bytes at b, since no offset is checked; DecodificarFormulario sees to
// that. The reserved area after the barcodes is not read, so its content is not carried into a
// later save.
void Decodificar(const char* b, const TDisposicion& d, bool esV21, TDatosFormulario& f) {
    LeerCadena(b + Cabecera::Version, f.Version);
    f.TamanoPapel = U8(b + Cabecera::TamanoPapel);
    f.AnchoPagina = U16(b + Cabecera::AnchoPagina);
    f.AltoPagina = U16(b + Cabecera::AltoPagina);
    f.Orientacion = U8(b + Cabecera::Orientacion);
    f.CantRenglones = U8(b + Cabecera::CantRenglones);
    // In version 1, bytes 18 and 19 already belong to the first label, 18 being its text length,
    // so they must not be taken for header fields.
    f.LargoMaxDesc = d.TieneLargoMaxDesc ? U8(b + Cabecera::LargoMaxDesc) : 0;
    f.MultiPagina = d.TieneLargoMaxDesc ? U8(b + Cabecera::MultiPagina) : 0;
    // Labels and barcodes share one entry layout, so one reader serves both areas.
    auto etiqueta = [esV21](const char* p, TDatosEtiqueta& e) { LeerEtiqueta(p, e, !esV21); };
    LeerArea(b + d.Etiquetas, TamanoEtiqueta, f.Etiquetas.data(), CantidadEtiquetas, etiqueta);
    LeerArea(b + d.Cuadros, d.TamanoCuadro, f.Cuadros.data(), CantidadCuadros,
             [esV21](const char* p, TDatosCuadro& c) { LeerCuadro(p, c, esV21); });
    LeerArea(b + d.Imagenes, TamanoImagen, f.Imagenes.data(), CantidadImagenes, LeerImagen);
    LeerArea(b + d.CodigosBarras, TamanoEtiqueta, f.CodigosBarras.data(), CantidadCodigosBarras,
             etiqueta);
}

// Matches the short string of length exactly 2, bytes 02 'V' digit. A marker "V21" has length 3
// and does not match '2'.
bool TieneMarca(QByteArrayView b, char digito) {
    return b.size() >= 3 && U8(b.data()) == 2 && b[1] == 'V' && b[2] == digito;
}

} // namespace

// Version chooses the layout only; the marker is written from f.Version as it stands. The caller
// must set a matching one, because DetectarVersion tells versions 2 and 1 apart by it.
QByteArray CodificarFormulario(const TDatosFormulario& f, TVersionFormulario Version) {
    const TDisposicion& d = Disposicion(Version);
    const bool esV21 = Version == TVersionFormulario::V21;
    QByteArray bytes(d.Tamano, '\0');
    char* b = bytes.data();
    PonerCadena(b + Cabecera::Version, f.Version);
    PonerU8(b + Cabecera::TamanoPapel, f.TamanoPapel);
    PonerU16(b + Cabecera::AnchoPagina, f.AnchoPagina);
    PonerU16(b + Cabecera::AltoPagina, f.AltoPagina);
    PonerU8(b + Cabecera::Orientacion, f.Orientacion);
    PonerU8(b + Cabecera::CantRenglones, f.CantRenglones);
    // Writing these for version 1 would put them inside the first label, and if that label is
    // empty PonerArea would leave them there.
    if (d.TieneLargoMaxDesc) {
        PonerU8(b + Cabecera::LargoMaxDesc, f.LargoMaxDesc);
        PonerU8(b + Cabecera::MultiPagina, f.MultiPagina);
    }
    auto etiqueta = [esV21](char* p, const TDatosEtiqueta& e) { PonerEtiqueta(p, e, !esV21); };
    PonerArea(b + d.Etiquetas, TamanoEtiqueta, f.Etiquetas.data(), CantidadEtiquetas, etiqueta);
    PonerArea(b + d.Cuadros, d.TamanoCuadro, f.Cuadros.data(), CantidadCuadros,
              [esV21](char* p, const TDatosCuadro& c) { PonerCuadro(p, c, esV21); });
    PonerArea(b + d.Imagenes, TamanoImagen, f.Imagenes.data(), CantidadImagenes, PonerImagen);
    PonerArea(b + d.CodigosBarras, TamanoEtiqueta, f.CodigosBarras.data(), CantidadCodigosBarras,
              etiqueta);
    return bytes;
}

void DecodificarFormulario(QByteArrayView Bytes, TVersionFormulario Version,
                           TDatosFormulario& Datos) {
    const TDisposicion& d = Disposicion(Version);
    const bool esV21 = Version == TVersionFormulario::V21;
    // Bytes beyond the record are ignored, and a long enough buffer is decoded in place without a
    // copy.
    if (Bytes.size() >= d.Tamano) {
        Decodificar(Bytes.data(), d, esV21, Datos);
        return;
    }
    // A short read: pad with zeros so that the fields past the end read as zero.
    QByteArray completo(d.Tamano, '\0');
    // An empty view may hold a null pointer, which memcpy does not accept even for zero bytes.
    if (!Bytes.isEmpty())
        std::memcpy(completo.data(), Bytes.data(), static_cast<std::size_t>(Bytes.size()));
    Decodificar(completo.constData(), d, esV21, Datos);
}

// Size is tested before the marker, so 305472 bytes marked "V1" still count as version 21. With
// 250000 bytes, marker "V1" gives version 1, while "V2" gives no version because that record needs
// 304452.
std::optional<TVersionFormulario> DetectarVersion(QByteArrayView Leidos) {
    if (Leidos.size() >= TamanoV21)
        return TVersionFormulario::V21;
    if (Leidos.size() >= TamanoV2 && TieneMarca(Leidos, '2'))
        return TVersionFormulario::V2;
    if (Leidos.size() >= TamanoV1 && TieneMarca(Leidos, '1'))
        return TVersionFormulario::V1;
    return std::nullopt;
}

// Must run after decoding, which sets the colour of older boxes to 0. Version 21 returns at once
// because its stored colours, zero included, are the real ones.
void PrepararLectura(TDatosFormulario& Datos, TVersionFormulario Version) {
    if (Version == TVersionFormulario::V21)
        return;
    for (TDatosCuadro& c : Datos.Cuadros)
        if (c.EnUso())
            c.ColorFondo = ColorFondoBlanco;
}

// The two records must be distinct: V2 is cleared before anything is copied, so a shared object
// would lose its data. Q_ASSERT checks this only in builds that keep assertions.
void ActualizarRegistroV1aV2(const TDatosFormulario& V1, TDatosFormulario& V2) {
    Q_ASSERT(&V1 != &V2);
    LimpiarFormulario(V2);
    // A version-2 record is shorter than version 21, so without this marker DetectarVersion would
    // not recognise the encoded result.
    V2.Version.AsignarBytes(std::string_view("V2"));
    V2.TamanoPapel = V1.TamanoPapel;
    V2.AnchoPagina = V1.AnchoPagina;
    V2.AltoPagina = V1.AltoPagina;
    V2.Orientacion = V1.Orientacion;
    V2.CantRenglones = V1.CantRenglones;
    V2.LargoMaxDesc = 120;
    V2.MultiPagina = 0;
    for (int i = 0; i < CantidadEtiquetas; ++i) {
        V2.Etiquetas[i] = V1.Etiquetas[i];
        // Decoding version 1 does fill these two bytes, so copying the label brings them along and
        // they have to be cleared for labels.
        V2.Etiquetas[i].ReservadoCodBarras = {};
    }
    for (int i = 0; i < CantidadCuadros; ++i) {
        V2.Cuadros[i] = V1.Cuadros[i];
        // Drops the white that PrepararLectura may have put in V1. The version-2 layout stores no
        // colour, so the record matches what decoding its own file would give.
        V2.Cuadros[i].ColorFondo = 0;
    }
    V2.Imagenes = V1.Imagenes;
    for (int i = 0; i < CantidadCodigosBarras; ++i) {
        // Barcodes keep the two bytes after the font but never had a notice on opening.
        V2.CodigosBarras[i] = V1.CodigosBarras[i];
        V2.CodigosBarras[i].AvisoAlAbrir = 0;
    }
}
