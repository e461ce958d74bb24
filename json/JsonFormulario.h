#pragma once
// The JSON form of a template record, for tools: keys are the record's own field names,
// texts are UTF-8 (decoded from Windows-1252), numbers are integers, colours unsigned.

#include "forms_lib/FormatoFormulario.h"
#include "forms_lib/Formulario.h"

#include <QByteArray>
#include <QString>

// One object, keys in record order, one entry per line. Only entries in use are listed, in
// file order. A version-1 record has no LargoMaxDesc and no MultiPagina, so neither key is
// written for it.
QByteArray FormularioAJson(const TDatosFormulario& Datos, TVersionFormulario Version);

// The reverse: fills Datos as a save would (zeroed, entries in list order from the first).
// Absent keys are zero or empty; Version defaults to "V21". A key the record does not have,
// a value of the wrong kind or out of its field's range, an entry without a text (it would
// not be in use), or more entries than an area holds, is an error: false, with Error
// saying which.
bool FormularioDesdeJson(const QByteArray& Json, TDatosFormulario& Datos, QString& Error);
