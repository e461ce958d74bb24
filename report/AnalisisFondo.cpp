#include "report/AnalisisFondo.h"

#include <QImage>
#include <QtEndian>

#include <allheaders.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <numbers>
#include <optional>
#include <vector>

namespace {

constexpr double kMmPorPulgada = 25.4;
constexpr double kDpiMinimo = 20;
constexpr double kDpiMaximo = 4800;
// Past this the scan would not have been read in the first place (LeerImagenFondo).
constexpr qint64 kPixelesMaximos = qint64(1) << 28;

// Sizes on paper, turned into pixels at the resolution worked at.
constexpr double kLargoMinimoMm = 3.0;  // the shortest run kept as a piece of a rule
constexpr double kGrosorMaximoMm = 1.5; // thicker ink is a bar, a logo or a filled box
constexpr double kReglaSueltaMm = 8.0;  // a rule closing no box is reported from this length
// A rule closing no box with two like strokes (the same ends, give or take kMismoLargoMm) this
// close on either side is a barcode's bar.
constexpr double kVecinoMm = 12.0;
constexpr double kMismoLargoMm = 1.0;
constexpr double kCasillaMinimaMm = 2.5; // the smallest box side
constexpr double kHuecoMm = 1.0;         // two pieces of one rule at most this far apart
// How far a rule may stop short of the one it meets and still close the box: rounded
// corners and faint ink leave that much open.
constexpr double kEsquinaMm = 2.0;
// A box's side is at least this many times its rules' thickness: a thick stroke round a
// small space is a letter.
constexpr double kProporcionCasilla = 5;
constexpr double kTintaMaxima = 0.25; // of the sheet's area: more ink than this is no form
constexpr double kBandaBordeMm = 3.0; // where the sheet's edge is looked for, on each side
constexpr double kMargenHojaMm = 0.6; // ink this close to the sheet's edge is the edge's shadow
// The sheet's border left out when the skew is read, with its shadow and the bed beyond.
constexpr double kMascaraInclinacionMm = 2.0;

// Leptonica's objects, each freed by its own function.
template <typename T, void (*Destruir)(T**)> struct TLiberar {
    void operator()(T* p) const { Destruir(&p); }
};
using TPix = std::unique_ptr<PIX, TLiberar<PIX, pixDestroy>>;
using TPixa = std::unique_ptr<PIXA, TLiberar<PIXA, pixaDestroy>>;
using TBoxa = std::unique_ptr<BOXA, TLiberar<BOXA, boxaDestroy>>;
using TNuma = std::unique_ptr<NUMA, TLiberar<NUMA, numaDestroy>>;

// A Leptonica call that returned nothing (out of memory, an image it cannot take): the
// analysis gives up as a whole.
struct TFalloLeptonica {};

template <typename T> T* Exigir(T* p) {
    if (!p)
        throw TFalloLeptonica();
    return p;
}

// Leptonica reports on stderr; the command-line tool's error stream is for its own lines.
// Set once for the process, so that analyses may run in several threads at once.
void SilenciarLeptonica() {
    static std::once_flag una;
    std::call_once(una, [] { setMsgSeverity(L_SEVERITY_NONE); });
}

// ---- grey images

// The grey scan as an 8-bit PIX, averaged over reduccion x reduccion blocks (a power of 2).
// Leptonica keeps the bytes of each 32-bit word from the most significant one.
TPix PixGris(const QImage& gris, int reduccion) {
    const int w = gris.width() / reduccion;
    const int h = gris.height() / reduccion;
    TPix pix(Exigir(pixCreateNoInit(w, h, 8)));
    const int wpl = pixGetWpl(pix.get());
    l_uint32* datos = pixGetData(pix.get());
    if (reduccion == 1) {
        const int enteras = w / 4;
        for (int y = 0; y < h; ++y) {
            const uchar* origen = gris.constScanLine(y);
            l_uint32* fila = datos + qsizetype(y) * wpl;
            for (int k = 0; k < enteras; ++k)
                fila[k] = qFromBigEndian<quint32>(origen + 4 * k);
            if (enteras < wpl) {
                quint32 palabra = 0;
                for (int b = 0; b < 4; ++b)
                    palabra = (palabra << 8) | (4 * enteras + b < w ? origen[4 * enteras + b] : 0);
                fila[enteras] = palabra;
            }
        }
        return pix;
    }
    const int area = reduccion * reduccion;
    std::vector<int> suma(std::size_t(w) + 3, 0);
    for (int y = 0; y < h; ++y) {
        std::fill(suma.begin(), suma.end(), 0);
        for (int r = 0; r < reduccion; ++r) {
            const uchar* origen = gris.constScanLine(y * reduccion + r);
            for (int x = 0; x < w; ++x) {
                const uchar* bloque = origen + x * reduccion;
                int s = 0;
                for (int c = 0; c < reduccion; ++c)
                    s += bloque[c];
                suma[std::size_t(x)] += s;
            }
        }
        l_uint32* fila = datos + qsizetype(y) * wpl;
        for (int k = 0; k < wpl; ++k) {
            quint32 palabra = 0;
            for (int b = 0; b < 4; ++b)
                palabra = (palabra << 8) | quint32(suma[std::size_t(4 * k + b)] / area);
            fila[k] = palabra;
        }
    }
    return pix;
}

// Reading an 8-bit PIX, with bilinear samples at continuous coordinates (pixel i covers
// [i, i + 1)). Outside the image is black: it is not sheet.
class TLecturaGris {
public:
    explicit TLecturaGris(PIX* pix)
        : datos_(pixGetData(pix)), wpl_(pixGetWpl(pix)), w_(int(pixGetWidth(pix))),
          h_(int(pixGetHeight(pix))) {}

    int Valor(int x, int y) const { return GET_DATA_BYTE(datos_ + qsizetype(y) * wpl_, x); }
    double Muestra(QPointF p) const {
        const double x = p.x() - 0.5;
        const double y = p.y() - 0.5;
        if (!(x >= 0 && y >= 0 && x <= w_ - 1 && y <= h_ - 1))
            return 0;
        const int i = int(x);
        const int j = int(y);
        const int i1 = std::min(i + 1, w_ - 1);
        const int j1 = std::min(j + 1, h_ - 1);
        const double fx = x - i;
        const double fy = y - j;
        const double arriba = Valor(i, j) * (1 - fx) + Valor(i1, j) * fx;
        const double abajo = Valor(i, j1) * (1 - fx) + Valor(i1, j1) * fx;
        return arriba * (1 - fy) + abajo * fy;
    }

private:
    const l_uint32* datos_;
    int wpl_;
    int w_;
    int h_;
};

std::vector<double> Histograma(PIX* gris, PIX* mascara, int muestreo) {
    TNuma numa(Exigir(mascara ? pixGetGrayHistogramMasked(gris, mascara, 0, 0, muestreo)
                              : pixGetGrayHistogram(gris, muestreo)));
    std::vector<double> h(256, 0.0);
    const int n = std::min(256, int(numaGetCount(numa.get())));
    for (int i = 0; i < n; ++i) {
        l_float32 v = 0;
        numaGetFValue(numa.get(), i, &v);
        h[std::size_t(i)] = v;
    }
    return h;
}

// The grey value below which the given fraction of the counted pixels lie.
int Percentil(const std::vector<double>& h, double fraccion, int desde = 0, int hasta = 255) {
    double total = 0;
    for (int v = desde; v <= hasta; ++v)
        total += h[std::size_t(v)];
    double acumulado = 0;
    for (int v = desde; v <= hasta; ++v) {
        acumulado += h[std::size_t(v)];
        if (acumulado >= fraccion * total && total > 0)
            return v;
    }
    return hasta;
}

// ---- the sheet

// Grey levels of the scan: the paper, and the darkest of the four borders (the scanner's
// lid or bed when the sheet leaves part of it in view).
struct TNiveles {
    int Papel = 255;
    int Borde = 255;
    int Hoja = 0; // darker than this (coarse image) is not paper
};

int MedianaFranja(const TLecturaGris& g, int x0, int y0, int x1, int y1) {
    std::vector<int> v;
    v.reserve(std::size_t(x1 - x0) * std::size_t(y1 - y0));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            v.push_back(g.Valor(x, y));
    if (v.empty())
        return 255;
    auto medio = v.begin() + std::ptrdiff_t(v.size() / 2);
    std::nth_element(v.begin(), medio, v.end());
    return *medio;
}

TNiveles Niveles(PIX* grueso) {
    TNiveles n;
    // The paper is the bulk of the bright pixels: ink covers little of a form, and a sheet
    // covers most of its scan.
    n.Papel = Percentil(Histograma(grueso, nullptr, 1), 0.92);
    const TLecturaGris g(grueso);
    const int w = int(pixGetWidth(grueso));
    const int h = int(pixGetHeight(grueso));
    const int fx = std::max(2, w * 3 / 200);
    const int fy = std::max(2, h * 3 / 200);
    n.Borde = std::min({MedianaFranja(g, 0, 0, w, fy), MedianaFranja(g, 0, h - fy, w, h),
                        MedianaFranja(g, 0, 0, fx, h), MedianaFranja(g, w - fx, 0, w, h)});
    n.Hoja = n.Borde < n.Papel - 30 ? (n.Papel + n.Borde) / 2 : n.Papel - 30;
    return n;
}

// The sheet on the coarse image: everything but the dark regions that reach the image's
// border, so that ink inside the sheet counts as sheet.
TPix MascaraHoja(PIX* grueso, const TNiveles& n) {
    TPix oscuro(Exigir(pixThresholdToBinary(grueso, std::max(1, n.Hoja))));
    TPix fondo(Exigir(pixExtractBorderConnComps(oscuro.get(), 8)));
    return TPix(Exigir(pixInvert(nullptr, fondo.get())));
}

// Where the sheet's edges lie along one direction of a mask (columns or rows), from the
// share of sheet among the pixels that came from the scan (cubierto; all when null). Each
// edge is a pixel boundary; an edge not in view is the image's border.
struct TExtremos {
    int Desde = 0;
    int Hasta = 0;
    bool VistoDesde = false;
    bool VistoHasta = false;
};

std::vector<double> Cuentas(PIX* mascara, bool columnas) {
    TNuma numa(
        Exigir(columnas ? pixCountPixelsByColumn(mascara) : pixCountPixelsByRow(mascara, nullptr)));
    std::vector<double> v(std::size_t(numaGetCount(numa.get())));
    for (std::size_t i = 0; i < v.size(); ++i) {
        l_float32 c = 0;
        numaGetFValue(numa.get(), int(i), &c);
        v[i] = c;
    }
    return v;
}

std::optional<TExtremos> Extremos(PIX* hoja, PIX* cubierto, bool columnas) {
    const std::vector<double> papel = Cuentas(hoja, columnas);
    const double lado = columnas ? pixGetHeight(hoja) : pixGetWidth(hoja);
    const std::vector<double> total =
        cubierto ? Cuentas(cubierto, columnas) : std::vector<double>(papel.size(), lado);
    if (papel.empty())
        return std::nullopt;
    const double maximo = *std::max_element(total.begin(), total.end());
    // A line mostly brought in by the turn says nothing.
    auto razon = [&](std::size_t i) {
        return total[i] >= 0.25 * maximo ? papel[i] / total[i] : -1.0;
    };
    const int n = int(papel.size());
    TExtremos e;
    int i = 0;
    bool fondo = false;
    for (; i < n; ++i) {
        const double r = razon(std::size_t(i));
        if (r >= 0.5)
            break;
        fondo = fondo || r >= 0;
    }
    if (i == n)
        return std::nullopt;
    e.Desde = i;
    e.VistoDesde = fondo && i > 0;
    int j = n - 1;
    fondo = false;
    for (; j > i; --j) {
        const double r = razon(std::size_t(j));
        if (r >= 0.5)
            break;
        fondo = fondo || r >= 0;
    }
    e.Hasta = j + 1;
    e.VistoHasta = fondo && j < n - 1;
    if (!e.VistoDesde)
        e.Desde = 0;
    if (!e.VistoHasta)
        e.Hasta = n;
    return e;
}

// ---- geometry of the turn

// Straightened coordinates from the scan's and back: a turn by -grados about the centre.
class TGiro {
public:
    TGiro(double grados, QPointF centro)
        : c_(std::cos(grados * std::numbers::pi / 180)),
          s_(std::sin(grados * std::numbers::pi / 180)), centro_(centro) {}
    // The scan's point that lands at a point of the straightened image.
    QPointF AlEscaneo(QPointF q) const {
        const QPointF d = q - centro_;
        return centro_ + QPointF(d.x() * c_ - d.y() * s_, d.x() * s_ + d.y() * c_);
    }

private:
    double c_;
    double s_;
    QPointF centro_;
};

double Mediana(std::vector<double> v) {
    auto medio = v.begin() + std::ptrdiff_t(v.size() / 2);
    std::nth_element(v.begin(), medio, v.end());
    return *medio;
}

// What the sheet's edges and the form's rules show of the turn left after straightening:
// each a slope, weighed by how long it runs.
struct TEvidencia {
    double Suma = 0;
    double Peso = 0;

    void Agregar(double grados, double peso) {
        Suma += grados * peso;
        Peso += peso;
    }
    bool Hay() const { return Peso > 0; }
    double Grados() const { return Suma / Peso; }
};

// The slope of across over along by least squares, the points more than a pixel and a half
// from the median left out (a crossing caught on a letter, a notch in the edge); nullopt with
// too few points or too short a run to tell.
std::optional<double> Pendiente(const std::vector<QPointF>& puntos, double largoMinimo) {
    if (puntos.size() < 4)
        return std::nullopt;
    std::vector<double> travesia;
    travesia.reserve(puntos.size());
    for (const QPointF& p : puntos)
        travesia.push_back(p.y());
    const double mediana = Mediana(travesia);
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    double desde = HUGE_VAL, hasta = -HUGE_VAL;
    for (const QPointF& p : puntos) {
        if (std::abs(p.y() - mediana) > 1.5)
            continue;
        n += 1;
        sx += p.x();
        sy += p.y();
        sxx += p.x() * p.x();
        sxy += p.x() * p.y();
        desde = std::min(desde, p.x());
        hasta = std::max(hasta, p.x());
    }
    const double d = n * sxx - sx * sx;
    if (n < 4 || hasta - desde < largoMinimo || !(d > 0))
        return std::nullopt;
    return (n * sxy - sx * sy) / d;
}

// A slope across over along, as the turn it shows (clockwise, y downwards): a horizontal
// feature that falls to the right is turned clockwise, a vertical one whose foot goes left.
double GradosDePendiente(double pendiente, bool horizontal) {
    const double grados = std::atan(pendiente) * 180 / std::numbers::pi;
    return horizontal ? grados : -grados;
}

// The edge of the sheet near a coarse position, to a fraction of a pixel: where the grey
// crosses halfway from paper to what lies beyond, the outermost such crossing (a form's rule
// printed near the edge is crossed first going out, and is not the edge), along many lines
// across the edge; the median of them. Positions are straightened pixels of the
// working image; vertical: the edge is a column (left or right).
double AfinarBorde(const TLecturaGris& g, const TGiro& giro, double aproximado, bool vertical,
                   int haciaAfuera, double desde, double hasta, double banda, int papel,
                   TEvidencia& evidencia) {
    constexpr int kLineas = 48;
    constexpr double kPaso = 0.5;
    const int muestras = int(2 * banda / kPaso) + 1;
    const double inicio = aproximado - haciaAfuera * banda;
    // Three neighbouring lines averaged: the scan's noise is less.
    auto valor = [&](double a, double b) {
        double suma = 0;
        for (int d = -1; d <= 1; ++d)
            suma += g.Muestra(giro.AlEscaneo(vertical ? QPointF(a, b + d) : QPointF(b + d, a)));
        return suma / 3;
    };
    std::vector<std::vector<double>> lineas(kLineas, std::vector<double>(std::size_t(muestras)));
    std::vector<double> afuera;
    for (int l = 0; l < kLineas; ++l) {
        const double b = desde + (hasta - desde) * (0.15 + 0.7 * l / (kLineas - 1));
        for (int k = 0; k < muestras; ++k) {
            const double v = valor(inicio + haciaAfuera * k * kPaso, b);
            lineas[std::size_t(l)][std::size_t(k)] = v;
            if (k >= muestras * 3 / 4)
                afuera.push_back(v);
        }
    }
    const double mas = Mediana(afuera);
    if (papel - mas < 15)
        return aproximado;
    const double medio = (papel + mas) / 2;
    std::vector<double> cruces;
    std::vector<QPointF> borde;
    for (int l = 0; l < kLineas; ++l) {
        const std::vector<double>& linea = lineas[std::size_t(l)];
        for (int k = muestras - 1; k >= 1; --k) {
            const double antes = linea[std::size_t(k - 1)];
            const double v = linea[std::size_t(k)];
            if (antes >= medio && v < medio) {
                const double f = (antes - medio) / (antes - v);
                cruces.push_back(inicio + haciaAfuera * (k - 1 + f) * kPaso);
                borde.emplace_back(desde + (hasta - desde) * (0.15 + 0.7 * l / (kLineas - 1)),
                                   cruces.back());
                break;
            }
        }
    }
    if (int(cruces.size()) < kLineas / 3)
        return aproximado;
    // The edge's own slope: how far the straightening left the sheet turned.
    if (const auto pendiente = Pendiente(borde, 0.3 * (hasta - desde)))
        evidencia.Agregar(GradosDePendiente(*pendiente, !vertical), 0.7 * (hasta - desde));
    return Mediana(cruces);
}

// ---- rules and boxes

// A piece of a printed rule in straightened pixels of the working image: along it from
// Desde to Hasta, across it at Medio (the middle of its thickness).
struct TSegmento {
    double Desde = 0;
    double Hasta = 0;
    double Medio = 0;
    double Grosor = 0;     // the ink's, across it
    double PiezaMayor = 0; // the longest unbroken stretch
    bool EnCasilla = false;

    double Largo() const { return Hasta - Desde; }
};

// How thick the ink is across a rule, in the middle of its stretches: a rule is as thick
// there as anywhere, while the flat part of a letter's curve is a sliver of a thick stroke.
double GrosorTinta(PIX* tinta, const TSegmento& s, bool horizontal, int grosorMaximo) {
    const l_uint32* datos = pixGetData(tinta);
    const int wpl = pixGetWpl(tinta);
    const int w = int(pixGetWidth(tinta));
    const int h = int(pixGetHeight(tinta));
    auto tinta_ = [&](int a, int b) {
        const int x = horizontal ? a : b;
        const int y = horizontal ? b : a;
        return x >= 0 && y >= 0 && x < w && y < h &&
               GET_DATA_BIT(datos + qsizetype(y) * wpl, x) != 0;
    };
    constexpr int kMuestras = 7;
    std::vector<double> grosores;
    for (int k = 0; k < kMuestras; ++k) {
        const int a = int(s.Desde + s.Largo() * (k + 0.5) / kMuestras);
        int b = int(std::floor(s.Medio));
        if (!tinta_(a, b)) {
            if (tinta_(a, b - 1))
                --b;
            else if (tinta_(a, b + 1))
                ++b;
            else
                continue;
        }
        int desde = b, hasta = b;
        while (hasta - desde < 4 * grosorMaximo && tinta_(a, desde - 1))
            --desde;
        while (hasta - desde < 4 * grosorMaximo && tinta_(a, hasta + 1))
            ++hasta;
        grosores.push_back(hasta - desde + 1);
    }
    return grosores.empty() ? 1.0 : Mediana(grosores);
}

// The rules of one direction: long thin runs of ink. Opening with a long line keeps what is
// at least that long (text, noise and dots go); what is also thick that way across goes too
// (bars, logos, filled boxes). A thin rule straightened by shearing steps a pixel up or down
// here and there: the runs are looked for with the ink thickened by a pixel on each side, so
// that each step still leaves one unbroken row, and then measured on the ink itself.
std::vector<TSegmento> Segmentos(PIX* tinta, bool horizontales, int largo, int grosorMaximo) {
    TPix gruesa(Exigir(horizontales ? pixDilateBrick(nullptr, tinta, 1, 3)
                                    : pixDilateBrick(nullptr, tinta, 3, 1)));
    TPix largos(Exigir(horizontales ? pixOpenBrick(nullptr, gruesa.get(), largo, 1)
                                    : pixOpenBrick(nullptr, gruesa.get(), 1, largo)));
    const int maximo = grosorMaximo + 2;
    TPix gruesos(Exigir(horizontales ? pixOpenBrick(nullptr, largos.get(), 1, maximo + 1)
                                     : pixOpenBrick(nullptr, largos.get(), maximo + 1, 1)));
    Exigir(pixSubtract(largos.get(), largos.get(), gruesos.get()));
    // Back to the ink itself, so that two rules close together stay two.
    Exigir(pixAnd(largos.get(), largos.get(), tinta));

    PIXA* pixa = nullptr;
    TBoxa cajas(Exigir(pixConnComp(largos.get(), &pixa, 8)));
    TPixa piezas(Exigir(pixa));
    std::unique_ptr<l_int32, decltype(&lept_free)> sumas(Exigir(makePixelSumTab8()), &lept_free);
    std::unique_ptr<l_int32, decltype(&lept_free)> centros(Exigir(makePixelCentroidTab8()),
                                                           &lept_free);
    std::vector<TSegmento> segmentos;
    const int n = pixaGetCount(piezas.get());
    for (int i = 0; i < n; ++i) {
        l_int32 x = 0, y = 0, w = 0, h = 0;
        pixaGetBoxGeometry(piezas.get(), i, &x, &y, &w, &h);
        const int a = horizontales ? w : h;
        if (a < largo)
            continue;
        TPix pieza(Exigir(pixaGetPix(piezas.get(), i, L_CLONE)));
        l_float32 cx = 0, cy = 0;
        l_int32 cuenta = 0;
        pixCentroid(pieza.get(), centros.get(), sumas.get(), &cx, &cy);
        pixCountPixels(pieza.get(), &cuenta, sumas.get());
        TSegmento s;
        s.Desde = horizontales ? x : y;
        s.Hasta = s.Desde + a;
        s.Medio = horizontales ? y + cy + 0.5 : x + cx + 0.5;
        if (double(cuenta) / a > grosorMaximo)
            continue;
        s.Grosor = GrosorTinta(tinta, s, horizontales, grosorMaximo);
        s.PiezaMayor = s.Largo();
        segmentos.push_back(s);
    }
    return segmentos;
}

// Pieces of one rule broken by a faint spot or a crossing come together.
std::vector<TSegmento> Unir(std::vector<TSegmento> s, double hueco) {
    std::sort(s.begin(), s.end(),
              [](const TSegmento& a, const TSegmento& b) { return a.Desde < b.Desde; });
    std::vector<TSegmento> unidos;
    for (const TSegmento& p : s) {
        bool unido = false;
        for (TSegmento& u : unidos) {
            const double tolerancia = std::max(1.5, std::max(u.Grosor, p.Grosor) / 2);
            if (std::abs(u.Medio - p.Medio) <= tolerancia && p.Desde <= u.Hasta + hueco) {
                const double lu = u.Largo();
                const double lp = p.Largo();
                u.Medio = (u.Medio * lu + p.Medio * lp) / (lu + lp);
                u.Grosor = std::max(u.Grosor, p.Grosor);
                u.Hasta = std::max(u.Hasta, p.Hasta);
                u.PiezaMayor = std::max(u.PiezaMayor, p.PiezaMayor);
                unido = true;
                break;
            }
        }
        if (!unido)
            unidos.push_back(p);
    }
    return unidos;
}

struct TCaja {
    double Izquierda, Arriba, Derecha, Abajo;
};

// Whether a rule across meets a rule along: its position falls within the other's length
// and its length reaches the other's position, both give or take the tolerance.
bool Toca(const TSegmento& a, const TSegmento& b, double tolerancia) {
    return a.Medio >= b.Desde - tolerancia && a.Medio <= b.Hasta + tolerancia &&
           b.Medio >= a.Desde - tolerancia && b.Medio <= a.Hasta + tolerancia;
}

// The boxes: from each rule as a box's top and each vertical rule meeting it as its left
// side, the nearest vertical rule to the right that also meets it and the nearest
// horizontal rule below that both sides reach and that spans them. A rule crossing the box
// from side to side means the rectangle is two boxes, not one.
std::vector<TCaja> Casillas(std::vector<TSegmento>& hs, std::vector<TSegmento>& vs,
                            double tolerancia, double minimo) {
    std::sort(hs.begin(), hs.end(),
              [](const TSegmento& a, const TSegmento& b) { return a.Medio < b.Medio; });
    std::sort(vs.begin(), vs.end(),
              [](const TSegmento& a, const TSegmento& b) { return a.Medio < b.Medio; });
    auto cruza = [&](const TSegmento& s, double desde, double hasta) {
        return s.Desde <= desde + tolerancia && s.Hasta >= hasta - tolerancia;
    };
    std::vector<TCaja> cajas;
    for (std::size_t t = 0; t < hs.size(); ++t) {
        TSegmento& arriba = hs[t];
        std::vector<std::size_t> lados;
        auto primero = std::lower_bound(vs.begin(), vs.end(), arriba.Desde - tolerancia,
                                        [](const TSegmento& v, double x) { return v.Medio < x; });
        for (auto it = primero; it != vs.end() && it->Medio <= arriba.Hasta + tolerancia; ++it)
            if (Toca(*it, arriba, tolerancia) && it->Hasta >= arriba.Medio + minimo)
                lados.push_back(std::size_t(it - vs.begin()));
        for (std::size_t a = 0; a < lados.size(); ++a) {
            TSegmento& izq = vs[lados[a]];
            for (std::size_t c = a + 1; c < lados.size(); ++c) {
                TSegmento& der = vs[lados[c]];
                if (der.Medio < izq.Medio + minimo)
                    continue;
                const double alcance = std::min(izq.Hasta, der.Hasta) + tolerancia;
                std::size_t b = t + 1;
                for (; b < hs.size() && hs[b].Medio <= alcance; ++b)
                    if (hs[b].Medio >= arriba.Medio + minimo && cruza(hs[b], izq.Medio, der.Medio))
                        break;
                if (b >= hs.size() || hs[b].Medio > alcance)
                    continue;
                TSegmento& abajo = hs[b];
                // The sides come from the nearest rules, but pieces of one rule are joined
                // across small gaps: the top of two boxes side by side is one rule, and the
                // rule between them crosses what would be one box over both.
                bool partida = false;
                for (std::size_t m = lados[a] + 1;
                     m < vs.size() && vs[m].Medio < der.Medio - der.Grosor && !partida; ++m)
                    partida = m != lados[c] && vs[m].Medio > izq.Medio + izq.Grosor &&
                              cruza(vs[m], arriba.Medio, abajo.Medio);
                for (std::size_t m = t + 1; m < b && !partida; ++m)
                    partida = hs[m].Medio > arriba.Medio + arriba.Grosor &&
                              hs[m].Medio < abajo.Medio - abajo.Grosor &&
                              cruza(hs[m], izq.Medio, der.Medio);
                // Rules thick for the size of the box are the strokes of large letters (the
                // flattest parts of an O's curves among them).
                const double grosor =
                    std::max({arriba.Grosor, abajo.Grosor, izq.Grosor, der.Grosor});
                const bool letra = std::min(der.Medio - izq.Medio, abajo.Medio - arriba.Medio) <
                                   kProporcionCasilla * grosor;
                if (!partida && !letra) {
                    cajas.push_back({izq.Medio, arriba.Medio, der.Medio, abajo.Medio});
                    arriba.EnCasilla = abajo.EnCasilla = izq.EnCasilla = der.EnCasilla = true;
                }
                break;
            }
        }
    }
    return cajas;
}

// How far a long rule, found level in the straightened image, still slants there: the middle
// of its ink (the darkness across it) at stations along it, on the grey scan.
void PendienteDeRegla(const TLecturaGris& g, const TGiro& giro, const TSegmento& s, bool horizontal,
                      int papel, TEvidencia& evidencia) {
    constexpr int kEstaciones = 12;
    constexpr double kPaso = 0.25;
    const double ancho = std::max(2.0, s.Grosor + 2);
    std::vector<QPointF> medios;
    for (int k = 0; k < kEstaciones; ++k) {
        const double a = s.Desde + s.Largo() * (0.05 + 0.9 * k / (kEstaciones - 1));
        double suma = 0, peso = 0;
        for (double b = s.Medio - ancho; b <= s.Medio + ancho; b += kPaso) {
            const QPointF q = horizontal ? QPointF(a, b) : QPointF(b, a);
            const double tinta = std::max(0.0, papel - g.Muestra(giro.AlEscaneo(q)));
            suma += tinta * b;
            peso += tinta;
        }
        if (peso > 0)
            medios.emplace_back(a, suma / peso);
    }
    if (const auto pendiente = Pendiente(medios, 0.5 * s.Largo()))
        evidencia.Agregar(GradosDePendiente(*pendiente, horizontal), s.Largo());
}

// ---- the whole analysis

TAnalisisFondo Vacio(const QImage& scan, double dpi) {
    TAnalisisFondo a;
    if (!scan.isNull() && dpi >= kDpiMinimo && dpi <= kDpiMaximo)
        a.HojaMm =
            QRectF(0, 0, scan.width() * kMmPorPulgada / dpi, scan.height() * kMmPorPulgada / dpi);
    return a;
}

// Ink: darker than halfway from the paper to the ink's own grey (the median of what is
// clearly darker than paper), on the sheet when the mask says where it is.
int UmbralTinta(PIX* gris, PIX* mascara, int papel) {
    const std::vector<double> h = Histograma(gris, mascara, 2);
    double oscuros = 0, total = 0;
    for (int v = 0; v < 256; ++v) {
        total += h[std::size_t(v)];
        if (v < papel - 50)
            oscuros += h[std::size_t(v)];
    }
    int umbral = papel - 50;
    if (papel >= 51 && oscuros > 1e-4 * total) {
        const int tinta = Percentil(h, 0.5, 0, papel - 51);
        umbral = std::clamp((papel + tinta) / 2, tinta + 1, papel - 40);
    }
    return std::clamp(umbral, 1, 255);
}

// The skew in degrees, clockwise, from the rows of ink (text lines and rules): swept at
// about 75 dpi, then searched at twice that to a hundredth of a degree. 0 when the ink shows
// no rows.
double Inclinacion(PIX* tinta, double dpi) {
    int barrido = 1;
    while (barrido < 8 && dpi / (barrido * 2) >= 75)
        barrido *= 2;
    l_float32 angulo = 0, confianza = 0;
    if (pixFindSkewSweepAndSearch(tinta, &angulo, &confianza, barrido, std::max(1, barrido / 2),
                                  5.0f, 0.5f, 0.01f) != 0 ||
        confianza < 2.0f || !std::isfinite(angulo))
        return 0;
    // Leptonica gives the turn that straightens.
    return -double(angulo);
}

// The sheet in the straightened working image, in its pixels.
struct THoja {
    QRectF Rect;
    Qt::Edges Bordes;
};

// The straightened sheet: first in whole pixels of the coarse mask, turned as the ink is,
// then each edge in view to a fraction of a pixel on the grey scan. The sides not in view
// are the image's.
THoja HojaEnderezada(PIX* hoja, PIX* trabajo, int grueso, const TGiro& giro, float radianes,
                     QSizeF imagen, int papel, double banda, TEvidencia& evidencia) {
    THoja r{QRectF(QPointF(0, 0), imagen), {}};
    const int w = int(pixGetWidth(hoja));
    const int h = int(pixGetHeight(hoja));
    TPix lleno(Exigir(pixCreate(w, h, 1)));
    pixSetAll(lleno.get());
    TPix cubierto(Exigir(pixRotate3Shear(lleno.get(), w / 2, h / 2, radianes, L_BRING_IN_WHITE)));
    TPix recta(Exigir(pixRotate3Shear(hoja, w / 2, h / 2, radianes, L_BRING_IN_WHITE)));
    const auto c = Extremos(recta.get(), cubierto.get(), true);
    const auto f = Extremos(recta.get(), cubierto.get(), false);
    if (!c || !f)
        return r;
    const TLecturaGris g(trabajo);
    // What the edges show counts only if they make a sheet.
    TEvidencia bordes;
    const double y0 = f->Desde * grueso, y1 = f->Hasta * grueso;
    const double x0 = c->Desde * grueso, x1 = c->Hasta * grueso;
    QRectF& s = r.Rect;
    if (c->VistoDesde) {
        s.setLeft(AfinarBorde(g, giro, x0, true, -1, y0, y1, banda, papel, bordes));
        r.Bordes |= Qt::LeftEdge;
    }
    if (c->VistoHasta) {
        s.setRight(AfinarBorde(g, giro, x1, true, 1, y0, y1, banda, papel, bordes));
        r.Bordes |= Qt::RightEdge;
    }
    if (f->VistoDesde) {
        s.setTop(AfinarBorde(g, giro, y0, false, -1, x0, x1, banda, papel, bordes));
        r.Bordes |= Qt::TopEdge;
    }
    if (f->VistoHasta) {
        s.setBottom(AfinarBorde(g, giro, y1, false, 1, x0, x1, banda, papel, bordes));
        r.Bordes |= Qt::BottomEdge;
    }
    // A "sheet" much smaller than the scan is something else on a dark scan.
    if (s.width() < 0.25 * imagen.width() || s.height() < 0.25 * imagen.height())
        return {QRectF(QPointF(0, 0), imagen), {}};
    evidencia = bordes;
    return r;
}

// Beyond the sheet's edges in view lies the scanner, which may be as dark as ink; so may
// the edge's own shadow.
void BorrarFueraDeHoja(PIX* tinta, const THoja& hoja, int margen) {
    const int w = int(pixGetWidth(tinta));
    const int h = int(pixGetHeight(tinta));
    auto borrar = [&](int x, int y, int ancho, int alto) {
        if (ancho > 0 && alto > 0)
            pixRasterop(tinta, x, y, ancho, alto, PIX_CLR, nullptr, 0, 0);
    };
    if (hoja.Bordes & Qt::LeftEdge)
        borrar(0, 0, std::clamp(int(std::floor(hoja.Rect.left())) + margen, 0, w), h);
    if (hoja.Bordes & Qt::TopEdge)
        borrar(0, 0, w, std::clamp(int(std::floor(hoja.Rect.top())) + margen, 0, h));
    if (hoja.Bordes & Qt::RightEdge) {
        const int x = std::clamp(int(std::ceil(hoja.Rect.right())) - margen, 0, w);
        borrar(x, 0, w - x, h);
    }
    if (hoja.Bordes & Qt::BottomEdge) {
        const int y = std::clamp(int(std::ceil(hoja.Rect.bottom())) - margen, 0, h);
        borrar(0, y, w, h - y);
    }
}

// Within this much of a turn, the scan is taken as straight: less than any message shows.
constexpr double kGiroMinimo = 0.005;
// A turn found this far from the one straightened by is straightened by again.
constexpr double kGiroOtraVez = 0.02;

// With giroFijo the scan is straightened by that turn, as found by an analysis before.
TAnalisisFondo Analizar(const QImage& scan, double dpi, std::optional<double> giroFijo = {}) {
    // The work is done at no more than 400 dpi (finer scans are averaged down), the sheet
    // and the grey levels found on a coarse copy of 60 dpi or more.
    int reduccion = 1;
    while (dpi / reduccion > 400)
        reduccion *= 2;
    const double dpiTrabajo = dpi / reduccion;
    int grueso = 1;
    while (grueso < 8 && dpiTrabajo / (grueso * 2) >= 60)
        grueso *= 2;
    auto px = [&](double mm) { return mm * dpiTrabajo / kMmPorPulgada; };

    const QImage gris = scan.format() == QImage::Format_Grayscale8
                            ? scan
                            : scan.convertToFormat(QImage::Format_Grayscale8);
    if (gris.isNull())
        return Vacio(scan, dpi);
    TPix trabajo = PixGris(gris, reduccion);
    TPix gruesa(Exigir(pixClone(trabajo.get())));
    for (int f = grueso; f > 1; f /= 2)
        gruesa.reset(Exigir(pixScaleAreaMap2(gruesa.get())));
    const int ancho = int(pixGetWidth(trabajo.get()));
    const int alto = int(pixGetHeight(trabajo.get()));
    const QSizeF imagen = QSizeF(gris.size()) / reduccion;

    const TNiveles niveles = Niveles(gruesa.get());
    TPix hoja = MascaraHoja(gruesa.get(), niveles);

    // With the scanner's lid or bed in view, only ink on the sheet tells the skew and the
    // ink's grey.
    const auto columnas = Extremos(hoja.get(), nullptr, true);
    const auto filas = Extremos(hoja.get(), nullptr, false);
    TPix mascara;
    if (columnas && filas &&
        (columnas->VistoDesde || columnas->VistoHasta || filas->VistoDesde || filas->VistoHasta)) {
        const int e = std::max(1, int(std::lround(px(kMascaraInclinacionMm) / grueso)));
        TPix adentro(Exigir(pixErodeBrick(nullptr, hoja.get(), 2 * e + 1, 2 * e + 1)));
        TPix ampliada(Exigir(grueso == 1 ? pixClone(adentro.get())
                                         : pixExpandBinaryPower2(adentro.get(), grueso)));
        mascara.reset(Exigir(pixCreate(ancho, alto, 1)));
        pixRasterop(mascara.get(), 0, 0, ancho, alto, PIX_SRC, ampliada.get(), 0, 0);
    }
    TPix tinta(Exigir(pixThresholdToBinary(
        trabajo.get(), UmbralTinta(trabajo.get(), mascara.get(), niveles.Papel))));
    TPix tintaEnHoja;
    if (mascara)
        tintaEnHoja.reset(Exigir(pixAnd(nullptr, tinta.get(), mascara.get())));
    // The rows of ink (text lines among them) give a first reading of the turn, which the
    // sheet's edges and the form's rules then correct, or deny.
    const double inclinacion =
        giroFijo ? *giroFijo
                 : Inclinacion(tintaEnHoja ? tintaEnHoja.get() : tinta.get(), dpiTrabajo);
    const float radianes = float(-inclinacion * std::numbers::pi / 180);

    const TGiro giro(inclinacion, QPointF(imagen.width() / 2, imagen.height() / 2));
    TEvidencia bordes;
    const THoja h =
        HojaEnderezada(hoja.get(), trabajo.get(), grueso, giro, radianes, imagen, niveles.Papel,
                       std::max(px(kBandaBordeMm), 2.0 * grueso), bordes);

    // The rules and boxes, on the straightened ink.
    TPix recta(
        Exigir(pixRotate3Shear(tinta.get(), ancho / 2, alto / 2, radianes, L_BRING_IN_WHITE)));
    BorrarFueraDeHoja(recta.get(), h, int(std::ceil(px(kMargenHojaMm))));
    // A form is mostly paper; an image that is mostly ink (a photograph, noise) has no rules
    // to find, only chance runs of dark pixels.
    l_int32 pixelesTinta = 0;
    pixCountPixels(recta.get(), &pixelesTinta, nullptr);
    std::vector<TSegmento> hs, vs;
    if (pixelesTinta <= kTintaMaxima * h.Rect.width() * h.Rect.height()) {
        const int largo = std::max(3, int(std::lround(px(kLargoMinimoMm))));
        const int grosor = std::max(2, int(std::lround(px(kGrosorMaximoMm))));
        hs = Unir(Segmentos(recta.get(), true, largo, grosor), px(kHuecoMm));
        vs = Unir(Segmentos(recta.get(), false, largo, grosor), px(kHuecoMm));
    }
    const std::vector<TCaja> cajas = Casillas(hs, vs, px(kEsquinaMm), px(kCasillaMinimaMm));

    // A turn is what the form's rules show, else what the sheet's edges show; text alone, or
    // an image of nothing, shows none. The rules first: the fields go along them.
    double giroFinal = inclinacion;
    if (!giroFijo) {
        TEvidencia reglas;
        const TLecturaGris g(trabajo.get());
        for (const auto& [segmentos, horizontal] : {std::pair(&hs, true), std::pair(&vs, false)})
            for (const TSegmento& r : *segmentos)
                if (r.PiezaMayor >= px(kReglaSueltaMm))
                    PendienteDeRegla(g, giro, r, horizontal, niveles.Papel, reglas);
        const TEvidencia& evidencia = reglas.Hay() ? reglas : bordes;
        giroFinal = evidencia.Hay() ? inclinacion + evidencia.Grados() : 0.0;
        if (std::abs(giroFinal) < kGiroMinimo)
            giroFinal = 0;
        giroFinal = std::clamp(giroFinal, -5.0, 5.0);
        if (std::abs(giroFinal - inclinacion) > kGiroOtraVez)
            return Analizar(scan, dpi, giroFinal);
    }

    TAnalisisFondo a;
    a.InclinacionGrados = giroFinal;
    const double mm = kMmPorPulgada / dpiTrabajo;
    a.HojaMm = QRectF(h.Rect.topLeft() * mm, h.Rect.size() * mm);
    a.HojaVisible = h.Bordes != Qt::Edges();
    a.BordesHoja = h.Bordes;
    const QPointF origen = h.Rect.topLeft();
    auto enMm = [&](QPointF p) { return (p - origen) * mm; };
    // A rule on its own must be long in one stretch: the bottoms of a line of bold letters
    // come in pieces. Nor is it one of a close row of like strokes: the bars of a barcode,
    // hatching.
    const double suelta = px(kReglaSueltaMm);
    const double vecino = px(kVecinoMm);
    const double mismo = px(kMismoLargoMm);
    auto suelto = [&](const std::vector<TSegmento>& todos, const TSegmento& s) {
        if (s.PiezaMayor < suelta)
            return false;
        int vecinos = 0;
        for (const TSegmento& o : todos) {
            if (&o != &s && !o.EnCasilla && std::abs(o.Medio - s.Medio) <= vecino &&
                std::abs(o.Desde - s.Desde) <= mismo && std::abs(o.Hasta - s.Hasta) <= mismo)
                ++vecinos;
        }
        return vecinos < 2;
    };
    for (const TSegmento& s : hs)
        if (s.EnCasilla || suelto(hs, s))
            a.LineasMm.append(QLineF(enMm({s.Desde, s.Medio}), enMm({s.Hasta, s.Medio})));
    for (const TSegmento& s : vs)
        if (s.EnCasilla || suelto(vs, s))
            a.LineasMm.append(QLineF(enMm({s.Medio, s.Desde}), enMm({s.Medio, s.Hasta})));
    for (const TCaja& c : cajas)
        a.CasillasMm.append(QRectF(enMm({c.Izquierda, c.Arriba}), enMm({c.Derecha, c.Abajo})));
    std::sort(a.CasillasMm.begin(), a.CasillasMm.end(), [](const QRectF& p, const QRectF& q) {
        return std::pair(p.top(), p.left()) < std::pair(q.top(), q.left());
    });
    return a;
}

} // namespace

TAnalisisFondo AnalizarFondo(const QImage& scan, double dpi) {
    if (scan.isNull() || !(dpi >= kDpiMinimo && dpi <= kDpiMaximo))
        return Vacio(scan, dpi);
    // Too small to hold a form, or too large to be a scan of one.
    const int menor = std::min(scan.width(), scan.height());
    if (menor < 32 || menor < dpi / 2 || qint64(scan.width()) * scan.height() > kPixelesMaximos)
        return Vacio(scan, dpi);
    SilenciarLeptonica();
    try {
        return Analizar(scan, dpi);
    } catch (...) {
        // Out of memory, or an image Leptonica would not take: nothing found.
        return Vacio(scan, dpi);
    }
}

TColocacionFondo ProponerColocacion(const TAnalisisFondo& analisis, double dpi, QSizeF papelMm) {
    TColocacionFondo c;
    c.RotacionGrados = -analisis.InclinacionGrados;
    c.Dpi = dpi;
    if (!analisis.HojaVisible || !(papelMm.width() > 0 && papelMm.height() > 0) || !(dpi > 0) ||
        analisis.HojaMm.isEmpty())
        return c;
    const Qt::Edges b = analisis.BordesHoja;
    double suma = 0;
    int razones = 0;
    const bool ancho = (b & Qt::LeftEdge) && (b & Qt::RightEdge);
    const bool alto = (b & Qt::TopEdge) && (b & Qt::BottomEdge);
    if (ancho) {
        suma += analisis.HojaMm.width() / papelMm.width();
        ++razones;
    }
    if (alto) {
        suma += analisis.HojaMm.height() / papelMm.height();
        ++razones;
    }
    // A scanner scales both ways alike: a sheet that needs two scales is not this paper, and
    // their average would lay it on the paper smaller than it is without a word.
    if (ancho && alto) {
        const double razonAncho = analisis.HojaMm.width() / papelMm.width();
        const double razonAlto = analisis.HojaMm.height() / papelMm.height();
        if (std::abs(razonAncho / razonAlto - 1) > kFormaDistinta) {
            TColocacionFondo distinta;
            distinta.Dpi = dpi;
            distinta.HojaDistinta = true;
            return distinta;
        }
    }
    if (razones > 0)
        c.Dpi = dpi * suma / razones;
    // At the new resolution every length in the scan shrinks by dpi / Dpi.
    const double f = dpi / c.Dpi;
    c.IzquierdaMm = -analisis.HojaMm.left() * f;
    c.ArribaMm = -analisis.HojaMm.top() * f;
    return c;
}

QString VersionLeptonica() {
    char* version = getLeptonicaVersion();
    if (!version)
        return {};
    QString texto = QString::fromLatin1(version);
    lept_free(version);
    if (texto.startsWith(QStringLiteral("leptonica-")))
        texto.remove(0, 10);
    return texto;
}
