// Document commands.
#include "TFrmPrincipal.h"

#include "SelectorColor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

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
}

void TFrmPrincipal::NuevoClick() {}
void TFrmPrincipal::Abrir1Click() {}
void TFrmPrincipal::GuardarClick() {}
void TFrmPrincipal::GuardarcomoClick() {}
bool TFrmPrincipal::GuardarFormulario(const QString&) {
    return false;
}
void TFrmPrincipal::SalirClick() {
    close();
}
bool TFrmPrincipal::FormClose() {
    return true;
}
