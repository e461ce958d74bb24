/*
 * Derives the configuration file's path and section name from the executable's path and writes a
 * default file where none exists. VerificarIni fills both globals, and CrearIni relies on them, so
 * it must not be called first.
 */
#include "app/Ini.h"

#include "app/Log.h"
#include "util/ArchivoTexto.h"
#include "util/NvString.h"

#include <QDir>
#include <QFile>

QString ArchivoIni;
QString SeccionIni;

QString SeccionDeEjecutable(const QString& ejecutable) {
    const QString ruta = QDir::fromNativeSeparators(ejecutable);
    // "/opt/velmo.exe" gives "Velmo". Without a slash lastIndexOf returns -1, and mid(0) keeps the
    // whole text.
    return Capitalizar(
        Reemplazar(ruta.mid(ruta.lastIndexOf(u'/') + 1), QStringLiteral(".exe"), {}));
}

bool VerificarIni(const QString& ejecutable) {
    ArchivoIni = ArchivoCompanero(ejecutable, QStringLiteral(".ini"));
    SeccionIni = SeccionDeEjecutable(ejecutable);
    if (ArchivoIni.isEmpty() || SeccionIni.isEmpty())
        return false;
    // Nothing reads the file back, so one that cannot be created does not stop the start.
    if (!QFile::exists(ArchivoIni))
        CrearIni();
    return true;
}

bool CrearIni() {
    const QStringList lineas = {
        u'[' + SeccionIni + u']',      QStringLiteral("DefaultDB=0"), QString(),
        QStringLiteral("[FTPServer]"), QStringLiteral("Host1="),      QStringLiteral("Port1="),
        QStringLiteral("User1="),      QStringLiteral("Pass1="),      QStringLiteral("Dir1 ="),
    };
    return EscribirLineasCp1252(ArchivoIni, lineas, false);
}
