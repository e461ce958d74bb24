#pragma once
// What the scan of a blank pre-printed form tells by itself: how far it is turned, where the
// sheet lies in it, and the form's printed rules and the boxes they close. The designer uses
// it to lay the scan straight on the paper and to snap fields into the boxes; velmo-frm
// fondo prints it. Pure: an image and its resolution in, values out; no files, no widgets,
// no shared state (scans may be analysed in worker threads, several at once).
//
// Frames and units:
// - Angles are degrees, positive clockwise as the image is seen (y grows downwards), the
//   sense of QPainter::rotate. InclinacionGrados is how far the sheet is turned in the scan:
//   drawing the scan turned by -InclinacionGrados about the image's centre makes it straight.
// - The straightened image is the scan turned by -InclinacionGrados about its centre, on a
//   canvas of the scan's own size (its top-left corner is the scan's). HojaMm is measured in
//   it, in millimetres from its top-left corner, at the resolution given (25.4 / dpi mm a
//   pixel).
// - LineasMm and CasillasMm are millimetres from the sheet's top-left corner
//   (HojaMm.topLeft()) in the straightened image, which is the paper's corner once the scan
//   lies on the paper.
// - A line runs along the middle of the printed rule's thickness, from one end of the ink to
//   the other; a box's edges are the middles of its four rules.

#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>
#include <Qt>

class QImage;

struct TAnalisisFondo {
    // The sheet's skew, looked for within 5 degrees either way; 0 when nothing in the scan
    // shows it.
    double InclinacionGrados = 0;
    // The sheet in the straightened image. The sides whose edge cannot be seen (the sheet
    // fills the image that way) lie at the image's border.
    QRectF HojaMm;
    // False when no edge of the sheet is seen: HojaMm is then the whole image.
    bool HojaVisible = false;
    // Which of the sheet's edges were seen.
    Qt::Edges BordesHoja;
    // The printed rules, each horizontal or vertical, p1 its left or top end: those that
    // close a box, and the others that run unbroken for 8 mm or more.
    QVector<QLineF> LineasMm;
    // The boxes the rules close: rectangles bounded by two horizontal and two vertical rules
    // and crossed by no rule from side to side. A box may hold a smaller one.
    QVector<QRectF> CasillasMm;
};

// Analyses a scan taken at dpi pixels per inch. Never throws: a null, tiny or otherwise
// unusable image, or a resolution outside 20 to 4800, gives an empty analysis: no skew, the
// whole image as the sheet (an empty rectangle when there is no image or no resolution), no
// lines, no boxes. An image mostly of ink (a photograph, noise) has no lines nor boxes.
TAnalisisFondo AnalizarFondo(const QImage& scan, double dpi);

// Where to lay a scan so that its sheet covers a paper of papelMm: the scan drawn turned by
// RotacionGrados about its centre, at Dpi pixels per inch, with its top-left corner (before
// turning) IzquierdaMm / ArribaMm from the paper's corner.
struct TColocacionFondo {
    double RotacionGrados = 0; // -InclinacionGrados
    double Dpi = 0;
    double IzquierdaMm = 0;
    double ArribaMm = 0;
    // Both sides of the sheet were seen in both directions, and it has not the paper's shape
    // (a portrait sheet for a landscape paper, another size): no size of the scan lays it on
    // the paper, and nothing is proposed (the scan as it is, straight, where it was).
    bool HojaDistinta = false;
};

// The resolution makes the sheet as large as the paper: dpi times the ratio of the found
// sheet to the paper, averaged over the directions in which both of the sheet's edges were
// seen; dpi itself when in neither. The offset then brings the sheet's corner onto the
// paper's. An empty analysis (or a paper without size) gives dpi and no offset. When the two
// ratios differ by more than a scanner's error (kFormaDistinta), the sheet is no such paper:
// HojaDistinta, and the scan is left as it is.
inline constexpr double kFormaDistinta = 0.03;
TColocacionFondo ProponerColocacion(const TAnalisisFondo& analisis, double dpi, QSizeF papelMm);

// The version of the library that reads the scans ("1.82.0"), for the program's credits.
QString VersionLeptonica();
