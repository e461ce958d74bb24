// Zoom of the design surface and the "Ver" menu.
#include "designer/Zoom.h"

#include "designer/TFrmPrincipal.h"

#include "designer/Cuadricula.h"
#include "designer/FondoPagina.h"
#include "designer/MenusPrincipal.h"
#include "designer/Reglas.h"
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

// Must stay in ascending order, because the binary searches below depend on it, and its ends must
// match kMinimo and kMaximo. A fitted zoom such as 83 lies between two steps; the searches then
// find its neighbours, 75 and 100.
constexpr std::array kPasosZoom{25, 33, 50, 67, 75, 100, 125, 150, 200, 300, 400};
// One notch of a mouse wheel.
constexpr int kMuesca = 120;
// The grey border around the page on each side, and the page's frame.
constexpr int kMargenVista = 8 + 1;

// Hands the wheel events that reach the page's viewport to the zoom; the window's own
// filter is for keys and must not see what travels up to the viewport.
class FiltroRueda : public QObject {
public:
    // The zoom is the QObject parent, so the filter is deleted with it and zoom_ does not outlive
    // its target.
    FiltroRueda(ZoomPagina* zoom, QWidget* ventana)
        : QObject(zoom), zoom_(zoom), ventana_(ventana) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::Wheel)
            return QObject::eventFilter(objeto, evento);
        // Stays false if Rueda fails before it answers, so the event then goes on to the viewport
        // as an ordinary wheel event.
        bool atendido = false;
        EjecutarProtegido(ventana_,
                          [&] { atendido = zoom_->Rueda(static_cast<QWheelEvent*>(evento)); });
        return atendido;
    }

private:
    ZoomPagina* zoom_;
    QWidget* ventana_;
};

} // namespace

// Needs the window's scroll area and the four zoom actions to exist already, so CrearMenuVer has
// to run first: it creates those actions but leaves connecting them to this constructor. The label
// starts empty and gets its text from the first call to Establecer.
ZoomPagina::ZoomPagina(TFrmPrincipal& ventana) : QObject(&ventana), ventana_(ventana) {
    // Ctrl+wheel over the page zooms; the wheel alone still scrolls.
    ventana_.ScrlBoxPagina->viewport()->installEventFilter(new FiltroRueda(this, &ventana_));
    ventana_.EtiquetaZoom = new QLabel;
    ventana_.EtiquetaZoom->setObjectName(QStringLiteral("EtiquetaZoom"));
    ventana_.statusBar()->addPermanentWidget(ventana_.EtiquetaZoom);
    TFrmPrincipal* f = &ventana_;
    connect(f->Acercar1, &QAction::triggered, this, Protegido(f, [this] { Acercar(); }));
    connect(f->Alejar1, &QAction::triggered, this, Protegido(f, [this] { Alejar(); }));
    connect(f->TamanoReal1, &QAction::triggered, this, Protegido(f, [this] { TamanoReal(); }));
    connect(f->AjustarPagina1, &QAction::triggered, this,
            Protegido(f, [this] { AjustarPagina(); }));
}

// Creates the actions, places them in the menu and inserts it before antesDe. The actions and the
// menu are children of the window, which frees them. The background commands that need a loaded
// image start disabled.
void CrearMenuVer(TFrmPrincipal& f, QMenuBar* barra, QAction* antesDe) {
    auto accion = [&f](const QString& texto, const char* nombre) {
        auto* a = new QAction(texto, &f);
        a->setObjectName(QLatin1String(nombre));
        return a;
    };
    f.Acercar1 = accion(QStringLiteral("&Acercar"), "Acercar1");
    // Ctrl+= too: on many keyboards "+" needs Shift.
    f.Acercar1->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    f.Alejar1 = accion(QStringLiteral("A&lejar"), "Alejar1");
    f.Alejar1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    f.TamanoReal1 = accion(QStringLiteral("&Tamaño real (100 %)"), "TamanoReal1");
    f.TamanoReal1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    f.AjustarPagina1 = accion(QStringLiteral("A&justar a la página"), "AjustarPagina1");
    f.Fondo1 = accion(QStringLiteral("&Fondo…"), "Fondo1");
    f.Fondo1->setToolTip(
        QStringLiteral("Muestra bajo la página el formulario preimpreso escaneado"));
    f.QuitarFondo1 = accion(QStringLiteral("&Quitar fondo"), "QuitarFondo1");
    f.QuitarFondo1->setEnabled(false);
    f.AjustarFondo1 = accion(QStringLiteral("Ajustar fondo al &papel"), "AjustarFondo1");
    f.AjustarFondo1->setToolTip(
        QStringLiteral("Endereza el fondo y lo coloca según los bordes de la hoja escaneada"));
    f.AjustarFondo1->setEnabled(false);
    f.MostrarFondoPreview1 =
        accion(QStringLiteral("&Mostrar fondo en la vista previa"), "MostrarFondoPreview1");
    f.MostrarFondoPreview1->setCheckable(true);
    f.VistaPreviaDatos1 = accion(QStringLiteral("Vista previa con &datos…"), "VistaPreviaDatos1");

    f.Ver1 = new QMenu(QStringLiteral("&Ver"), &f);
    f.Ver1->setObjectName(QStringLiteral("Ver1"));
    f.Ver1->addActions({f.Acercar1, f.Alejar1, f.TamanoReal1, f.AjustarPagina1});
    f.Ver1->addSeparator();
    f.Ver1->addActions({f.Fondo1, f.AjustarFondo1, f.QuitarFondo1, f.MostrarFondoPreview1});
    CrearAccionesGuias(f, f.Ver1);
    f.Ver1->addSeparator();
    f.Ver1->addAction(f.VistaPreviaDatos1);
    barra->insertMenu(antesDe, f.Ver1);

    QObject::connect(f.VistaPreviaDatos1, &QAction::triggered, &f,
                     Protegido(&f, &TFrmPrincipal::VistaPreviaConDatosClick));
    // Fondo is looked up when the command is triggered, not here, so it may be created after the
    // menu.
    QObject::connect(f.Fondo1, &QAction::triggered, &f, Protegido(&f, [&f] { f.Fondo->Elegir(); }));
    QObject::connect(f.AjustarFondo1, &QAction::triggered, &f,
                     Protegido(&f, [&f] { f.Fondo->Ajustar(); }));
    QObject::connect(f.QuitarFondo1, &QAction::triggered, &f,
                     Protegido(&f, [&f] { f.Fondo->Quitar(); }));
    // An open preview follows the setting too.
    QObject::connect(f.MostrarFondoPreview1, &QAction::toggled, &f,
                     Protegido(&f, [&f](bool mostrar) {
                         if (f.VentanaVista)
                             f.VentanaVista->AccionMostrarFondo->setChecked(mostrar);
                     }));
}

// Answers 100 while the ZoomPagina object does not exist yet, which lets callers ask during
// construction. EstablecerZoom has no such fallback and needs the object.
int TFrmPrincipal::Zoom() const {
    return zoom_ ? zoom_->Porcentaje() : 100;
}

void TFrmPrincipal::EstablecerZoom(int porcentaje) {
    zoom_->Establecer(porcentaje);
}

// Every zoom change ends here. The value is clamped first, so 500 becomes 400 and a scale of 4.0,
// and the page, grid, rulers, elements, status text and menu state are all set from that one
// clamped figure. It does not scroll; callers that care about the position call Anclar afterwards.
void ZoomPagina::Establecer(int porcentaje) {
    TFrmPrincipal& f = ventana_;
    porcentaje_ = std::clamp(porcentaje, kMinimo, kMaximo);
    const double escala = porcentaje_ / 100.0;
    f.QRFrm->SetEscala(escala);
    // The grid's pointer stands for the two rulers as well: they are used without a check of their
    // own, so they must exist whenever it does.
    if (f.CuadriculaPagina) {
        f.CuadriculaPagina->SetEscala(escala);
        f.ReglaSuperior->SetEscala(escala);
        f.ReglaIzquierda->SetEscala(escala);
    }
    // Only direct children of the band are elements to scale; anything nested inside an element is
    // left to that element.
    for (ControlElemento* e :
         f.TitleBand1->findChildren<ControlElemento*>(Qt::FindDirectChildrenOnly))
        e->SetEscala(escala);
    // A visible sample layer has to follow the band's new size at once, while the metric button is
    // still held.
    if (f.CapaMetrica && f.CapaMetrica->isVisible())
        f.CapaMetrica->setGeometry(f.TitleBand1->rect());
    f.EtiquetaZoom->setText(QStringLiteral("Zoom: %1 %").arg(porcentaje_));
    f.Acercar1->setEnabled(porcentaje_ < kMaximo);
    f.Alejar1->setEnabled(porcentaje_ > kMinimo);
}

namespace {

// Scrolls so that the point enPagina of the page (screen pixels at the new zoom) is at en of
// the viewport.
void Anclar(QScrollArea* area, QWidget* pagina, QPointF enPagina, QPoint en) {
    QWidget* cliente = area->widget();
    // The scroll area takes the new size only later; its bars are needed now.
    const QSize vista = area->viewport()->size();
    // Without this resize the bars would keep the range of the old zoom, and setValue would cut
    // the new position to it.
    cliente->resize(cliente->minimumSize().expandedTo(vista));
    const QPointF destino = QPointF(pagina->pos()) + enPagina;
    // With the page point at 459 in the client widget and wanted at 100 in the viewport, the bar
    // goes to 359. A value outside the bar's range is cut to it, so near the page's edges the
    // point can end up elsewhere.
    area->horizontalScrollBar()->setValue(int(std::lround(destino.x() - en.x())));
    area->verticalScrollBar()->setValue(int(std::lround(destino.y() - en.y())));
}

} // namespace

void ZoomPagina::EnPunto(int porcentaje, QPoint en) {
    QScrollArea* area = ventana_.ScrlBoxPagina;
    // The point is turned into unscaled page pixels with the old zoom, so this must come before
    // Establecer changes porcentaje_. Going from 100 to 150, a point 300 pixels into the page
    // stays 300 here and is anchored at 450. The last step reads porcentaje_ again rather than the
    // argument, as the value may have been clamped.
    const QPoint enCliente = area->widget()->mapFrom(area->viewport(), en);
    const QPointF enPagina = QPointF(enCliente - ventana_.QRFrm->pos()) / (porcentaje_ / 100.0);
    Establecer(porcentaje);
    Anclar(area, ventana_.QRFrm, enPagina * (porcentaje_ / 100.0), en);
}

void ZoomPagina::Acercar() {
    // The first step strictly above the current zoom: 100 gives 125 and 83 gives 100. At 400 there
    // is none and nothing happens.
    const auto siguiente = std::upper_bound(kPasosZoom.begin(), kPasosZoom.end(), porcentaje_);
    if (siguiente != kPasosZoom.end())
        EnPunto(*siguiente, ventana_.ScrlBoxPagina->viewport()->rect().center());
}

void ZoomPagina::Alejar() {
    // Finds the first step not below the current zoom and takes the one before it: 100 gives 75
    // and 83 also gives 75. At 25 there is none before and nothing happens.
    const auto menor = std::lower_bound(kPasosZoom.begin(), kPasosZoom.end(), porcentaje_);
    if (menor != kPasosZoom.begin())
        EnPunto(*std::prev(menor), ventana_.ScrlBoxPagina->viewport()->rect().center());
}

void ZoomPagina::TamanoReal() {
    EnPunto(100, ventana_.ScrlBoxPagina->viewport()->rect().center());
}

void ZoomPagina::AjustarPagina() {
    // The viewport as it would be without scroll bars, since a page that fits needs none; the
    // present size would give a smaller zoom whenever bars are showing.
    const QSize vista = ventana_.ScrlBoxPagina->maximumViewportSize();
    const double ancho = MmAPixeles(ventana_.QRFrm->AnchoMm());
    const double alto = MmAPixeles(ventana_.QRFrm->LargoMm());
    if (ancho <= 0 || alto <= 0)
        return;
    // The tighter direction wins. For a page of 800 by 1000 pixels in a view of 818 by 518, the
    // margins leave 800 by 500, the ratios are 1.0 and 0.5, and the zoom is 50. The result is
    // rounded down so the page does not outgrow the view; Establecer still raises anything under
    // 25 to 25.
    const double escala = std::min((vista.width() - 2 * kMargenVista) / ancho,
                                   (vista.height() - 2 * kMargenVista) / alto);
    Establecer(int(std::floor(escala * 100)));
    Anclar(ventana_.ScrlBoxPagina, ventana_.QRFrm, {}, {});
}

bool ZoomPagina::Rueda(QWheelEvent* evento) {
    if (!evento->modifiers().testFlag(Qt::ControlModifier))
        return false;
    // A touchpad sends small steps: a zoom step every whole notch.
    rueda_ += evento->angleDelta().y();
    // Division truncates towards zero, so both directions behave alike and the remainder keeps its
    // sign. Three steps of 50 add up to 150: one notch is used and 30 waits in rueda_ for the next
    // event.
    const int muescas = rueda_ / kMuesca;
    rueda_ -= muescas * kMuesca;
    // Several notches in one event are walked on a local copy, so the page is laid out once, at
    // the final step, and not at each one between. Past either end the value stays at the limit.
    int porcentaje = porcentaje_;
    for (int i = 0; i < std::abs(muescas); ++i) {
        if (muescas > 0) {
            const auto s = std::upper_bound(kPasosZoom.begin(), kPasosZoom.end(), porcentaje);
            porcentaje = s != kPasosZoom.end() ? *s : kMaximo;
        } else {
            const auto m = std::lower_bound(kPasosZoom.begin(), kPasosZoom.end(), porcentaje);
            porcentaje = m != kPasosZoom.begin() ? *std::prev(m) : kMinimo;
        }
    }
    if (porcentaje != porcentaje_)
        EnPunto(porcentaje, evento->position().toPoint());
    // Accepted even when no whole notch was reached or the zoom is at its limit; otherwise the
    // page would scroll while Ctrl is held.
    evento->accept();
    return true;
}
