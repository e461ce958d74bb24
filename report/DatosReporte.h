#pragma once
// A template filled with data: the report objects of one document whose catalog fields
// print the values of a data file instead of their samples. The preview with data and
// velmo-frm render --datos both build their sheets here, so they print the same.
//
// The data file is JSON in UTF-8: an object whose keys are catalog field names and whose
// values are the texts to print; the key "Renglones" holds an array of row objects with
// row fields; an array of such objects, or JSON Lines, is a batch, one document after another
// (report/LectorDatos reads them one at a time).
//
// A text prints as given, cut to the field's catalog width and aligned as the catalog says;
// a JSON number for an amount prints with two decimals after a point and no grouping; a
// figure that does not fit prints as "#" signs, with a warning. A
// field without a value prints its sample, or nothing when only data is asked for (and then
// it is no warning: nothing is what was asked). Rows past
// the template's row count go on to further sheets of the same document when the template is
// "Multi página", and are otherwise left out. Everything that does not print as the data
// says (unknown keys, fields without a value, figures too wide, barcode values their type
// cannot encode, rows left out) becomes a warning for the user; none of it stops the document.

#include "report/DocumentoReporte.h"
#include "report/ObjetosReporte.h"
#include "report/Pagina.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <vector>

struct TOpcionesDatos {
    bool SoloDatos = false; // fields without a value print nothing instead of their sample
};

enum class TValorTexto {
    Bien,
    NoCabe,   // a figure wider than the field: "#" signs fill the field instead
    NoEsTexto // neither a string nor a number: nothing prints
};

// The text a value prints as for a field: strings as given, numbers of amounts with two
// decimals, whole numbers with their digits, other numbers in the shortest form that reads
// back the same, never in exponent form. A text is cut to the field's width; an amount or a
// number that does not fit is never cut, it becomes "#" signs over the field's width.
TValorTexto TextoDeValor(const QJsonValue& valor, const TVariableFormulario& variable,
                         QString& texto);

// The pages of one document: one, or more when "Multi página" carries rows over. Avisos
// receives the document's warnings, one line each, without a document number.
std::vector<TReporte> ArmarReportesConDatos(const std::vector<TElemento>& elementos,
                                            const TPagina& pagina, const TOpcionesReporte& opciones,
                                            const QJsonObject& datos,
                                            const TOpcionesDatos& opcionesDatos,
                                            QStringList& avisos);

// The same document's warnings only, without measuring any text: safe off the GUI thread.
QStringList AvisosDeDatos(const std::vector<TElemento>& elementos, const TPagina& pagina,
                          const TOpcionesReporte& opciones, const QJsonObject& datos,
                          const TOpcionesDatos& opcionesDatos = {});

// Whether a warning of a document tells that something prints other than the data says: a
// figure printed as "#" signs, rows left out, a value that prints nothing (neither a text
// nor a number, or a barcode value its type cannot encode). The rest (unknown keys, fields
// without a value) leave every value given printed as given.
bool AvisoCambiaLoImpreso(const QString& aviso);

// The same pages laid out on sheets: one document, each page starting a sheet.
TDocumentoReporte ArmarDocumentoConDatos(const std::vector<TElemento>& elementos,
                                         const TPagina& pagina, const TOpcionesReporte& opciones,
                                         const QJsonObject& datos,
                                         const TOpcionesDatos& opcionesDatos, QStringList& avisos);

// A batch's warning line: "documento N: " before the text when the batch has more than one
// document.
QString AvisoDeDocumento(int documento, bool lote, const QString& aviso);
