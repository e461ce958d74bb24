// Pointer and keyboard editing, and the element menu.
#include "TFrmPrincipal.h"

void TFrmPrincipal::JvLblMouseDown(ControlElemento*, Qt::MouseButton, QPoint) {}
void TFrmPrincipal::JvLblMouseMove(ControlElemento*, Qt::MouseButtons, QPoint) {}
void TFrmPrincipal::JvLblMouseLeave(ControlElemento*) {}
void TFrmPrincipal::JvLblDblClick(ControlElemento*) {}
bool TFrmPrincipal::EsCampoRenglon(const ControlEtiqueta*) const {
    return false;
}
void TFrmPrincipal::FormKeyDown(QObject*, int, Qt::KeyboardModifiers) {}
void TFrmPrincipal::EliminarClick() {}
void TFrmPrincipal::PegarObjeto1Click() {}
void TFrmPrincipal::CambiarFuenteClick() {}
void TFrmPrincipal::MDraft10Click() {}
void TFrmPrincipal::MDraft12Click() {}
void TFrmPrincipal::TomarFuenteXDefectoClick() {}
void TFrmPrincipal::EstablecerFuenteXDefectoClick() {}
void TFrmPrincipal::CopiarPropRenglonClick() {}
