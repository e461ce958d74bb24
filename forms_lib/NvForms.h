#pragma once
// The template library: the field catalog, the template record, and the reading, upgrading
// and writing of .frm files. Qt Core only; it never shows anything itself.

#include "forms_lib/ArchivoFormulario.h"
#include "forms_lib/CadenaCorta.h"
#include "forms_lib/Catalogo.h"
#include "forms_lib/FormatoFormulario.h"
#include "forms_lib/Formulario.h"
