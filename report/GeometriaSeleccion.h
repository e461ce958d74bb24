#pragma once
// The geometry of commands over several elements, in stored pixels (1/96 inch): aligning,
// centring, distributing and sizing them alike, keeping a move inside the limits a single
// element has, and the millimetre grid. Pure values, no widgets: the designer applies the
// results, tests and tools reach them without a window.

#include <QPoint>
#include <QPointF>
#include <QRect>

#include <vector>

enum class TFormato {
    AlinearIzquierda,
    AlinearDerecha,
    AlinearArriba,
    AlinearAbajo,
    CentrarHorizontal, // on the active element's vertical axis
    CentrarVertical,   // on the active element's horizontal axis
    DistribuirHorizontal,
    DistribuirVertical,
    IgualarAncho,
    IgualarAlto,
    CentrarEnPagina, // the whole selection, across the paper's width
};

struct TCaja {
    QRect Rect;
    // False where the size is the text's own: such an element keeps it.
    bool TamanoLibre = true;
};

// How many selected elements a command needs to do anything.
int ElementosNecesarios(TFormato formato);

// The new places of cajas (same order). cajas[0] is the active element, which aligning,
// centring and sizing keep put; distributing keeps the outermost two where they are and
// spaces the others so that all gaps between neighbours are equal (to the pixel, the first
// gaps taking the remainder), in the order they stand; an element that holds another (a box
// around fields) is left where it is. centroPagina is the paper's middle in the same
// coordinates.
std::vector<QRect> AplicarFormato(TFormato formato, const std::vector<TCaja>& cajas,
                                  int centroPagina = 0);

// The part of desplazamiento that keeps every rectangle's corner within -limite..limite.
QPoint AcotarDesplazamiento(const std::vector<QRect>& rects, QPoint desplazamiento, int limite);

// The nearest stored pixel to the grid line nearest to a point. The grid's lines lie every
// pasoMm from origen (the paper's corner on the design surface, where a ruler laid on the form
// starts), so a snapped element measures a whole number of steps on the paper.
QPoint AjustarACuadricula(QPoint punto, double pasoMm, QPointF origen);
