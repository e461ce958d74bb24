/*
 * Builds sample business forms in memory and turns them into images like those of a flatbed
 * scanner, along with the known places of their boxes. The form builders place report objects in
 * pixels of 96 per inch and record box outlines, and the signature rule, in millimetres as they
 * go. Escanear paints a form with the report's own painter through a page-to-image transform, then
 * degrades the picture with blur, noise and optional JPEG compression. That transform is returned
 * with the image, so the recorded millimetres can be mapped to scan pixels.
 */
#include "tests/support/EscaneoSintetico.h"

#include "report/PintorReporte.h"

#include <QBuffer>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>

namespace {

// Form pixels are 96 to the inch whatever the scan's resolution, so 96 px give 25.4 mm.
constexpr double kMmPorPx = 25.4 / 96;

const TFuente kTexto{QStringLiteral("Arial"), 10, clBlack, 0, 0};
const TFuente kTitulo{QStringLiteral("Arial"), 18, clBlack, fsNegrita, 0};

void Texto(TFormularioSintetico& f, const QString& texto, int x, int y, const TFuente& fuente) {
    TObjetoReporte o;
    o.Clase = TClaseObjeto::Rotulo;
    o.Texto = texto;
    o.Fuente = fuente;
    o.Rect = QRect(QPoint(x, y), TamanoTexto(texto, fuente));
    f.Objetos.push_back(o);
}

// A box of the report painter: its outline is centred on the rectangle's edge, inset by half
// the pen (whole pixels), which is where the box's edges are.
void Cuadro(TFormularioSintetico& f, QRect r, int pluma) {
    TObjetoReporte o;
    o.Clase = TClaseObjeto::Figura;
    o.Rect = r;
    o.GrosorPluma = pluma;
    f.Objetos.push_back(o);
    const int x = pluma / 2;
    // With pen 2, a box at (40, 120) of 710 by 70 is recorded as (41, 121), 708 by 68. With pen 1
    // the integer half is 0, so only the size shrinks, by one pixel.
    const QRectF centro(r.left() + x, r.top() + x, r.width() - pluma, r.height() - pluma);
    f.CasillasMm.append(QRectF(centro.topLeft() * kMmPorPx, centro.size() * kMmPorPx));
}

// Adjacent boxes sharing their rules, as a table drawn box by box.
void Tabla(TFormularioSintetico& f, QPoint esquina, const QVector<int>& anchos,
           const QVector<int>& altos) {
    int y = esquina.y();
    for (int alto : altos) {
        int x = esquina.x();
        for (int ancho : anchos) {
            Cuadro(f, QRect(x, y, ancho, alto), 1);
            // Stepping one pixel less than the width puts the next box's left rule on this one's
            // right rule: widths 100 and 370 from x 40 start at 40 and 139, and column 139 belongs
            // to both. Rows overlap the same way.
            x += ancho - 1;
        }
        y += alto - 1;
    }
}

// Box blur in two passes, rows and then columns, each with a running sum, so the cost per pixel
// does not grow with the radius. Pixels beyond an edge repeat the edge pixel. A radius of zero or
// less gives the image back unchanged.
QImage Desenfocar(const QImage& gris, int radio) {
    if (radio <= 0)
        return gris;
    const int w = gris.width();
    const int h = gris.height();
    const int n = 2 * radio + 1;
    QImage paso(w, h, QImage::Format_Grayscale8);
    for (int y = 0; y < h; ++y) {
        const uchar* o = gris.constScanLine(y);
        uchar* d = paso.scanLine(y);
        int suma = 0;
        for (int k = -radio; k <= radio; ++k)
            suma += o[std::clamp(k, 0, w - 1)];
        for (int x = 0; x < w; ++x) {
            // The sum covers x - radio to x + radio here; only after the write does it slide on.
            // With radius 1, a row starting 0, 255, 255 sums 0 + 0 + 255 at x 0 and writes 85.
            d[x] = uchar(suma / n);
            suma += o[std::min(x + radio + 1, w - 1)] - o[std::max(x - radio, 0)];
        }
    }
    QImage salida(w, h, QImage::Format_Grayscale8);
    // One running sum per column lets the second pass go through the image row by row instead of
    // jumping down each column.
    std::vector<int> suma(std::size_t(w), 0);
    for (int k = -radio; k <= radio; ++k) {
        const uchar* o = paso.constScanLine(std::clamp(k, 0, h - 1));
        for (int x = 0; x < w; ++x)
            suma[std::size_t(x)] += o[x];
    }
    for (int y = 0; y < h; ++y) {
        uchar* d = salida.scanLine(y);
        const uchar* entra = paso.constScanLine(std::min(y + radio + 1, h - 1));
        const uchar* sale = paso.constScanLine(std::max(y - radio, 0));
        for (int x = 0; x < w; ++x) {
            d[x] = uchar(suma[std::size_t(x)] / n);
            suma[std::size_t(x)] += entra[x] - sale[x];
        }
    }
    salida.setDotsPerMeterX(gris.dotsPerMeterX());
    salida.setDotsPerMeterY(gris.dotsPerMeterY());
    return salida;
}

void Ruido(QImage& gris, int amplitud) {
    if (amplitud <= 0)
        return;
    // The fixed seed gives the same noise in every run, so a test's result does not vary by
    // chance.
    QRandomGenerator azar(28);
    for (int y = 0; y < gris.height(); ++y) {
        uchar* d = gris.scanLine(y);
        // For amplitude 3, bounded(7) gives 0 to 6, hence a shift of -3 to 3. Without the clamp,
        // white plus a positive shift would wrap round to near black.
        for (int x = 0; x < gris.width(); ++x)
            d[x] = uchar(std::clamp(d[x] + int(azar.bounded(2 * amplitud + 1)) - amplitud, 0, 255));
    }
}

} // namespace

TFormularioSintetico FormularioConCasillas() {
    TFormularioSintetico f;
    // A logo and the firm's name, loose on the page.
    f.LogosPx.append(QRectF(40, 30, 60, 60));
    Texto(f, QStringLiteral("VELMO S.A."), 110, 45, kTitulo);

    // Two boxes side by side, less than a millimetre apart: their tops and bottoms read as
    // one rule each.
    Cuadro(f, QRect(330, 40, 188, 50), 1);
    Texto(f, QStringLiteral("Número"), 336, 44, kTexto);
    Cuadro(f, QRect(520, 40, 230, 50), 1);
    Texto(f, QStringLiteral("Fecha"), 526, 44, kTexto);
    Cuadro(f, QRect(40, 120, 710, 70), 2);
    Texto(f, QStringLiteral("Cliente:"), 48, 128, kTexto);
    Texto(f, QStringLiteral("Domicilio:"), 48, 158, kTexto);

    // A logo with its caption inside a box.
    Cuadro(f, QRect(40, 215, 200, 120), 1);
    f.LogosPx.append(QRectF(60, 235, 70, 70));
    Texto(f, QStringLiteral("Sello"), 150, 260, kTitulo);

    // Check boxes with their captions.
    Cuadro(f, QRect(270, 230, 16, 16), 1);
    Texto(f, QStringLiteral("Contado"), 292, 230, kTexto);
    Cuadro(f, QRect(270, 265, 16, 16), 1);
    Texto(f, QStringLiteral("Cuenta corriente"), 292, 265, kTexto);

    // A small box inside a large one, touching nothing.
    Cuadro(f, QRect(420, 215, 330, 120), 1);
    Texto(f, QStringLiteral("Condición de venta"), 428, 222, kTexto);
    Cuadro(f, QRect(440, 265, 80, 45), 1);

    // The items' table: a header row and rows, with texts in some cells.
    Tabla(f, QPoint(40, 365), {100, 370, 120, 121}, {34, 28, 28, 28, 28, 28, 28, 28});
    Texto(f, QStringLiteral("Cantidad"), 48, 373, kTexto);
    Texto(f, QStringLiteral("Descripción"), 148, 373, kTexto);
    Texto(f, QStringLiteral("Precio"), 518, 373, kTexto);
    Texto(f, QStringLiteral("Importe"), 638, 373, kTexto);
    Texto(f, QStringLiteral("Artículo de muestra con una descripción larga"), 148, 404, kTexto);

    // Observations: a thick pen and lines of text.
    Cuadro(f, QRect(40, 640, 710, 200), 3);
    for (int i = 0; i < 5; ++i)
        Texto(f,
              QStringLiteral("Observaciones: la mercadería viaja por cuenta y riesgo del "
                             "comprador, renglón %1.")
                  .arg(i + 1),
              52, 652 + 30 * i, kTexto);

    // A signature rule, closing no box: a filled box without a pen, 2 pixels high (the
    // painter fills a pixel less each way than the box's size).
    TObjetoReporte regla;
    regla.Clase = TClaseObjeto::Figura;
    regla.Rect = QRect(450, 1000, 251, 3);
    regla.GrosorPluma = 0;
    regla.Relleno = clBlack;
    f.Objetos.push_back(regla);
    // The rule is recorded along the middle of its ink: the fill covers y 1000 to 1002 and x 450
    // to 700, so its axis is y 1001.
    f.ReglasMm.append(QLineF(QPointF(450, 1001) * kMmPorPx, QPointF(700, 1001) * kMmPorPx));
    Texto(f, QStringLiteral("Firma"), 550, 1010, kTexto);
    return f;
}

TFormularioSintetico FormularioAlBorde() {
    TFormularioSintetico f;
    // 210 mm is 793.7 px: the box's right rule (pen 1) at 786.
    Cuadro(f, QRect(17, 30, 770, 130), 1);
    Texto(f, QStringLiteral("Razón social"), 30, 40, kTexto);
    Cuadro(f, QRect(17, 170, 770, 80), 1);
    // Bars of a barcode below the boxes, 15 mm tall.
    for (int i = 0; i < 30; ++i) {
        // The bars go straight into the objects, not through Cuadro, so they are painted but not
        // recorded as boxes.
        TObjetoReporte barra;
        barra.Clase = TClaseObjeto::Figura;
        barra.Rect = QRect(40 + i * 14, 300, i % 3 == 1 ? 6 : 2, 57);
        barra.GrosorPluma = 0;
        barra.Relleno = clBlack;
        f.Objetos.push_back(barra);
    }
    return f;
}

TFormularioSintetico FormularioSoloTexto() {
    TFormularioSintetico f;
    Texto(f, QStringLiteral("Condiciones generales de venta"), 60, 50, kTitulo);
    const QStringList parrafo = {
        QStringLiteral("Los precios indicados son finales y se expresan en la moneda del país."),
        QStringLiteral("El pago se hará dentro de los treinta días de la fecha de la factura;"),
        QStringLiteral("pasado ese plazo corren los intereses que fija el banco de la nación."),
        QStringLiteral("La mercadería viaja por cuenta y riesgo del comprador, salvo acuerdo"),
        QStringLiteral("por escrito. Los reclamos se aceptan hasta siete días después de la"),
        QStringLiteral("entrega, con el remito firmado y la mercadería en su embalaje original."),
    };
    int y = 110;
    for (int p = 0; p < 5; ++p) {
        for (const QString& linea : parrafo) {
            Texto(f, linea, 60, y,
                  p == 2 ? TFuente{QStringLiteral("Arial"), 12, clBlack, 0, 0} : kTexto);
            // The third paragraph is set in 12 points and needs the wider line pitch of 22; the
            // others keep 18.
            y += p == 2 ? 22 : 18;
        }
        y += 24;
    }
    return f;
}

// Paints the form on the scanner bed and ages the picture. The order matters: blur comes before
// noise, which it would otherwise smooth away, and compression works on the finished picture.
TEscaneo Escanear(const TFormularioSintetico& formulario, const TEscaneoSintetico& e) {
    const double pxPorMm = e.Dpi / 25.4;
    // An empty bed size means the bed is exactly the page.
    const QSizeF camaMm = e.CamaMm.isEmpty() ? formulario.PaginaMm : e.CamaMm;
    QImage imagen(qRound(camaMm.width() * pxPorMm), qRound(camaMm.height() * pxPorMm),
                  QImage::Format_RGB32);
    imagen.fill(QColor(e.GrisCama, e.GrisCama, e.GrisCama));

    TEscaneo escaneo;
    QTransform& t = escaneo.PaginaAEscaneo;
    // Qt applies the last call to a point first, so read these upwards: the page's centre goes to
    // the origin, millimetres are scaled to pixels, the page turns about its centre, and it lands
    // at the image's centre plus the shift. At 254 dpi, unturned, unshifted and at scale 1, the
    // centre (105, 148.5) of a 210 by 297 mm page lands on pixel (1050, 1485).
    t.translate(imagen.width() / 2.0 + e.DesplazamientoMm.x() * pxPorMm,
                imagen.height() / 2.0 + e.DesplazamientoMm.y() * pxPorMm);
    t.rotate(e.GiroGrados);
    t.scale(e.Escala * pxPorMm, e.Escala * pxPorMm);
    t.translate(-formulario.PaginaMm.width() / 2, -formulario.PaginaMm.height() / 2);

    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setTransform(t);
    p.fillRect(QRectF(QPointF(0, 0), formulario.PaginaMm),
               QColor(e.GrisPapel, e.GrisPapel, e.GrisPapel));
    // The paper was filled in millimetres, but objects and logos are in form pixels; the left
    // factor acts first, turning pixels into millimetres before the page transform.
    p.setTransform(QTransform::fromScale(kMmPorPx, kMmPorPx) * t);
    for (const TObjetoReporte& o : formulario.Objetos)
        PintarObjeto(p, o);
    // A logo: a disc and a triangle, solid ink.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (const QRectF& r : formulario.LogosPx) {
        p.drawEllipse(QRectF(r.topLeft(), r.size() * 0.7));
        p.drawPolygon(
            QPolygonF({QPointF(r.left() + r.width() * 0.5, r.top() + r.height() * 0.4),
                       r.bottomRight(), QPointF(r.left() + r.width() * 0.3, r.bottom())}));
    }
    // Painting must be finished before the image is read below, while the painter is still in
    // scope.
    p.end();

    QImage gris = imagen.convertToFormat(QImage::Format_Grayscale8);
    gris = Desenfocar(gris, e.Desenfoque);
    Ruido(gris, e.Ruido);
    // The colour option changes only the pixel format: red, green and blue stay equal.
    QImage final = e.Color ? gris.convertToFormat(QImage::Format_RGB32) : gris;
    // A negative quality skips compression. Otherwise the image is encoded and decoded in memory,
    // so it carries real JPEG artefacts.
    if (e.CalidadJpeg >= 0) {
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        final.save(&b, "JPG", e.CalidadJpeg);
        final = QImage::fromData(b.data(), "JPG");
    }
    // Dots per metre, as QImage stores them: 300 dpi gives 11811. They are set last because the
    // steps above may have replaced the image.
    const int puntosPorMetro = qRound(e.Dpi / 0.0254);
    final.setDotsPerMeterX(puntosPorMetro);
    final.setDotsPerMeterY(puntosPorMetro);
    escaneo.Imagen = final;
    return escaneo;
}
