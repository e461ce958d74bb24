#include "util/Protegido.h"

#include "util/Errores.h"

#include <QDebug>
#include <exception>
#include <new>

namespace {

ReportadorErrores& Reportador() {
    static ReportadorErrores reportador;
    return reportador;
}

QString MensajeDeExcepcionActual() {
    try {
        throw;
    } catch (const ErrorVelmo& e) {
        return e.Mensaje();
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Memoria insuficiente.");
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Error desconocido.");
    }
}

void AlDepurador(const QString& mensaje) noexcept {
    try {
        qWarning().noquote() << "Excepción :" << mensaje;
    } catch (...) {
    }
}

} // namespace

void EstablecerReportadorErrores(ReportadorErrores reportador) {
    Reportador() = std::move(reportador);
}

void ReportarExcepcionActual(QObject* emisor) noexcept {
    QString mensaje;
    try {
        mensaje = MensajeDeExcepcionActual();
    } catch (...) {
        // Not even the message could be copied: memory is gone.
        return;
    }
    // Without a reporter (before start-up installs it, after shutdown removed it) the error
    // is still not allowed to end the program. The reporter itself runs inside the guard: an
    // error while it logs or shows its box must not escape into Qt either.
    try {
        // A copy: the reporter may replace itself while it runs (an orderly end).
        const ReportadorErrores reportador = Reportador();
        if (reportador)
            reportador(emisor, mensaje);
        else
            AlDepurador(mensaje);
    } catch (...) {
        AlDepurador(mensaje);
        try {
            AlDepurador(MensajeDeExcepcionActual());
        } catch (...) {
        }
    }
}

bool EjecutarProtegido(QObject* emisor, const std::function<void()>& f) noexcept {
    try {
        f();
        return true;
    } catch (...) {
        ReportarExcepcionActual(emisor);
    }
    return false;
}
