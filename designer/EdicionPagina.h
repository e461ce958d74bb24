#pragma once
// The one path by which a change reaches the page's elements. A command (a drag, a key, the
// property panel, a "Formato" command, a paste, a cut, a deletion, a duplicate, a creation, a
// bulk command) describes its change as a TCambioPagina and hands it to Aplicar, which, in
// this order and nowhere else:
//   1. refuses what the template file cannot hold (its element counts), with a message, and
//      then changes nothing;
//   2. runs the rules of ReglasEdicion on where the command would put the elements: snapping
//      (where the command snaps, to the grid and to the form's rules as the user has them), the
//      labels' left margin, the sheet, the limits a widget can take; and shows the guide along
//      the form's rule an edge snapped to;
//   3. removes, places, sets the other values and adds, inside one undo step;
//   4. marks the template modified, once, when anything changed;
//   5. makes the first new element the active one (the new ones selected) and shows the
//      active element in the panel, once; and says when the margin stopped labels, where the
//      command asks for that notice.
// A new command adds a way to describe a change, never a copy of a rule.

#include "designer/ControlElemento.h"
#include "designer/Deshacer.h"
#include "report/ReglasEdicion.h"

#include <QList>
#include <QString>

#include <functional>
#include <vector>

class ControlEtiqueta;

class TFrmPrincipal;

struct TCambioPagina {
    // The undo step's name, and its run (a drag and its correction, a run of keys).
    QString Texto;
    int Fusion = kSinFusion;
    QString Clave;

    // Elements moved or sized, each with where the command would put it. A size of its own is
    // the one the element has once the values are set (a fixed text sizes itself to its text).
    enum class Tamano { Dado, Propio, AnchoPropio };
    struct Pieza {
        ControlElemento* Elemento = nullptr;
        TGeometria Geometria;
        TCambioPagina::Tamano Tamano = TCambioPagina::Tamano::Dado;
        // The geometry's right edge holds where the margin stops the left one (a barcode
        // fitted into a box narrows instead of running past it).
        bool DerechaFija = false;
    };
    std::vector<Pieza> Piezas;
    // New elements, as values; each takes its table's next slot. With Reglas.Traslacion they
    // move with the pieces (a paste, a duplicate: ReglasDeNuevos).
    std::vector<TElemento> Agregados;
    QList<ControlElemento*> Quitados;

    TOpcionesReglas Reglas;
    // The command snaps (Alt not held): the grid's and the form's settings decide how, and the
    // point is Reglas.PuntoAjuste.
    bool Ajustar = false;
    // Positions and sizes kept within what a widget can take. The panel keeps any typed value
    // (the page draws it clamped, a save writes it as typed).
    bool Acotar = true;
    // A drag's step: the undo step is recorded when the drag ends, not at each move.
    bool PasoAlSoltar = false;
    // The active element shown in the panel afterwards (the pointer's correction of a label
    // left of the margin leaves the panel as the drag left it).
    bool MostrarEnPanel = true;
    // Say so when the margin stopped labels (menu commands; a drag or a key shows it on the page).
    bool AvisarDetenido = false;
    // Values other than the place (a font, a text, a fill), set before the elements are placed
    // (a label sizes itself to its font); true when it changed anything.
    std::function<bool()> Valores;
};

// A change of the page setup: the controls already show it; cambiar applies it to the page and
// tells whether it changed the template. Without cambiar the control is the page's value
// itself (the row count, "Multi página"), and its change is the change.
TCambioPagina CambioDePagina(const QString& texto, std::function<bool()> cambiar,
                             int fusion = kSinFusion);

// A value of one label (its text, its font) changed where it stands: the label sizes itself
// to it there, and the panel shows the size it has then.
TCambioPagina CambioEnSuLugar(const QString& texto, ControlEtiqueta* etiqueta,
                              std::function<void()> cambiar);

// The kind of an element on the page.
TTipoElemento TipoDe(const ControlElemento* e);

// New elements placed together under the rules of ReglasDeNuevos (a paste, a duplicate): one
// group, snapped by its corner, onto the sheet, apart from the same elements on the page.
TCambioPagina CambioDeNuevos(const TFrmPrincipal& ventana, const QString& texto,
                             std::vector<TElemento> nuevos);

struct TResultadoCambio {
    bool Aceptado = false; // false: refused, nothing changed
    bool Cambio = false;   // anything on the page changed
    QList<ControlElemento*> Agregados;
};

class EdicionPagina {
public:
    explicit EdicionPagina(TFrmPrincipal& ventana) : ventana_(ventana) {}
    TResultadoCambio Aplicar(const TCambioPagina& cambio);

    // What a drag or a key moves or sizes: the selection when emisor is one of several
    // selected, else emisor alone.
    QList<ControlElemento*> GrupoDe(ControlElemento* emisor) const;
    // An arrow key with Ctrl (moves by 1, with Shift by 10), or with Shift alone (sizes the
    // boxes and images), on the group; a run of them on the same elements is one step. A move
    // snaps to the form's rules ahead when ajustar (Alt not held). True when used.
    bool Tecla(const QList<ControlElemento*>& grupo, int tecla, bool shift, bool ctrl,
               bool ajustar = true);

    // The text of the notice when the margin stopped labels.
    static QString AvisoMargen();

private:
    bool MoverGrupo(const QList<ControlElemento*>& grupo, QPoint desplazamiento,
                    const QString& texto, int fusion, const QString& clave, bool ajustar);

    TFrmPrincipal& ventana_;
};
