#pragma once
// The application object. Exceptions that escape an event handler are caught here and
// handed to the installed exception hook; the event that raised them is abandoned and the
// program goes on.

#include <QApplication>
#include <functional>

class AplicacionVelmo : public QApplication {
    Q_OBJECT

public:
    using ManejadorExcepciones = std::function<void(QObject* emisor, const QString& mensaje)>;

    AplicacionVelmo(int& argc, char** argv);

    bool notify(QObject* receptor, QEvent* evento) override;

    // Null when the running application is not ours (some tests).
    static AplicacionVelmo* Instancia();

    void EstablecerManejadorExcepciones(ManejadorExcepciones manejador);
    // Hands the exception being handled (inside a catch block) to the hook.
    void ReportarExcepcionActual(QObject* emisor);

private:
    ManejadorExcepciones manejador_;
};

// Runs f; an exception it raises goes to the exception hook as if it had escaped an event
// handler. For the few places where our code runs outside the event loop.
void EjecutarProtegido(QObject* emisor, const std::function<void()>& f);
