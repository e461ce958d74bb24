/*
 * Points HOME and the XDG variables into the object's own temporary folder.
 */
#include "tests/support/EntornoPrueba.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

EntornoPrueba::EntornoPrueba() {
    const QString base = dir_.path();
    qputenv("HOME", base.toLocal8Bit());
    for (const char* v : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        const QString carpeta = base + u'/' + QString::fromLatin1(v).toLower();
        QDir().mkpath(carpeta);
        qputenv(v, carpeta.toLocal8Bit());
    }
    // A runtime folder already set is kept, since display sockets may live there; a new one gets
    // owner-only access, as the XDG rules demand.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = base + QStringLiteral("/runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    }
}
