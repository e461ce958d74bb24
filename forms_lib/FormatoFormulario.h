#pragma once
// The byte layout of .frm files, to the byte: the business suite reads these files, so every
// field sits where it always has. Integers are little-endian; a short string of capacity N
// takes N + 1 bytes (length, characters, zeros). Encoding and decoding are explicit code
// over these offsets; no struct is ever copied to or from disk.

#include "forms_lib/Formulario.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>

enum class TVersionFormulario : std::uint8_t {
    V21, // written by every save
    V2,  // boxes without a fill colour; made by upgrading a version-1 file
    V1,  // no LargoMaxDesc, no MultiPagina, no reserved area
};

namespace FormatoFrm {

// Entry layouts.
inline constexpr qsizetype TamanoCadena100 = 101;
inline constexpr qsizetype TamanoEtiqueta = 236;
inline constexpr qsizetype TamanoCuadro = 132;
inline constexpr qsizetype TamanoCuadroV2 = 128; // versions 2 and 1: no ColorFondo
inline constexpr qsizetype TamanoImagen = 120;

namespace Etiqueta {
inline constexpr qsizetype Texto = 0;
inline constexpr qsizetype PosVertical = 104;
inline constexpr qsizetype PosHorizontal = 108;
inline constexpr qsizetype Alto = 112;
inline constexpr qsizetype Ancho = 116;
inline constexpr qsizetype FuenteNombre = 120;
inline constexpr qsizetype AvisoAlAbrir = 221;
inline constexpr qsizetype FuenteTamano = 224;
inline constexpr qsizetype FuenteColor = 228;
inline constexpr qsizetype FuenteEstilo = 232;
inline constexpr qsizetype FuenteCharset = 233;
inline constexpr qsizetype Reservado = 234; // two bytes
} // namespace Etiqueta

namespace Cuadro {
inline constexpr qsizetype Texto = 0;
inline constexpr qsizetype PosVertical = 104;
inline constexpr qsizetype PosHorizontal = 108;
inline constexpr qsizetype Alto = 112;
inline constexpr qsizetype Ancho = 116;
inline constexpr qsizetype GrosorTrazo = 120;
inline constexpr qsizetype EstiloTrazo = 124;
inline constexpr qsizetype ColorFondo = 128; // version 21 only
} // namespace Cuadro

namespace Imagen {
inline constexpr qsizetype Texto = 0;
inline constexpr qsizetype PosVertical = 104;
inline constexpr qsizetype PosHorizontal = 108;
inline constexpr qsizetype Alto = 112;
inline constexpr qsizetype Ancho = 116;
} // namespace Imagen

// Header.
namespace Cabecera {
inline constexpr qsizetype Version = 0; // short string, capacity 10
inline constexpr qsizetype TamanoVersion = 11;
inline constexpr qsizetype TamanoPapel = 11;
inline constexpr qsizetype AnchoPagina = 12;
inline constexpr qsizetype AltoPagina = 14;
inline constexpr qsizetype Orientacion = 16;
inline constexpr qsizetype CantRenglones = 17;
inline constexpr qsizetype LargoMaxDesc = 18; // not in version 1
inline constexpr qsizetype MultiPagina = 19;  // not in version 1
} // namespace Cabecera

// Where the areas of one version lie.
struct TDisposicion {
    qsizetype Etiquetas;
    qsizetype Cuadros;
    qsizetype TamanoCuadro;
    qsizetype Imagenes;
    qsizetype CodigosBarras;
    qsizetype Reservado; // == Tamano when there is no reserved area
    qsizetype Tamano;
    bool TieneLargoMaxDesc; // and MultiPagina
};

inline constexpr TDisposicion DisposicionV21{20,     120852, TamanoCuadro, 154512,
                                             185112, 245292, 305472,       true};
inline constexpr TDisposicion DisposicionV2{20,     120852, TamanoCuadroV2, 153492,
                                            184092, 244272, 304452,         true};
inline constexpr TDisposicion DisposicionV1{18,     120850, TamanoCuadroV2, 153490,
                                            184090, 244270, 244270,         false};

constexpr const TDisposicion& Disposicion(TVersionFormulario v) {
    switch (v) {
    case TVersionFormulario::V2:
        return DisposicionV2;
    case TVersionFormulario::V1:
        return DisposicionV1;
    case TVersionFormulario::V21:
        break;
    }
    return DisposicionV21;
}

inline constexpr qsizetype TamanoV21 = DisposicionV21.Tamano;
inline constexpr qsizetype TamanoV2 = DisposicionV2.Tamano;
inline constexpr qsizetype TamanoV1 = DisposicionV1.Tamano;

} // namespace FormatoFrm

// The record of the given version. Fields a version lacks are not written; the reserved
// bytes 234-235 of entries are written only for versions 2 and 1 (a version-21 file has
// zeros there).
QByteArray CodificarFormulario(const TDatosFormulario& Datos,
                               TVersionFormulario Version = TVersionFormulario::V21);

// Fills Datos from bytes laid out as the given version. Bytes missing at the end of a short
// buffer read as zero, so a partial read leaves what could be read and zeros after it.
// A length byte larger than its field is clamped to the capacity. Fields the version lacks
// are zero; nothing else is interpreted (see PrepararLectura).
void DecodificarFormulario(QByteArrayView Bytes, TVersionFormulario Version,
                           TDatosFormulario& Datos);

// What the reader makes of the first bytes of a file (at most TamanoV21 of them): a whole
// record of 305472 bytes is version 21 whatever its marker; a shorter one is version 2 or
// version 1 only when it carries that marker and is long enough for it.
std::optional<TVersionFormulario> DetectarVersion(QByteArrayView Leidos);

// What the reader adds to a decoded record of an older version: boxes in use get the white
// fill they were drawn with before files stored one.
void PrepararLectura(TDatosFormulario& Datos, TVersionFormulario Version);

// The version-2 record that upgrading a version-1 record makes: marker "V2", LargoMaxDesc
// 120, MultiPagina 0, and of each entry only the fields older readers knew.
void ActualizarRegistroV1aV2(const TDatosFormulario& V1, TDatosFormulario& V2);
