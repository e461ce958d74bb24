// Document commands: new, open, save, save as, close, and the history copies of opened
// templates.
#include "designer/TFrmPrincipal.h"
#include "designer/ValoresPagina.h"

#include "designer/Deshacer.h"
#include "designer/FondoPagina.h"
#include "designer/Historial.h"
#include "designer/PanelPropiedades.h"
#include "designer/Portapapeles.h"
#include "designer/Recientes.h"
#include "dialogs/SelectorColor.h"
#include "report/PaginaReporte.h"
#include "report/TablaPapeles.h"
#include "util/Mensajes.h"
#include "util/Presentador.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QUndoStack>

namespace {

const QString kTituloBase = QStringLiteral("Editor de Formularios Version 2");

DialogoArchivo Dialogo(const QString& titulo) {
    return {titulo, QStringLiteral("Formularios de sistema|*.frm"), {}, QStringLiteral("frm"), {}};
}

void MostrarError(const QString& texto) {
    MostrarMensaje(texto, false);
}

bool GuardarComo(TFrmPrincipal& f) {
    QString archivo =
        PresentadorActual().GuardarArchivo(Dialogo(QStringLiteral("Guardar Formulario")));
    if (archivo.isEmpty())
        return false;
    if (QFileInfo(archivo).suffix().isEmpty())
        archivo += QStringLiteral(".frm");
    return f.GuardarFormulario(archivo);
}

// Save, or save as for an untitled document; true when the file was written.
bool GuardarDocumento(TFrmPrincipal& f) {
    return f.SinNombre() ? GuardarComo(f) : f.GuardarFormulario(f.AAbierto);
}

} // namespace

void TFrmPrincipal::HabilitarEdicion(bool valor) {
    const QList<QWidget*> controles = {
        PaperSize,
        PageWidth,
        PageLength,
        OrientationCB,
        JvXPBtnPrev,
        SpnEditUbicacionVer,
        SpnEditUbicacionHor,
        EditDFijo,
        BitBtnDFijo,
        BitBtnCuadros,
        BitBtnAgregarImg,
        SpnEditAltoCuadro,
        SpnEditAnchoCuadro,
        SpnEditGrosorCuadro,
        cxColorCboCuadro,
        cxChkBxMultiPage,
        JvSpinEditCRenglones,
        JvSpinEditCMaxDesc,
        CboBoxTVar,
        LstBoxVars,
        CboBxCodBar,
        ChkMuestraValorCodBar,
    };
    for (QWidget* c : controles)
        c->setEnabled(valor);
    portapapeles_->HayDocumento(valor);
    // The scan under the page is the document's too; there is something to remove only once
    // there is a scan.
    Fondo1->setEnabled(valor);
    QuitarFondo1->setEnabled(valor && !QRFrm->Fondo().Vacio());
    AjustarFondo1->setEnabled(valor && !QRFrm->Fondo().Vacio());
}

bool TFrmPrincipal::SinNombre() const {
    // Before the first "Nuevo" there is no name either: saving then asks for one.
    return AAbierto.isEmpty() || AAbierto.toLower() == kSinNombre.toLower();
}

void TFrmPrincipal::NuevoClick() {
    setWindowTitle(kTituloBase + QStringLiteral(" - Sin Nombre"));
    AAbierto = kSinNombre;
    BakOriTmp.clear();
    Fondo->Olvidar();
    DatosPreview.SetEjemplo({});
    HabilitarEdicion(true);
    ReiniciarHistorial();
}

bool TFrmPrincipal::ResolverCambios() {
    if (!AModificado)
        return true;
    switch (PresentadorActual().SiNoCancelar(QStringLiteral("Confirmar"),
                                             QStringLiteral("Desea guardar los cambios hechos a ") +
                                                 QDir::toNativeSeparators(AAbierto) + u'?')) {
    case Presentador::Respuesta::Si:
        // A cancelled or failed save keeps the changes on screen: nothing is lost unasked.
        return GuardarDocumento(*this);
    case Presentador::Respuesta::No:
        return true;
    case Presentador::Respuesta::Cancelar:
        break;
    }
    return false;
}

void TFrmPrincipal::Abrir1Click() {
    // Replacing a modified document asks first, as closing does.
    if (!ResolverCambios())
        return;
    const QString archivo =
        PresentadorActual().AbrirArchivo(Dialogo(QStringLiteral("Abrir Formulario")));
    if (archivo.isEmpty())
        return;
    AbrirFormulario(archivo);
}

bool TFrmPrincipal::AbrirFormulario(const QString& archivo) {
    int imagenes = 0;
    {
        const QScopedValueRollback abriendo(EstoyAbriendoFrm, true);
        BakOriTmp = CrearCopiaHistorial(archivo);
        if (!LeerFormulario(archivo, MostrarError))
            return false;

        setWindowTitle(kTituloBase + QStringLiteral(" v16.0.0.7 - ") +
                       QDir::toNativeSeparators(archivo));
        AAbierto = archivo;
        DatosPreview.SetEjemplo({});
        RecordarReciente(*this, archivo);
        SetModificado(false);
        HabilitarEdicion(true);
        imagenes = CargarDocumento(DatosFormulario());
    }
    // The scan beside it is where the history starts from, like the template.
    Fondo->Cargar(archivo);
    ReiniciarHistorial();
    if (imagenes > kMaxImagenes) {
        MostrarAviso(QStringLiteral("El formulario tiene %1 áreas de imagen y el diseñador admite "
                                    "%2: se abrieron las primeras %2. Si lo guarda, las demás "
                                    "no se conservarán.")
                         .arg(imagenes)
                         .arg(kMaxImagenes));
    }
    return true;
}

int TFrmPrincipal::CargarDocumento(const TDatosFormulario& datos) {
    // The panel shows the last values once the elements are there, also after an error.
    struct PanelAlFinal {
        TFrmPrincipal& f;
        ~PanelAlFinal() { f.Panel->MostrarPendientes(); }
    } panelAlFinal{*this};
    Panel->Diferir();
    LiberarElementos();
    const TPlantilla plantilla = PlantillaDeFormulario(datos);
    const TPagina& pagina = plantilla.Pagina;

    // The stored pixel size is the page as drawn; for the sizes without a table entry it is
    // the only record of the size, so it comes back from there.
    QRFrm->SetPagina(pagina.TamanoPapel, pagina.Orientacion, pagina.AnchoMm, pagina.LargoMm);
    JvSpinEditCRenglones->setValue(pagina.CantRenglones);
    JvSpinEditCMaxDesc->setValue(pagina.LargoMaxDesc);
    cxChkBxMultiPage->setChecked(pagina.MultiPagina);
    {
        const QSignalBlocker bloqueoPapel(PaperSize);
        const QSignalBlocker bloqueoOrientacion(OrientationCB);
        if (const TPapel* papel = PapelPorCodigo(pagina.TamanoPapel)) {
            const int i = PaperSize->findText(NombreDePapel(*papel), Qt::MatchExactly);
            if (i >= 0)
                PaperSize->setCurrentIndex(i);
        }
        MostrarTamanoPagina();
        OrientationCB->setCurrentIndex(pagina.Orientacion == 0 ? 0 : 1);
    }
    cabeceraAbierta_ = {{datos.CantRenglones, JvSpinEditCRenglones->value()},
                        {datos.LargoMaxDesc, JvSpinEditCMaxDesc->value()},
                        {datos.MultiPagina, cxChkBxMultiPage->isChecked()},
                        {datos.Orientacion, QRFrm->Orientacion()}};

    int imagenes = 0;
    // Made back to front as the printout paints them (boxes, barcode areas, labels, images),
    // each comes where the page stacks it, and none has to be moved under the others.
    for (const TTipoElemento tipo : {TTipoElemento::Cuadro, TTipoElemento::CodBarras,
                                     TTipoElemento::Etiqueta, TTipoElemento::Imagen})
        for (const TElemento& e : plantilla.Elementos) {
            if (e.Tipo != tipo)
                continue;
            // The designer has eight image places; the rest are counted for the notice below.
            if (e.Tipo == TTipoElemento::Imagen && ++imagenes > kMaxImagenes)
                continue;
            AgregarElemento(e);
        }
    // The last label made is the active one, as when each became active as it was made.
    JvLblClick(ALbl[UltimaEtiqueta()]);
    return imagenes;
}

void TFrmPrincipal::GuardarClick() {
    if (AModificado)
        GuardarDocumento(*this);
}

void TFrmPrincipal::GuardarcomoClick() {
    GuardarComo(*this);
}

void TFrmPrincipal::LlenarRegistro(TDatosFormulario& datos) const {
    FormularioDePlantilla({PaginaActual(*this), InstantaneaElementos(*this)}, datos);
    // Header bytes the controls cannot show go back as they came while the controls still
    // show what they made of them.
    datos.Orientacion = cabeceraAbierta_.orientacion.Guardado(QRFrm->Orientacion());
    datos.CantRenglones = cabeceraAbierta_.renglones.Guardado(JvSpinEditCRenglones->value());
    datos.LargoMaxDesc = cabeceraAbierta_.largoMaxDesc.Guardado(JvSpinEditCMaxDesc->value());
    datos.MultiPagina = cabeceraAbierta_.multiPagina.Guardado(cxChkBxMultiPage->isChecked());
}

bool TFrmPrincipal::GuardarFormulario(const QString& archivo) {
    int cuadros = 0;
    for (const auto& c : AShp)
        cuadros += c ? 1 : 0;
    if (cuadros > CantidadCuadros) {
        // Refuse rather than drop boxes: the document stays as it is, still modified.
        MostrarMensaje(QStringLiteral("El formulario tiene %1 cuadros y el archivo admite hasta "
                                      "%2. Elimine %3 cuadros y vuelva a guardar; no se guardó "
                                      "nada.")
                           .arg(cuadros)
                           .arg(CantidadCuadros)
                           .arg(cuadros - CantidadCuadros),
                       false);
        return false;
    }

    // A change no command recorded becomes a step, so the saved state is one of the history.
    RegistrarPaso(QStringLiteral("editar"));
    LlenarRegistro(DatosFormulario());

    if (!EscribirFormulario(archivo, MostrarError))
        return false;
    SetModificado(false);
    PilaDeshacer->setClean();
    // After the template: a scan whose file could not be written leaves a change to save.
    Fondo->Guardar(archivo);
    setWindowTitle(kTituloBase + QStringLiteral(" - ") + QDir::toNativeSeparators(archivo));
    DatosPreview.Guardado(archivo);
    AAbierto = archivo;
    BakOriTmp.clear();
    RecordarReciente(*this, archivo);
    return true;
}

void TFrmPrincipal::SalirClick() {
    close();
}

bool TFrmPrincipal::FormClose() {
    if (!ResolverCambios())
        return false;
    // A save has already emptied the name, so the copy stays exactly when the template was
    // saved.
    if (!BakOriTmp.isEmpty() && QFileInfo(BakOriTmp).isFile())
        QFile::remove(BakOriTmp);
    return true;
}
