#pragma once
// The life of the program in order: log start, configuration check, hooks, main window,
// message loop, and the shutdown that undoes the start-up in reverse.

#include <QString>
#include <QStringList>
#include <functional>

class TFrmPrincipal;

// Runs the program as if started from rutaEjecutable. bucle runs the message loop with the
// main window shown (the program passes the application's exec; tests their own steps).
// Returns the exit code.
// archivoInicial, when not empty, is the template to open once the window is up.
int EjecutarPrograma(const QString& rutaEjecutable, const std::function<int(TFrmPrincipal&)>& bucle,
                     const QString& archivoInicial = {});

// The template named on the command line (arguments as QCoreApplication::arguments gives
// them): the first argument after the program, as an absolute path; a "file:" URL, which
// some file managers pass, is taken as its local file. Empty when there is none.
QString ArchivoDeLineaDeComandos(const QStringList& argumentos);
