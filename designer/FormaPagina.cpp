/*
 * Turns the analysis of the page's scan into rule positions and boxes in the band's unscaled
 * pixels, and paints the boxes and up to two snap guides. Preparar is the hub: the getters and
 * paintEvent call it, and it works only while preparada_ is false, which a changed scan or page
 * size brings about. The analysis has a cache of its own by image, so laying the result anew does
 * not read the scan again. The zoom is multiplied in only when something is drawn or a guide is
 * placed.
 */
#include "designer/FormaPagina.h"

#include "report/AjustesUsuario.h"
#include "report/Fondo.h"
#include "report/PaginaReporte.h"

#include <QPaintEvent>
#include <QPainter>
#include <QSettings>
#include <cmath>

namespace {
const QString kMostrada = QStringLiteral("Casillas/Mostradas");
const QString kAjustar = QStringLiteral("Casillas/Ajustar");
constexpr double kPxPorMm = 96.0 / 25.4;
const QColor kColorGuia(230, 40, 140);
// A snap's guide after a key stays this long.
constexpr int kGuiaTeclaMs = 1200;

// A one-pixel strip of its own: showing, moving or hiding it repaints that strip alone, which
// keeps a drag that snaps as cheap as one that does not. It paints itself: a style sheet
// would override a palette.
class Guia : public QWidget {
public:
    Guia(QWidget* banda, const char* nombre) : QWidget(banda) {
        setObjectName(QLatin1String(nombre));
        // A shown guide is raised above its siblings, so the mouse must pass through it to the
        // page beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), kColorGuia); }
};

} // namespace

// The guides are children of the band and not of this layer, so a snap can show them while the
// boxes are hidden.
FormaPagina::FormaPagina(PaginaReporte* pagina)
    : CapaBanda(pagina->Banda(), QStringLiteral("CasillasFormulario")), pagina_(pagina),
      guiaVertical_(new Guia(pagina->Banda(), "GuiaVertical")),
      guiaHorizontal_(new Guia(pagina->Banda(), "GuiaHorizontal")) {
    const auto ajustes = AjustesUsuario();
    mostrada_ = ajustes->value(kMostrada, false).toBool();
    ajustar_ = ajustes->value(kAjustar, false).toBool();
    setVisible(mostrada_);
    ocultar_.setSingleShot(true);
    ocultar_.setInterval(kGuiaTeclaMs);
    connect(&ocultar_, &QTimer::timeout, this, &FormaPagina::OcultarGuia);
    connect(pagina, &PaginaReporte::FondoCambiado, this, &FormaPagina::FondoCambiado);
    connect(pagina, &PaginaReporte::TamanoCambiado, this, [this] {
        // The paper's corner on the band moves with the page's size; a zoom draws anew.
        preparada_ = false;
        ColocarGuias();
        update();
    });
}

void FormaPagina::Guardar() const {
    const auto ajustes = AjustesUsuario();
    ajustes->setValue(kMostrada, mostrada_);
    ajustes->setValue(kAjustar, ajustar_);
}

void FormaPagina::SetMostrada(bool valor) {
    mostrada_ = valor;
    setVisible(valor);
    lower();
    Guardar();
    if (valor)
        update();
}

void FormaPagina::SetAjustar(bool valor) {
    ajustar_ = valor;
    if (!valor)
        OcultarGuia();
    Guardar();
}

// While the boxes are hidden only the flag is cleared, and reading a new scan waits for the first
// getter that needs it.
void FormaPagina::FondoCambiado() {
    preparada_ = false;
    OcultarGuia();
    if (mostrada_) {
        Preparar();
        update();
    }
}

void FormaPagina::Preparar() {
    if (preparada_)
        return;
    // Set before the test for an empty scan, so that "no scan" is a kept result too: the lists
    // stay empty and later calls return at once.
    preparada_ = true;
    lineasX_.clear();
    lineasY_.clear();
    casillas_.clear();
    const TFondo& fondo = pagina_->Fondo();
    if (fondo.Vacio())
        return;
    // Read first: the resolution it was read at is known after.
    const TAnalisisFondo& analisis = Analisis(fondo.Imagen, fondo.Dpi);
    // Takes the resolution of the reading, not the current one: an image read at 200 dpi and since
    // set to 300 still passes 200 here, while fondo carries the 300.
    const TFormaFondo forma = FormaEnPapel(analisis, dpiAnalizado_, fondo);
    // The positions come relative to the paper; with its corner at x = 20 on the band, a rule at
    // 100 is stored as 120.
    const QPointF esquina = pagina_->HojaEnBanda().topLeft();
    lineasX_.reserve(forma.Verticales.size());
    for (double x : forma.Verticales)
        lineasX_.push_back(x + esquina.x());
    lineasY_.reserve(forma.Horizontales.size());
    for (double y : forma.Horizontales)
        lineasY_.push_back(y + esquina.y());
    for (const QRectF& c : forma.Casillas)
        casillas_ << c.translated(esquina);
}

const TAnalisisFondo& FormaPagina::Analisis(const QImage& imagen, int dpi) {
    // The key stays the same for shared copies of an image, so a different dpi alone does not
    // cause a new reading. The reference returned is to the member, which the next image read
    // overwrites.
    if (imagen.cacheKey() != imagenAnalizada_) {
        analisis_ = AnalizarFondo(imagen, dpi);
        imagenAnalizada_ = imagen.cacheKey();
        dpiAnalizado_ = dpi;
    }
    return analisis_;
}

const std::vector<double>& FormaPagina::LineasX() {
    Preparar();
    return lineasX_;
}

const std::vector<double>& FormaPagina::LineasY() {
    Preparar();
    return lineasY_;
}

const QVector<QRectF>& FormaPagina::Casillas() {
    Preparar();
    return casillas_;
}

// 1.5 mm is about 5.67 pixels, unscaled like the stored rules it is compared with.
double FormaPagina::AlcancePixeles() const {
    return kAlcanceMm * kPxPorMm;
}

void FormaPagina::MostrarGuia(std::optional<double> x, std::optional<double> y,
                              bool ocultarLuego) {
    // A drag that stays on the same rule ends here without repainting; a key's snap goes on, so
    // that its 1200 ms start again.
    if (x == guiaX_ && y == guiaY_ && !ocultarLuego)
        return;
    guiaX_ = x;
    guiaY_ = y;
    ColocarGuias();
    if (ocultarLuego && (x || y))
        ocultar_.start();
    else
        ocultar_.stop();
}

void FormaPagina::OcultarGuia() {
    ocultar_.stop();
    if (!guiaX_ && !guiaY_)
        return;
    guiaX_.reset();
    guiaY_.reset();
    ColocarGuias();
}

bool FormaPagina::GuiaVisible() const {
    return guiaVertical_->isVisible() || guiaHorizontal_->isVisible();
}

// Stored positions become screen pixels here, so this must run again after a zoom or a resize: a
// guide at 120.4 with a scale of 1.5 goes to pixel 181.
void FormaPagina::ColocarGuias() {
    const double escala = pagina_->Escala();
    const QSize banda = parentWidget()->size();
    if (guiaX_) {
        guiaVertical_->setGeometry(int(std::lround(*guiaX_ * escala)), 0, 1, banda.height());
        guiaVertical_->raise();
    }
    guiaVertical_->setVisible(bool(guiaX_));
    if (guiaY_) {
        guiaHorizontal_->setGeometry(0, int(std::lround(*guiaY_ * escala)), banda.width(), 1);
        guiaHorizontal_->raise();
    }
    guiaHorizontal_->setVisible(bool(guiaY_));
}

void FormaPagina::paintEvent(QPaintEvent* evento) {
    Preparar();
    if (casillas_.isEmpty())
        return;
    // Faint enough to tell from the scan's own ink and from the grid's blue.
    QPainter p(this);
    p.setPen(QPen(QColor(230, 120, 20, 150), 1));
    p.setBrush(Qt::NoBrush);
    const double escala = pagina_->Escala();
    // One pixel wider on each side, so that an outline lying just on the border of the exposed
    // area is drawn too.
    const QRectF expuesto = QRectF(evento->rect()).adjusted(-1, -1, 1, 1);
    for (const QRectF& c : casillas_) {
        // Along the middles of the printed rules, where the box's edges are.
        const QRect r(QPoint(int(std::lround(c.left() * escala)), int(std::lround(c.top() * escala))),
                      QPoint(int(std::lround(c.right() * escala)),
                             int(std::lround(c.bottom() * escala))));
        if (QRectF(r).intersects(expuesto))
            p.drawRect(r);
    }
}
