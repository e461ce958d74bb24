#include "report/PintorReporte.h"

#include "report/CodBarras.h"
#include "report/Colores.h"
#include "report/Fuente.h"

#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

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

// Labels repeat the same strings, shared: the same characters are nearly always the same
// buffer, and then nothing needs comparing.
bool MismoTexto(const QString& a, const QString& b) {
    return (a.size() == b.size() && a.constData() == b.constData()) || a == b;
}

bool MismaFuente(const TFuente& a, const TFuente& b) {
    return a.Tamano == b.Tamano && a.Color == b.Color && a.Estilo == b.Estilo &&
           a.Charset == b.Charset && MismoTexto(a.Nombre, b.Nombre);
}

// One font on devices of one resolution, with the images of its texts (colour included).
// The images stay where they are until the memory is pruned, between paintings.
struct TMemoriaFuente {
    TFuente fuente;
    int dpi = 0;
    QFont fuenteQt;
    int alfa = 0; // of its colour; only opaque texts are copied
    QHash<QString, std::shared_ptr<const TImagenTexto>> imagenes;
};

struct TMemoriaTexto {
    std::vector<std::unique_ptr<TMemoriaFuente>> fuentes;
    TMemoriaFuente* ultima = nullptr;
    // The last text looked up, so a run of labels of one sample skips the hash.
    const TMemoriaFuente* fuenteTexto = nullptr;
    QString texto;
    const TImagenTexto* imagen = nullptr;
};

TMemoriaTexto& Memoria() {
    static thread_local TMemoriaTexto m;
    return m;
}

// A template has a handful of fonts and of distinct texts; beyond these the memory starts
// again, before the next painting.
constexpr std::size_t kMaxFuentes = 16;
constexpr qsizetype kMaxImagenes = 1024;

void PodarMemoria() {
    TMemoriaTexto& m = Memoria();
    bool podada = m.fuentes.size() > kMaxFuentes;
    if (podada)
        m.fuentes.clear();
    for (const auto& f : m.fuentes) {
        if (f->imagenes.size() > kMaxImagenes) {
            f->imagenes.clear();
            podada = true;
        }
    }
    if (podada) {
        m.ultima = nullptr;
        m.fuenteTexto = nullptr;
        m.texto.clear();
        m.imagen = nullptr;
    }
}

TMemoriaFuente& MemoriaFuente(const TFuente& fuente, int dpi, const QPaintDevice* dispositivo) {
    TMemoriaTexto& m = Memoria();
    if (m.ultima && m.ultima->dpi == dpi && MismaFuente(m.ultima->fuente, fuente))
        return *m.ultima;
    for (const auto& f : m.fuentes) {
        if (f->dpi == dpi && MismaFuente(f->fuente, fuente)) {
            m.ultima = f.get();
            return *f;
        }
    }
    auto f = std::make_unique<TMemoriaFuente>();
    f->fuente = fuente;
    f->dpi = dpi;
    f->fuenteQt = FuenteParaDispositivo(fuente, dispositivo);
    f->alfa = ColorQt(fuente.Color).alpha();
    m.ultima = f.get();
    m.fuentes.push_back(std::move(f));
    return *m.ultima;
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

// What every object painted on one painter shares, found once for all of them.
struct TLienzo {
    const QPaintDevice* dispositivo = nullptr;
    int dpi = 96;
    bool copiaTextos = false; // labels in an opaque colour are copied from their images
    // Painting in bands on an image moved by a fraction of a pixel (see Copiar).
    bool fijaPosicion = false;
    double dx = 0;
    double dy = 0;
    int ultimaColumna = 0;
    int ultimaFila = 0;
};

TLienzo LienzoDe(const QPainter& p) {
    TLienzo l;
    l.dispositivo = p.device();
    l.dpi = l.dispositivo ? l.dispositivo->logicalDpiY() : 96;
    l.copiaTextos = l.dpi == 96 && p.paintEngine() &&
                    p.paintEngine()->type() == QPaintEngine::Raster &&
                    p.transform().type() <= QTransform::TxTranslate;
    return l;
}

// The image of a caption, where the label is copied; null where its text is drawn (also a
// text too large to keep as an image).
const TImagenTexto* ImagenDe(const TLienzo& l, const TObjetoReporte& o) {
    if (!l.copiaTextos)
        return nullptr;
    TMemoriaFuente& f = MemoriaFuente(o.Fuente, l.dpi, l.dispositivo);
    if (f.alfa != 255)
        return nullptr;
    TMemoriaTexto& m = Memoria();
    if (m.fuenteTexto == &f && MismoTexto(m.texto, o.Texto))
        return m.imagen->directo ? nullptr : m.imagen;
    auto it = f.imagenes.constFind(o.Texto);
    if (it == f.imagenes.constEnd())
        it = f.imagenes.insert(o.Texto, std::make_shared<const TImagenTexto>(ImagenDeTexto(
                                            o.Texto, f.fuenteQt, ColorQt(o.Fuente.Color))));
    m.fuenteTexto = &f;
    m.texto = o.Texto;
    m.imagen = it->get();
    // A text too large for an image is drawn as text.
    return m.imagen->directo ? nullptr : m.imagen;
}

QPoint PosicionImagen(const TObjetoReporte& o, const TImagenTexto& t) {
    int x = o.Rect.left();
    if (o.Alineacion & Qt::AlignRight)
        x = o.Rect.left() + o.Rect.width() - t.avance;
    else if (o.Alineacion & Qt::AlignHCenter)
        x = o.Rect.left() + (o.Rect.width() - t.avance) / 2;
    return QPoint(x, o.Rect.top()) + t.desde;
}

void Copiar(QPainter& p, const TLienzo& l, const QImage& imagen, QPoint posicion) {
    if (!l.fijaPosicion) {
        p.drawImage(posicion, imagen);
        return;
    }
    // The raster engine puts an image at its rounded device point, but leaves it out when the
    // unrounded point lies past the clip's last row or column: against a band's clip it would
    // drop the first row of an image that starts on the band's last one. So the image goes a
    // hair above and left of its rounded point, and out only where the whole device leaves it.
    constexpr double kHebra = 1.0 / 4096;
    const double x = posicion.x() + l.dx;
    const double y = posicion.y() + l.dy;
    if (x > l.ultimaColumna || y > l.ultimaFila)
        return;
    p.drawImage(QPointF(qRound(x) - l.dx - kHebra, qRound(y) - l.dy - kHebra), imagen);
}

void PintarTexto(QPainter& p, const TLienzo& l, const TObjetoReporte& o) {
    if (const TImagenTexto* t = ImagenDe(l, o)) {
        if (!t->imagen.isNull())
            Copiar(p, l, t->imagen, PosicionImagen(o, *t));
        return;
    }
    p.setFont(MemoriaFuente(o.Fuente, l.dpi, l.dispositivo).fuenteQt);
    p.setPen(ColorQt(o.Fuente.Color));
    p.drawText(o.Rect, int(o.Alineacion | Qt::AlignTop) | Qt::TextSingleLine | Qt::TextDontClip,
               o.Texto);
}

void PintarRotulo(QPainter& p, const TLienzo& l, const TObjetoReporte& o) {
    if (!o.Transparente)
        p.fillRect(o.Rect, ColorQt(o.Fondo));
    if (!o.Texto.isEmpty())
        PintarTexto(p, l, o);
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

struct TMedidorTexto::TFuenteMedida {
    TFuente fuente;
    QFontMetrics metricas;
    QHash<QString, QSize> tamanos;
};

TMedidorTexto::TMedidorTexto() = default;
TMedidorTexto::~TMedidorTexto() = default;

QSize TMedidorTexto::Tamano(const QString& texto, const TFuente& fuente) {
    if (!ultima_ || !MismaFuente(ultima_->fuente, fuente)) {
        ultima_ = nullptr;
        for (const auto& f : fuentes_)
            if (MismaFuente(f->fuente, fuente))
                ultima_ = f.get();
        if (!ultima_) {
            fuentes_.push_back(std::make_unique<TFuenteMedida>(
                TFuenteMedida{fuente, QFontMetrics(FuenteQt(fuente), Dispositivo96()), {}}));
            ultima_ = fuentes_.back().get();
        }
    }
    auto it = ultima_->tamanos.constFind(texto);
    if (it == ultima_->tamanos.constEnd())
        it = ultima_->tamanos.insert(
            texto, QSize(ultima_->metricas.horizontalAdvance(texto), ultima_->metricas.height()));
    return *it;
}

namespace {

void PintarObjeto(QPainter& p, const TLienzo& l, const TObjetoReporte& o) {
    switch (o.Clase) {
    case TClaseObjeto::Rotulo:
        PintarRotulo(p, l, o);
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

// The rows of pixels, in the painter's own unit, that an object may change: a bound that
// never misses one, and that is tight for labels copied from images. A caption drawn as text
// has none: an empty optional.
std::optional<std::pair<double, double>> FilasQueToca(const TLienzo& l, const TObjetoReporte& o) {
    const double arriba = o.Rect.top();
    const double alto = std::max(0, o.Rect.height());
    switch (o.Clase) {
    case TClaseObjeto::Rotulo: {
        // A background or a frame fills or outlines the rectangle.
        double desde = arriba - 1;
        double hasta = arriba + alto + 1;
        if (o.Transparente && o.Marco == clNone) {
            desde = std::numeric_limits<double>::max();
            hasta = std::numeric_limits<double>::lowest();
        }
        if (!o.Texto.isEmpty()) {
            const TImagenTexto* t = ImagenDe(l, o);
            if (!t) {
                // Drawn as text: no bound, unless it is invisible.
                if (MemoriaFuente(o.Fuente, l.dpi, l.dispositivo).alfa != 0)
                    return std::nullopt;
            } else if (!t->imagen.isNull()) {
                const double y = PosicionImagen(o, *t).y();
                desde = std::min(desde, y);
                hasta = std::max(hasta, y + t->imagen.height());
            }
        }
        return std::pair(desde, hasta);
    }
    case TClaseObjeto::Figura: {
        // The outline is inset by half the pen; a pen wider than the box spills past it.
        const double g = std::max(1, o.GrosorPluma) + 2;
        return std::pair(arriba - g, arriba + alto + g);
    }
    case TClaseObjeto::CodBarras: {
        if (!o.MuestraValor)
            return std::pair(arriba - 1, arriba + alto + 1);
        // The digits take a line under the bars, even where the area is shorter.
        const double linea = TamanoTexto(QStringLiteral("0"), o.Fuente).height() + 2;
        return std::pair(arriba - linea, arriba + std::max(alto, linea) + linea);
    }
    case TClaseObjeto::Imagen:
        break;
    }
    return std::pair(arriba, arriba + alto);
}

// Below this many objects one pass is as quick.
constexpr std::size_t kMinimoPorFranjas = 256;
// A band of a sheet whose pixels stay in the processor's cache while every object over it is
// copied in: 256 KB of 32-bit pixels.
constexpr int kBytesFranja = 256 * 1024;

bool PorFranjas(const QPainter& p, const TLienzo& l, std::size_t objetos) {
    const QPaintDevice* d = p.device();
    const QTransform t = p.combinedTransform();
    if (objetos < kMinimoPorFranjas || !l.copiaTextos || !d || p.hasClipping() ||
        p.viewTransformEnabled() || t.type() > QTransform::TxTranslate)
        return false;
    // A clip of many rectangles may take other paths through the engine than one rectangle.
    const QRegion sistema = p.paintEngine()->systemClip();
    if (sistema.rectCount() > 1)
        return false;
    const bool entera = t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
    return entera || (sistema.isEmpty() && d->devType() == QInternal::Image);
}

} // namespace

void PintarObjeto(QPainter& p, const TObjetoReporte& o) {
    PodarMemoria();
    PintarObjeto(p, LienzoDe(p), o);
}

void PintarObjetos(QPainter& p, const std::vector<const TObjetoReporte*>& objetos,
                   const QRect& zona) {
    PodarMemoria();
    const TLienzo l = LienzoDe(p);
    // Thousands of labels, each one a short copy over a sheet larger than the cache: in
    // bands, every object over a band clipped to it, the pixels stay in the cache. Each pixel
    // still gets the same objects in the same order, and a band clip on whole device rows
    // changes no row an object draws, so the sheet comes out the same. Only where that holds:
    // raster copies of opaque captions, no clip, no scaling or turning of the painter.
    if (!PorFranjas(p, l, objetos.size())) {
        for (const TObjetoReporte* o : objetos)
            PintarObjeto(p, l, *o);
        return;
    }
    const QPaintDevice* d = p.device();
    const QTransform t = p.combinedTransform();
    QRect area(0, 0, d->width(), d->height());
    if (!zona.isNull())
        area &= zona;
    if (area.isEmpty())
        return;
    const int altoFranja = std::max(8, kBytesFranja / (4 * area.width()));
    const int franjas = (area.height() + altoFranja - 1) / altoFranja;
    // Each object in the bands it may reach, in painting order; one that reaches no row of
    // the area would change no pixel. A plain label's image is found here once for all its
    // bands.
    struct TCopia {
        const QImage* imagen = nullptr;
        QPoint posicion;
    };
    std::vector<TCopia> copias(objetos.size());
    std::vector<std::vector<int>> enFranja(static_cast<std::size_t>(franjas));
    for (std::size_t i = 0; i < objetos.size(); ++i) {
        const TObjetoReporte& o = *objetos[i];
        // The first and last device rows it may change.
        double desde = 0;
        double hasta = 0;
        const TImagenTexto* imagen = nullptr;
        if (o.Clase == TClaseObjeto::Rotulo && o.Transparente && o.Marco == clNone &&
            !o.Texto.isEmpty())
            imagen = ImagenDe(l, o);
        if (imagen) {
            if (imagen->imagen.isNull())
                continue;
            // Exactly the rows the copy lands on.
            copias[i] = {&imagen->imagen, PosicionImagen(o, *imagen)};
            desde = qRound(copias[i].posicion.y() + t.dy());
            hasta = desde + imagen->imagen.height() - 1;
        } else {
            const auto filas = FilasQueToca(l, o);
            if (!filas) {
                // Text drawn under a band's clip is not known to come out the same: one pass.
                for (const TObjetoReporte* otro : objetos)
                    PintarObjeto(p, l, *otro);
                return;
            }
            // Whole rows, one more each way for rounding.
            desde = std::floor(filas->first + t.dy()) - 1;
            hasta = std::ceil(filas->second + t.dy());
        }
        desde -= area.top();
        hasta -= area.top();
        if (hasta < 0 || desde >= area.height() || hasta < desde)
            continue;
        const int primera = int(std::max(0.0, desde)) / altoFranja;
        const int ultima = int(std::min<double>(hasta, area.height() - 1)) / altoFranja;
        for (int f = primera; f <= ultima; ++f)
            enFranja[std::size_t(f)].push_back(int(i));
    }
    TLienzo enFranjas = l;
    enFranjas.fijaPosicion = t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy());
    enFranjas.dx = t.dx();
    enFranjas.dy = t.dy();
    enFranjas.ultimaColumna = d->width() - 1;
    enFranjas.ultimaFila = d->height() - 1;
    const QTransform mundo = p.worldTransform();
    for (int f = 0; f < franjas; ++f) {
        const std::vector<int>& lista = enFranja[std::size_t(f)];
        if (lista.empty())
            continue;
        p.save();
        // The clip on whole device pixels, set with no transform in the way.
        p.resetTransform();
        p.setClipRect(QRect(area.left(), area.top() + f * altoFranja, area.width(), altoFranja));
        p.setWorldTransform(mundo);
        for (const int i : lista) {
            const TCopia& c = copias[std::size_t(i)];
            if (c.imagen)
                Copiar(p, enFranjas, *c.imagen, c.posicion);
            else
                PintarObjeto(p, enFranjas, *objetos[std::size_t(i)]);
        }
        p.restore();
    }
}

void PintarReporte(QPainter& p, const TReporte& reporte, const QRect& zona) {
    PintarObjetos(p, reporte.EnOrden(), zona);
}
