#pragma once
// A template filled with data: the report objects of one document whose catalog fields
// print the values of a data file instead of their samples. The preview with data and
// velmo-frm render --datos both build their sheets here, so they print the same.
//
// The data file is JSON in UTF-8: an object whose keys are catalog field names and whose
// values are the texts to print; the key "Renglones" holds an array of row objects with
// row fields; an array of such objects is a batch, one document after another.
//
// A value prints as given, cut to the field's catalog width and aligned as the catalog says;
// a JSON number for an amount prints with two decimals after a point and no grouping. A
// field without a value prints its sample, or nothing when only data is asked for. Rows past
// the template's row count go on to further sheets of the same document when the template is
// "Multi página", and are otherwise left out. Everything that does not print as the data
// says (unknown keys, fields without a value, barcode values their type cannot encode, rows
// left out) becomes a warning for the user; none of it stops the document.

#include "report/DocumentoReporte.h"
#include "report/ObjetosReporte.h"
#include "report/Pagina.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <vector>

// A batch larger than this is not a data file for documents: it is refused before reading.
inline constexpr qint64 kMaximoDatos = 200LL * 1024 * 1024;

// The documents of a data file, each one JSON object. False for text that is not valid
// JSON (Error: "línea L, columna C: what is wrong"), or JSON that is neither an object nor
// an array of objects.
bool LeerLoteDatos(const QByteArray& json, std::vector<QJsonObject>& documentos, QString& error);

// Reads a data file: the same, with the file's problems (missing, unreadable, larger than
// kMaximoDatos) in Error as well.
bool LeerArchivoDatos(const QString& archivo, std::vector<QJsonObject>& documentos, QString& error);

struct TOpcionesDatos {
    bool SoloDatos = false; // fields without a value print nothing instead of their sample
};

// The text a value prints as for a field: strings as given, numbers of amounts with two
// decimals, other numbers as written; cut to the field's width. False for a value that is
// neither a string nor a number.
bool TextoDeValor(const QJsonValue& valor, const TVariableFormulario& variable, QString& texto);

// The pages of one document: one, or more when "Multi página" carries rows over. Avisos
// receives the document's warnings, one line each, without a document number.
std::vector<TReporte> ArmarReportesConDatos(const std::vector<TElemento>& elementos,
                                            const TPagina& pagina, const TOpcionesReporte& opciones,
                                            const QJsonObject& datos,
                                            const TOpcionesDatos& opcionesDatos,
                                            QStringList& avisos);

// The same pages laid out on sheets: one document, each page starting a sheet.
TDocumentoReporte ArmarDocumentoConDatos(const std::vector<TElemento>& elementos,
                                         const TPagina& pagina, const TOpcionesReporte& opciones,
                                         const QJsonObject& datos,
                                         const TOpcionesDatos& opcionesDatos, QStringList& avisos);

// A batch's warning line: "documento N: " before the text when the batch has more than one.
QString AvisoDeDocumento(int documento, int documentos, const QString& aviso);
