#pragma once
// Stands in for the application's exception hook while it lives: records every error the
// guard of the handlers reports, so a test can tell what the user would have been told.

#include <QObject>
#include <QStringList>

struct ReportadorPrueba {
    ReportadorPrueba();
    ~ReportadorPrueba();
    ReportadorPrueba(const ReportadorPrueba&) = delete;
    ReportadorPrueba& operator=(const ReportadorPrueba&) = delete;

    QStringList mensajes;
    QList<QObject*> emisores;
};
