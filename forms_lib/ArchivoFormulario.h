#pragma once
// Reading, upgrading and writing .frm files.
//
// Messages: this library shows no box. Every routine that has something to tell the user
// takes a message sink, TMostrarMensaje, and hands it the complete text, file name
// included, exactly as the user must see it; the designer passes a sink that shows it with
// MostrarMensaje as an error box. An empty sink drops the messages.
//
// Errors of the file system that the program does not check for itself (a version-1
// upgrade that cannot read a whole record, a write that fails after the file was created)
// are thrown as ErrorArchivo, for the application's exception hook.
//
// Files are opened with Qt's default sharing; no lock is taken.

#include "forms_lib/FormatoFormulario.h"
#include "forms_lib/Formulario.h"

#include <QString>

#include <functional>
#include <optional>

using TMostrarMensaje = std::function<void(const QString& Texto)>;

// The texts of the messages, each followed by the file name as it was passed.
QString MensajeImposibleAcceder(const QString& Archivo); // "ERROR: Imposible acceder al ..."
QString MensajeArchivoCorrupto(const QString& Archivo);  // "ERROR Archivo corrupto: ..."
QString MensajeImposibleGuardar(const QString& Archivo); // "ERROR: Imposible guardar ..."

// Opens a template into Datos (the first form into DatosFormulario()). Datos is zeroed
// first. Only the first 305472 bytes of the file are ever read.
// - A file that is not an existing regular file, or cannot be opened for reading and
//   writing: MensajeImposibleAcceder, false, Datos zero.
// - 305472 bytes or more: read as version 21 whatever the marker; true.
// - A version-2 record: read, boxes in use get the white fill ColorFondoBlanco; true. The
//   file is not changed.
// - A version-1 record: upgraded on disk by ActualizarV1aV2, then read as version 2; true.
//   When the upgrade fails its message is shown and the result is false.
// - Anything else: MensajeArchivoCorrupto, then ActualizarV1aV2 (which throws ErrorArchivo
//   for a file shorter than a version-1 record); false, and Datos holds the bytes that
//   could be read, zeros after them.
bool LeerFormulario(const QString& Archivo, const TMostrarMensaje& Mostrar);
bool LeerFormulario(const QString& Archivo, TDatosFormulario& Datos,
                    const TMostrarMensaje& Mostrar);

// Rewrites a version-1 file as a version-2 file (ActualizarRegistroV1aV2). An empty name
// does nothing; a file that cannot be opened for reading and writing shows
// MensajeImposibleAcceder; a file shorter than 244270 bytes throws ErrorArchivo and is not
// changed; a file whose marker is not "V1" is not changed; a new file that cannot be
// created shows MensajeImposibleGuardar and the old one stays. True when the file was
// rewritten.
bool ActualizarV1aV2(const QString& Archivo, const TMostrarMensaje& Mostrar);

// Writes Datos (the first form DatosFormulario()) as a version-21 file of 305472 bytes,
// marker as held by Datos. The bytes go to a temporary file in the same folder that
// replaces the target only once complete, so a failed save never destroys the template
// that was there. A target that cannot be created (a folder, a device, a missing or
// read-only folder) shows MensajeImposibleGuardar and returns false; a write that fails
// later throws ErrorArchivo.
bool EscribirFormulario(const QString& Archivo, const TMostrarMensaje& Mostrar);
bool EscribirFormulario(const QString& Archivo, const TDatosFormulario& Datos,
                        const TMostrarMensaje& Mostrar);

// A look at a template that never changes it on disk and never throws, for tools: opens
// the file read-only and decodes the record of whatever version it holds. A version-1
// record is decoded as it is (no LargoMaxDesc, no MultiPagina); boxes of version 1 and 2
// get the white fill, as LeerFormulario gives them.
struct TLecturaArchivo {
    bool Leido = false;
    std::optional<TVersionFormulario> Version; // when Leido
    QString Mensaje;                           // when not Leido: the reader's message
};
TLecturaArchivo LeerArchivoFormulario(const QString& Archivo, TDatosFormulario& Datos);
