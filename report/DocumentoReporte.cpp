/*
 * Cuts a band of report objects into sheets and paints them on a paged device, into a PDF file or
 * as an image. ArmarDocumento decides which object goes on which sheet, and each painting route
 * ends in PintarHoja, so all outputs share the same cut. Positions stay in pixels of 1/96 inch
 * until PintarHojaEnDispositivo or HojaComoImagen scales the painter. Batches pull documents one
 * by one through a callback and keep a single painter open over all of them. The PDF routes
 * replace the target file only after the painting has reported success.
 */
#include "report/DocumentoReporte.h"

#include "report/Fondo.h"
#include "report/PintorReporte.h"
#include "report/TablaPapeles.h"

#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numeric>

namespace {

constexpr double kPxPorMm = 96.0 / 25.4;
// The least printable height a paper must leave between the margins.
constexpr double kAltoMinimoMm = 10.0;

double Arriba(const TObjetoReporte& o) {
    return o.Rect.top();
}
// Top plus height, not QRect::bottom(), which is one pixel less. A negative height counts as zero,
// so the bottom never lies above the top.
double Abajo(const TObjetoReporte& o) {
    return o.Rect.top() + std::max(0, o.Rect.height());
}

} // namespace

// The full rectangle is already turned for landscape, so its height is the side the band runs
// down.
double AltoImprimible(const TPagina& pagina) {
    // From the paper the device is given, so the cut and the sheets agree on any size.
    const double largo = DisposicionDePagina(pagina).fullRect(QPageLayout::Millimeter).height();
    return (largo - MargenSuperiorMm - MargenInferiorMm) * kPxPorMm;
}

TDocumentoReporte ArmarDocumento(const TPagina& pagina, TReporte reporte) {
    TDocumentoReporte d;
    d.Pagina = pagina;
    // Back to front, as TReporte::EnOrden gives them.
    d.Objetos.reserve(reporte.AQRShp.size() + reporte.AQRBarCod.size() + reporte.AQRLbl.size() +
                      reporte.AQRImg.size());
    // The report was taken by value, so its tables can be emptied into the list without copying
    // the objects.
    for (auto* tabla : {&reporte.AQRShp, &reporte.AQRBarCod, &reporte.AQRLbl, &reporte.AQRImg})
        std::move(tabla->begin(), tabla->end(), std::back_inserter(d.Objetos));

    // By top, keeping the painting order among equal tops: top and index in one key, so the
    // sort never goes back to the objects.
    std::vector<std::uint64_t> claves(d.Objetos.size());
    // Flipping the sign bit makes negative tops sort first as unsigned numbers: -1 becomes
    // 0x7fffffff and 0 becomes 0x80000000. The index fills the low 32 bits and settles ties.
    for (std::size_t i = 0; i < d.Objetos.size(); ++i)
        claves[i] = (std::uint64_t(std::uint32_t(d.Objetos[i].Rect.top()) ^ 0x80000000u) << 32) | i;
    std::sort(claves.begin(), claves.end());
    std::vector<int> porArriba(claves.size());
    for (std::size_t i = 0; i < claves.size(); ++i)
        porArriba[i] = int(claves[i] & 0xffffffffu);

    // The loop below divides by this height and moves forward by it, so it must be above zero; the
    // A4 fallback in DisposicionDePagina keeps too short a page from reaching here.
    const double alto = AltoImprimible(pagina);
    std::vector<int> hojaDe(d.Objetos.size());
    std::vector<std::size_t> cuantos;
    std::size_t siguiente = 0; // first object (by top) not yet placed
    double inicio = 0;
    // The body runs before the test, so a report with no objects still gets one empty sheet.
    do {
        if (!d.Hojas.empty() && siguiente < porArriba.size()) {
            // Skip whole empty sheets after the first, which always starts the band.
            const double top = Arriba(d.Objetos[std::size_t(porArriba[siguiente])]);
            // Moves by whole sheets only: with a height of 1000, a start of 1000 and the next top
            // at 3500, the start becomes 3000 and the object keeps its place 500 below it.
            if (top >= inicio + alto)
                inicio += std::floor((top - inicio) / alto) * alto;
        }
        const double limite = inicio + alto;
        double corte = limite;
        // Looks for the highest object that would cross the bottom edge. The list is sorted by
        // top, so the search can stop at the first object starting at or past the limit.
        for (std::size_t i = siguiente; i < porArriba.size(); ++i) {
            const TObjetoReporte& o = d.Objetos[std::size_t(porArriba[i])];
            if (Arriba(o) >= limite)
                break;
            // An object at the sheet's very top must not move the cut: the cut would equal the
            // start and the loop would never advance. Bottoms are compared with the limit, not
            // with the moved cut: on a sheet from 0 to 1000, an object from 950 to 1050 moves the
            // cut to 950, while one from 900 to 980 stays and still fits on the paper.
            if (Arriba(o) > inicio && Abajo(o) > limite)
                corte = std::min(corte, Arriba(o));
        }
        THoja hoja;
        hoja.Arriba = inicio;
        std::size_t n = 0;
        // A top equal to the cut belongs to the next sheet. Objects with a negative top fall on
        // the first one.
        while (siguiente < porArriba.size() &&
               Arriba(d.Objetos[std::size_t(porArriba[siguiente])]) < corte) {
            hojaDe[std::size_t(porArriba[siguiente++])] = int(d.Hojas.size());
            ++n;
        }
        cuantos.push_back(n);
        d.Hojas.push_back(std::move(hoja));
        inicio = corte;
    } while (siguiente < porArriba.size());
    // Each sheet's objects back to front: in the order of the objects.
    for (std::size_t h = 0; h < d.Hojas.size(); ++h)
        d.Hojas[h].Objetos.reserve(cuantos[h]);
    for (std::size_t i = 0; i < hojaDe.size(); ++i)
        d.Hojas[std::size_t(hojaDe[i])].Objetos.push_back(int(i));
    return d;
}

void AgregarHojas(TDocumentoReporte& destino, TDocumentoReporte origen) {
    // Read before the append, as it is the shift for the incoming indices: with 40 objects already
    // here, index 3 becomes 43. Each sheet's Arriba stays as it is, since it refers to its own
    // document's band.
    const int base = int(destino.Objetos.size());
    if (destino.Objetos.empty() && destino.Hojas.empty()) {
        // An empty destination also takes the page setup; otherwise the destination keeps its own.
        destino = std::move(origen);
        return;
    }
    std::move(origen.Objetos.begin(), origen.Objetos.end(), std::back_inserter(destino.Objetos));
    for (THoja& h : origen.Hojas) {
        for (int& i : h.Objetos)
            i += base;
        destino.Hojas.push_back(std::move(h));
    }
}

QPageLayout DisposicionDePagina(const TPagina& pagina) {
    const bool apaisado = pagina.Orientacion == 1;
    // Qt wants the portrait size and the orientation.
    const QSizeF vertical =
        apaisado ? QSizeF(pagina.LargoMm, pagina.AnchoMm) : QSizeF(pagina.AnchoMm, pagina.LargoMm);
    // ExactMatch keeps Qt from replacing the size with a standard one that is merely close.
    QPageSize tamano(vertical, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    if (pagina.TamanoPapel >= 1 && pagina.TamanoPapel <= 68) {
        // Qt reads this number as a Windows paper code and answers Custom for one it doesn't know.
        const QPageSize::PageSizeId id = QPageSize::id(int(pagina.TamanoPapel));
        if (id != QPageSize::Custom) {
            const QSizeF mm = QPageSize::size(id, QPageSize::Millimeter);
            // The named paper is used only when both sides agree within half a millimetre;
            // otherwise the measured size stands.
            if (std::abs(mm.width() - vertical.width()) < 0.5 &&
                std::abs(mm.height() - vertical.height()) < 0.5)
                tamano = QPageSize(id);
        }
    }
    // A paper too short to print on (a length of 0 in the file) would cut the template into
    // thousands of slivers: such a page prints on A4.
    if (!tamano.isValid() || !(pagina.AnchoMm > 0) ||
        !(pagina.LargoMm >= MargenSuperiorMm + MargenInferiorMm + kAltoMinimoMm))
        tamano = QPageSize(QPageSize::A4);
    QPageLayout disposicion(
        tamano, apaisado ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(MargenIzquierdoMm, MargenSuperiorMm, MargenDerechoMm, MargenInferiorMm),
        QPageLayout::Millimeter);
    // The painter's origin is the paper's corner; the margins are placed by PintarHoja.
    disposicion.setMode(QPageLayout::FullPageMode);
    return disposicion;
}

void PintarHoja(QPainter& p, const TDocumentoReporte& documento, int hoja) {
    // PintarHojas turns the page before coming here, so an index out of range leaves a sheet
    // without objects.
    if (hoja < 0 || hoja >= int(documento.Hojas.size()))
        return;
    const THoja& h = documento.Hojas[std::size_t(hoja)];
    p.save();
    // Brings the sheet's part of the band to the band's origin on paper: with Arriba at 950, an
    // object at 1000 lands 50 pixels below that origin.
    p.translate(OrigenBanda() - QPointF(0, h.Arriba));
    std::vector<const TObjetoReporte*> objetos;
    objetos.reserve(h.Objetos.size());
    for (const int i : h.Objetos)
        objetos.push_back(&documento.Objetos[std::size_t(i)]);
    PintarObjetos(p, objetos);
    p.restore();
}

void PintarHojaEnDispositivo(QPainter& p, const TDocumentoReporte& documento, int hoja,
                             const TCalibracion& calibracion, const TFondo* fondo) {
    const QPaintDevice* dispositivo = p.device();
    const double dpiX = dispositivo ? dispositivo->logicalDpiX() : 96.0;
    const double dpiY = dispositivo ? dispositivo->logicalDpiY() : 96.0;
    p.save();
    // Painter transforms apply last set first: points go through the scale below, then the
    // calibration, which therefore works in device pixels. At 1200 dpi the scale is 12.5.
    p.setTransform(TransformacionCalibracion(calibracion, dpiX, dpiY), true);
    p.scale(dpiX / 96.0, dpiX / 96.0);
    // Painted first to lie under the objects, and inside the same transform, so the calibration
    // moves both together.
    if (fondo)
        PintarFondo(p, *fondo);
    PintarHoja(p, documento, hoja);
    p.restore();
}

bool PintarDocumento(QPagedPaintDevice& dispositivo, const TDocumentoReporte& documento,
                     const TFondo* fondo) {
    return PintarDocumento(dispositivo, documento, TCalibracion{}, fondo);
}

bool PintarDocumento(QPagedPaintDevice& dispositivo, const TDocumentoReporte& documento,
                     const TCalibracion& calibracion, const TFondo* fondo) {
    std::vector<int> hojas(documento.Hojas.size());
    std::iota(hojas.begin(), hojas.end(), 0);
    return PintarHojas(dispositivo, documento, hojas, calibracion, fondo);
}

bool PintarHojas(QPagedPaintDevice& dispositivo, const TDocumentoReporte& documento,
                 const std::vector<int>& hojas, const TCalibracion& calibracion,
                 const TFondo* fondo) {
    if (hojas.empty())
        return true;
    QPainter p;
    if (!p.begin(&dispositivo))
        return false;
    for (std::size_t i = 0; i < hojas.size(); ++i) {
        // begin() already opened the first page; a newPage() before the first sheet would leave a
        // blank one.
        if (i > 0 && !dispositivo.newPage())
            return false;
        PintarHojaEnDispositivo(p, documento, hojas[i], calibracion, fondo);
    }
    return p.end();
}

namespace {

// Written beside the file and put in its place only when whole, so a failed or stopped export
// leaves the file that was there as it was, and no half a file that looks like the whole one.
template <class Pintar>
bool EscribirPdfEntero(const QString& archivo, const TPagina& pagina, int dpi, Pintar pintar) {
    QSaveFile salida(archivo);
    if (!salida.open(QIODevice::WriteOnly))
        return false;
    {
        // The writer lives in its own block so that it is gone before the file is flushed and
        // committed.
        QPdfWriter pdf(&salida);
        pdf.setCreator(QStringLiteral("Velmo"));
        pdf.setResolution(dpi);
        // The layout has to be set before painting begins, as the first page takes it. Leaving
        // without commit() makes QSaveFile discard what was written.
        if (!pdf.setPageLayout(DisposicionDePagina(pagina)) || !pintar(pdf))
            return false;
    }
    // commit() does not see a failure of the last buffered write: flush first.
    return salida.flush() && salida.commit();
}

} // namespace

bool EscribirPdf(const QString& archivo, const TDocumentoReporte& documento, int dpi) {
    return EscribirPdfEntero(archivo, documento.Pagina, dpi,
                             [&](QPdfWriter& pdf) { return PintarDocumento(pdf, documento); });
}

bool PintarLote(QPagedPaintDevice& dispositivo, const TSiguienteDocumento& siguiente,
                const TProgresoLote& progreso, const TCalibracion& calibracion,
                const THojasDeDocumento& hojasDe) {
    TDocumentoReporte documento;
    if (siguiente(documento) != TSiguiente::Documento)
        return false;
    QPainter p;
    if (!p.begin(&dispositivo))
        return false;
    // Kept across documents, so pages turn between sheets, not between documents: documents giving
    // 2, 0 and 1 sheets make three pages, with no blank one for the second.
    bool primera = true;
    for (int hechos = 1;; ++hechos) {
        std::vector<int> hojas;
        if (hojasDe) {
            hojas = hojasDe(documento);
        } else {
            hojas.resize(documento.Hojas.size());
            std::iota(hojas.begin(), hojas.end(), 0);
        }
        for (const int h : hojas) {
            if (!primera && !dispositivo.newPage())
                return false;
            primera = false;
            PintarHojaEnDispositivo(p, documento, h, calibracion);
        }
        // Called even for a document that gave no sheets. Stopping returns false, which keeps
        // EscribirPdfEntero from committing the file.
        if (progreso && !progreso(hechos)) {
            p.end();
            return false;
        }
        // The same object is handed over each time, so a source must replace its contents, as
        // DeLista does; sheets merely appended would bring the earlier ones out again.
        switch (siguiente(documento)) {
        case TSiguiente::Documento:
            break;
        case TSiguiente::Fin:
            return p.end();
        case TSiguiente::Error:
            p.end();
            return false;
        }
    }
}

namespace {

// The function keeps a reference to the list, which must outlive it, and its own position, so it
// serves a single pass. Each document is copied out and the list stays unchanged.
TSiguienteDocumento DeLista(const std::vector<TDocumentoReporte>& documentos) {
    return [&documentos, i = std::size_t(0)](TDocumentoReporte& d) mutable {
        if (i >= documentos.size())
            return TSiguiente::Fin;
        d = documentos[i++];
        return TSiguiente::Documento;
    };
}

} // namespace

bool PintarLote(QPagedPaintDevice& dispositivo, const std::vector<TDocumentoReporte>& documentos,
                const TProgresoLote& progreso, const TCalibracion& calibracion) {
    return PintarLote(dispositivo, DeLista(documentos), progreso, calibracion);
}

bool EscribirPdf(const QString& archivo, const TPagina& pagina,
                 const TSiguienteDocumento& siguiente, int dpi, const TProgresoLote& progreso) {
    // The layout is fixed from this page before any document is asked for; the Pagina of each
    // document is not consulted.
    return EscribirPdfEntero(archivo, pagina, dpi,
                             [&](QPdfWriter& pdf) { return PintarLote(pdf, siguiente, progreso); });
}

bool EscribirPdf(const QString& archivo, const std::vector<TDocumentoReporte>& documentos, int dpi,
                 const TProgresoLote& progreso) {
    // front() needs an element, and returning here leaves the file untouched.
    if (documentos.empty())
        return false;
    return EscribirPdf(archivo, documentos.front().Pagina, DeLista(documentos), dpi, progreso);
}

QImage HojaComoImagen(const TDocumentoReporte& documento, int hoja, int dpi) {
    const QPageLayout disposicion = DisposicionDePagina(documento.Pagina);
    const QSizeF mm = disposicion.fullRect(QPageLayout::Millimeter).size();
    const double escala = dpi / 96.0;
    // Rounded up so that a partial pixel at the edge is kept: A4 at 96 dpi gives 794 by 1123. The
    // 64-bit type keeps the product in the check below from overflowing; A4 at 1200 dpi, 9922 by
    // 14032, is over the limit and gives a null image.
    const qint64 ancho = qint64(std::ceil(mm.width() * kPxPorMm * escala));
    const qint64 alto = qint64(std::ceil(mm.height() * kPxPorMm * escala));
    // Half a gigabyte of pixels is more than any sheet needs.
    if (ancho <= 0 || alto <= 0 || ancho * alto > (qint64(1) << 27))
        return {};
    QImage imagen(int(ancho), int(alto), QImage::Format_RGB32);
    if (imagen.isNull())
        return {};
    const int puntosPorMetro = qRound(dpi / 0.0254);
    imagen.setDotsPerMeterX(puntosPorMetro);
    imagen.setDotsPerMeterY(puntosPorMetro);
    // A new QImage holds undefined pixels until it is filled.
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(escala, escala);
    // A sheet number out of range gives a plain white page, not a null image.
    PintarHoja(p, documento, hoja);
    p.end();
    return imagen;
}
