#include "designer/Cuadricula.h"

#include "report/AjustesUsuario.h"
#include "report/PaginaReporte.h"

#include <QPaintEvent>
#include <QPainter>
#include <QSettings>
#include <algorithm>
#include <cmath>

namespace {
const QString kMostrada = QStringLiteral("Cuadricula/Mostrada");
const QString kAjustar = QStringLiteral("Cuadricula/Ajustar");
const QString kTamano = QStringLiteral("Cuadricula/TamanoMm");
} // namespace

Cuadricula::Cuadricula(PaginaReporte* pagina)
    : CapaBanda(pagina->Banda(), QStringLiteral("Cuadricula")), pagina_(pagina) {
    const auto ajustes = AjustesUsuario();
    mostrada_ = ajustes->value(kMostrada, false).toBool();
    ajustar_ = ajustes->value(kAjustar, false).toBool();
    tamanoMm_ = std::clamp(ajustes->value(kTamano, kPorDefectoMm).toInt(), kMinimoMm, kMaximoMm);
    setVisible(mostrada_);
}

void Cuadricula::Guardar() const {
    const auto ajustes = AjustesUsuario();
    ajustes->setValue(kMostrada, mostrada_);
    ajustes->setValue(kAjustar, ajustar_);
    ajustes->setValue(kTamano, tamanoMm_);
}

void Cuadricula::SetMostrada(bool valor) {
    mostrada_ = valor;
    setVisible(valor);
    lower();
    Guardar();
}

void Cuadricula::SetAjustar(bool valor) {
    ajustar_ = valor;
    Guardar();
}

void Cuadricula::SetTamanoMm(int mm) {
    tamanoMm_ = std::clamp(mm, kMinimoMm, kMaximoMm);
    Guardar();
    update();
}

void Cuadricula::SetEscala(double escala) {
    escala_ = escala;
    update();
}

QPointF Cuadricula::Origen() const {
    return PaginaReporte::EsquinaHoja();
}

void Cuadricula::paintEvent(QPaintEvent* evento) {
    // Light enough to read the elements through, every tenth line a little stronger. Lines
    // are filled, not stroked: a stroke through the clip the elements above leave costs the
    // page a sixth of its paint time.
    const QColor fina(200, 215, 235);
    const QColor marcada(150, 175, 215);
    const double paso = tamanoMm_ * 96.0 / 25.4 * escala_;
    const QRect r = evento->rect();
    const QPointF origen = Origen();
    QPainter p(this);
    // Line i lies i steps from the paper's corner, at o on this widget.
    auto lineas = [&](int desde, int hasta, double o, auto linea) {
        for (long long i = (long long)std::ceil((desde - o) / paso); o + i * paso <= hasta; ++i)
            p.fillRect(linea(int(std::lround(o + i * paso))), i % 10 == 0 ? marcada : fina);
    };
    lineas(r.left(), r.right(), origen.x() * escala_,
           [&](int x) { return QRect(x, r.top(), 1, r.height()); });
    lineas(r.top(), r.bottom(), origen.y() * escala_,
           [&](int y) { return QRect(r.left(), y, r.width(), 1); });
}
