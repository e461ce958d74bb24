#pragma once
// The rules every change to the page's elements keeps, whichever command makes it: a drag, a
// key, the property panel, a "Formato" command, a paste, a bulk command. A command describes
// where it would put each element; these pure functions say where the elements may go and
// whether the template can hold what the change adds. Stored pixels (1/96 inch) throughout,
// positions counted from the design surface's corner. No widgets: the designer's edit path
// applies the results, tests and tools reach them without a window.
//
// The rules run in this order, each on what the one before left:
//   1. snapping (translations only): the change's snap point goes to the nearest grid point,
//      the grid counting from the paper's corner, or the snapped rectangle's edges to the
//      nearest of the form's printed rules within reach; on each axis the nearer of the two;
//   2. the sheet: a change that asks for it is moved onto the sheet, when it lies off it;
//   3. standing apart (translations only): new elements that would stand exactly where the
//      same elements stand, before the margin or after it, go on by a step at a time from
//      where the sheet brings them (each step snapped and brought onto the sheet again)
//      until they stand apart;
//   4. the left margin: labels and barcodes stop at kMargenEtiquetas where the change would
//      take them further left (one already further left stays where it is; a new one comes
//      to the margin; one whose right edge the command gives keeps it and narrows);
//   5. the limits a widget can take: no corner beyond ±kLimiteElementos.
// Snapping comes first so that a snapped label never ends left of the margin; the margin
// after the sheet, which may take a group wider than it to its left edge; the limits come
// last because nothing may break them. Positions are added in 64 bits: a hostile template or
// clipboard may bring any 32-bit number.

#include "report/Elemento.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

// Label and barcode elements are kept this far from the left edge, where every printer reaches.
inline constexpr int kMargenEtiquetas = 20;
// How far from the surface's corner an element may be placed (a widget's largest size, one
// more): far beyond any page, and small enough that no position plus a size overflows.
inline constexpr int kLimiteElementos = 1 << 24;

// One element in a change: where it stands and where the command would put it.
struct TPiezaCambio {
    TTipoElemento Tipo = TTipoElemento::Etiqueta;
    QRect Antes;
    QRect Despues;
    // A new element (a paste): it stood nowhere before, so a label of it goes to the margin
    // at least, wherever it came from.
    bool Nueva = false;
    // The command gives the right edge (a barcode fitted into a box): the margin narrows the
    // piece rather than taking that edge along.
    bool DerechaFija = false;
    // A new element's text, which tells it from another element at the same place.
    QString Texto = {};
};

// Where an element of the page stands, as standing apart compares it: its kind, its corner
// and its text (none for boxes and images).
struct TLugarElemento {
    TTipoElemento Tipo = TTipoElemento::Etiqueta;
    QPoint Esquina;
    QString Texto = {};
    friend bool operator<(const TLugarElemento& a, const TLugarElemento& b) {
        const auto clave = [](const TLugarElemento& l) {
            return std::tuple(int(l.Tipo), l.Esquina.x(), l.Esquina.y());
        };
        if (clave(a) != clave(b))
            return clave(a) < clave(b);
        return a.Texto < b.Texto;
    }
};

struct TOpcionesReglas {
    // All pieces move by one displacement (a drag, a key, a paste): the rules stop them
    // together, so the group keeps its layout. Otherwise each piece is placed on its own.
    bool Traslacion = false;
    // Labels and barcodes stop at the left margin (commands over several elements; one element
    // alone goes where the pointer or the keys take it, and the pointer puts it back).
    bool DetenerEnMargen = false;
    // Translations only: how far the command has already moved the pieces (a drag's travel so
    // far). The margin lets a piece go back to where the command found it, also left of it.
    QPoint RecorridoPrevio;
    // Translations only: the point of the proposed places that goes to the grid, and the grid's
    // spacing; no snapping without both. The grid's lines count from OrigenRejilla, the
    // paper's corner on the surface.
    std::optional<QPoint> PuntoAjuste;
    double PasoRejillaMm = 0;
    QPointF OrigenRejilla;
    // Translations only: the form's printed rules on the surface, sorted: the x of each
    // vertical one and the y of each horizontal one. The edges of the snapped rectangle (of
    // TamanoAjuste, at PuntoAjuste) go to the nearest rule within AlcanceForma pixels.
    // Views of the caller's lists, which outlive the call: a drag step copies nothing.
    std::span<const double> LineasX;
    std::span<const double> LineasY;
    double AlcanceForma = 0;
    QSize TamanoAjuste;
    // Translations only: the step of an arrow key. The grid then keeps out (the key moves by
    // its step) and only rules ahead of the edges on that axis count: the element lands on a
    // rule it nears, and the next key takes it off again.
    QPoint PasoTecla;
    // Translations only: the sheet, when the change must end on it (a paste into a smaller
    // page). A group larger than the sheet keeps its top-left corner on it.
    std::optional<QRect> Hoja;
    // Translations only: the places of the elements on the page, sorted, and the step by
    // which new pieces go on while one of them would stand exactly on such a place: down and
    // right, or up or left on an axis where the sheet leaves no room for the step.
    std::vector<TLugarElemento> Ocupados;
    int Corrimiento = 0;
};

struct TResultadoReglas {
    std::vector<QRect> Geometrias; // the pieces' places, in their order
    bool Detenido = false;         // the margin stopped a piece
    bool MovidoAHoja = false;      // the sheet rule moved the change
    // The form's rule an edge snapped to, on each axis, for the guide shown while it holds.
    std::optional<double> GuiaX;
    std::optional<double> GuiaY;
};

TResultadoReglas AplicarReglas(const std::vector<TPiezaCambio>& piezas,
                               const TOpcionesReglas& opciones);

// How far a paste or a duplicate goes from the same elements standing at its place.
inline constexpr int kCorrimientoPegado = 10;

// A new element as a piece of a change: it stands where its value puts it, at least a pixel
// wide and high.
TPiezaCambio PiezaNueva(const TElemento& elemento);
// The rules of new elements placed together (a paste, a duplicate), given the elements on the
// page and the sheet: they move as one group, its corner snapped; their labels come to the
// margin; they come onto the sheet and stand apart from the same elements at the same places.
TOpcionesReglas ReglasDeNuevos(const std::vector<TElemento>& nuevos,
                               const std::vector<TElemento>& enPagina, const QRect& hoja);

// What a template file holds of each kind, and how many slots the designer's tables have: a
// new element takes the slot after the highest in use.
struct TCapacidad {
    int Archivo;
    int Slots;
};
const TCapacidad& CapacidadDe(TTipoElemento tipo);

// The elements of each kind on the page (indexed by TTipoElemento), the highest slot in use
// of each, and what a change adds.
using TCuentaTipos = std::array<int, 4>;
// Empty when the page can take the change; else why not, in the user's words ("la plantilla
// admite hasta 255 cuadros y quedarían 300").
QString FaltaLugar(const TCuentaTipos& cantidades, const TCuentaTipos& ultimos,
                   const TCuentaTipos& agregados);

// "cuadro" / "cuadros", …: a kind's name for a count.
QString NombreTipo(TTipoElemento tipo, int cantidad);
