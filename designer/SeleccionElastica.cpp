#include "designer/SeleccionElastica.h"

#include "util/Protegido.h"

#include <QMouseEvent>
#include <QRubberBand>
#include <QWidget>
#include <cmath>

namespace {
// Below this travel a press and release is a click, as the desktop counts a drag.
constexpr int kUmbral = 3;
} // namespace

SeleccionElastica::SeleccionElastica(QWidget* pagina, QWidget* banda, Acciones acciones)
    : QObject(banda), pagina_(pagina), banda_(banda), acciones_(std::move(acciones)) {
    pagina_->installEventFilter(this);
    banda_->installEventFilter(this);
    banda_->setMouseTracking(true);
    pagina_->setMouseTracking(true);
}

QRect SeleccionElastica::EnBanda() const {
    return QRect(inicio_, actual_).normalized();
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
    const QPoint enBanda = banda_->mapFromGlobal(global);
    EjecutarProtegido(banda_, [&] {
        if (tipo == QEvent::MouseMove) {
            if (acciones_.Puntero)
                acciones_.Puntero(global);
            if (!activa_)
                return;
            actual_ = enBanda;
            if (!movida_ && (actual_ - inicio_).manhattanLength() >= kUmbral) {
                movida_ = true;
                goma_ = new QRubberBand(QRubberBand::Rectangle, banda_);
            }
            if (goma_) {
                goma_->setGeometry(EnBanda());
                goma_->show();
            }
        } else if (tipo == QEvent::MouseButtonPress && raton->button() == Qt::LeftButton) {
            activa_ = true;
            movida_ = false;
            inicio_ = actual_ = enBanda;
        } else if (tipo == QEvent::MouseButtonRelease && raton->button() == Qt::LeftButton &&
                   activa_) {
            activa_ = false;
            actual_ = enBanda;
            const bool agregar = raton->modifiers().testFlag(Qt::ControlModifier);
            if (goma_)
                goma_->deleteLater();
            goma_ = nullptr;
            if (movida_) {
                const QRect r = EnBanda();
                // Back to stored pixels, taking in every pixel the band showed touched.
                const int izquierda = int(std::floor(r.left() / escala_));
                const int arriba = int(std::floor(r.top() / escala_));
                const int derecha = int(std::ceil((r.right() + 1) / escala_));
                const int abajo = int(std::ceil((r.bottom() + 1) / escala_));
                if (acciones_.Rectangulo)
                    acciones_.Rectangulo(
                        QRect(izquierda, arriba, derecha - izquierda, abajo - arriba), agregar);
            } else if (acciones_.ClicEnVacio) {
                acciones_.ClicEnVacio(agregar);
            }
        }
    });
    return false;
}
