// Element tables, numbering, selection, highlight and deletion.
#include "designer/TFrmPrincipal.h"

#include "designer/ControlEtiqueta.h"
#include "designer/ControlFigura.h"
#include "designer/EdicionPagina.h"
#include "designer/PanelPropiedades.h"
#include "designer/Seleccion.h"
#include "dialogs/SelectorColor.h"
#include "util/Mensajes.h"

#include <QAction>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// Scans down from the top slot and returns the highest one in use, or 0 when none is: with slots 1
// and 4 filled it gives 4, and the gaps at 2 and 3 go unreported. Slot 0 is never looked at, so 0
// can stand for "none". The table must have at least one entry, since size() - 1 is unsigned.
template <typename Tabla> std::uint16_t Ultimo(const Tabla& tabla) {
    for (std::size_t i = tabla.size() - 1; i >= 1; --i) {
        if (tabla[i])
            return static_cast<std::uint16_t>(i);
    }
    return 0;
}

} // namespace

// Both save actions are set on each call, but the signal goes out only when the flag really flips,
// so repeated edits do not repeat it.
void TFrmPrincipal::SetModificado(bool valor) {
    const bool cambio = valor != AModificado;
    AModificado = valor;
    Guardar->setEnabled(valor);
    Guardarcomo->setEnabled(valor);
    if (cambio)
        emit ModificadoCambiado(valor);
}

std::uint16_t TFrmPrincipal::UltimaEtiqueta() const {
    return Ultimo(ALbl);
}

std::uint16_t TFrmPrincipal::UltimoCuadro() const {
    return Ultimo(AShp);
}

std::uint16_t TFrmPrincipal::UltimaImagen() const {
    return Ultimo(AShpImg);
}

std::uint16_t TFrmPrincipal::UltimoCodBarras() const {
    return Ultimo(ALblBarCod);
}

// The caller must keep the returned guard in a named variable: its destructor restores the earlier
// value, so a discarded result ends the silence at once.
QScopedValueRollback<bool> TFrmPrincipal::SinEventosPropiedades() {
    return Panel->SinEventos();
}

// The order is vertical first: top, left, height, width. Callers pass g.y, g.x, g.alto, g.ancho,
// and swapping a pair would still compile.
void TFrmPrincipal::MostrarEnPanel(int arriba, int izquierda, int alto, int ancho) {
    Panel->MostrarPosicion(arriba, izquierda);
    Panel->MostrarTamano(alto, ancho);
    MarcarExtensionEnReglas();
}

void TFrmPrincipal::JvLblClick(ControlElemento* emisor) {
    if (!emisor)
        return;
    // An open selects the labels it creates, and that must not count as a change to the document.
    if (!EstoyAbriendoFrm)
        SetModificado(true);
    ObjActivo = emisor;
    // One of several selected stays among them; any other is selected alone.
    if (!Seleccionados->Contiene(emisor))
        Seleccionados->Poner(emisor);
    Seleccionados->SetActivo(emisor);
    {
        // Held to the end of the block, so it covers filling the panel and clearing the old
        // highlight, and is released before the focus moves.
        const auto sinEventos = SinEventosPropiedades();
        // The panel shows the values a save would write, also those the page can only clamp.
        const TGeometria g = emisor->Geometria();
        if (auto* etiqueta = qobject_cast<ControlEtiqueta*>(emisor)) {
            etiqueta->SetColorMarco(clTeal);
            MostrarEnPanel(g.y, g.x, g.alto, g.ancho);
        } else if (auto* figura = qobject_cast<ControlFigura*>(emisor)) {
            figura->SetColorPluma(clTeal);
            MostrarEnPanel(g.y, g.x, g.alto, g.ancho);
            Panel->MostrarValor(SpnEditGrosorCuadro, figura->GrosorPluma());
            cxColorCboCuadro->SetColor(figura->ColorRelleno());
        }
        DesmarcarOtros(emisor);
    }
    cxTextEditFocus->setFocus();
}

void TFrmPrincipal::DesmarcarOtros(ControlElemento* elegido) {
    // Only selection highlights, and it comes here each time: the one element it highlighted
    // before is the only other one with the look. Remembering it keeps a click, and an open
    // that selects every label it creates, from walking every element.
    const QString nombre = elegido ? elegido->objectName() : QString();
    // The name is compared as well as the pointer. With no element chosen the name is empty, so
    // one whose name QuitarControl has emptied is not repainted.
    if (ControlElemento* anterior = resaltado_.data();
        anterior && anterior != elegido && anterior->objectName() != nombre) {
        if (auto* e = qobject_cast<ControlEtiqueta*>(anterior))
            e->SetColorMarco(clNone);
        else if (auto* f = qobject_cast<ControlFigura*>(anterior))
            f->SetColorPluma(clBlack);
    }
    resaltado_ = elegido;
}

// Works on the active element alone, even with several selected, and only if it is a label. The
// removal goes through Editar as a described change instead of calling QuitarControl here.
void TFrmPrincipal::EliminarEtiqueta() {
    auto* etiqueta = qobject_cast<ControlEtiqueta*>(ObjActivo.data());
    if (!etiqueta || !Confirmar(QStringLiteral("Elimina Item : ") + etiqueta->Texto()))
        return;
    TCambioPagina cambio;
    cambio.Texto = QStringLiteral("eliminar");
    cambio.Quitados = {etiqueta};
    Editar(cambio);
}

void TFrmPrincipal::EliminarCuadro() {
    auto* figura = qobject_cast<ControlFigura*>(ObjActivo.data());
    if (!figura || !Confirmar(QStringLiteral("Elimina Cuadro?")))
        return;
    TCambioPagina cambio;
    cambio.Texto = QStringLiteral("eliminar");
    cambio.Quitados = {figura};
    Editar(cambio);
}

// Deletes at once and empties each slot, leaving the tables at their size. ObjActivo is cleared
// before the panel is refreshed, so the refresh does not meet a deleted element.
void TFrmPrincipal::LiberarElementos() {
    auto liberar = [](auto& tabla) {
        for (auto& slot : tabla) {
            delete slot.data();
            slot = nullptr;
        }
    };
    liberar(ALbl);
    liberar(AShp);
    liberar(AShpImg);
    liberar(ALblBarCod);
    ObjActivo = nullptr;
    // Nothing of the elements that went stays in the panel.
    MostrarActivoEnPanel();
}

// Slot 0, a negative slot, one past the end and an empty one all give null: a table of size 5
// answers for slots 1 to 4.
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
    // Needs no range check of its own: ControlEn found a control there, so the slot is valid for
    // this table.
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
    // Deletion waits for the event loop, so a handler of the control still running can finish.
    // Until then the object exists, which is why it is hidden and taken out of the table and the
    // selection first.
    control->deleteLater();
}
