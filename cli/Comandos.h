#pragma once
// velmo-frm: a headless tool over the template library, for scripts and other programs.
// Its output formats are read by other tools: change them only together with those.

#include <QIODevice>
#include <QStringList>

enum : int {
    SalidaOk = 0,
    SalidaErrorArchivo = 1, // a file cannot be read or written: one line on the error stream
    SalidaErrorUso = 2,     // bad arguments: the usage on the error stream
    SalidaAvisos = 1,       // info --check found field warnings; they are on the output
};

// Runs one command. Argumentos excludes the program name. Salida and Errores receive UTF-8.
int EjecutarVelmoFrm(const QStringList& Argumentos, QIODevice& Salida, QIODevice& Errores);
