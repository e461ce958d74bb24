/*
 * Chooses the log's path and appends dated lines to it. GrabarLog and CrearLog call each other: a
 * missing file sends GrabarLog to CrearLog, which writes the empty file before calling back, so
 * the existence test then passes and the recursion stops. While ArchivoLog is empty, nothing is
 * written.
 */
#include "app/Log.h"

#include "platform/Plataforma.h"
#include "util/ArchivoTexto.h"

#include <QDir>
#include <QFileInfo>

QString ArchivoLog;

namespace {

QString MinusculasAscii(QString t) {
    for (QChar& c : t) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return t;
}

} // namespace

QString ArchivoCompanero(const QString& ejecutable, const QString& extension) {
    if (ejecutable.isEmpty())
        return {};
    const QString ruta = QDir::fromNativeSeparators(ejecutable);
    const qsizetype barra = ruta.lastIndexOf(u'/');
    QString carpeta = barra >= 0 ? ruta.left(barra) : QStringLiteral(".");
    QString nombre = MinusculasAscii(ruta.mid(barra + 1));
    if (nombre.isEmpty())
        return {};
    if (nombre.endsWith(QStringLiteral(".exe")))
        nombre.chop(4);
    nombre += extension;
    // An executable directly under the root leaves carpeta empty, so "/" is tested in its place;
    // the join below still yields "/name".
    if (!CarpetaEscribible(carpeta.isEmpty() ? QStringLiteral("/") : carpeta)) {
        const QString propia = CarpetaDatosUsuario();
        // Without a user folder the original one stays, and a later write reports its failure
        // through its return value.
        if (!propia.isEmpty())
            carpeta = propia;
    }
    return carpeta + u'/' + nombre;
}

QString LineaLog(const QString& mensaje, const QDateTime& momento) {
    return momento.toString(QStringLiteral("yy-MM-dd HH:mm")) + QStringLiteral(" - ") + mensaje;
}

bool GrabarLog(const QString& mensaje, TFechaHora momento) {
    if (ArchivoLog.isEmpty())
        return false;
    if (!QFileInfo::exists(ArchivoLog) && !CrearLog())
        return false;
    const QDateTime t = FechaVacia(momento) ? QDateTime::currentDateTime() : FechaHoraAQt(momento);
    return EscribirLineasCp1252(ArchivoLog, {LineaLog(mensaje, t)}, true);
}

bool CrearLog() {
    if (ArchivoLog.isEmpty() || !EscribirLineasCp1252(ArchivoLog, {}, false))
        return false;
    return GrabarLog(kInicioAplicacion, Ahora());
}
