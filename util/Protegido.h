#pragma once
// The guard every handler that Qt calls goes through. Qt makes an exception leaving a slot or
// an event handler undefined behaviour, so no error may travel through Qt's frames: a handler
// connected to a signal, and an event override that can fail, runs inside this guard, which
// catches the error and hands it to the reporter the application installs (its exception
// hook: log line, Spanish box, orderly end for the errors that end the program).
//
// Connecting a handler:
//     connect(boton, &QPushButton::clicked, this, Protegido(this, &TFrmPrincipal::NuevoClick));
//     connect(lista, &QComboBox::currentIndexChanged, this, Protegido(this, [this] { ... }));
// Guarding an event override or any other code called by Qt:
//     EjecutarProtegido(this, [&] { ... });

#include <QString>
#include <functional>
#include <type_traits>
#include <utility>

class QObject;

// Receives each caught error: who was handling it (may be null) and its message.
using ReportadorErrores = std::function<void(QObject* emisor, const QString& mensaje)>;

// Installs the reporter; empty removes it. Without one, errors only reach the debug output,
// and the program goes on.
void EstablecerReportadorErrores(ReportadorErrores reportador);

// Inside a catch block: hands the error being handled to the reporter. Never throws.
void ReportarExcepcionActual(QObject* emisor) noexcept;

// Runs f; an error it raises goes to the reporter. True when f finished without error.
bool EjecutarProtegido(QObject* emisor, const std::function<void()>& f) noexcept;

// A handler wrapped by Protegido: calling it runs the handler with the arguments given (a
// signal's, of which the handler may take fewer, as Qt allows) inside EjecutarProtegido.
template <typename F> struct ManejadorProtegido {
    QObject* emisor;
    F manejador;

    // Callable exactly with what the handler takes, so that connect() counts its arguments.
    template <typename... A, typename = std::enable_if_t<std::is_invocable_v<const F&, A...>>>
    void operator()(A&&... argumentos) const {
        EjecutarProtegido(emisor, [&] { std::invoke(manejador, std::forward<A>(argumentos)...); });
    }
};

// A guarded copy of a handler, for connect().
template <typename F> ManejadorProtegido<F> Protegido(QObject* emisor, F manejador) {
    return {emisor, std::move(manejador)};
}

// The same for a method of objeto: Protegido(this, &Clase::Metodo).
template <typename C, typename R, typename... A> auto Protegido(C* objeto, R (C::*metodo)(A...)) {
    return [objeto, metodo](A... argumentos) {
        EjecutarProtegido(objeto, [&] { (objeto->*metodo)(std::forward<A>(argumentos)...); });
    };
}
