#pragma once
// Windows-1252, the single-byte code page of the texts in template files and of the log
// and configuration files. Our own table, so the result never depends on the system.

#include <QByteArray>
#include <QString>

// Bytes to text. Every byte maps to one character; the five bytes that Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the same number,
// as Windows does, so any bytes survive a round trip.
QString DesdeCp1252(const QByteArray& bytes);
QString DesdeCp1252(const char* datos, qsizetype largo);

// Text to bytes. A character the code page cannot hold becomes '?'.
QByteArray ACp1252(const QString& texto);

// True when every character of the text has a byte of its own in the code page, so the text
// comes back unchanged from a file.
bool CabeEnCp1252(const QString& texto);
