#include "ReportadorPrueba.h"

#include "Protegido.h"

ReportadorPrueba::ReportadorPrueba() {
    EstablecerReportadorErrores([this](QObject* emisor, const QString& mensaje) {
        emisores << emisor;
        mensajes << mensaje;
    });
}

ReportadorPrueba::~ReportadorPrueba() {
    EstablecerReportadorErrores({});
}
