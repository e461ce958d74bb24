/*
 * Watches moves and left-button presses and releases on the page and its band, and passes them in
 * band coordinates to Puntero, whose answers drive the rubber band. A move may yield a rectangle
 * to draw; the release that ends the gesture yields either a rectangle or a plain click to report.
 * The filter returns false in every case, so the widgets still receive their events.
 */
#include "designer/SeleccionElastica.h"

#include "designer/Puntero.h"
#include "util/Protegido.h"

#include <QMouseEvent>
#include <QRubberBand>
#include <QWidget>

SeleccionElastica::SeleccionElastica(QWidget* pagina, QWidget* banda, Puntero& puntero,
                                     std::function<int()> zoom, Acciones acciones)
    : QObject(banda), pagina_(pagina), banda_(banda), puntero_(puntero), zoom_(std::move(zoom)),
      acciones_(std::move(acciones)) {
    pagina_->installEventFilter(this);
    banda_->installEventFilter(this);
    // Without tracking, Qt sends moves only while a button is held, and PunteroSobrePagina would
    // miss the free pointer.
    banda_->setMouseTracking(true);
    pagina_->setMouseTracking(true);
}

bool SeleccionElastica::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto != pagina_ && objeto != banda_)
        return false;
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseMove &&
        tipo != QEvent::MouseButtonRelease)
        return false;
    auto* raton = static_cast<QMouseEvent*>(evento);
    const QPoint global = raton->globalPosition().toPoint();
    // Going through global coordinates gives one origin, whichever of the two widgets got the
    // event.
    const QPoint enBanda = banda_->mapFromGlobal(global);
    EjecutarProtegido(banda_, [&] {
        if (tipo == QEvent::MouseMove) {
            if (acciones_.PunteroSobrePagina)
                acciones_.PunteroSobrePagina(global);
            const std::optional<QRect> r = puntero_.MoverElastica(enBanda);
            if (!r)
                return;
            if (!goma_)
                goma_ = new QRubberBand(QRubberBand::Rectangle, banda_);
            goma_->setGeometry(*r);
            goma_->show();
        } else if (tipo == QEvent::MouseButtonPress && raton->button() == Qt::LeftButton) {
            puntero_.PresionarEnVacio(enBanda, zoom_());
        } else if (tipo == QEvent::MouseButtonRelease && raton->button() == Qt::LeftButton) {
            const Puntero::Suelta s = puntero_.SoltarEnVacio(enBanda);
            if (!s.FinElastica)
                return;
            if (goma_)
                goma_->deleteLater();
            goma_ = nullptr;
            // Ctrl counts as held at the release, not at the press.
            const bool agregar = raton->modifiers().testFlag(Qt::ControlModifier);
            if (s.Rectangulo && acciones_.Rectangulo)
                acciones_.Rectangulo(*s.Rectangulo, agregar);
            else if (!s.Rectangulo && acciones_.ClicEnVacio)
                acciones_.ClicEnVacio(agregar);
        }
    });
    return false;
}
