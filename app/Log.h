#pragma once
// The log file beside the executable: one line per start, end and exception, written in
// append mode and closed again after every line so other programs can read it meanwhile.

#include "util/NvFecha.h"

#include <QString>

// Full path of the log file; set at start-up, empty before.
extern QString ArchivoLog;

// The file beside the executable named after it: its file name lower-cased (ASCII letters)
// with a final ".exe" replaced by the extension, or the extension appended when there is
// none. The folder keeps its spelling. When the folder cannot be written the file goes to
// the per-user data folder instead.
QString ArchivoCompanero(const QString& ejecutable, const QString& extension);

// Appends "yy-mm-dd HH:MM - mensaje". An empty date (FechaVacia) stands for now. A missing
// file is created first with its start line. Returns false when the line could not be
// written: the log never stops the program.
bool GrabarLog(const QString& mensaje, TFechaHora momento);
// Creates (or empties) the log and writes the start line.
bool CrearLog();

// The line as it is written, without the line end.
QString LineaLog(const QString& mensaje, const QDateTime& momento);

inline const QString kInicioAplicacion = QStringLiteral("Inició Aplicación.");
inline const QString kFinAplicacion = QStringLiteral("Finalizó Aplicación.");
