/*
 * Encodes the whole list into one byte block, so a single write and size check cover it.
 */
#include "util/ArchivoTexto.h"

#include "util/Cp1252.h"

#include <QFile>

bool EscribirLineasCp1252(const QString& archivo, const QStringList& lineas, bool agregar) {
    QFile f(archivo);
    if (!f.open(agregar ? QIODevice::Append : QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (const QString& l : lineas)
        bytes += ACp1252(l) + "\r\n";
    // Read after closing, whose flush can still fail.
    const bool escrito = f.write(bytes) == bytes.size();
    f.close();
    return escrito && f.error() == QFileDevice::NoError;
}
