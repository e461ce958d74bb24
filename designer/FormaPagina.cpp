#include "designer/FormaPagina.h"

#include "report/AjustesUsuario.h"
#include "report/Fondo.h"
#include "report/PaginaReporte.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPromise>
#include <QSettings>
#include <QThreadPool>
#include <cmath>
#include <memory>

namespace {
const QString kMostrada = QStringLiteral("Casillas/Mostradas");
const QString kAjustar = QStringLiteral("Casillas/Ajustar");
constexpr double kPxPorMm = 96.0 / 25.4;
const QColor kColorGuia(230, 40, 140);
// A snap's guide after a key stays this long.
constexpr int kGuiaTeclaMs = 1200;
// A rule that moves less than this across over its length is level: where it crosses any
// line is where it is.
constexpr double kRecta = 1e-3;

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

bool Rectas(const QVector<QLineF>& reglas, bool verticales) {
    return std::all_of(reglas.begin(), reglas.end(), [verticales](const QLineF& l) {
        return std::abs(verticales ? l.dx() : l.dy()) < kRecta;
    });
}

} // namespace

FormaPagina::FormaPagina(PaginaReporte* pagina)
    : CapaBanda(pagina->Banda(), QStringLiteral("CasillasFormulario")), pagina_(pagina) {
    guiaVertical_ = new Guia(pagina->Banda(), "GuiaVertical");
    guiaHorizontal_ = new Guia(pagina->Banda(), "GuiaHorizontal");
    const auto ajustes = AjustesUsuario();
    mostrada_ = ajustes->value(kMostrada, false).toBool();
    ajustar_ = ajustes->value(kAjustar, false).toBool();
    setVisible(mostrada_);
    ColocarCapas();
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

FormaPagina::~FormaPagina() {
    Esperando(false);
}

void FormaPagina::Guardar() const {
    const auto ajustes = AjustesUsuario();
    ajustes->setValue(kMostrada, mostrada_);
    ajustes->setValue(kAjustar, ajustar_);
}

void FormaPagina::SetMostrada(bool valor) {
    mostrada_ = valor;
    setVisible(valor);
    ColocarCapas();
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

void FormaPagina::ColocarCapas() {
    QWidget* banda = parentWidget();
    for (QObject* hijo : banda->children()) {
        auto* capa = dynamic_cast<CapaBanda*>(hijo);
        if (capa && capa != this)
            capa->lower();
    }
    raise();
    if (guiaVertical_)
        guiaVertical_->raise();
    if (guiaHorizontal_)
        guiaHorizontal_->raise();
}

void FormaPagina::PonerDebajo(QWidget* elemento) {
    // Hidden, the outlines are raised over everything when shown.
    if (!mostrada_)
        return;
    const QObjectList& hermanos = parentWidget()->children();
    if (hermanos.indexOf(elemento) > hermanos.indexOf(this))
        elemento->stackUnder(this);
}

bool FormaPagina::Lista() const {
    const TFondo& fondo = pagina_->Fondo();
    return fondo.Vacio() || fondo.Imagen.cacheKey() == imagenAnalizada_;
}

void FormaPagina::FondoCambiado() {
    preparada_ = false;
    OcultarGuia();
    // Whatever was awaited was asked of another scan.
    Abandonar();
    const TFondo& fondo = pagina_->Fondo();
    if (!fondo.Vacio() && !Lista() && !(lectura_ && imagenLeyendo_ == fondo.Imagen.cacheKey()))
        Empezar(fondo.Imagen, fondo.Dpi);
    update();
}

void FormaPagina::Leer(const QImage& imagen, int dpi, TListo listo) {
    Abandonar();
    if (imagen.cacheKey() == imagenAnalizada_) {
        if (listo)
            listo(analisis_, dpiAnalizado_);
        return;
    }
    listo_ = std::move(listo);
    if (!lectura_ || imagenLeyendo_ != imagen.cacheKey())
        Empezar(imagen, dpi);
    Esperando(bool(listo_));
}

void FormaPagina::Empezar(const QImage& imagen, int dpi) {
    if (lectura_) {
        // Its result is no longer wanted; the worker finishes it for nobody.
        lectura_->disconnect(this);
        lectura_->deleteLater();
    }
    lectura_ = new QFutureWatcher<TAnalisisFondo>(this);
    imagenLeyendo_ = imagen.cacheKey();
    dpiLeyendo_ = dpi;
    connect(lectura_, &QFutureWatcherBase::finished, this, &FormaPagina::Terminada);
    auto promesa = std::make_shared<QPromise<TAnalisisFondo>>();
    lectura_->setFuture(promesa->future());
    promesa->start();
    // The worker holds its own copy of the image: the page may drop the scan meanwhile.
    // Nothing may leave a worker of the pool: a reading that fails finds nothing.
    QThreadPool::globalInstance()->start([promesa, imagen, dpi] {
        try {
            promesa->addResult(AnalizarFondo(imagen, dpi));
        } catch (...) {
        }
        promesa->finish();
    });
}

void FormaPagina::Terminada() {
    QFutureWatcher<TAnalisisFondo>* lectura = lectura_;
    lectura_ = nullptr;
    lectura->deleteLater();
    const QFuture<TAnalisisFondo> futuro = lectura->future();
    analisis_ = futuro.resultCount() > 0 ? futuro.result() : TAnalisisFondo();
    imagenAnalizada_ = imagenLeyendo_;
    dpiAnalizado_ = dpiLeyendo_;
    imagenLeyendo_ = 0;
    TListo listo = std::move(listo_);
    listo_ = {};
    Esperando(false);
    if (pagina_->Fondo().Imagen.cacheKey() == imagenAnalizada_) {
        preparada_ = false;
        update();
        emit Leida();
    }
    if (listo)
        listo(analisis_, dpiAnalizado_);
}

void FormaPagina::Abandonar() {
    listo_ = {};
    Esperando(false);
    const TFondo& fondo = pagina_->Fondo();
    if (lectura_ && (fondo.Vacio() || fondo.Imagen.cacheKey() != imagenLeyendo_)) {
        lectura_->disconnect(this);
        lectura_->deleteLater();
        lectura_ = nullptr;
        imagenLeyendo_ = 0;
    }
}

void FormaPagina::Esperando(bool espera) {
    // The command that waits for the reading shows it; the window stays usable meanwhile.
    if (espera == esperando_)
        return;
    esperando_ = espera;
    if (espera)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

void FormaPagina::Preparar() {
    if (preparada_)
        return;
    preparada_ = true;
    forma_ = {};
    lineasXEn_.reset();
    lineasYEn_.reset();
    lineasX_.clear();
    lineasY_.clear();
    const TFondo& fondo = pagina_->Fondo();
    if (fondo.Vacio() || fondo.Imagen.cacheKey() != imagenAnalizada_)
        return;
    forma_ = FormaEnPapel(analisis_, dpiAnalizado_, fondo);
    const QPointF esquina = pagina_->HojaEnBanda().topLeft();
    for (QLineF& l : forma_.Verticales)
        l.translate(esquina);
    for (QLineF& l : forma_.Horizontales)
        l.translate(esquina);
    for (QPolygonF& c : forma_.Contornos)
        c.translate(esquina);
    for (QRectF& c : forma_.Casillas)
        c.translate(esquina);
    verticalesRectas_ = Rectas(forma_.Verticales, true);
    horizontalesRectas_ = Rectas(forma_.Horizontales, false);
}

const std::vector<double>& FormaPagina::LineasX(double y) {
    Preparar();
    // Level rules cross every height at the same place: worked out once, not at each step of
    // a drag.
    if (!lineasXEn_ || (!verticalesRectas_ && *lineasXEn_ != y)) {
        lineasX_ = Cruces(forma_.Verticales, true, y);
        lineasXEn_ = y;
    }
    return lineasX_;
}

const std::vector<double>& FormaPagina::LineasY(double x) {
    Preparar();
    if (!lineasYEn_ || (!horizontalesRectas_ && *lineasYEn_ != x)) {
        lineasY_ = Cruces(forma_.Horizontales, false, x);
        lineasYEn_ = x;
    }
    return lineasY_;
}

const QVector<QRectF>& FormaPagina::Casillas() {
    Preparar();
    return forma_.Casillas;
}

// 1.5 mm is about 5.67 pixels, unscaled like the stored rules it is compared with.
double FormaPagina::AlcancePixeles() const {
    return kAlcanceMm * kPxPorMm;
}

void FormaPagina::MostrarGuia(std::optional<double> x, std::optional<double> y, bool ocultarLuego) {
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
    // Only what has been read is drawn: a paint never waits for a reading.
    Preparar();
    if (forma_.Contornos.isEmpty())
        return;
    // Faint enough to tell from the scan's own ink and from the grid's blue.
    QPainter p(this);
    p.setPen(QPen(QColor(230, 120, 20, 150), 1));
    p.setBrush(Qt::NoBrush);
    const double escala = pagina_->Escala();
    const QRect expuesto = evento->rect().adjusted(-1, -1, 1, 1);
    QPolygon contorno(4);
    for (const QPolygonF& c : forma_.Contornos) {
        // Along the middles of the printed rules, where the box's edges are, in whole pixels
        // so that a level box stays crisp.
        for (int i = 0; i < 4 && i < c.size(); ++i)
            contorno[i] =
                QPoint(int(std::lround(c[i].x() * escala)), int(std::lround(c[i].y() * escala)));
        if (contorno.boundingRect().intersects(expuesto))
            p.drawPolygon(contorno);
    }
}
