#include "platform/Plataforma.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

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
    // Only a file really created tells: permission bits and attributes can say yes where the
    // system then refuses (an NTFS folder whose access list denies writing, a folder of a
    // virtual file system).
    if (!QFileInfo(carpeta).isDir())
        return false;
    QTemporaryFile prueba(QDir(carpeta).filePath(QStringLiteral("velmo-prueba-XXXXXX")));
    return prueba.open();
}
