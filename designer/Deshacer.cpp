// Undo and redo: the steps of the history and how the window records and replays them.
#include "designer/Deshacer.h"

#include "designer/ControlEtiqueta.h"
#include "designer/ControlFigura.h"
#include "designer/Seleccion.h"
#include "designer/TFrmPrincipal.h"
#include "dialogs/SelectorColor.h"
#include "report/PaginaReporte.h"
#include "report/TablaPapeles.h"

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

ClaveElemento Clave(TTipoElemento tipo, int slot) {
    return {int(tipo), slot};
}

// One step of the history. Pushing it does nothing: the command it records has already
// changed the document.
class PasoEdicion : public QUndoCommand {
public:
    PasoEdicion(TFrmPrincipal& ventana, TCambiosDocumento cambios, const QString& texto, int fusion,
                QString clave)
        : QUndoCommand(texto), ventana_(ventana), cambios_(std::move(cambios)), fusion_(fusion),
          clave_(std::move(clave)) {}

    void undo() override { ventana_.AplicarCambios(cambios_, false); }
    void redo() override {
        if (recienHecho_) {
            recienHecho_ = false;
            return;
        }
        ventana_.AplicarCambios(cambios_, true);
    }
    int id() const override { return fusion_; }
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
    TFrmPrincipal& ventana_;
    TCambiosDocumento cambios_;
    int fusion_;
    QString clave_;
    bool recienHecho_ = true;
};

} // namespace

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
            cambios.Elementos.push_back({e.Tipo, e.Slot, std::nullopt, e});
            continue;
        }
        if (!(*it->second == e))
            cambios.Elementos.push_back({e.Tipo, e.Slot, *it->second, e});
        previos.erase(it);
    }
    for (const auto& [clave, e] : previos)
        cambios.Elementos.push_back({e->Tipo, e->Slot, *e, std::nullopt});
    return cambios;
}

void Acumular(TCambiosDocumento& cambios, const TCambiosDocumento& siguientes) {
    if (siguientes.PaginaAntes != siguientes.PaginaDespues) {
        if (!cambios.PaginaAntes)
            cambios.PaginaAntes = siguientes.PaginaAntes;
        cambios.PaginaDespues = siguientes.PaginaDespues;
    }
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
    std::erase_if(cambios.Elementos, [](const TCambioElemento& c) { return c.Antes == c.Despues; });
}

PasoDeshacer::PasoDeshacer(TFrmPrincipal& ventana, QString texto, int fusion, QString clave,
                           ControlElemento* solo)
    : ventana_(ventana), texto_(std::move(texto)), fusion_(fusion), clave_(std::move(clave)),
      solo_(solo) {
    ++ventana_.pasosAbiertos_;
}

PasoDeshacer::~PasoDeshacer() {
    --ventana_.pasosAbiertos_;
    // A destructor may not throw; a step that cannot be recorded is left out, and the next
    // one takes its changes along.
    try {
        ventana_.RegistrarPaso(texto_, fusion_, clave_, solo_.data());
    } catch (...) {
    }
}

TPlantilla TFrmPrincipal::EstadoDocumento() const {
    return {PaginaActual(), InstantaneaElementos()};
}

bool TFrmPrincipal::Arrastrando() const {
    // A press whose release never came (its element went away) ends with the button.
    return PunteroElementos.Arrastrando() &&
           QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
}

void TFrmPrincipal::RegistrarPaso(const QString& texto, int fusion, const QString& clave,
                                  const ControlElemento* solo) {
    if (!PilaDeshacer || pasosAbiertos_ > 0 || restaurando_ || EstoyAbriendoFrm || Arrastrando())
        return;
    // A key held down on a full template repeats many times a second: compare the one element
    // it changed, not the whole document, while the page is as last recorded.
    if (const auto lugar = TipoYSlot(solo); lugar && PaginaActual() == confirmado_.Pagina) {
        const TTipoElemento tipo = lugar->first;
        const int slot = lugar->second;
        const auto it =
            std::find_if(confirmado_.Elementos.begin(), confirmado_.Elementos.end(),
                         [&](const TElemento& e) { return e.Tipo == tipo && e.Slot == slot; });
        if (it != confirmado_.Elementos.end()) {
            TElemento ahora = ValorElemento(solo, tipo, slot);
            if (ahora == *it)
                return;
            TCambiosDocumento cambios;
            cambios.Elementos.push_back({tipo, slot, *it, ahora});
            *it = std::move(ahora);
            PilaDeshacer->push(new PasoEdicion(*this, std::move(cambios), texto, fusion, clave));
            return;
        }
    }
    TPlantilla ahora = EstadoDocumento();
    TCambiosDocumento cambios = Diferencias(confirmado_, ahora);
    if (cambios.Vacio())
        return;
    confirmado_ = std::move(ahora);
    PilaDeshacer->push(new PasoEdicion(*this, std::move(cambios), texto, fusion, clave));
}

void TFrmPrincipal::ReiniciarHistorial() {
    if (!PilaDeshacer)
        return;
    confirmado_ = EstadoDocumento();
    PilaDeshacer->clear();
    // A document that is already modified (a new one over changed work) has no saved state
    // to come back to.
    if (AModificado)
        PilaDeshacer->resetClean();
    else
        PilaDeshacer->setClean();
}

void TFrmPrincipal::CambioLimpio(bool limpio) {
    // Only moving through the history decides the flag here: each command marks the template
    // itself, by its own rule, and a save clears the flag before it marks the stack.
    if (recorriendoHistorial_)
        SetModificado(!limpio);
}

void TFrmPrincipal::DeshacerClick() {
    if (Arrastrando())
        return;
    // A change that no command recorded is a step of its own, undone first.
    RegistrarPaso(QStringLiteral("editar"));
    const QScopedValueRollback recorriendo(recorriendoHistorial_, true);
    PilaDeshacer->undo();
}

void TFrmPrincipal::RehacerClick() {
    if (Arrastrando())
        return;
    RegistrarPaso(QStringLiteral("editar"));
    const QScopedValueRollback recorriendo(recorriendoHistorial_, true);
    PilaDeshacer->redo();
}

ControlElemento* TFrmPrincipal::ControlEn(TTipoElemento tipo, int slot) const {
    auto en = [slot](const auto& tabla) -> ControlElemento* {
        return slot >= 1 && std::size_t(slot) < tabla.size() ? tabla[std::size_t(slot)].data()
                                                             : nullptr;
    };
    switch (tipo) {
    case TTipoElemento::Etiqueta:
        return en(ALbl);
    case TTipoElemento::CodBarras:
        return en(ALblBarCod);
    case TTipoElemento::Cuadro:
        return en(AShp);
    case TTipoElemento::Imagen:
        return en(AShpImg);
    }
    return nullptr;
}

void TFrmPrincipal::QuitarControl(TTipoElemento tipo, int slot) {
    ControlElemento* control = ControlEn(tipo, slot);
    if (!control)
        return;
    auto vaciar = [slot](auto& tabla) { tabla[std::size_t(slot)] = nullptr; };
    switch (tipo) {
    case TTipoElemento::Etiqueta:
        vaciar(ALbl);
        break;
    case TTipoElemento::CodBarras:
        vaciar(ALblBarCod);
        break;
    case TTipoElemento::Cuadro:
        vaciar(AShp);
        break;
    case TTipoElemento::Imagen:
        vaciar(AShpImg);
        break;
    }
    if (ObjActivo == control)
        ObjActivo = nullptr;
    Seleccionados->Quitar(control);
    // Its name goes at once: the element that takes the slot again carries it.
    control->setObjectName(QString());
    control->hide();
    control->deleteLater();
}

void TFrmPrincipal::PonerValores(ControlElemento* control, const TElemento& e) {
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

void TFrmPrincipal::AplicarCambios(const TCambiosDocumento& cambios, bool despues) {
    const QScopedValueRollback enCurso(restaurando_, true);
    ControlElemento* tocado = nullptr;
    int tocados = 0;
    for (const TCambioElemento& c : cambios.Elementos) {
        const std::optional<TElemento>& valor = despues ? c.Despues : c.Antes;
        if (!valor) {
            QuitarControl(c.Tipo, c.Slot);
            continue;
        }
        ControlElemento* control = ControlEn(c.Tipo, c.Slot);
        if (!control) {
            TElemento nuevo = *valor;
            nuevo.AvisoAlAbrir = false;
            switch (c.Tipo) {
            case TTipoElemento::Etiqueta:
                control = CrearEtiqueta(nuevo, c.Slot);
                break;
            case TTipoElemento::CodBarras:
                control = CrearCodBarras(nuevo, c.Slot);
                break;
            case TTipoElemento::Cuadro:
                control = CrearCuadro(nuevo, c.Slot);
                break;
            case TTipoElemento::Imagen:
                control = CrearImagen(nuevo, c.Slot);
                break;
            }
            if (!control)
                continue;
        }
        PonerValores(control, *valor);
        tocado = control;
        ++tocados;
    }

    if (const std::optional<TPagina>& pagina =
            despues ? cambios.PaginaDespues : cambios.PaginaAntes;
        pagina && cambios.PaginaAntes != cambios.PaginaDespues) {
        const QSignalBlocker b1(PaperSize), b2(OrientationCB), b3(JvSpinEditCRenglones),
            b4(JvSpinEditCMaxDesc), b5(cxChkBxMultiPage);
        QRFrm->SetPagina(pagina->TamanoPapel, pagina->Orientacion, pagina->AnchoMm,
                         pagina->LargoMm);
        if (const TPapel* papel = PapelPorCodigo(pagina->TamanoPapel)) {
            const int i = PaperSize->findText(NombreDePapel(*papel), Qt::MatchExactly);
            if (i >= 0)
                PaperSize->setCurrentIndex(i);
        }
        OrientationCB->setCurrentIndex(pagina->Orientacion == 1 ? 1 : 0);
        MostrarTamanoPagina();
        JvSpinEditCRenglones->setValue(pagina->CantRenglones);
        JvSpinEditCMaxDesc->setValue(pagina->LargoMaxDesc);
        cxChkBxMultiPage->setChecked(pagina->MultiPagina);
    }

    // The one element a step changed is the one the user looks at afterwards.
    if (tocados == 1)
        ObjActivo = tocado;
    MostrarSeleccion();
    confirmado_ = EstadoDocumento();
}

void TFrmPrincipal::MostrarSeleccion() {
    ControlElemento* activo = ObjActivo.data();
    DesmarcarOtros(activo);
    if (activo && !Seleccionados->Contiene(activo))
        Seleccionados->Poner(activo);
    Seleccionados->SetActivo(activo);
    if (!activo)
        return;
    const auto sinEventos = SinEventosPropiedades();
    if (auto* etiqueta = qobject_cast<ControlEtiqueta*>(activo)) {
        etiqueta->SetColorMarco(clTeal);
    } else if (auto* figura = qobject_cast<ControlFigura*>(activo)) {
        figura->SetColorPluma(clTeal);
        SpnEditGrosorCuadro->setValue(figura->GrosorPluma());
        cxColorCboCuadro->SetColor(figura->ColorRelleno());
    }
    MostrarEnPanel(activo->y(), activo->x(), activo->height(), activo->width());
}
