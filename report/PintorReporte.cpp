#include "PintorReporte.h"

#include "CodBarras.h"
#include "Colores.h"
#include "Fuente.h"

#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>

namespace {

// A device of exactly 96 pixels per inch for measuring text.
const QPaintDevice* Dispositivo96() {
    static const QImage imagen = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        const int puntosPorMetro = qRound(96.0 / 0.0254);
        i.setDotsPerMeterX(puntosPorMetro);
        i.setDotsPerMeterY(puntosPorMetro);
        return i;
    }();
    return &imagen;
}

// Templates repeat few fonts and few texts (a row field's sample on every row). On a raster
// device at 96 pixels per inch, with no scaling (the image lands on whole pixels), each text is
// drawn once into a small image and copied after; printers and PDF files always get real text.
struct TImagenTexto {
    QImage imagen; // only the inked pixels
    QPoint desde;  // where they start, from the text's top-left corner
    int avance = 0;
    bool directo = false; // too large to keep as an image: drawn as text each time
};

struct TMemoriaTexto {
    TFuente fuente;
    int dpi = 0;
    QFont fuenteQt;
    QHash<QString, TImagenTexto> imagenes; // for fuenteQt
};

TMemoriaTexto& Memoria() {
    static thread_local TMemoriaTexto m;
    return m;
}

constexpr int kMargenImagen = 4; // room for glyphs that reach past their advance
// A text whose image would be larger (a template may ask for a huge font) is drawn as text:
// its image would cost memory and time, and it is seldom on screen whole.
constexpr qint64 kPixelesMaximosImagen = 1 << 20;

TImagenTexto ImagenDeTexto(const QString& texto, const QFont& fuente, const QColor& color) {
    const QFontMetrics fm(fuente);
    TImagenTexto r;
    r.avance = fm.horizontalAdvance(texto);
    const int ancho = std::max(1, r.avance + 2 * kMargenImagen);
    const int alto = std::max(1, fm.height());
    if (qint64(ancho) * alto > kPixelesMaximosImagen) {
        r.directo = true;
        return r;
    }
    QImage img(ancho, alto, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setFont(fuente);
        p.setPen(color);
        p.drawText(QRect(kMargenImagen, 0, r.avance, img.height()),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, texto);
    }
    // Copying blank pixels costs as much as inked ones: keep the inked box only.
    int izquierda = img.width(), derecha = -1, arriba = img.height(), abajo = -1;
    for (int y = 0; y < img.height(); ++y) {
        const auto* fila = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            if (qAlpha(fila[x]) != 0) {
                izquierda = std::min(izquierda, x);
                derecha = std::max(derecha, x);
                arriba = std::min(arriba, y);
                abajo = std::max(abajo, y);
            }
        }
    }
    if (derecha < 0)
        return r;
    const QRect tinta(QPoint(izquierda, arriba), QPoint(derecha, abajo));
    r.imagen = img.copy(tinta);
    r.desde = tinta.topLeft() - QPoint(kMargenImagen, 0);
    return r;
}

void PintarTexto(QPainter& p, const TObjetoReporte& o) {
    TMemoriaTexto& m = Memoria();
    const int dpi = p.device() ? p.device()->logicalDpiY() : 96;
    if (m.dpi != dpi || !(m.fuente == o.Fuente)) {
        m.fuente = o.Fuente;
        m.dpi = dpi;
        m.fuenteQt = FuenteParaDispositivo(o.Fuente, p.device());
        m.imagenes.clear();
    }
    const QColor color = ColorQt(o.Fuente.Color);
    const QTransform& t = p.transform();
    const bool copiable = dpi == 96 && p.paintEngine() &&
                          p.paintEngine()->type() == QPaintEngine::Raster &&
                          t.type() <= QTransform::TxTranslate && color.alpha() == 255;
    auto it = copiable ? m.imagenes.find(o.Texto) : m.imagenes.end();
    if (copiable && it == m.imagenes.end()) {
        if (m.imagenes.size() > 1024)
            m.imagenes.clear();
        it = m.imagenes.insert(o.Texto, ImagenDeTexto(o.Texto, m.fuenteQt, color));
    }
    if (!copiable || it->directo) {
        p.setFont(m.fuenteQt);
        p.setPen(color);
        p.drawText(o.Rect, int(o.Alineacion | Qt::AlignTop) | Qt::TextSingleLine | Qt::TextDontClip,
                   o.Texto);
        return;
    }
    // The images are of this font, colour included.
    if (it->imagen.isNull())
        return;
    const int ancho = it->avance;
    int x = o.Rect.left();
    if (o.Alineacion & Qt::AlignRight)
        x = o.Rect.left() + o.Rect.width() - ancho;
    else if (o.Alineacion & Qt::AlignHCenter)
        x = o.Rect.left() + (o.Rect.width() - ancho) / 2;
    p.drawImage(QPoint(x, o.Rect.top()) + it->desde, it->imagen);
}

void PintarRotulo(QPainter& p, const TObjetoReporte& o) {
    if (!o.Transparente)
        p.fillRect(o.Rect, ColorQt(o.Fondo));
    if (!o.Texto.isEmpty())
        PintarTexto(p, o);
    if (o.Marco != clNone) {
        p.setPen(ColorQt(o.Marco));
        p.setBrush(Qt::NoBrush);
        p.drawRect(o.Rect.adjusted(0, 0, -1, -1));
    }
}

void PintarFigura(QPainter& p, const TObjetoReporte& o) {
    // The outline is centred on the rectangle's edge, inset by half the pen so it stays
    // inside the element's own area.
    const int g = std::max(0, o.GrosorPluma);
    const int x = g / 2;
    int w = o.Rect.width() - g + 1;
    int h = o.Rect.height() - g + 1;
    if (g == 0) {
        --w;
        --h;
    }
    QPen pluma(ColorQt(o.ColorPluma), std::max(1, g), EstiloPlumaQt(o.EstiloPluma));
    pluma.setJoinStyle(Qt::MiterJoin);
    p.setPen(g == 0 ? QPen(Qt::NoPen) : pluma);
    if (o.Relleno == clNone)
        p.setBrush(Qt::NoBrush);
    else
        p.setBrush(ColorQt(o.Relleno));
    p.drawRect(QRect(o.Rect.left() + x, o.Rect.top() + x, std::max(0, w - 1), std::max(0, h - 1)));
}

void PintarCodBarras(QPainter& p, const TObjetoReporte& o) {
    if (o.Rect.isEmpty())
        return;
    p.fillRect(o.Rect, ColorQt(o.Fondo));
    // A type that cannot encode the sample leaves the reserved area empty.
    if (const auto simbolo = CodificarCodBarras(o.TipoCodBarras, o.Texto))
        PintarSimbolo(p, o.Rect, *simbolo, o.MuestraValor, o.Fuente);
}

} // namespace

QFont FuenteParaDispositivo(const TFuente& fuente, const QPaintDevice* dispositivo) {
    QFont f = FuenteQt(fuente);
    const int dpi = dispositivo ? dispositivo->logicalDpiY() : 96;
    if (dpi > 0 && dpi != 96)
        f.setPointSizeF(f.pointSizeF() * 96.0 / dpi);
    return f;
}

QSize TamanoTexto(const QString& texto, const TFuente& fuente) {
    const QFontMetrics fm(FuenteQt(fuente), Dispositivo96());
    return {fm.horizontalAdvance(texto), fm.height()};
}

void PintarObjeto(QPainter& p, const TObjetoReporte& o) {
    switch (o.Clase) {
    case TClaseObjeto::Rotulo:
        PintarRotulo(p, o);
        break;
    case TClaseObjeto::Figura:
        PintarFigura(p, o);
        break;
    case TClaseObjeto::CodBarras:
        PintarCodBarras(p, o);
        break;
    case TClaseObjeto::Imagen:
        // An image area with no picture and no frame: it only keeps its place.
        break;
    }
}

void PintarObjetos(QPainter& p, const std::vector<const TObjetoReporte*>& objetos) {
    for (const TObjetoReporte* o : objetos)
        PintarObjeto(p, *o);
}

void PintarReporte(QPainter& p, const TReporte& reporte) {
    PintarObjetos(p, reporte.EnOrden());
}
