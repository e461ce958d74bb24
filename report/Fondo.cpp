#include "report/Fondo.h"

#include "report/AnalisisFondo.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QPainter>
#include <QSettings>
#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

constexpr double kPxPorMm = 96.0 / 25.4;
const QString kGrupo = QStringLiteral("Fondo");
// A scan is straightened by a few degrees; a half turn is the most any file may ask.
constexpr double kRotacionMaxima = 180;

// The shortest text that reads back as the same number: a placement found in the scan is
// kept exactly as it was laid.
QString Numero(double valor) {
    return QString::number(valor, 'g', QLocale::FloatingPointShortest);
}

// Turned, only the image pixels under the exposed area are drawn: its corners taken back
// into the image give the part to draw, a pixel wider so that no pixel on the edge of a small
// repaint samples differently from a full one.
void PintarFondoGirado(QPainter& p, const TFondo& fondo, double escala, QPoint origen,
                       const QRect& expuesto) {
    const QTransform aWidget = ImagenAPapel(fondo) * QTransform::fromScale(escala, escala) *
                               QTransform::fromTranslate(-origen.x(), -origen.y());
    bool invertible = false;
    const QTransform aImagen = aWidget.inverted(&invertible);
    if (!invertible)
        return;
    const QRect parte = aImagen.mapRect(QRectF(expuesto))
                            .toAlignedRect()
                            .adjusted(-1, -1, 1, 1)
                            .intersected(fondo.Imagen.rect());
    if (parte.isEmpty())
        return;
    p.save();
    p.setClipRect(expuesto, Qt::IntersectClip);
    p.setTransform(aWidget, true);
    p.drawImage(QRectF(parte), fondo.Imagen, QRectF(parte));
    p.restore();
}

} // namespace

QRectF RectFondo(const TFondo& fondo) {
    if (fondo.Vacio() || fondo.Dpi <= 0)
        return {};
    return ImagenAPapel(fondo).mapRect(QRectF(QPointF(), QSizeF(fondo.Imagen.size())));
}

QTransform ImagenAPapel(const TFondo& fondo) {
    if (fondo.Vacio() || fondo.Dpi <= 0)
        return {};
    const double px = 96.0 / fondo.Dpi;
    const double cx = fondo.Imagen.width() * px / 2;
    const double cy = fondo.Imagen.height() * px / 2;
    // Read right to left: scale, about the centre turn, offset.
    QTransform t;
    t.translate(fondo.IzquierdaMm * kPxPorMm + cx, fondo.ArribaMm * kPxPorMm + cy);
    t.rotate(fondo.RotacionGrados);
    t.translate(-cx, -cy);
    t.scale(px, px);
    return t;
}

void AplicarColocacion(TFondo& fondo, const TColocacionFondo& c) {
    // Every length in the scan scales by the ratio of the two resolutions, the offset too.
    const int dpi = std::clamp(int(std::lround(c.Dpi)), TFondo::kDpiMinimo, TFondo::kDpiMaximo);
    const double razon = c.Dpi / dpi;
    fondo.Dpi = dpi;
    fondo.RotacionGrados = c.RotacionGrados;
    fondo.IzquierdaMm = c.IzquierdaMm * razon;
    fondo.ArribaMm = c.ArribaMm * razon;
}

void PintarFondo(QPainter& p, const TFondo& fondo) {
    if (RectFondo(fondo).isEmpty())
        return;
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setTransform(ImagenAPapel(fondo), true);
    p.drawImage(QPointF(), fondo.Imagen);
    p.restore();
}

void PintarFondo(QPainter& p, const TFondo& fondo, double escala, QPoint origen,
                 const QRect& expuesto) {
    const QRectF papel = RectFondo(fondo);
    if (papel.isEmpty() || escala <= 0 || expuesto.isEmpty())
        return;
    if (fondo.RotacionGrados != 0) {
        PintarFondoGirado(p, fondo, escala, origen, expuesto);
        return;
    }
    // Straight: the scaled copy of the exposed part alone, with no transformed drawing.
    const QRectF enWidget(papel.left() * escala - origen.x(), papel.top() * escala - origen.y(),
                          papel.width() * escala, papel.height() * escala);
    const QRectF destino = enWidget.intersected(QRectF(expuesto));
    if (destino.isEmpty())
        return;
    // The same part of the image, in its own pixels.
    const double sx = fondo.Imagen.width() / enWidget.width();
    const double sy = fondo.Imagen.height() / enWidget.height();
    const QRectF origenImagen((destino.left() - enWidget.left()) * sx,
                              (destino.top() - enWidget.top()) * sy, destino.width() * sx,
                              destino.height() * sy);
    p.drawImage(destino, fondo.Imagen, origenImagen);
}

QStringList PatronesImagenFondo() {
    QStringList patrones;
    const QList<QByteArray> formatos = QImageReader::supportedImageFormats();
    for (const char* f : {"png", "jpg", "jpeg", "tif", "tiff", "bmp"}) {
        if (formatos.contains(QByteArray(f)))
            patrones << QStringLiteral("*.") + QLatin1String(f);
    }
    return patrones;
}

QImage LeerImagenFondo(const QString& archivo, QString& error, bool* demasiadoGrande) {
    if (demasiadoGrande)
        *demasiadoGrande = false;
    QImageReader lector(archivo);
    // The limit counts the bytes the image takes as it is read: a grey scan one a pixel, a
    // colour one four. Qt's own limit counts four whatever the image holds, so it is set to
    // what ours lets through and ours decides, from the file's header.
    static std::once_flag limiteQt;
    std::call_once(limiteQt, [] {
        QImageReader::setAllocationLimit(int(kBytesMaximosFondo * 4 / (1024 * 1024)));
    });
    const QSize tamano = lector.size();
    const QImage::Format formato = lector.imageFormat();
    if (tamano.isValid() && formato != QImage::Format_Invalid) {
        const qint64 bits = QImage::toPixelFormat(formato).bitsPerPixel();
        const qint64 bytes = (tamano.width() * bits + 31) / 32 * 4 * tamano.height();
        if (bytes > kBytesMaximosFondo) {
            error = QStringLiteral("la imagen de %1 x %2 píxeles ocupa %3 MB en memoria, y el "
                                   "máximo es %4 MB")
                        .arg(tamano.width())
                        .arg(tamano.height())
                        .arg((bytes + 1024 * 1024 - 1) / (1024 * 1024))
                        .arg(kBytesMaximosFondo / (1024 * 1024));
            if (demasiadoGrande)
                *demasiadoGrande = true;
            return {};
        }
    }
    QImage imagen = lector.read();
    if (imagen.isNull())
        error = lector.errorString();
    return imagen;
}

int DpiDeImagen(const QImage& imagen) {
    // A file that records no resolution reads with the one every new image gets.
    if (imagen.dotsPerMeterX() == QImage(1, 1, QImage::Format_Mono).dotsPerMeterX())
        return 0;
    const int dpi = int(std::lround(imagen.dotsPerMeterX() * 0.0254));
    return dpi >= TFondo::kDpiMinimo && dpi <= TFondo::kDpiMaximo ? dpi : 0;
}

QString ArchivoLateralFondo(const QString& formulario) {
    return formulario + QStringLiteral(".fondo.ini");
}

TLecturaFondo LeerLateralFondo(const QString& formulario, TFondo& fondo, QString& error) {
    const QString lateral = ArchivoLateralFondo(formulario);
    if (!QFileInfo(lateral).isFile())
        return TLecturaFondo::SinFondo;
    QSettings ini(lateral, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        error = QStringLiteral("El archivo %1 no se puede leer.").arg(lateral);
        return TLecturaFondo::Error;
    }
    ini.beginGroup(kGrupo);
    const QString ruta = ini.value(QStringLiteral("Imagen")).toString();
    bool dpiOk = false, xOk = false, yOk = false, rOk = false;
    const int dpi = ini.value(QStringLiteral("Dpi")).toString().toInt(&dpiOk);
    const double x = ini.value(QStringLiteral("IzquierdaMm"), 0).toString().toDouble(&xOk);
    const double y = ini.value(QStringLiteral("ArribaMm"), 0).toString().toDouble(&yOk);
    const double r = ini.value(QStringLiteral("RotacionGrados"), 0).toString().toDouble(&rOk);
    ini.endGroup();
    if (ruta.isEmpty() || !dpiOk || dpi < TFondo::kDpiMinimo || dpi > TFondo::kDpiMaximo || !xOk ||
        !yOk || !rOk || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(r) ||
        std::abs(r) > kRotacionMaxima) {
        error = QStringLiteral("El archivo %1 no describe un fondo válido.").arg(lateral);
        return TLecturaFondo::Error;
    }
    const QString imagen =
        QDir::cleanPath(QFileInfo(formulario).absoluteDir().absoluteFilePath(ruta));
    QString motivo;
    TFondo leido;
    leido.Imagen = LeerImagenFondo(imagen, motivo);
    if (leido.Imagen.isNull()) {
        error = QStringLiteral("No se pudo abrir la imagen de fondo %1: %2").arg(imagen, motivo);
        return TLecturaFondo::Error;
    }
    leido.Archivo = imagen;
    leido.Dpi = dpi;
    leido.IzquierdaMm = x;
    leido.ArribaMm = y;
    leido.RotacionGrados = r;
    fondo = std::move(leido);
    return TLecturaFondo::Leido;
}

bool EscribirLateralFondo(const QString& formulario, const TFondo& fondo) {
    const QDir carpeta = QFileInfo(formulario).absoluteDir();
    QString ruta = carpeta.relativeFilePath(fondo.Archivo);
    if (ruta == QStringLiteral("..") || ruta.startsWith(QStringLiteral("../")) ||
        QDir::isAbsolutePath(ruta))
        ruta = QFileInfo(fondo.Archivo).absoluteFilePath();
    QSettings ini(ArchivoLateralFondo(formulario), QSettings::IniFormat);
    ini.clear();
    ini.beginGroup(kGrupo);
    ini.setValue(QStringLiteral("Imagen"), ruta);
    ini.setValue(QStringLiteral("Dpi"), QString::number(fondo.Dpi));
    ini.setValue(QStringLiteral("IzquierdaMm"), Numero(fondo.IzquierdaMm));
    ini.setValue(QStringLiteral("ArribaMm"), Numero(fondo.ArribaMm));
    ini.setValue(QStringLiteral("RotacionGrados"), Numero(fondo.RotacionGrados));
    ini.endGroup();
    ini.sync();
    return ini.status() == QSettings::NoError;
}
