#pragma once
// The field catalog: the fixed vocabulary of variable fields a template can hold. A label
// whose text is exactly the name of a catalog entry prints that field; any other text is
// a fixed text. Templates refer to fields by name alone, so the names, their spelling and
// their slots are a contract with the business suite and must never be "corrected".

#include "forms_lib/CadenaCorta.h"
#include "util/NvString.h"

#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>
#include <vector>

// The codes are stored in the catalog; their order is not the order of the chooser.
enum TCategoriaVariable : std::uint8_t {
    Emisor = 0,
    Comprobante = 1,
    Renglon = 2,
    Totales = 3,
    Divisa = 4,
    Cliente = 5,
    Transporte = 6,
    Cartas = 7,
    ChequePropio = 8,
    TarjetaCredito = 9,
    Sueldos = 10,
    RenglonSueldos = 11,
    ValoresGenericos = 12,
    RenglonesValoresGenericosA = 13,
    RenglonesValoresGenericosB = 14,
    RenglonesValoresGenericosC = 15,
    EtiquetasEmpresas = 16,
    EtiquetasArticulos = 17,
    SinCategoria = 18, // an empty slot
};

// Alignment of a printed value, with the codes of the report engine's text alignment.
enum TAlineacion : std::uint8_t {
    alIzquierda = 0,
    alDerecha = 1,
    alCentro = 2,
};

struct TVariableFormulario {
    TCategoriaVariable Categoria = Emisor;
    TCadenaCorta<40> NombreVar;
    TTipoDato TipoDato = tdTexto;
    std::uint8_t LargoFVar = 0; // characters the printed value takes
    TAlineacion Justificado = alIzquierda;

    // The 128 value strings of an entry are empty in every slot and nothing fills them,
    // so they take no memory: every index reads as the empty string.
    static constexpr int CantidadValorVar = 128;
    static QString ValorVar(int /*indice*/) { return {}; }

    friend constexpr bool operator==(const TVariableFormulario&,
                                     const TVariableFormulario&) = default;
};

inline constexpr int CantidadSlotsCatalogo = 1024;
inline constexpr int CantidadCategorias = 18; // without SinCategoria

// Built at compile time: part of the program's constant data, nothing runs at start-up.
extern const std::array<TVariableFormulario, CantidadSlotsCatalogo> CatalogoVariables;

constexpr bool EsCategoriaRenglon(TCategoriaVariable c) {
    return c == Renglon || c == RenglonSueldos || c == RenglonesValoresGenericosA ||
           c == RenglonesValoresGenericosB || c == RenglonesValoresGenericosC;
}

// The first slot whose name equals Nombre exactly (case-sensitive, no trimming), or -1.
// A duplicate name resolves to its lower slot; the empty name finds slot 18, the first
// empty slot.
int SlotDeVariable(QStringView Nombre);

// Copies the entry of SlotDeVariable into Variable and returns true; when the name is not
// found Variable is left cleared (category code 0, empty name) and the result is false.
bool BuscarVariable(QStringView Nombre, TVariableFormulario& Variable);

// True when some slot of a row category has exactly this name.
bool EsCampoRenglon(QStringView Texto);

// The slots, or the names, of one category in slot order, duplicates included.
std::vector<int> SlotsDeCategoria(TCategoriaVariable Categoria);
QStringList NombresDeCategoria(TCategoriaVariable Categoria);
