// Undo and redo: the steps of the history and how the window records and replays them.
#include "designer/Deshacer.h"
#include "designer/ValoresPagina.h"

#include "designer/ControlEtiqueta.h"
#include "designer/ControlFigura.h"
#include "designer/FondoPagina.h"
#include "designer/Seleccion.h"
#include "designer/TFrmPrincipal.h"
#include "dialogs/SelectorColor.h"
#include "report/PaginaReporte.h"
#include "report/TablaPapeles.h"
#include "util/Protegido.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QUndoStack>
#include <map>
#include <utility>

namespace {

using ClaveElemento = std::pair<int, int>;

// Slots are counted per kind, so label 3 and box 3 are different elements; the pair tells them
// apart.
ClaveElemento Clave(TTipoElemento tipo, int slot) {
    return {int(tipo), slot};
}

// One step of the history. Pushing it does nothing: the command it records has already
// changed the document.
class PasoEdicion : public QUndoCommand {
public:
    // The step keeps a reference to the history, which must outlive the steps on its stack.
    PasoEdicion(HistorialEdicion& historial, TCambiosDocumento cambios, const QString& texto,
                int fusion, QString clave)
        : QUndoCommand(texto), historial_(historial), cambios_(std::move(cambios)), fusion_(fusion),
          clave_(std::move(clave)) {}

    void undo() override { historial_.Aplicar(cambios_, false); }
    // QUndoStack::push calls redo at once. That first call is swallowed; later ones replay the
    // change.
    void redo() override {
        if (recienHecho_) {
            recienHecho_ = false;
            return;
        }
        historial_.Aplicar(cambios_, true);
    }
    // QUndoStack tries mergeWith when the new step and the one before it have the same id and that
    // id is not -1.
    int id() const override { return fusion_; }
    // The cast relies on commands that share an id on this stack being PasoEdicion. The key
    // narrows the merge further: steps with the same id but different keys stay apart.
    bool mergeWith(const QUndoCommand* otro) override {
        const auto* siguiente = static_cast<const PasoEdicion*>(otro);
        if (siguiente->clave_ != clave_)
            return false;
        Acumular(cambios_, siguiente->cambios_);
        // A run that ends where it started leaves no step.
        setObsolete(cambios_.Vacio());
        return true;
    }

private:
    HistorialEdicion& historial_;
    TCambiosDocumento cambios_;
    int fusion_;
    QString clave_;
    bool recienHecho_ = true;
};

} // namespace

// Indexes the old elements by kind and slot, then takes out each one met again in the new state;
// what is left over was removed. From labels 1 and 2 to a moved label 2 and a new label 3, the
// result is a change of 2, a creation of 3 and a removal of 1. The background is not part of
// TPlantilla, so Registrar adds it.
TCambiosDocumento Diferencias(const TPlantilla& antes, const TPlantilla& despues) {
    TCambiosDocumento cambios;
    if (antes.Pagina != despues.Pagina) {
        cambios.PaginaAntes = antes.Pagina;
        cambios.PaginaDespues = despues.Pagina;
    }
    std::map<ClaveElemento, const TElemento*> previos;
    for (const TElemento& e : antes.Elementos)
        previos.emplace(Clave(e.Tipo, e.Slot), &e);
    for (const TElemento& e : despues.Elementos) {
        const auto it = previos.find(Clave(e.Tipo, e.Slot));
        if (it == previos.end()) {
            // An empty Antes marks a creation, as an empty Despues marks a removal further down.
            cambios.Elementos.push_back({e.Tipo, e.Slot, std::nullopt, e});
            continue;
        }
        if (!(*it->second == e))
            cambios.Elementos.push_back({e.Tipo, e.Slot, *it->second, e});
        // Done for unchanged elements too, or the loop below would take them for removed ones.
        previos.erase(it);
    }
    for (const auto& [clave, e] : previos)
        cambios.Elementos.push_back({e->Tipo, e->Slot, *e, std::nullopt});
    return cambios;
}

// Joins two consecutive changes into one: the oldest "before" is kept and the newest "after"
// replaces the previous one. A label moved from 10 to 13 and then from 13 to 10 ends as 10 to 10
// and drops out.
void Acumular(TCambiosDocumento& cambios, const TCambiosDocumento& siguientes) {
    if (siguientes.CambiaFondo()) {
        if (!cambios.FondoAntes)
            cambios.FondoAntes = siguientes.FondoAntes;
        cambios.FondoDespues = siguientes.FondoDespues;
    }
    if (!cambios.CambiaFondo()) {
        cambios.FondoAntes.reset();
        cambios.FondoDespues.reset();
    }
    if (siguientes.PaginaAntes != siguientes.PaginaDespues) {
        if (!cambios.PaginaAntes)
            cambios.PaginaAntes = siguientes.PaginaAntes;
        cambios.PaginaDespues = siguientes.PaginaDespues;
    }
    // Back at the starting page: both sides are emptied so the step no longer carries a page
    // change.
    if (cambios.PaginaAntes == cambios.PaginaDespues) {
        cambios.PaginaAntes.reset();
        cambios.PaginaDespues.reset();
    }
    for (const TCambioElemento& s : siguientes.Elementos) {
        auto it = std::find_if(
            cambios.Elementos.begin(), cambios.Elementos.end(),
            [&](const TCambioElemento& c) { return c.Tipo == s.Tipo && c.Slot == s.Slot; });
        if (it == cambios.Elementos.end())
            cambios.Elementos.push_back(s);
        else
            it->Despues = s.Despues;
    }
    // Also drops an element created and removed within the run, since both of its sides are empty.
    std::erase_if(cambios.Elementos, [](const TCambioElemento& c) { return c.Antes == c.Despues; });
}

// Scopes may nest. An inner one records nothing when it ends, because the count is still above
// zero; the outermost records the whole change under its own text.
PasoDeshacer::PasoDeshacer(TFrmPrincipal& ventana, QString texto, int fusion, QString clave,
                           ControlElemento* solo)
    : historial_(*ventana.historial_), texto_(std::move(texto)), fusion_(fusion),
      clave_(std::move(clave)), solo_(solo) {
    ++historial_.pasosAbiertos_;
}

PasoDeshacer::~PasoDeshacer() {
    // Must come before Registrar, which returns at once while the count is above zero.
    --historial_.pasosAbiertos_;
    // A destructor may not throw; a step that cannot be recorded is left out, and the next
    // one takes its changes along.
    try {
        historial_.Registrar(texto_, fusion_, clave_, solo_.data());
    } catch (...) {
    }
}

// The stack is a child of the window, which deletes it.
HistorialEdicion::HistorialEdicion(TFrmPrincipal& ventana)
    : ventana_(ventana), pila_(new QUndoStack(&ventana)) {
    QObject::connect(pila_, &QUndoStack::cleanChanged, &ventana,
                     Protegido(&ventana, [this](bool limpio) { CambioLimpio(limpio); }));
}

bool HistorialEdicion::Arrastrando() const {
    // A press whose release never came (its element went away) ends with the button.
    return ventana_.PunteroElementos.Arrastrando() &&
           QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
}

TPlantilla HistorialEdicion::EstadoDocumento() const {
    return {PaginaActual(ventana_), InstantaneaElementos(ventana_)};
}

const TFondo& HistorialEdicion::FondoActual() const {
    return ventana_.QRFrm->Fondo();
}

// Compares the document with confirmado_ and fondoConfirmado_, the state as last recorded, and
// pushes the difference as one step. Callers need not say what changed, and a call that finds no
// difference adds nothing.
void HistorialEdicion::Registrar(const QString& texto, int fusion, const QString& clave,
                                 const ControlElemento* solo) {
    // Returning here leaves the recorded state alone, so changes made during a drag or an open
    // scope are still found by the next call that gets through.
    if (pasosAbiertos_ > 0 || restaurando_ || ventana_.EstoyAbriendoFrm || Arrastrando())
        return;
    // A key held down on a full template repeats many times a second: compare the one element
    // it changed, not the whole document, while the page is as last recorded.
    if (const auto lugar = TipoYSlot(ventana_, solo);
        lugar && PaginaActual(ventana_) == confirmado_.Pagina &&
        FondoActual().Igual(fondoConfirmado_)) {
        const TTipoElemento tipo = lugar->first;
        const int slot = lugar->second;
        const auto it =
            std::find_if(confirmado_.Elementos.begin(), confirmado_.Elementos.end(),
                         [&](const TElemento& e) { return e.Tipo == tipo && e.Slot == slot; });
        // An element not yet in the recorded state is new and goes through the full comparison
        // below. Changes to other elements are not looked at on this short path; they wait for the
        // next full comparison.
        if (it != confirmado_.Elementos.end()) {
            TElemento ahora = ValorElemento(solo, tipo, slot);
            if (ahora == *it)
                return;
            TCambiosDocumento cambios;
            // Copies the old value before the recorded one is overwritten.
            cambios.Elementos.push_back({tipo, slot, *it, ahora});
            *it = std::move(ahora);
            pila_->push(new PasoEdicion(*this, std::move(cambios), texto, fusion, clave));
            return;
        }
    }
    TPlantilla ahora = EstadoDocumento();
    TCambiosDocumento cambios = Diferencias(confirmado_, ahora);
    if (!FondoActual().Igual(fondoConfirmado_)) {
        cambios.FondoAntes = fondoConfirmado_;
        cambios.FondoDespues = FondoActual();
    }
    if (cambios.Vacio())
        return;
    // The differences hold copies of the elements, so replacing the recorded state does not
    // disturb them.
    confirmado_ = std::move(ahora);
    fondoConfirmado_ = FondoActual();
    pila_->push(new PasoEdicion(*this, std::move(cambios), texto, fusion, clave));
}

// Makes the present document the starting point of an empty history. Clearing the stack may signal
// a change of its clean state; CambioLimpio ignores it, as no undo or redo is running.
void HistorialEdicion::Reiniciar() {
    confirmado_ = EstadoDocumento();
    fondoConfirmado_ = FondoActual();
    pila_->clear();
    // A document that is already modified (a new one over changed work) has no saved state
    // to come back to.
    if (ventana_.Modificado())
        pila_->resetClean();
    else
        pila_->setClean();
}

void HistorialEdicion::CambioLimpio(bool limpio) {
    // Only moving through the history decides the flag here: each command marks the template
    // itself, by its own rule, and a save clears the flag before it marks the stack.
    if (recorriendoHistorial_)
        ventana_.SetModificado(!limpio);
}

// The pending change is recorded before the flag is set, so that pushing it does not decide the
// modified mark. The flag then covers the undo alone and is restored on leaving, even by an
// exception.
void HistorialEdicion::Deshacer() {
    if (Arrastrando())
        return;
    // A change that no command recorded is a step of its own, undone first.
    Registrar(QStringLiteral("editar"), kSinFusion, {}, nullptr);
    const QScopedValueRollback recorriendo(recorriendoHistorial_, true);
    pila_->undo();
}

void HistorialEdicion::Rehacer() {
    if (Arrastrando())
        return;
    // If this does push a step, QUndoStack discards the undone ones, and the redo below finds
    // nothing to do: a new change ends the old branch.
    Registrar(QStringLiteral("editar"), kSinFusion, {}, nullptr);
    const QScopedValueRollback recorriendo(recorriendoHistorial_, true);
    pila_->redo();
}

namespace {

// Brings an existing element to the stored values. Barcodes are ControlEtiqueta too and take the
// first branch.
void PonerValores(ControlElemento* control, const TElemento& e) {
    // The setters are only called for what differs: an unchanged element is not repainted.
    if (auto* etiqueta = qobject_cast<ControlEtiqueta*>(control)) {
        if (etiqueta->Texto() != e.Texto)
            etiqueta->SetTexto(e.Texto);
        if (!(etiqueta->Fuente() == e.Fuente))
            etiqueta->SetFuente(e.Fuente);
        if (etiqueta->Alineacion() != e.Alineacion)
            etiqueta->SetAlineacion(e.Alineacion);
    } else if (auto* figura = qobject_cast<ControlFigura*>(control)) {
        if (figura->GrosorPluma() != e.GrosorPluma)
            figura->SetGrosorPluma(e.GrosorPluma);
        if (figura->EstiloPluma() != e.EstiloPluma)
            figura->SetEstiloPluma(e.EstiloPluma);
        if (figura->ColorRelleno() != e.ColorRelleno)
            figura->SetColorRelleno(e.ColorRelleno);
    }
    // Last: a label sizes itself to a new text or font, and the stored size holds.
    const TGeometria geometria{e.Izquierda, e.Arriba, e.Ancho, e.Alto};
    if (control->Geometria() != geometria)
        control->Colocar(geometria);
}

} // namespace

// Replays one side of a step: the "after" values for redo, the "before" values for undo. While
// restaurando_ is set, Registrar does nothing, so the setters called here cannot add steps of
// their own.
void HistorialEdicion::Aplicar(const TCambiosDocumento& cambios, bool despues) {
    TFrmPrincipal& f = ventana_;
    const QScopedValueRollback enCurso(restaurando_, true);
    ControlElemento* tocado = nullptr;
    int tocados = 0;
    for (const TCambioElemento& c : cambios.Elementos) {
        const std::optional<TElemento>& valor = despues ? c.Despues : c.Antes;
        // The element did not exist on this side: undoing a creation or redoing a removal takes it
        // away.
        if (!valor) {
            f.QuitarControl(c.Tipo, c.Slot);
            continue;
        }
        // Looked up by kind and slot each time, since an element removed and made again is a
        // different control.
        ControlElemento* control = f.ControlEn(c.Tipo, c.Slot);
        if (!control) {
            TElemento nuevo = *valor;
            // Otherwise CrearEtiqueta would show the opening notice again when a deleted label
            // comes back.
            nuevo.AvisoAlAbrir = false;
            // The original slot is passed on, so that other steps of the history still find the
            // element under it.
            control = f.CrearControl(nuevo, c.Slot);
            if (!control)
                continue;
        }
        // Needed for a control just made as well: a new label sizes itself and a new barcode is
        // centred, whatever the stored values say.
        PonerValores(control, *valor);
        tocado = control;
        ++tocados;
    }

    if (const std::optional<TPagina>& pagina =
            despues ? cambios.PaginaDespues : cambios.PaginaAntes;
        pagina && cambios.PaginaAntes != cambios.PaginaDespues) {
        // Setting these fields shows the restored page; their signals are held back so that it is
        // not taken for input by the user.
        const QSignalBlocker b1(f.PaperSize), b2(f.OrientationCB), b3(f.JvSpinEditCRenglones),
            b4(f.JvSpinEditCMaxDesc), b5(f.cxChkBxMultiPage);
        f.QRFrm->SetPagina(pagina->TamanoPapel, pagina->Orientacion, pagina->AnchoMm,
                           pagina->LargoMm);
        // When the code is not in the table, or its name not in the list, the selection of the
        // paper list stays as it is.
        if (const TPapel* papel = PapelPorCodigo(pagina->TamanoPapel)) {
            const int i = f.PaperSize->findText(NombreDePapel(*papel), Qt::MatchExactly);
            if (i >= 0)
                f.PaperSize->setCurrentIndex(i);
        }
        f.OrientationCB->setCurrentIndex(pagina->Orientacion == 1 ? 1 : 0);
        f.MostrarTamanoPagina();
        f.JvSpinEditCRenglones->setValue(pagina->CantRenglones);
        f.JvSpinEditCMaxDesc->setValue(pagina->LargoMaxDesc);
        f.cxChkBxMultiPage->setChecked(pagina->MultiPagina);
    }

    if (cambios.CambiaFondo())
        f.Fondo->Poner(despues ? *cambios.FondoDespues : *cambios.FondoAntes);

    // The one element a step changed is the one the user looks at afterwards.
    if (tocados == 1)
        f.ObjActivo = tocado;
    MostrarSeleccion();
    // Taken from the document as it now stands, not from the step, so that the next Registrar
    // starts from the replayed state and does not record the replay as a change.
    confirmado_ = EstadoDocumento();
    fondoConfirmado_ = FondoActual();
}

// Brings the selection, the marking colour and the property panel in line with ObjActivo after a
// replay. With no active element the panel is refreshed and nothing is marked.
void HistorialEdicion::MostrarSeleccion() {
    TFrmPrincipal& f = ventana_;
    ControlElemento* activo = f.ObjActivo.data();
    f.DesmarcarOtros(activo);
    if (activo && !f.Seleccionados->Contiene(activo))
        f.Seleccionados->Poner(activo);
    f.Seleccionados->SetActivo(activo);
    if (!activo) {
        f.MostrarActivoEnPanel();
        return;
    }
    // Held until the end of the method, so it also covers the call to MostrarEnPanel.
    const auto sinEventos = f.SinEventosPropiedades();
    if (auto* etiqueta = qobject_cast<ControlEtiqueta*>(activo)) {
        etiqueta->SetColorMarco(clTeal);
    } else if (auto* figura = qobject_cast<ControlFigura*>(activo)) {
        figura->SetColorPluma(clTeal);
        f.SpnEditGrosorCuadro->setValue(figura->GrosorPluma());
        f.cxColorCboCuadro->SetColor(figura->ColorRelleno());
    }
    // The order is top, left, height, width, so y comes before x.
    f.MostrarEnPanel(activo->y(), activo->x(), activo->height(), activo->width());
}

void TFrmPrincipal::DeshacerClick() {
    historial_->Deshacer();
}

void TFrmPrincipal::RehacerClick() {
    historial_->Rehacer();
}

// Does nothing while the window has no history.
void TFrmPrincipal::RegistrarPaso(const QString& texto, int fusion, const QString& clave,
                                  const ControlElemento* solo) {
    if (historial_)
        historial_->Registrar(texto, fusion, clave, solo);
}

void TFrmPrincipal::ReiniciarHistorial() {
    if (historial_)
        historial_->Reiniciar();
}
