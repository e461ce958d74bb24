/*
 * Installs the barcode font carried as a resource unless the application's font list already has
 * its family. Writing and registering the file are left to InstalarArchivoFuente.
 */
#include "platform/FuenteCodBarras.h"

#include "platform/InstalacionFuente.h"
#include "util/Errores.h"

#include <QFile>
#include <QFontDatabase>

QByteArray DatosFuenteCodBarras() {
    QFile recurso(QStringLiteral(":/code25I"));
    if (!recurso.open(QIODevice::ReadOnly))
        throw ErrorArchivo(QStringLiteral("No se encuentra el recurso code25I del programa."));
    return recurso.readAll();
}

bool FamiliaInstalada(const QString& familia) {
    const QStringList familias = QFontDatabase::families();
    // Each name is copied because its suffix is cut in place: "Abc [Xyz]" has the mark at 3 and is
    // compared as "Abc".
    for (QString f : familias) {
        // Families offered by several foundries are listed as "Family [Foundry]".
        if (const qsizetype corchete = f.indexOf(QStringLiteral(" [")); corchete > 0)
            f.truncate(corchete);
        if (f.compare(familia, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void InstalarFuenteCodBarras() {
    if (FamiliaInstalada(kFamiliaFuenteCodBarras))
        return;
    InstalarArchivoFuente(DatosFuenteCodBarras(), kFamiliaFuenteCodBarras, kArchivoFuenteCodBarras);
}
