#pragma once
// The memory this process holds now, as the system counts it (Linux): what a test compares
// before and after feeding something large, to show it is not kept. 0 where it cannot be read.

#include <QByteArray>
#include <QFile>

inline long MemoriaResidenteKiB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linea : f.readAll().split('\n'))
        if (linea.startsWith("VmRSS:"))
            return linea.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}
