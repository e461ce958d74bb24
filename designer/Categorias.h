#pragma once
// The category list of the variables page: its entries in their order, each standing for a
// catalog category (the list's order is not the catalog's).

#include "forms_lib/Catalogo.h"

#include <QString>
#include <array>

struct TEntradaCategoria {
    const char* texto;
    TCategoriaVariable categoria;
};

inline constexpr std::array<TEntradaCategoria, 18> kEntradasCategoria = {{
    {"Emisor", Emisor},
    {"Clientes", Cliente},
    {"Comprobante", Comprobante},
    {"Totales", Totales},
    {"Divisas", Divisa},
    {"Renglones", Renglon},
    {"Transporte", Transporte},
    {"Cartas", Cartas},
    {"ChequePropio", ChequePropio},
    {"Tarjeta de Credito", TarjetaCredito},
    {"Sueldos", Sueldos},
    {"Renglones Sueldos", RenglonSueldos},
    {"Datos Genericos", ValoresGenericos},
    {"Renglones GenericosA", RenglonesValoresGenericosA},
    {"Renglones GenericosB", RenglonesValoresGenericosB},
    {"Renglones GenericosC", RenglonesValoresGenericosC},
    {"EtiquetasEmpresas", EtiquetasEmpresas},
    {"EtiquetasArticulos", EtiquetasArticulos},
}};
