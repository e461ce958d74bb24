// Zoom of the design surface and the "Ver" menu. Zooming places the page, the band and
// every element again at their stored geometry times the zoom; nothing stored changes.
#include "designer/TFrmPrincipal.h"

#include "designer/Cuadricula.h"
#include "designer/Reglas.h"
#include "designer/SeleccionElastica.h"
#include "report/CapaReporte.h"
#include "report/PaginaReporte.h"
#include "report/VentanaPreview.h"
#include "util/Protegido.h"

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::array kPasosZoom{25, 33, 50, 67, 75, 100, 125, 150, 200, 300, 400};
// One notch of a mouse wheel.
constexpr int kMuesca = 120;
// The grey border around the page on each side, and the page's frame.
constexpr int kMargenVista = 8 + 1;

// Hands the wheel events that reach the page's viewport to the window; the window's own
// filter is for keys and must not see what travels up to the viewport.
class FiltroRueda : public QObject {
public:
    explicit FiltroRueda(TFrmPrincipal* ventana) : QObject(ventana), ventana_(ventana) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::Wheel)
            return QObject::eventFilter(objeto, evento);
        bool atendido = false;
        EjecutarProtegido(ventana_, [&] {
            atendido = ventana_->RuedaSobrePagina(static_cast<QWheelEvent*>(evento));
        });
        return atendido;
    }

private:
    TFrmPrincipal* ventana_;
};

} // namespace

void TFrmPrincipal::PrepararZoom() {
    // Ctrl+wheel over the page zooms; the wheel alone still scrolls.
    ScrlBoxPagina->viewport()->installEventFilter(new FiltroRueda(this));
    EtiquetaZoom = new QLabel;
    EtiquetaZoom->setObjectName(QStringLiteral("EtiquetaZoom"));
    statusBar()->addPermanentWidget(EtiquetaZoom);
    EstablecerZoom(100);
}

void TFrmPrincipal::CrearMenuVer(QMenuBar* barra, QAction* antesDe) {
    auto accion = [this](const QString& texto, const char* nombre) {
        auto* a = new QAction(texto, this);
        a->setObjectName(QLatin1String(nombre));
        return a;
    };
    Acercar1 = accion(QStringLiteral("&Acercar"), "Acercar1");
    // Ctrl+= too: on many keyboards "+" needs Shift.
    Acercar1->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    Alejar1 = accion(QStringLiteral("A&lejar"), "Alejar1");
    Alejar1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    TamanoReal1 = accion(QStringLiteral("&Tamaño real (100 %)"), "TamanoReal1");
    TamanoReal1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    AjustarPagina1 = accion(QStringLiteral("A&justar a la página"), "AjustarPagina1");
    Fondo1 = accion(QStringLiteral("&Fondo…"), "Fondo1");
    Fondo1->setToolTip(QStringLiteral("Muestra bajo la página el formulario preimpreso escaneado"));
    QuitarFondo1 = accion(QStringLiteral("&Quitar fondo"), "QuitarFondo1");
    QuitarFondo1->setEnabled(false);
    MostrarFondoPreview1 =
        accion(QStringLiteral("&Mostrar fondo en la vista previa"), "MostrarFondoPreview1");
    MostrarFondoPreview1->setCheckable(true);
    VistaPreviaDatos1 = accion(QStringLiteral("Vista previa con &datos…"), "VistaPreviaDatos1");

    Ver1 = new QMenu(QStringLiteral("&Ver"), this);
    Ver1->setObjectName(QStringLiteral("Ver1"));
    Ver1->addActions({Acercar1, Alejar1, TamanoReal1, AjustarPagina1});
    Ver1->addSeparator();
    Ver1->addActions({Fondo1, QuitarFondo1, MostrarFondoPreview1});
    CrearAccionesGuias(Ver1);
    Ver1->addSeparator();
    Ver1->addAction(VistaPreviaDatos1);
    barra->insertMenu(antesDe, Ver1);

    connect(Acercar1, &QAction::triggered, this, Protegido(this, &TFrmPrincipal::AcercarClick));
    connect(VistaPreviaDatos1, &QAction::triggered, this,
            Protegido(this, &TFrmPrincipal::VistaPreviaConDatosClick));
    connect(Alejar1, &QAction::triggered, this, Protegido(this, &TFrmPrincipal::AlejarClick));
    connect(TamanoReal1, &QAction::triggered, this,
            Protegido(this, &TFrmPrincipal::TamanoRealClick));
    connect(AjustarPagina1, &QAction::triggered, this,
            Protegido(this, &TFrmPrincipal::AjustarPaginaClick));
    connect(Fondo1, &QAction::triggered, this, Protegido(this, &TFrmPrincipal::FondoClick));
    connect(QuitarFondo1, &QAction::triggered, this,
            Protegido(this, &TFrmPrincipal::QuitarFondoClick));
    // An open preview follows the setting too.
    connect(MostrarFondoPreview1, &QAction::toggled, this, Protegido(this, [this](bool mostrar) {
                if (VentanaVista)
                    VentanaVista->AccionMostrarFondo->setChecked(mostrar);
            }));
}

void TFrmPrincipal::EstablecerZoom(int porcentaje) {
    zoom_ = std::clamp(porcentaje, kZoomMinimo, kZoomMaximo);
    const double escala = zoom_ / 100.0;
    QRFrm->SetEscala(escala);
    if (elastica_)
        elastica_->SetEscala(escala);
    if (CuadriculaPagina) {
        CuadriculaPagina->SetEscala(escala);
        ReglaSuperior->SetEscala(escala);
        ReglaIzquierda->SetEscala(escala);
    }
    for (ControlElemento* e :
         TitleBand1->findChildren<ControlElemento*>(Qt::FindDirectChildrenOnly))
        e->SetEscala(escala);
    if (CapaMetrica && CapaMetrica->isVisible())
        CapaMetrica->setGeometry(TitleBand1->rect());
    EtiquetaZoom->setText(QStringLiteral("Zoom: %1 %").arg(zoom_));
    Acercar1->setEnabled(zoom_ < kZoomMaximo);
    Alejar1->setEnabled(zoom_ > kZoomMinimo);
}

namespace {

// The zoom that keeps the point of the viewport at en over the same place of the page.
void Anclar(QScrollArea* area, QWidget* pagina, QPointF enPagina, QPoint en) {
    QWidget* cliente = area->widget();
    // The scroll area takes the new size only later; its bars are needed now.
    const QSize vista = area->viewport()->size();
    cliente->resize(cliente->minimumSize().expandedTo(vista));
    const QPointF destino = QPointF(pagina->pos()) + enPagina;
    area->horizontalScrollBar()->setValue(int(std::lround(destino.x() - en.x())));
    area->verticalScrollBar()->setValue(int(std::lround(destino.y() - en.y())));
}

void ZoomEnPunto(TFrmPrincipal& f, int porcentaje, QPoint en) {
    QScrollArea* area = f.ScrlBoxPagina;
    const QPoint enCliente = area->widget()->mapFrom(area->viewport(), en);
    const QPointF enPagina = QPointF(enCliente - f.QRFrm->pos()) / (f.Zoom() / 100.0);
    f.EstablecerZoom(porcentaje);
    Anclar(area, f.QRFrm, enPagina * (f.Zoom() / 100.0), en);
}

} // namespace

void TFrmPrincipal::AcercarClick() {
    const auto siguiente = std::upper_bound(kPasosZoom.begin(), kPasosZoom.end(), zoom_);
    if (siguiente != kPasosZoom.end())
        ZoomEnPunto(*this, *siguiente, ScrlBoxPagina->viewport()->rect().center());
}

void TFrmPrincipal::AlejarClick() {
    const auto menor = std::lower_bound(kPasosZoom.begin(), kPasosZoom.end(), zoom_);
    if (menor != kPasosZoom.begin())
        ZoomEnPunto(*this, *std::prev(menor), ScrlBoxPagina->viewport()->rect().center());
}

void TFrmPrincipal::TamanoRealClick() {
    ZoomEnPunto(*this, 100, ScrlBoxPagina->viewport()->rect().center());
}

void TFrmPrincipal::AjustarPaginaClick() {
    // The whole sheet with its grey border in the visible area.
    const QSize vista = ScrlBoxPagina->maximumViewportSize();
    const double ancho = MmAPixeles(QRFrm->AnchoMm());
    const double alto = MmAPixeles(QRFrm->LargoMm());
    if (ancho <= 0 || alto <= 0)
        return;
    const double escala = std::min((vista.width() - 2 * kMargenVista) / ancho,
                                   (vista.height() - 2 * kMargenVista) / alto);
    EstablecerZoom(int(std::floor(escala * 100)));
    Anclar(ScrlBoxPagina, QRFrm, {}, {});
}

bool TFrmPrincipal::RuedaSobrePagina(QWheelEvent* evento) {
    if (!evento->modifiers().testFlag(Qt::ControlModifier))
        return false;
    // A touchpad sends small steps: a zoom step every whole notch.
    ruedaAcumulada_ += evento->angleDelta().y();
    const int muescas = ruedaAcumulada_ / kMuesca;
    ruedaAcumulada_ -= muescas * kMuesca;
    int porcentaje = zoom_;
    for (int i = 0; i < std::abs(muescas); ++i) {
        if (muescas > 0) {
            const auto s = std::upper_bound(kPasosZoom.begin(), kPasosZoom.end(), porcentaje);
            porcentaje = s != kPasosZoom.end() ? *s : kZoomMaximo;
        } else {
            const auto m = std::lower_bound(kPasosZoom.begin(), kPasosZoom.end(), porcentaje);
            porcentaje = m != kPasosZoom.begin() ? *std::prev(m) : kZoomMinimo;
        }
    }
    if (porcentaje != zoom_)
        ZoomEnPunto(*this, porcentaje, evento->position().toPoint());
    evento->accept();
    return true;
}
