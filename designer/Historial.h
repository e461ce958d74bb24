#pragma once
// History copies: every template opened is first copied into the folder "__frm-history"
// beside it, as "name.~n~" with the first free n.

#include <QString>

// The folder that holds the copies of a template.
QString CarpetaHistorial(const QString& plantilla);
// The name of the next copy: the first "name.~n~" (n from 1) that does not exist.
QString SiguienteCopiaHistorial(const QString& plantilla);
// Creates the folder (one level), copies the template to the next free name and returns
// that name, also when the copy could not be made (the caller deletes by that name later).
// A copy never replaces a file, and one that fails leaves no file under that name.
QString CrearCopiaHistorial(const QString& plantilla);
