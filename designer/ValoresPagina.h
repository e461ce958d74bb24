#pragma once
// The page and its elements as values, read from the window's tables and panel: what a save
// writes, what undo compares, what the clipboard carries and what the preview draws.

#include "report/ElementosFormulario.h"
#include "report/ObjetosReporte.h"

#include <optional>
#include <utility>
#include <vector>

class ControlElemento;
class TFrmPrincipal;

// One element as a value, in stored pixels whatever the zoom.
TElemento ValorElemento(const ControlElemento* control, TTipoElemento tipo, int slot);
// The kind and slot of a control; none for a control that is not on the page.
std::optional<std::pair<TTipoElemento, int>> TipoYSlot(const TFrmPrincipal& f,
                                                       const ControlElemento* control);
// The elements on the surface, each kind in slot order.
std::vector<TElemento> InstantaneaElementos(const TFrmPrincipal& f);
TPagina PaginaActual(const TFrmPrincipal& f);
// Row count, row pitch from the surface, and the barcode settings of the panel.
TOpcionesReporte OpcionesReporte(const TFrmPrincipal& f, const std::vector<TElemento>& elementos);
