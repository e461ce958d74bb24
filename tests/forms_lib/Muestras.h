#pragma once
// Sample templates for the tests, built in memory so that no fixture file is needed.

#include "forms_lib/FormatoFormulario.h"
#include "forms_lib/Formulario.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

std::unique_ptr<TDatosFormulario> FormularioVacio();

// Every entry of every area in use, each field with a value of its own derived from the
// seed (texts of up to 100 characters, negative positions, colours above 2^31).
std::unique_ptr<TDatosFormulario> FormularioLleno(std::uint32_t Semilla);

// A small, realistic template: a few labels with row and non-row fields, a barcode, two
// boxes and an image; A4 portrait as a new template has it.
std::unique_ptr<TDatosFormulario> FormularioEjemplo();

// What a record of an older version can hold: fields the version lacks are zero, and a
// version-21 record has no bytes after the font of an entry.
void AjustarAVersion(TDatosFormulario& Datos, TVersionFormulario Version);

// Writes bytes to a file, replacing it; fails the current test when it cannot.
bool EscribirBytes(const QString& Archivo, const QByteArray& Bytes);
QByteArray LeerBytes(const QString& Archivo);

// The version-2 file an upgrade must make of a version-1 file, computed byte range by byte
// range straight from the layouts (independently of the library's record code).
QByteArray V2EsperadoDesdeV1(const QByteArray& V1);

// Puts non-zero bytes into every byte of a record that no field covers (reserved bytes,
// padding after the characters of short strings), as a careless writer might leave them.
void EnsuciarRelleno(QByteArray& Bytes, TVersionFormulario Version);
