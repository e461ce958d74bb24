/*
 * Keeps numbered copies of a template in a folder beside it. CrearCopiaHistorial makes the folder,
 * takes the first free number and copies the file there. For "recibo.frm" the first copy is
 * "__frm-history/recibo.frm.~1~".
 */
#include "designer/Historial.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString CarpetaHistorial(const QString& plantilla) {
    return QFileInfo(plantilla).absolutePath() + QStringLiteral("/__frm-history");
}

QString SiguienteCopiaHistorial(const QString& plantilla) {
    const QString base =
        CarpetaHistorial(plantilla) + u'/' + QFileInfo(plantilla).fileName() + QStringLiteral(".~");
    // Gaps are filled: with copies 1 and 3 present the next is 2, so the highest number need not
    // be the newest.
    for (qint64 n = 1;; ++n) {
        const QString nombre = base + QString::number(n) + u'~';
        if (!QFileInfo::exists(nombre))
            return nombre;
    }
}

namespace {

// Copies through a temporary file that takes the name only once complete.
bool Copiar(const QString& origen, const QString& destino) {
    // Only regular files: a pipe or a device could block or never end.
    if (!QFileInfo(origen).isFile() || QFileInfo::exists(destino))
        return false;
    QFile entrada(origen);
    if (!entrada.open(QIODevice::ReadOnly))
        return false;
    QSaveFile salida(destino);
    if (!salida.open(QIODevice::WriteOnly))
        return false;
    QByteArray bloque;
    while (!(bloque = entrada.read(1 << 20)).isEmpty()) {
        if (salida.write(bloque) != bloque.size()) {
            salida.cancelWriting();
            return false;
        }
    }
    // An empty block means either the end or a failed read; only this test tells them apart and
    // keeps a cut copy from taking the name.
    if (entrada.error() != QFileDevice::NoError) {
        salida.cancelWriting();
        return false;
    }
    return salida.commit();
}

} // namespace

QString CrearCopiaHistorial(const QString& plantilla) {
    // Makes only the last folder of the path; when it exists already the call changes nothing.
    QDir().mkdir(CarpetaHistorial(plantilla));
    const QString copia = SiguienteCopiaHistorial(plantilla);
    Copiar(plantilla, copia);
    return copia;
}
