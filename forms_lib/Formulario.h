#pragma once
// The template record: the page settings and the entries of the four element kinds, as the
// designer fills it before a save and finds it after an open. This is the in-memory form;
// its byte layout on disk lives in FormatoFormulario.h and is produced by explicit code,
// never by copying this struct.

#include "forms_lib/CadenaCorta.h"

#include <array>
#include <cstdint>

inline constexpr int CantidadEtiquetas = 512;
inline constexpr int CantidadCuadros = 255;
inline constexpr int CantidadImagenes = 255;
inline constexpr int CantidadCodigosBarras = 255;

// Font style bits as templates store them (FuenteEstilo), the one set every layer uses.
inline constexpr std::uint8_t fsNegrita = 0x01;
inline constexpr std::uint8_t fsCursiva = 0x02;
inline constexpr std::uint8_t fsSubrayado = 0x04;
inline constexpr std::uint8_t fsTachado = 0x08;

// Pen styles as templates store them (EstiloTrazo).
enum TEstiloPluma : std::uint8_t {
    psSolid = 0,
    psDash = 1,
    psDot = 2,
    psDashDot = 3,
    psDashDotDot = 4,
    psClear = 5,
    psInsideFrame = 6,
    psUserStyle = 7,
    psAlternate = 8,
};

// The fill every box had before files stored one.
inline constexpr std::uint32_t ColorFondoBlanco = 0x00FFFFFFu;

// The entry of a label element or of a barcode element. An entry is in use when its Texto
// is not empty.
struct TDatosEtiqueta {
    TCadenaCorta<100> Texto; // a catalog field name or a fixed text
    std::int32_t PosVertical = 0;
    std::int32_t PosHorizontal = 0;
    std::int32_t Alto = 0;
    std::int32_t Ancho = 0;
    TCadenaCorta<100> FuenteNombre;
    std::uint8_t AvisoAlAbrir = 0; // labels: 1 shows the text in a box on opening
    std::int32_t FuenteTamano = 0; // points
    std::uint32_t FuenteColor = 0; // 00BBGGRR or a system-colour code, kept raw
    std::uint8_t FuenteEstilo = 0; // fs* bits
    std::uint8_t FuenteCharset = 0;
    // Old barcode entries carry two bytes here that the upgrade to version 2 keeps; a
    // version-21 file always has zeros in their place.
    std::array<std::uint8_t, 2> ReservadoCodBarras{};

    bool EnUso() const { return !Texto.Vacia(); }
    friend bool operator==(const TDatosEtiqueta&, const TDatosEtiqueta&) = default;
};

// The entry of a box element. Texto is only the element's own name ("Shp_" and its slot).
struct TDatosCuadro {
    TCadenaCorta<100> Texto;
    std::int32_t PosVertical = 0;
    std::int32_t PosHorizontal = 0;
    std::int32_t Alto = 0;
    std::int32_t Ancho = 0;
    std::int32_t GrosorTrazo = 0;
    std::uint8_t EstiloTrazo = 0; // TEstiloPluma
    std::uint32_t ColorFondo = 0;

    bool EnUso() const { return !Texto.Vacia(); }
    friend bool operator==(const TDatosCuadro&, const TDatosCuadro&) = default;
};

// The entry of an image element. Texto is only the element's own name ("ShpImg_" and slot).
struct TDatosImagen {
    TCadenaCorta<100> Texto;
    std::int32_t PosVertical = 0;
    std::int32_t PosHorizontal = 0;
    std::int32_t Alto = 0;
    std::int32_t Ancho = 0;

    bool EnUso() const { return !Texto.Vacia(); }
    friend bool operator==(const TDatosImagen&, const TDatosImagen&) = default;
};

struct TDatosFormulario {
    TCadenaCorta<10> Version; // "V21", "V2" or "V1"
    std::uint8_t TamanoPapel = 0;
    std::uint16_t AnchoPagina = 0; // pixels
    std::uint16_t AltoPagina = 0;  // pixels
    std::uint8_t Orientacion = 0;  // 0 portrait, 1 landscape
    std::uint8_t CantRenglones = 0;
    std::uint8_t LargoMaxDesc = 0; // not in version-1 files
    std::uint8_t MultiPagina = 0;  // not in version-1 files
    std::array<TDatosEtiqueta, CantidadEtiquetas> Etiquetas{};
    std::array<TDatosCuadro, CantidadCuadros> Cuadros{};
    std::array<TDatosImagen, CantidadImagenes> Imagenes{};
    std::array<TDatosEtiqueta, CantidadCodigosBarras> CodigosBarras{};
    // The reserved area of the file is always zero and is not held here.

    friend bool operator==(const TDatosFormulario&, const TDatosFormulario&) = default;
};

// The one template record of the program: the designer fills it before a save, the reader
// fills it on an open, AltoMaximoRenglon() reads it. Zero at start (no start-up code).
TDatosFormulario& DatosFormulario();

// Sets every field to zero.
void LimpiarFormulario(TDatosFormulario& Datos);

// Fills a record the way a save does: the constructor zeroes it and writes the marker
// "V21"; each Agregar* puts the entry into the next entry of its area, from the first one
// and without gaps, so elements in slots 2, 5 and 9 become entries 1, 2 and 3. An entry
// with an empty Texto still takes its place (and is skipped on reading). Returns false,
// writing nothing, once the area is full.
class TLlenadoFormulario {
public:
    explicit TLlenadoFormulario(TDatosFormulario& Datos);

    bool AgregarEtiqueta(const TDatosEtiqueta& Entrada);
    bool AgregarCuadro(const TDatosCuadro& Entrada);
    bool AgregarImagen(const TDatosImagen& Entrada);
    bool AgregarCodigoBarras(const TDatosEtiqueta& Entrada);

    int Etiquetas() const { return etiquetas_; }
    int Cuadros() const { return cuadros_; }
    int Imagenes() const { return imagenes_; }
    int CodigosBarras() const { return codigosBarras_; }

private:
    TDatosFormulario& datos_;
    int etiquetas_ = 0;
    int cuadros_ = 0;
    int imagenes_ = 0;
    int codigosBarras_ = 0;
};

// Moves the entries in use of every area to its front, in their order, and zeroes the rest:
// the record a save would write after the entries were opened as elements.
void CompactarFormulario(TDatosFormulario& Datos);

// The largest Alto among the label and barcode entries whose Texto is a row field of the
// catalog; 0 when there is none. The first form reads DatosFormulario().
int AltoMaximoRenglon();
int AltoMaximoRenglon(const TDatosFormulario& Datos);
