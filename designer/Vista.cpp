// Preview and metric display: the elements on the surface become report objects, drawn by
// the report painter in the preview window or over the design surface.
#include "designer/TFrmPrincipal.h"

#include "designer/DatosVista.h"
#include "designer/ValoresPagina.h"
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
#include <QScopeGuard>
#include <QSpinBox>

namespace {

const QString kSinItems = QStringLiteral("No exite ningun Item.");

} // namespace

TReporte TFrmPrincipal::ReporteActual() const {
    return TReporte{AQRLbl, AQRShp, AQRImg, AQRBarCod};
}

void TFrmPrincipal::ArmarQRLbl() {
    const std::vector<TElemento> elementos = InstantaneaElementos(*this);
    AQRLbl = ::ArmarQRLbl(elementos, OpcionesReporte(*this, elementos));
}

void TFrmPrincipal::ArmarQRShp() {
    AQRShp = ::ArmarQRShp(InstantaneaElementos(*this));
}

void TFrmPrincipal::ArmarQRImg() {
    AQRImg = ::ArmarQRImg(InstantaneaElementos(*this));
}

void TFrmPrincipal::ArmarQRBarCod() {
    const std::vector<TElemento> elementos = InstantaneaElementos(*this);
    AQRBarCod = ::ArmarQRBarCod(elementos, OpcionesReporte(*this, elementos));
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
    const std::vector<TElemento> elementos = InstantaneaElementos(*this);
    const TOpcionesReporte op = OpcionesReporte(*this, elementos);
    AQRBarCod = ::ArmarQRBarCod(elementos, op);
    AQRLbl = ::ArmarQRLbl(elementos, op);
    AQRShp = ::ArmarQRShp(elementos);
    AQRImg = ::ArmarQRImg(elementos);
    auto* ventana = new VentanaPreview(ArmarDocumento(PaginaActual(*this), ReporteActual()), this);
    VentanaVista = ventana;
    ventana->SetFondo(QRFrm->Fondo(), MostrarFondoPreview1->isChecked());
    connect(ventana, &VentanaPreview::PedirDatos, this,
            Protegido(this, &TFrmPrincipal::VistaPreviaConDatosClick));
    connect(ventana, &VentanaPreview::SoloDatosCambiado, this, Protegido(this, [this](bool solo) {
                DatosPreview.RecordarSoloDatos(DatosPreview.Actual(), solo);
            }));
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
         QStringLiteral("Datos de documentos|*.json;*.jsonl;*.ndjson|Todos los archivos|*"),
         propuesto.fileName().isEmpty() ? QString() : propuesto.absolutePath(),
         {},
         propuesto.fileName()});
    if (archivo.isEmpty())
        return;
    // The batch is read to be seen: the preview, when there is one, comes in front at the end,
    // whatever box or progress showed meanwhile.
    const auto delante = qScopeGuard([this] {
        if (VentanaVista) {
            VentanaVista->raise();
            VentanaVista->activateWindow();
        }
    });
    // From one look at the surface, as the preview.
    const std::vector<TElemento> elementos = InstantaneaElementos(*this);
    TLoteVista lote;
    QStringList avisos;
    // Asked from an open preview, the reading shows over it: a progress over the designer
    // would bring the designer in front of it.
    QWidget* padre = VentanaVista ? static_cast<QWidget*>(VentanaVista.data()) : this;
    if (!DatosPreview.Leer(padre, archivo, elementos, PaginaActual(*this),
                           OpcionesReporte(*this, elementos), lote, avisos))
        return;
    DatosPreview.Recordar(plantilla, archivo);
    if (!VentanaVista)
        JvXPBtnPrevClick();
    if (!VentanaVista || !VentanaVista->SetLote(std::move(lote)))
        return;
    DatosPreview.SetActual(archivo);
    VentanaVista->SetAvisos(avisos);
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
    const std::vector<TElemento> elementos = InstantaneaElementos(*this);
    AQRLbl = ::ArmarQRLbl(elementos, OpcionesReporte(*this, elementos));
    AQRShp = ::ArmarQRShp(elementos);
    if (!CapaMetrica)
        CapaMetrica = new CapaReporte(TitleBand1);
    // Fields that will not print where they stand get a red outline.
    CapaMetrica->Mostrar(
        TReporte{AQRLbl, AQRShp, {}, {}},
        ZonasAvisos(elementos, PaginaActual(*this), OpcionesReporte(*this, elementos)));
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
