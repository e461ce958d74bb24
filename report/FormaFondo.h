#pragma once
// The form's printed rules and boxes, found in its scan, where they lie on the paper as the
// scan is laid on it (its resolution, offset and turn): what the designer outlines, snaps to
// and fills boxes from. Pixels of 1/96 inch from the paper's corner.

#include "report/AnalisisFondo.h"

#include <QLineF>
#include <QRectF>
#include <QVector>

#include <vector>

struct TFondo;

struct TFormaFondo {
    QVector<QLineF> Lineas;
    QVector<QRectF> Casillas;
    // Where each vertical rule runs across the paper, and each horizontal one down it, sorted;
    // rules within a pixel of each other count as one. A rule the scan's own turn leaves a
    // little slanted counts at its middle.
    std::vector<double> Verticales;
    std::vector<double> Horizontales;

    bool Vacia() const { return Lineas.isEmpty() && Casillas.isEmpty(); }
};

// The analysis of fondo's image, made at dpiAnalisis, laid on the paper as fondo says.
TFormaFondo FormaEnPapel(const TAnalisisFondo& analisis, double dpiAnalisis, const TFondo& fondo);
