// Preview and metric display: the elements on the surface become report objects, drawn by
// the report painter in the preview window or over the design surface.
#include "TFrmPrincipal.h"

#include "AvisosCampos.h"
#include "CapaReporte.h"
#include "DocumentoReporte.h"
#include "Mensajes.h"
#include "PaginaReporte.h"
#include "Protegido.h"
#include "VentanaPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

namespace {

const QString kSinItems = QStringLiteral("No exite ningun Item.");

} // namespace

std::vector<TElemento> TFrmPrincipal::InstantaneaElementos() const {
    std::vector<TElemento> elementos;
    // In stored pixels, whatever the zoom.
    auto geometria = [](const ControlElemento* w, TElemento& e) {
        e.Arriba = w->y();
        e.Izquierda = w->x();
        e.Alto = w->height();
        e.Ancho = w->width();
    };
    auto texto = [&](const ControlEtiqueta* c, TTipoElemento tipo, int slot) {
        TElemento e;
        e.Tipo = tipo;
        e.Slot = slot;
        e.Texto = c->Texto();
        geometria(c, e);
        e.Fuente = c->Fuente();
        e.Alineacion = c->Alineacion();
        elementos.push_back(std::move(e));
    };
    auto figura = [&](const ControlFigura* c, TTipoElemento tipo, int slot) {
        TElemento e;
        e.Tipo = tipo;
        e.Slot = slot;
        geometria(c, e);
        e.GrosorPluma = c->GrosorPluma();
        e.EstiloPluma = c->EstiloPluma();
        e.ColorRelleno = c->ColorRelleno();
        elementos.push_back(std::move(e));
    };
    for (int i = 1; i <= kMaxEtiquetas; ++i)
        if (ALbl[std::size_t(i)])
            texto(ALbl[std::size_t(i)], TTipoElemento::Etiqueta, i);
    for (int i = 1; i <= kMaxCuadros; ++i)
        if (AShp[std::size_t(i)])
            figura(AShp[std::size_t(i)], TTipoElemento::Cuadro, i);
    for (int i = 1; i <= kMaxImagenes; ++i)
        if (AShpImg[std::size_t(i)])
            figura(AShpImg[std::size_t(i)], TTipoElemento::Imagen, i);
    for (int i = 1; i <= kMaxCodBarras; ++i)
        if (ALblBarCod[std::size_t(i)])
            texto(ALblBarCod[std::size_t(i)], TTipoElemento::CodBarras, i);
    return elementos;
}

TPagina TFrmPrincipal::PaginaActual() const {
    TPagina p;
    p.TamanoPapel = QRFrm->TamanoPapel();
    p.Orientacion = QRFrm->Orientacion();
    p.AnchoMm = QRFrm->AnchoMm();
    p.LargoMm = QRFrm->LargoMm();
    p.CantRenglones = JvSpinEditCRenglones->value();
    p.LargoMaxDesc = JvSpinEditCMaxDesc->value();
    p.MultiPagina = cxChkBxMultiPage->isChecked();
    return p;
}

TOpcionesReporte TFrmPrincipal::OpcionesReporte() const {
    return OpcionesReporte(InstantaneaElementos());
}

TOpcionesReporte TFrmPrincipal::OpcionesReporte(const std::vector<TElemento>& elementos) const {
    TOpcionesReporte op;
    op.CantRenglones = JvSpinEditCRenglones->value();
    // The pitch follows the surface as it is now, not the last saved record.
    op.PasoRenglon = AltoMaximoRenglon(elementos);
    op.TipoCodBarras = CboBxCodBar->currentText().trimmed();
    op.MuestraValorCodBarras = ChkMuestraValorCodBar->isChecked();
    return op;
}

TReporte TFrmPrincipal::ReporteActual() const {
    return TReporte{AQRLbl, AQRShp, AQRImg, AQRBarCod};
}

void TFrmPrincipal::ArmarQRLbl() {
    const std::vector<TElemento> elementos = InstantaneaElementos();
    AQRLbl = ::ArmarQRLbl(elementos, OpcionesReporte(elementos));
}

void TFrmPrincipal::ArmarQRShp() {
    AQRShp = ::ArmarQRShp(InstantaneaElementos());
}

void TFrmPrincipal::ArmarQRImg() {
    AQRImg = ::ArmarQRImg(InstantaneaElementos());
}

void TFrmPrincipal::ArmarQRBarCod() {
    const std::vector<TElemento> elementos = InstantaneaElementos();
    AQRBarCod = ::ArmarQRBarCod(elementos, OpcionesReporte(elementos));
}

void TFrmPrincipal::LiberarQRLbl() {
    AQRLbl = {};
}

void TFrmPrincipal::LiberarQRShp() {
    AQRShp = {};
}

void TFrmPrincipal::LiberarQRImg() {
    AQRImg = {};
}

void TFrmPrincipal::LiberarQRBarCod() {
    AQRBarCod = {};
}

VentanaPreview* TFrmPrincipal::Preview() const {
    return VentanaVista.data();
}

void TFrmPrincipal::JvXPBtnPrevClick() {
    if (UltimaEtiqueta() == 0) {
        MostrarMensaje(kSinItems, false);
        return;
    }
    if (VentanaVista)
        return;
    // ArmarQRBarCod, ArmarQRLbl, ArmarQRShp and ArmarQRImg, from one look at the surface.
    const std::vector<TElemento> elementos = InstantaneaElementos();
    const TOpcionesReporte op = OpcionesReporte(elementos);
    AQRBarCod = ::ArmarQRBarCod(elementos, op);
    AQRLbl = ::ArmarQRLbl(elementos, op);
    AQRShp = ::ArmarQRShp(elementos);
    AQRImg = ::ArmarQRImg(elementos);
    auto* ventana = new VentanaPreview(ArmarDocumento(PaginaActual(), ReporteActual()), this);
    VentanaVista = ventana;
    ventana->SetFondo(QRFrm->Fondo(), MostrarFondoPreview1->isChecked());
    // The window lives on its own; closing it releases the report objects.
    connect(ventana, &QObject::destroyed, this, Protegido(this, [this] {
                LiberarQRLbl();
                LiberarQRShp();
                LiberarQRImg();
                LiberarQRBarCod();
            }));
    ventana->showMaximized();
}

void TFrmPrincipal::ToolBtnMetMouseDown() {
    if (VentanaVista)
        return;
    if (UltimaEtiqueta() == 0) {
        MostrarMensaje(kSinItems, false);
        return;
    }
    // ArmarQRLbl and ArmarQRShp, from one look at the surface.
    const std::vector<TElemento> elementos = InstantaneaElementos();
    AQRLbl = ::ArmarQRLbl(elementos, OpcionesReporte(elementos));
    AQRShp = ::ArmarQRShp(elementos);
    if (!CapaMetrica)
        CapaMetrica = new CapaReporte(TitleBand1);
    // Fields that will not print where they stand get a red outline.
    CapaMetrica->Mostrar(TReporte{AQRLbl, AQRShp, {}, {}},
                         ZonasAvisos(elementos, PaginaActual(), OpcionesReporte(elementos)));
}

void TFrmPrincipal::ToolBtnMetMouseUp() {
    if (VentanaVista)
        return;
    if (UltimaEtiqueta() == 0) {
        MostrarMensaje(kSinItems, false);
        return;
    }
    LiberarQRLbl();
    LiberarQRShp();
    if (CapaMetrica)
        CapaMetrica->Quitar();
}
