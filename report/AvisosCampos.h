#pragma once
// Field warnings: where a template's samples will not print where the user means them to.
// A field's sample is what the preview prints for it (the full width of a catalog field, a
// fixed text as it is, a barcode area), measured with the painter's own text metrics, so a
// warning matches what is drawn. Boxes and images are not fields: a field over a box is how
// pre-printed forms are filled.
//
// The warnings:
// - a sample that runs past the page's right edge, or past the bottom of the page (the
//   design surface shows one sheet);
// - two samples that overlap;
// - the repeated rows of a row field that run into another field;
// - repeated rows that run past the bottom of the page, unless the template is "Multi
//   página", where the rows go on over the next sheet.

#include "report/ObjetosReporte.h"
#include "report/Pagina.h"

#include <QRect>
#include <QString>
#include <vector>

enum class TClaseAviso : std::uint8_t {
    BordeDerecho,   // Elemento's sample
    BordeInferior,  // Elemento's sample
    Superpuestos,   // Elemento's and Otro's samples
    RenglonesSobre, // Elemento's rows reach Otro
    RenglonesFuera, // Elemento's rows past the bottom
};

struct TAvisoCampo {
    TClaseAviso Clase = TClaseAviso::BordeDerecho;
    int Elemento = -1;        // index into the elements given
    int Otro = -1;            // the other element of a pair; -1 otherwise
    std::vector<QRect> Zonas; // band pixels of the offending samples, to outline them

    friend bool operator==(const TAvisoCampo&, const TAvisoCampo&) = default;
};

// Every warning, element by element in the order given and then pair by pair.
std::vector<TAvisoCampo> AvisosCampos(const std::vector<TElemento>& elementos,
                                      const TPagina& pagina, const TOpcionesReporte& opciones);

// The zones of every warning, each place once, in the order of the warnings: what the metric
// display outlines.
std::vector<QRect> ZonasAvisos(const std::vector<TElemento>& elementos, const TPagina& pagina,
                               const TOpcionesReporte& opciones);

// The element's control name: "jvLbl_3", "jvLblBarCod_1", "Shp_2", "ShpImg_1".
QString NombreElemento(const TElemento& elemento);
// One line for a person: the elements by name and text, and what is wrong.
QString TextoAviso(const TAvisoCampo& aviso, const std::vector<TElemento>& elementos);
