/*
 * Draws the report sheet and the band lying on it, both from one size in millimetres. The setters
 * change paper, orientation, size or zoom and pass through Redimensionar when the geometry must
 * follow; it lays out page and band and emits TamanoCambiado. The scan belongs to the page, and
 * the band paints its own part of it through PintarFondoEn.
 */
#include "report/PaginaReporte.h"

#include "report/TablaPapeles.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

BandaTitulo::BandaTitulo(QWidget* pagina) : QWidget(pagina) {
    setObjectName(QStringLiteral("TitleBand1"));
    setAutoFillBackground(false);
    // It paints all of itself: what lies behind it is never drawn.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BandaTitulo::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The band's position goes along as the origin, so its piece of the scan lines up with the
    // page's.
    if (auto* pagina = qobject_cast<PaginaReporte*>(parentWidget()))
        pagina->PintarFondoEn(p, pos(), e->rect());
}

PaginaReporte::PaginaReporte(QWidget* parent) : QWidget(parent), banda_(new BandaTitulo(this)) {
    setObjectName(QStringLiteral("QRFrm"));
    // It paints all of itself: the focus edit behind it is never drawn, its cursor included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    banda_->setGeometry(MmAPixeles(kMargenIzquierdoMm), MmAPixeles(kMargenSuperiorMm), 0,
                        kAltoBandaInicial);
    Redimensionar();
}

// A code the table lacks changes nothing here, whereas SetPagina keeps it.
void PaginaReporte::SetTamanoPapel(std::uint8_t codigo) {
    const TPapel* papel = PapelPorCodigo(codigo);
    if (!papel)
        return;
    papel_ = codigo;
    if (papel->TieneTamano) {
        const bool apaisado = orientacion_ == 1;
        anchoMm_ = apaisado ? papel->LargoMm : papel->AnchoMm;
        largoMm_ = apaisado ? papel->AnchoMm : papel->LargoMm;
        Redimensionar();
    }
}

void PaginaReporte::SetOrientacion(int orientacion) {
    orientacion = orientacion == 1 ? 1 : 0;
    if (orientacion == orientacion_)
        return;
    orientacion_ = orientacion;
    // Other papers only record the orientation; their size stays until SetTamanoPapel or SetPagina
    // reads the table again.
    if (papel_ == PapelPersonalizado) {
        std::swap(anchoMm_, largoMm_);
        Redimensionar();
    }
}

void PaginaReporte::SetPagina(std::uint8_t codigo, int orientacion, double anchoMm,
                              double largoMm) {
    // Assigned directly, since SetOrientacion would exchange a custom size that already comes as
    // drawn.
    orientacion_ = orientacion == 1 ? 1 : 0;
    anchoMm_ = anchoMm;
    largoMm_ = largoMm;
    // A code the table lacks is kept as it came, so the template saves it back; its size
    // is the one given.
    papel_ = codigo;
    const TPapel* papel = PapelPorCodigo(papel_);
    if (papel && papel->TieneTamano) {
        anchoMm_ = orientacion_ == 1 ? papel->LargoMm : papel->AnchoMm;
        largoMm_ = orientacion_ == 1 ? papel->AnchoMm : papel->LargoMm;
    }
    Redimensionar();
}

QRect PaginaReporte::HojaEnBanda() const {
    // Unzoomed pixels: with margins of 2 and 5 mm, a 210 x 297 mm sheet is at (-8, -19), 794 x
    // 1123.
    return QRect(-MmAPixeles(kMargenIzquierdoMm), -MmAPixeles(kMargenSuperiorMm),
                 MmAPixeles(anchoMm_), MmAPixeles(largoMm_));
}

void PaginaReporte::SetAnchoMm(double mm) {
    anchoMm_ = mm;
    Redimensionar();
}

void PaginaReporte::SetLargoMm(double mm) {
    largoMm_ = mm;
    Redimensionar();
}

int PaginaReporte::AEscala(int pixeles) const {
    return escala_ == 1.0 ? pixeles : int(std::lround(pixeles * escala_));
}

void PaginaReporte::SetEscala(double escala) {
    if (escala <= 0 || escala == escala_)
        return;
    escala_ = escala;
    // The band's copy must change before Redimensionar, so that code reacting to TamanoCambiado
    // reads the new zoom.
    banda_->escala_ = escala;
    Redimensionar();
    update();
}

void PaginaReporte::Redimensionar() {
    const int ancho = MmAPixeles(anchoMm_);
    const int alto = MmAPixeles(largoMm_);
    // Millimetres are rounded to stored pixels first, then zoomed: 210 mm is 794 pixels, 1191 at
    // 1.5.
    setFixedSize(AEscala(ancho), AEscala(alto));
    // The band spans the page less its side margins; its height is its own.
    const int anchoBanda = ancho - MmAPixeles(kMargenIzquierdoMm) - MmAPixeles(kMargenDerechoMm);
    banda_->setGeometry(AEscala(MmAPixeles(kMargenIzquierdoMm)),
                        AEscala(MmAPixeles(kMargenSuperiorMm)), AEscala(std::max(0, anchoBanda)),
                        AEscala(kAltoBandaInicial));
    emit TamanoCambiado();
}

void PaginaReporte::SetFondo(TFondo fondo) {
    fondo_ = std::move(fondo);
    update();
    // The band covers the page opaquely, so it needs a repaint of its own.
    banda_->update();
    emit FondoCambiado();
}

void PaginaReporte::PintarFondoEn(QPainter& p, QPoint origen, const QRect& expuesto) const {
    if (!fondo_.Vacio())
        PintarFondo(p, fondo_, escala_, origen, expuesto);
}

void PaginaReporte::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    PintarFondoEn(p, QPoint(), e->rect());
}
