#pragma once
// Copy, cut and paste of elements through the system clipboard, so that two windows, also of
// two processes, exchange them. The content's form is PortapapelesElementos'. A paste keeps
// positions (apart from the same elements standing there) and takes new slots and names;
// what a template cannot hold is refused whole. Each command is one step.

#include "report/ElementosFormulario.h"

#include <QObject>
#include <vector>

class QMenu;
class TFrmPrincipal;

class PortapapelesPagina : public QObject {
public:
    // Adds "Cortar", "Copiar" and "Pegar" to the menu.
    PortapapelesPagina(TFrmPrincipal& ventana, QMenu* edicion);

    void Copiar();
    void Cortar();
    void Pegar();
    // "Pegar" is offered only with a document to paste into.
    void HayDocumento(bool hay);

private:
    // A document is open and the clipboard holds elements of ours.
    bool PuedePegar() const;
    void ActualizarPegar();
    // The selected elements as values, each kind in slot order.
    std::vector<TElemento> ValoresSeleccionados() const;
    // The selection onto the clipboard; false, with a message naming orden, when a template
    // could not hold it.
    bool CopiarSeleccionados(const QString& orden);

    TFrmPrincipal& ventana_;
    bool hayDocumento_ = false;
};
