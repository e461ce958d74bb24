#pragma once
// The template library: the field catalog, the template record, and the reading, upgrading
// and writing of .frm files. Qt Core only; it never shows anything itself.

#include "ArchivoFormulario.h"
#include "CadenaCorta.h"
#include "Catalogo.h"
#include "FormatoFormulario.h"
#include "Formulario.h"
