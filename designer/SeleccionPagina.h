#pragma once
// What the pointer and the commands do to the selection of several elements on the page: the
// rubber band, a click on nothing, Ctrl+click or Shift+click, the click that ends a press,
// and deleting what is selected. Which elements are selected, and which one is active, is
// Seleccion's; the active element is always one of the selected ones, and a click selects
// one alone.

#include <QList>
#include <QRect>

class ControlElemento;
class TFrmPrincipal;

class SeleccionPagina {
public:
    // Creates the window's selection and the rubber band over its page.
    explicit SeleccionPagina(TFrmPrincipal& ventana);

    // What a rubber band over the band touches (stored pixels); with agregar, added.
    void EnRectangulo(QRect rectangulo, bool agregar);
    // A click on an empty point of the page: only the active element stays selected (Ctrl
    // keeps them all).
    void ClicEnVacio(bool agregar);
    // Ctrl+click or Shift+click: in or out of the selection.
    void Alternar(ControlElemento* elemento);
    // The click that ends a press on an element.
    void ClicEnElemento(ControlElemento* elemento);
    // Delete with several selected: one question and one step for all.
    void EliminarSeleccionados();
    // Removes the given elements and clears the selection (the edit path's removal).
    void Quitar(const QList<ControlElemento*>& elementos);

private:
    TFrmPrincipal& ventana_;
};
