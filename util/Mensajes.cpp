/*
 * Passes notices, errors and questions to the presenter in force. The title and two replaceable
 * callbacks are shared state, read at the moment of each call, so a change takes effect from the
 * next one.
 */
#include "util/Mensajes.h"

#include "util/Presentador.h"

#include <QCoreApplication>

namespace {

QString gTitulo = QStringLiteral("Diseño de Formularios");
std::function<void()> gTerminar;
std::function<void()> gReinstalar;

} // namespace

QString TituloAplicacion() {
    return gTitulo;
}

void EstablecerTituloAplicacion(const QString& titulo) {
    gTitulo = titulo;
}

void MostrarAviso(const QString& texto) {
    PresentadorActual().Mensaje(Presentador::Icono::Ninguno, TituloAplicacion(), texto);
}

void MostrarMensaje(const QString& texto, bool terminar) {
    PresentadorActual().Mensaje(Presentador::Icono::Error, QStringLiteral("Error"), texto);
    // Mensaje has returned by now, so the end is requested after the box.
    if (terminar)
        TerminarPrograma();
}

bool Confirmar(const QString& texto, const QString& titulo) {
    ReinstalarGanchoTeclas();
    const bool si = PresentadorActual().SiNo(titulo, texto);
    ReinstalarGanchoTeclas();
    return si;
}

void TerminarPrograma() {
    // Calling an empty std::function throws, so without a callback the event loop is told to exit
    // with code 0.
    if (gTerminar)
        gTerminar();
    else
        QCoreApplication::exit(0);
}

void EstablecerTerminacion(std::function<void()> terminar) {
    gTerminar = std::move(terminar);
}

void EstablecerReinstalarGanchoTeclas(std::function<void()> reinstalar) {
    gReinstalar = std::move(reinstalar);
}

void ReinstalarGanchoTeclas() {
    if (gReinstalar)
        gReinstalar();
}
