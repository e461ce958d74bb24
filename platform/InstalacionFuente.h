#pragma once
// The part of installing the barcode font that each operating system does its own way; the
// common steps are in FuenteCodBarras.cpp.

#include <QByteArray>
#include <QString>

// Writes datos as the font file archivo, makes it usable in the running program at once and
// registers it for the next sessions. Throws ErrorArchivo when the file cannot be written.
void InstalarArchivoFuente(const QByteArray& datos, const QString& familia, const QString& archivo);
