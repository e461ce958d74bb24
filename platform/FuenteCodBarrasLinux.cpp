// Linux: the font goes to the user's fonts folder, where fontconfig finds it at every start.
#include "platform/FuenteCodBarras.h"

#include "platform/InstalacionFuente.h"
#include "util/Errores.h"

#include <QDir>
#include <QFontDatabase>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

QString CarpetaFuentes() {
    return CarpetaWindows() + QStringLiteral("/fonts");
}

[[noreturn]] void NoSePuedeCrear(const QString& ruta, const QString& motivo) {
    throw ErrorArchivo(QStringLiteral("No se puede crear el archivo \"%1\". %2")
                           .arg(QDir::toNativeSeparators(ruta), motivo));
}

} // namespace

QString CarpetaWindows() {
    // As fontconfig reads it: an unset, empty or relative XDG_DATA_HOME means ~/.local/share.
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return QDir::cleanPath(xdg);
    const QString casa = qEnvironmentVariable("HOME");
    if (casa.isEmpty() || !QDir::isAbsolutePath(casa))
        throw ErrorArchivo(
            QStringLiteral("No se encuentra la carpeta del usuario: HOME no está definida."));
    return QDir::cleanPath(casa + QStringLiteral("/.local/share"));
}

void RegistrarFuente(const QString& nombreValor, const QString& archivo) {
    // fontconfig knows fonts by the family inside the file: there is no value to write.
    Q_UNUSED(nombreValor);
    Q_UNUSED(archivo);
    const QString fcCache = QStandardPaths::findExecutable(QStringLiteral("fc-cache"));
    if (fcCache.isEmpty())
        return;
    // A configuration of its own limits fc-cache to the fonts folder and the user's cache: with
    // the system's, a program run as root would write into the system-wide cache.
    QTemporaryFile configuracion(QDir::tempPath() + QStringLiteral("/velmo-fc-XXXXXX.conf"));
    if (!configuracion.open())
        return;
    configuracion.write(QStringLiteral("<?xml version=\"1.0\"?>\n"
                                       "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                                       "<fontconfig>\n"
                                       "  <dir>%1</dir>\n"
                                       "  <cachedir prefix=\"xdg\">fontconfig</cachedir>\n"
                                       "</fontconfig>\n")
                            .arg(CarpetaFuentes().toHtmlEscaped())
                            .toUtf8());
    configuracion.close();
    QProcess proceso;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("FONTCONFIG_FILE"), configuracion.fileName());
    proceso.setProcessEnvironment(entorno);
    proceso.setStandardOutputFile(QProcess::nullDevice());
    proceso.setStandardErrorFile(QProcess::nullDevice());
    proceso.start(fcCache, {CarpetaFuentes()});
    // One folder with one file takes a few hundredths of a second; a stuck fc-cache must not
    // keep the window from opening (the cache is an aid, never needed).
    if (proceso.waitForStarted(2000) && !proceso.waitForFinished(5000))
        proceso.kill();
    proceso.waitForFinished(1000);
}

void InstalarArchivoFuente(const QByteArray& datos, const QString& familia,
                           const QString& archivo) {
    const QString carpeta = CarpetaFuentes();
    const QString ruta = carpeta + u'/' + archivo;
    // A folder that cannot be made shows up below as the file that cannot be created.
    QDir().mkpath(carpeta);
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        NoSePuedeCrear(ruta, f.errorString());
    // Until commit() nothing replaces the file: a failed write leaves no half font behind.
    if (f.write(datos) != datos.size() || !f.commit())
        NoSePuedeCrear(ruta, f.errorString());
    QFontDatabase::addApplicationFont(ruta);
    RegistrarFuente(familia, archivo);
}
