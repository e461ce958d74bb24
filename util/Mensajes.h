#pragma once
// The three boxes every part of the program uses to tell the user something or ask a
// yes/no question. They add no text of their own.

#include <QString>
#include <functional>

// The application title, shown on notices and the task bar.
QString TituloAplicacion();
void EstablecerTituloAplicacion(const QString& titulo);

void MostrarAviso(const QString& texto);
// With terminar, the program ends in order once the box is closed.
void MostrarMensaje(const QString& texto, bool terminar);
bool Confirmar(const QString& texto, const QString& titulo = QStringLiteral("Confirmar"));

// Asks the program to end in order: the message loop stops and the shutdown steps run.
void TerminarPrograma();
// Who carries out TerminarPrograma; the application installs its own. Empty restores the
// default, which quits the application's event loops.
void EstablecerTerminacion(std::function<void()> terminar);
// Called before and after every modal question, so the application's key hook stays the
// one in force while and after the box is shown.
void EstablecerReinstalarGanchoTeclas(std::function<void()> reinstalar);
void ReinstalarGanchoTeclas();
