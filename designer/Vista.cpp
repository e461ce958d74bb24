// Preview and metric display: the elements on the surface become report objects, drawn by
// the report painter in the preview window or over the design surface.
#include "designer/TFrmPrincipal.h"

#include "designer/DatosVista.h"
#include "report/AvisosCampos.h"
#include "report/CapaReporte.h"
#include "report/DocumentoReporte.h"
#include "report/PaginaReporte.h"
#include "report/VentanaPreview.h"
#include "util/Mensajes.h"
#include "util/Presentador.h"
#include "util/Protegido.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QSpinBox>

namespace {

const QString kSinItems = QStringLiteral("No exite ningun Item.");

} // namespace

TElemento TFrmPrincipal::ValorElemento(const ControlElemento* control, TTipoElemento tipo,
                                       int slot) const {
    TElemento e;
    e.Tipo = tipo;
    e.Slot = slot;
    // In stored pixels, whatever the zoom, and as the template holds them where the page
    // can only show them clamped.
    const TGeometria g = control->Geometria();
    e.Arriba = g.y;
    e.Izquierda = g.x;
    e.Alto = g.alto;
    e.Ancho = g.ancho;
    if (const auto* c = qobject_cast<const ControlEtiqueta*>(control)) {
        e.Texto = c->Texto();
        e.Fuente = c->Fuente();
        e.Alineacion = c->Alineacion();
    } else if (const auto* c = qobject_cast<const ControlFigura*>(control)) {
        e.GrosorPluma = c->GrosorPluma();
        e.EstiloPluma = c->EstiloPluma();
        e.ColorRelleno = c->ColorRelleno();
    }
    return e;
}

std::optional<std::pair<TTipoElemento, int>>
TFrmPrincipal::TipoYSlot(const ControlElemento* control) const {
    auto buscar = [control](const auto& tabla) {
        for (std::size_t i = 1; i < tabla.size(); ++i)
            if (tabla[i] && tabla[i].data() == control)
                return int(i);
        return 0;
    };
    if (!control)
        return std::nullopt;
    if (const int i = buscar(ALbl))
        return std::pair{TTipoElemento::Etiqueta, i};
    if (const int i = buscar(AShp))
        return std::pair{TTipoElemento::Cuadro, i};
    if (const int i = buscar(AShpImg))
        return std::pair{TTipoElemento::Imagen, i};
    if (const int i = buscar(ALblBarCod))
        return std::pair{TTipoElemento::CodBarras, i};
    return std::nullopt;
}

std::vector<TElemento> TFrmPrincipal::InstantaneaElementos() const {
    std::vector<TElemento> elementos;
    auto agregar = [&](const auto& tabla, int cantidad, TTipoElemento tipo) {
        for (int i = 1; i <= cantidad; ++i)
            if (tabla[std::size_t(i)])
                elementos.push_back(ValorElemento(tabla[std::size_t(i)], tipo, i));
    };
    agregar(ALbl, kMaxEtiquetas, TTipoElemento::Etiqueta);
    agregar(AShp, kMaxCuadros, TTipoElemento::Cuadro);
    agregar(AShpImg, kMaxImagenes, TTipoElemento::Imagen);
    agregar(ALblBarCod, kMaxCodBarras, TTipoElemento::CodBarras);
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
    // Opened while the metric button is held: the samples go, and the report tables are the
    // preview's from now on.
    if (CapaMetrica)
        CapaMetrica->Quitar();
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
    connect(ventana, &VentanaPreview::PedirDatos, this,
            Protegido(this, &TFrmPrincipal::VistaPreviaConDatosClick));
    // The window lives on its own; closing it releases the report objects.
    connect(ventana, &QObject::destroyed, this, Protegido(this, [this] {
                LiberarQRLbl();
                LiberarQRShp();
                LiberarQRImg();
                LiberarQRBarCod();
            }));
    ventana->showMaximized();
}

void TFrmPrincipal::VistaPreviaConDatosClick() {
    if (UltimaEtiqueta() == 0) {
        MostrarMensaje(kSinItems, false);
        return;
    }
    const QString plantilla = SinNombre() ? QString() : AAbierto;
    const QFileInfo propuesto(DatosPreview.Propuesto(plantilla));
    const QString archivo = PresentadorActual().AbrirArchivo(
        {QStringLiteral("Vista previa con datos"),
         QStringLiteral("Datos de documentos|*.json"),
         propuesto.fileName().isEmpty() ? QString() : propuesto.absolutePath(),
         {},
         propuesto.fileName()});
    if (archivo.isEmpty())
        return;
    // From one look at the surface, as the preview.
    const std::vector<TElemento> elementos = InstantaneaElementos();
    std::vector<TDocumentoReporte> lote;
    QStringList avisos;
    if (!DatosPreview.Armar(this, archivo, elementos, PaginaActual(), OpcionesReporte(elementos),
                            lote, avisos))
        return;
    DatosPreview.Recordar(plantilla, archivo);
    if (!VentanaVista)
        JvXPBtnPrevClick();
    if (VentanaVista)
        VentanaVista->SetLote(std::move(lote));
    if (!avisos.isEmpty())
        MostrarAviso(DatosVista::TextoAvisos(avisos));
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
    // The samples go whenever the button is up, also when a preview opened meanwhile (the
    // button then often goes up by losing the focus to it).
    if (CapaMetrica)
        CapaMetrica->Quitar();
    if (VentanaVista)
        return;
    if (UltimaEtiqueta() == 0) {
        MostrarMensaje(kSinItems, false);
        return;
    }
    LiberarQRLbl();
    LiberarQRShp();
}
