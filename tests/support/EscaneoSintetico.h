#pragma once
// Scans of forms made in the test: a page drawn by the report painter, laid on a scanner's
// bed (turned, scaled, shifted) and then blurred, noisy and JPEG-compressed as scanners and
// their files make them. What the scan analysis should find is known exactly.
//
// Page coordinates are millimetres from the page's corner; scan coordinates are the scan's
// pixels (continuous: pixel i covers [i, i + 1)).

#include "report/ObjetosReporte.h"

#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QTransform>
#include <QVector>
#include <vector>

struct TFormularioSintetico {
    QSizeF PaginaMm{210, 297};
    std::vector<TObjetoReporte> Objetos; // pixels of 1/96 inch from the page's corner
    QVector<QRectF> LogosPx;             // filled shapes drawn in these rectangles
    // The boxes the rules close, edges at the middle of their rules.
    QVector<QRectF> CasillasMm;
    // Rules that close no box, along their middle.
    QVector<QLineF> ReglasMm;
};

// An A4 form: boxes of pens 1 to 3 pixels with texts, two boxes side by side, a table, a
// small box inside a large one, check boxes, a logo in a box and another outside, a
// signature rule.
TFormularioSintetico FormularioConCasillas();
// An A4 form ruled close to the paper's edge, as printers' forms often are: a box whose right
// rule lies 1.9 mm from the right edge, and a barcode's bars (thin ones 3.8 mm apart, thick
// ones between) that are no rules.
TFormularioSintetico FormularioAlBorde();
// An A4 page of text only: a heading and paragraphs, nothing ruled.
TFormularioSintetico FormularioSoloTexto();

struct TEscaneoSintetico {
    int Dpi = 300;
    double GiroGrados = 0; // the sheet turned clockwise on the bed, about its centre
    double Escala = 1;     // the scanner's own scale error
    // The sheet's centre from the bed's centre, before the turn.
    QPointF DesplazamientoMm;
    // The area scanned; empty: the sheet's own size, the scan filling the page.
    QSizeF CamaMm;
    int GrisCama = 70; // where the sheet does not cover the bed
    int GrisPapel = 245;
    int Desenfoque = 0;   // box blur radius, pixels
    int Ruido = 0;        // uniform noise, up to this many grey levels either way
    int CalidadJpeg = -1; // -1: not compressed
    bool Color = false;   // an RGB scan rather than a grey one
};

struct TEscaneo {
    QImage Imagen;
    QTransform PaginaAEscaneo; // page millimetres to scan pixels
};

TEscaneo Escanear(const TFormularioSintetico& formulario, const TEscaneoSintetico& e);
