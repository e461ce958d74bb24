#pragma once
// Template record <-> element values: the one place that knows which entry field holds
// which element property. Opening turns a record into a page and element values; saving
// turns them back into a record. Adding a stored field touches these two directions only.
// Qt Core only: the designer and the command-line tool both link it.

#include "forms_lib/Formulario.h"
#include "report/Elemento.h"
#include "report/Pagina.h"

#include <vector>

struct TPlantilla {
    TPagina Pagina;
    // Labels, boxes, images and barcodes, each kind in slot order.
    std::vector<TElemento> Elementos;
};

// --- one entry ---------------------------------------------------------------------------
TFuente FuenteDeEtiqueta(const TDatosEtiqueta& entrada);
void FuenteAEtiqueta(const TFuente& fuente, TDatosEtiqueta& entrada);

// Tipo is Etiqueta or CodBarras; barcodes are centred on the design surface.
TElemento ElementoDeEtiqueta(const TDatosEtiqueta& entrada, TTipoElemento tipo, int slot);
TElemento ElementoDeCuadro(const TDatosCuadro& entrada, int slot);
TElemento ElementoDeImagen(const TDatosImagen& entrada, int slot);

TDatosEtiqueta EtiquetaDeElemento(const TElemento& elemento);
// Box and image entries are named after the element ("Shp_3", "ShpImg_1").
TDatosCuadro CuadroDeElemento(const TElemento& elemento);
TDatosImagen ImagenDeElemento(const TElemento& elemento);

// --- the whole template ------------------------------------------------------------------
// The page and elements an open makes of a record: entries in use only, numbered from 1 in
// entry order per kind; codes 1 to 68 take their table size; the row count and the
// description length within the ranges of their fields (1..64, 1..120). Every image entry in
// use is returned; the designer keeps what fits its table.
TPlantilla PlantillaDeFormulario(const TDatosFormulario& datos);

// What a save writes: the record zeroed, the marker "V21", the page setup, and each kind's
// elements from the first entry of its area in the order given. Elements past an area's
// capacity are not written; the result is false then.
bool FormularioDePlantilla(const TPlantilla& plantilla, TDatosFormulario& datos);
