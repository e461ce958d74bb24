#pragma once
// The life of the program in order: log start, configuration check, hooks, main window,
// message loop, and the shutdown that undoes the start-up in reverse.

#include <QString>
#include <functional>

class TFrmPrincipal;

// Runs the program as if started from rutaEjecutable. bucle runs the message loop with the
// main window shown (the program passes the application's exec; tests their own steps).
// Returns the exit code.
int EjecutarPrograma(const QString& rutaEjecutable,
                     const std::function<int(TFrmPrincipal&)>& bucle);
