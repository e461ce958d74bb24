#pragma once
// Windows text files in the ANSI code page, lines ended by CR LF: the form of the log and
// configuration files that the business suite shares with us.

#include <QString>
#include <QStringList>

// Writes the lines to a new (or emptied) file, or appends them when agregar is true.
// False when the file could not be opened or written.
bool EscribirLineasCp1252(const QString& archivo, const QStringList& lineas, bool agregar);
