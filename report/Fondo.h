#pragma once
// The scan of a blank pre-printed form, laid under the page so that fields can be placed
// over its printed boxes. It is a view aid only: it never prints, never goes into a PDF and
// never into the template; it is kept in a small settings file beside the template
// ("NAME.frm.fondo.ini").
//
// Its place on the paper: each image pixel measures 1/Dpi inch; the image is turned by
// RotacionGrados (clockwise as seen, about its own centre) and its top-left corner, before
// turning, lies IzquierdaMm / ArribaMm from the paper's corner.

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTransform>

class QPainter;
struct TColocacionFondo;

struct TFondo {
    static constexpr int kDpiMinimo = 20;
    static constexpr int kDpiMaximo = 4800;

    QString Archivo; // the image file, absolute
    int Dpi = 300;
    double IzquierdaMm = 0;
    double ArribaMm = 0;
    // Straightens a scan fed askew; files written before it existed read as 0.
    double RotacionGrados = 0;
    QImage Imagen;

    bool Vacio() const { return Imagen.isNull(); }
    // The same scan laid the same way (the same image, not merely equal pixels).
    bool Igual(const TFondo& otro) const {
        return Archivo == otro.Archivo && Dpi == otro.Dpi && IzquierdaMm == otro.IzquierdaMm &&
               ArribaMm == otro.ArribaMm && RotacionGrados == otro.RotacionGrados &&
               Imagen.cacheKey() == otro.Imagen.cacheKey();
    }
};

// Where the image lies on the paper, in pixels of 1/96 inch from the paper's corner; turned,
// the rectangle that holds it.
QRectF RectFondo(const TFondo& fondo);
// The image's pixels onto the paper's pixels of 1/96 inch (from the paper's corner): scale,
// turn about the image's centre, offset. The identity when there is no image or resolution.
QTransform ImagenAPapel(const TFondo& fondo);

// Lays the scan as a proposed placement says: its turn, its resolution in whole dots per inch
// (as the settings file keeps it, within kDpiMinimo..kDpiMaximo) and the offset that still
// brings the sheet's corner onto the paper's at that resolution.
void AplicarColocacion(TFondo& fondo, const TColocacionFondo& colocacion);

// On a painter whose unit is 1/96 inch with the origin at the paper's corner (preview).
void PintarFondo(QPainter& p, const TFondo& fondo);
// On the design surface: the paper drawn at escala screen pixels per pixel, the widget's
// origin at origen of that drawing; only the part of the image under the exposed rectangle
// is drawn, so a small repaint (an element dragged) stays cheap whatever the size of the
// scan, turned or not.
void PintarFondo(QPainter& p, const TFondo& fondo, double escala, QPoint origen,
                 const QRect& expuesto);

// The patterns of the image files the program can read ("*.png", "*.jpg", ...). TIFF
// needs Qt's extra image-format plugins.
QStringList PatronesImagenFondo();
// A scan takes at most this much memory as read (a grey A4 at 1200 dpi takes 133 MB, in
// colour 531 MB): larger ones are refused before they are read.
inline constexpr qint64 kBytesMaximosFondo = 512LL * 1024 * 1024;
// Reads an image file; a null image and a reason when it cannot be read. DemasiadoGrande
// tells a file refused for its size, whose reason is ours, from one that is no image.
QImage LeerImagenFondo(const QString& archivo, QString& error, bool* demasiadoGrande = nullptr);
// The resolution an image file records, when it records a usable one; 0 otherwise (also when
// it is the one Qt gives images that record none: 96 dpi, or the screen's).
int DpiDeImagen(const QImage& imagen);

// --- the settings file beside the template -------------------------------------------------
QString ArchivoLateralFondo(const QString& formulario);

enum class TLecturaFondo { SinFondo, Leido, Error };
// Reads the settings file beside formulario and the image it names; an image path kept
// relative is relative to the template's folder. On Error, error says why.
TLecturaFondo LeerLateralFondo(const QString& formulario, TFondo& fondo, QString& error);
// Writes the settings file; the image path is kept relative when the image lies in the
// template's folder or below it, so the two can be moved together. False when it cannot be
// written.
bool EscribirLateralFondo(const QString& formulario, const TFondo& fondo);
