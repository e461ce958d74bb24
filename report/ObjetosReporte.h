#pragma once
// Report objects: what the preview, the printout, the PDF and the metric display draw. They
// are light values computed by one pure function from the element values, the row count,
// the row pitch and the barcode settings; nothing here knows of widgets.
//
// Labels of catalog fields show a sample of the field's full width; row fields repeat once
// per row, label rows by the row pitch and barcode rows by their own height. Tables grow to
// what the template needs: 512 row fields of 64 rows all appear.

#include "forms_lib/Catalogo.h"
#include "report/Elemento.h"

#include <QRect>
#include <QString>
#include <vector>

enum class TClaseObjeto : std::uint8_t { Rotulo, Figura, Imagen, CodBarras };

// How a catalog field's alignment places its text in its label.
Qt::Alignment AlineacionDe(TAlineacion a);

struct TObjetoReporte {
    TClaseObjeto Clase = TClaseObjeto::Rotulo;
    // Shapes and images: their element's slot. Labels and barcode areas: their place in the
    // build order, from 1.
    int Slot = 0;
    QRect Rect;    // band pixels; a label's size is that of its caption
    QString Texto; // the caption; a barcode area's sample digits
    TFuente Fuente;
    Qt::Alignment Alineacion = Qt::AlignLeft;
    bool Transparente = true; // labels; a barcode area is always opaque
    TColor Fondo = clWhite;
    TColor Marco = clNone; // a frame, drawn only on the design surface
    int GrosorPluma = 1;
    std::uint8_t EstiloPluma = psSolid;
    TColor ColorPluma = clBlack;
    TColor Relleno = clNone; // clNone: no fill
    QString TipoCodBarras;   // empty: the default type
    bool MuestraValor = false;

    friend bool operator==(const TObjetoReporte&, const TObjetoReporte&) = default;
};

struct TOpcionesReporte {
    int CantRenglones = 1;
    int PasoRenglon = 0; // vertical distance between repeated label rows
    QString TipoCodBarras;
    bool MuestraValorCodBarras = false;
};

struct TReporte {
    std::vector<TObjetoReporte> AQRLbl;
    std::vector<TObjetoReporte> AQRShp;
    std::vector<TObjetoReporte> AQRImg;
    std::vector<TObjetoReporte> AQRBarCod;

    bool Vacio() const {
        return AQRLbl.empty() && AQRShp.empty() && AQRImg.empty() && AQRBarCod.empty();
    }
    // Back to front: shapes (each later one in front of the earlier, as the design surface
    // stands them), barcode areas, labels, images.
    std::vector<const TObjetoReporte*> EnOrden() const;
};

// The sample text of a catalog field: its full width of "X", amounts as "0.00" padded on the
// left with "X", dates "00/00/0000" and times "00:00:00" padded on the right with "X",
// barcode values a run of "0"; cut to the width when it is shorter.
QString TextoMuestra(const TVariableFormulario& variable);

// The row pitch: the largest height among the label and barcode elements holding a row
// field; 0 when there is none.
int AltoMaximoRenglon(const std::vector<TElemento>& elementos);

std::vector<TObjetoReporte> ArmarQRLbl(const std::vector<TElemento>& elementos,
                                       const TOpcionesReporte& opciones);
std::vector<TObjetoReporte> ArmarQRShp(const std::vector<TElemento>& elementos);
std::vector<TObjetoReporte> ArmarQRImg(const std::vector<TElemento>& elementos);
std::vector<TObjetoReporte> ArmarQRBarCod(const std::vector<TElemento>& elementos,
                                          const TOpcionesReporte& opciones);
// Where each element's labels or barcode areas lie, in the order ArmarQRLbl and
// ArmarQRBarCod give them: its own place first, then its rows. Empty for boxes, images and
// barcode elements naming no barcode field.
std::vector<std::vector<QRect>> LugaresPorElemento(const std::vector<TElemento>& elementos,
                                                   const TOpcionesReporte& opciones);
// All four, built in the preview's order.
TReporte ArmarReporte(const std::vector<TElemento>& elementos, const TOpcionesReporte& opciones);
