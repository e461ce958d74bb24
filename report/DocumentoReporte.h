#pragma once
// A report laid out on sheets of paper: the page setup, the objects back to front, and for
// each sheet the objects it carries. The preview, the printout, the PDF export and the
// command-line renderer all paint these same sheets.
//
// How the band is cut into sheets: each sheet holds the printable height of the page (the
// page length less the top and bottom margins). An object goes on the sheet where its top
// lies. When an object that starts below a sheet's top would cross its bottom edge, the cut
// moves up to that object's top, so it starts the next sheet whole, together with everything
// below it; an object taller than a sheet starts one and is cut by the paper's edge. No
// object is dropped. The first sheet always starts at the band's top; after it, stretches of
// a whole sheet or more with nothing on them give no blank sheets.

#include "report/Calibracion.h"
#include "report/ObjetosReporte.h"
#include "report/Pagina.h"

#include <QImage>
#include <QPageLayout>
#include <QString>
#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPainter;
struct TFondo;

struct THoja {
    double Arriba = 0;        // band pixel at the sheet's printable top
    std::vector<int> Objetos; // indices into TDocumentoReporte::Objetos, back to front
};

struct TDocumentoReporte {
    TPagina Pagina;
    std::vector<TObjetoReporte> Objetos; // back to front
    std::vector<THoja> Hojas;
};

// Pixels (1/96 inch) of the printable height of a page, on the paper DisposicionDePagina
// gives it.
double AltoImprimible(const TPagina& pagina);

TDocumentoReporte ArmarDocumento(const TPagina& pagina, TReporte reporte);

// Appends the sheets of another document of the same page setup after the last sheet.
void AgregarHojas(TDocumentoReporte& destino, TDocumentoReporte origen);

// Paper size, orientation and margins of a page. Codes 1 to 68 give the printer the named
// paper when Qt knows it with the same size. A size that leaves less than 10 mm between the
// top and bottom margins, or none at all, gives A4.
QPageLayout DisposicionDePagina(const TPagina& pagina);

// Paints one sheet. The painter's unit must be 1/96 inch with the origin at the paper's
// top-left corner.
void PintarHoja(QPainter& p, const TDocumentoReporte& documento, int hoja);

// One sheet on a painter open on a device whose origin is the paper's corner, in the
// device's own pixels: sized by its resolution, then moved and scaled by the calibration.
// A form's scan, when given, goes under the sheet.
void PintarHojaEnDispositivo(QPainter& p, const TDocumentoReporte& documento, int hoja,
                             const TCalibracion& calibracion = {}, const TFondo* fondo = nullptr);

// Every sheet on a printer or a PDF writer whose page layout is already set; false when
// the device cannot be painted. Only a printout from the preview passes a calibration; a
// form's scan, when given, goes under every sheet: only the preview on screen asks for it.
bool PintarDocumento(QPagedPaintDevice& dispositivo, const TDocumentoReporte& documento,
                     const TCalibracion& calibracion = {}, const TFondo* fondo = nullptr);
bool PintarDocumento(QPagedPaintDevice& dispositivo, const TDocumentoReporte& documento,
                     const TFondo* fondo);

// The given sheets, in that order and as often as they are listed, likewise; nothing at all
// when the list is empty.
bool PintarHojas(QPagedPaintDevice& dispositivo, const TDocumentoReporte& documento,
                 const std::vector<int>& hojas, const TCalibracion& calibracion = {},
                 const TFondo* fondo = nullptr);

// Writes the sheets to a PDF file; false when the file cannot be written, and then a file
// that was there is left as it was.
bool EscribirPdf(const QString& archivo, const TDocumentoReporte& documento, int dpi = 1200);

// Told after each document of a batch how many are done; false stops the work.
using TProgresoLote = std::function<bool(int hechos)>;

// A batch given one document at a time, so that it never needs to be held whole: each call
// fills Documento with the next one.
enum class TSiguiente { Documento, Fin, Error };
using TSiguienteDocumento = std::function<TSiguiente(TDocumentoReporte& documento)>;
// The sheets of a document that go out, in order; all of them when not given.
using THojasDeDocumento = std::function<std::vector<int>(const TDocumentoReporte& documento)>;

// A batch of documents of one page setup, one after another, each starting a sheet; false
// when the device cannot be painted, the progress stopped it, the batch failed or gave no
// document (and then the device was never begun). A printout passes its calibration.
bool PintarLote(QPagedPaintDevice& dispositivo, const TSiguienteDocumento& siguiente,
                const TProgresoLote& progreso = {}, const TCalibracion& calibracion = {},
                const THojasDeDocumento& hojas = {});
bool PintarLote(QPagedPaintDevice& dispositivo, const std::vector<TDocumentoReporte>& documentos,
                const TProgresoLote& progreso = {}, const TCalibracion& calibracion = {});
// A batch in one PDF file; false when it cannot be written, the progress stopped it, the
// batch failed or gave no document, and then a file that was there is left as it was.
bool EscribirPdf(const QString& archivo, const TPagina& pagina,
                 const TSiguienteDocumento& siguiente, int dpi = 1200,
                 const TProgresoLote& progreso = {});
bool EscribirPdf(const QString& archivo, const std::vector<TDocumentoReporte>& documentos,
                 int dpi = 1200, const TProgresoLote& progreso = {});

// One sheet as a white image of the given resolution; a null image when it would be too
// large to hold.
QImage HojaComoImagen(const TDocumentoReporte& documento, int hoja, int dpi);
