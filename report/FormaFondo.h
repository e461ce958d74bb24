#pragma once
// The form's printed rules and boxes, found in its scan, where they lie on the paper as the
// scan is laid on it (its resolution, offset and turn): what the designer outlines, snaps to
// and fills boxes from. Pixels of 1/96 inch from the paper's corner. A scan left turned on the
// paper turns its rules and boxes with it: they are where its ink is drawn.

#include "report/AnalisisFondo.h"

#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QVector>

#include <vector>

struct TFondo;

struct TFormaFondo {
    // The rules along the paper's height (p1 their top end) and across it (p1 their left end).
    QVector<QLineF> Verticales;
    QVector<QLineF> Horizontales;
    // Each box's four corners, in order round it: what is outlined.
    QVector<QPolygonF> Contornos;
    // Each box level, as an element (always level) fills it: its centre, and the length of
    // its own sides.
    QVector<QRectF> Casillas;

    bool Vacia() const {
        return Verticales.isEmpty() && Horizontales.isEmpty() && Casillas.isEmpty();
    }
};

// The analysis of fondo's image, made at dpiAnalisis, laid on the paper as fondo says.
TFormaFondo FormaEnPapel(const TAnalisisFondo& analisis, double dpiAnalisis, const TFondo& fondo);

// Where rules cross a line of the paper, sorted: vertical rules where they cross the height
// en (their x), horizontal ones where they cross the abscissa en (their y). A turned rule is
// followed, past its ends if need be, to that line; a level one is where it is everywhere.
// Rules within a pixel of each other count as one, at their middle: boxes stacked along one
// side each bring their own rule there.
std::vector<double> Cruces(const QVector<QLineF>& reglas, bool verticales, double en);
