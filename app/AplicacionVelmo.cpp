#include "AplicacionVelmo.h"

#include "Errores.h"

#include <QDebug>

AplicacionVelmo::AplicacionVelmo(int& argc, char** argv) : QApplication(argc, argv) {}

AplicacionVelmo* AplicacionVelmo::Instancia() {
    return qobject_cast<AplicacionVelmo*>(QCoreApplication::instance());
}

bool AplicacionVelmo::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        ReportarExcepcionActual(receptor);
    }
    return false;
}

void AplicacionVelmo::EstablecerManejadorExcepciones(ManejadorExcepciones manejador) {
    manejador_ = std::move(manejador);
}

void AplicacionVelmo::ReportarExcepcionActual(QObject* emisor) {
    QString mensaje;
    try {
        throw;
    } catch (const ErrorVelmo& e) {
        mensaje = e.Mensaje();
    } catch (const std::bad_alloc&) {
        mensaje = QStringLiteral("Memoria insuficiente.");
    } catch (const std::exception& e) {
        mensaje = QString::fromLocal8Bit(e.what());
    } catch (...) {
        mensaje = QStringLiteral("Error desconocido.");
    }
    // Without a hook (before start-up installs it or after shutdown removed it) the
    // exception is still not allowed to end the program.
    if (manejador_)
        manejador_(emisor, mensaje);
    else
        qWarning().noquote() << "Excepción :" << mensaje;
}

void EjecutarProtegido(QObject* emisor, const std::function<void()>& f) {
    try {
        f();
    } catch (...) {
        if (auto* app = AplicacionVelmo::Instancia())
            app->ReportarExcepcionActual(emisor);
        else
            throw;
    }
}
