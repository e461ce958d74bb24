#pragma once
// The configuration file beside the executable. Created with its defaults at the first
// start and never read or rewritten afterwards.

#include <QString>

extern QString ArchivoIni;
extern QString SeccionIni;

// The section named after the executable's file name without a lower-case ".exe",
// its first letter upper-cased.
QString SeccionDeEjecutable(const QString& ejecutable);

// Computes ArchivoIni and SeccionIni and creates the file when it is missing. False when a
// name cannot be formed: the caller shows the fatal box and ends the program.
bool VerificarIni(const QString& ejecutable);
// Creates or empties ArchivoIni and writes the default lines.
bool CrearIni();

inline const QString kErrorFatalIni =
    QStringLiteral("Error fatal en archivo de configuración INI.");
