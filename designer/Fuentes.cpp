// The default font and the font commands.
#include "designer/TFrmPrincipal.h"

#include "designer/ControlEtiqueta.h"
#include "designer/EdicionPagina.h"
#include "dialogs/DialogoFuente.h"

#include <QLineEdit>

namespace {

const QString kDraft10 = QStringLiteral("Draft 10Cpi");
const QString kDraft12 = QStringLiteral("Draft 12Cpi");

// Gives the element the font, as one step.
void AsignarFuente(TFrmPrincipal& f, ControlEtiqueta* etiqueta, const TFuente& fuente) {
    if (etiqueta->Fuente() == fuente)
        return;
    // A label sizes itself to its font where it stands, and the panel shows the size it has
    // now, so that the next edit there does not give it back the old one.
    f.Editar(CambioEnSuLugar(QStringLiteral("cambiar fuente"), etiqueta,
                             [etiqueta, fuente] { etiqueta->SetFuente(fuente); }));
}

} // namespace

// Sets DefFont together with the fields that show it, so that the panel and the font in use agree.
void TFrmPrincipal::MostrarFuenteXDefecto(const TFuente& fuente) {
    DefFont = fuente;
    EditNameDef->setText(fuente.Nombre);
    EditSizeDef->setText(QString::number(fuente.Tamano));
    // Bold or italic is named only when it is the one style set: bold with italic, or underline
    // alone, reads "Normal". DefFont still holds the full style.
    const std::uint8_t estilo = fuente.Estilo & (fsNegrita | fsCursiva | fsSubrayado | fsTachado);
    EditStyleDef->setText(estilo == fsNegrita   ? QStringLiteral("Negrita")
                          : estilo == fsCursiva ? QStringLiteral("Cursiva")
                                                : QStringLiteral("Normal"));
    QPalette paleta = EditColorDef->palette();
    // In all three groups, so that the colour shown does not change when the window loses the
    // focus or the field is disabled.
    for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        paleta.setColor(grupo, QPalette::Base, ColorQt(fuente.Color));
    EditColorDef->setPalette(paleta);
}

void TFrmPrincipal::BitBtn1Click() {
    // The default font belongs to the window, not to the template: nothing to save.
    TFuente fuente = DefFont;
    if (PedirFuente(fuente))
        MostrarFuenteXDefecto(fuente);
}

void TFrmPrincipal::EstablecerFuenteXDefectoClick() {
    // The cast gives null both with no active element and with one that is not a label, and then
    // nothing happens.
    if (const auto* etiqueta = qobject_cast<ControlEtiqueta*>(ObjActivo.data()))
        MostrarFuenteXDefecto(etiqueta->Fuente());
}

void TFrmPrincipal::TomarFuenteXDefectoClick() {
    if (auto* etiqueta = qobject_cast<ControlEtiqueta*>(ObjActivo.data()))
        AsignarFuente(*this, etiqueta, DefFont);
}

void TFrmPrincipal::CambiarFuenteClick() {
    auto* etiqueta = qobject_cast<ControlEtiqueta*>(ObjActivo.data());
    if (!etiqueta)
        return;
    TFuente fuente = etiqueta->Fuente();
    if (PedirFuente(fuente))
        AsignarFuente(*this, etiqueta, fuente);
}

void TFrmPrincipal::MDraft10Click() {
    if (auto* etiqueta = qobject_cast<ControlEtiqueta*>(ObjActivo.data())) {
        TFuente fuente = etiqueta->Fuente();
        fuente.Nombre = kDraft10;
        AsignarFuente(*this, etiqueta, fuente);
    }
}

void TFrmPrincipal::MDraft12Click() {
    if (auto* etiqueta = qobject_cast<ControlEtiqueta*>(ObjActivo.data())) {
        TFuente fuente = etiqueta->Fuente();
        fuente.Nombre = kDraft12;
        AsignarFuente(*this, etiqueta, fuente);
    }
}
