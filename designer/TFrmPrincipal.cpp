#include "TFrmPrincipal.h"

TFrmPrincipal::TFrmPrincipal(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("FrmPrincipal"));
    setWindowTitle(QStringLiteral("Editor de Formularios Version 2 - v16.0.0.7"));
}

void TFrmPrincipal::FormCreate() {}
