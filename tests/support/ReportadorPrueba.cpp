/*
 * Appends the sender and message of each reported error to two lists that stay in step, and on
 * destruction installs an empty reporter, not the one that was there before.
 */
#include "tests/support/ReportadorPrueba.h"

#include "util/Protegido.h"

ReportadorPrueba::ReportadorPrueba() {
    EstablecerReportadorErrores([this](QObject* emisor, const QString& mensaje) {
        emisores << emisor;
        mensajes << mensaje;
    });
}

ReportadorPrueba::~ReportadorPrueba() {
    EstablecerReportadorErrores({});
}
