#include "Plataforma.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString RutaEjecutable() {
    return QDir::fromNativeSeparators(QCoreApplication::applicationFilePath());
}

QString CarpetaDatosUsuario() {
    const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (carpeta.isEmpty() || !QDir().mkpath(carpeta))
        return {};
    return carpeta;
}

bool CarpetaEscribible(const QString& carpeta) {
    const QFileInfo info(carpeta);
    return info.isDir() && info.isWritable();
}
