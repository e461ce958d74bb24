// Preview and metric display.
#include "TFrmPrincipal.h"

// The preview window comes with the report painter; until then F9 and the preview
// commands have nothing to show.
void TFrmPrincipal::JvXPBtnPrevClick() {}
