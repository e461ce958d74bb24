#include "Comandos.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QFile salida;
    QFile errores;
    if (!salida.open(stdout, QIODevice::WriteOnly) || !errores.open(stderr, QIODevice::WriteOnly))
        return SalidaErrorArchivo;
    QStringList argumentos = QCoreApplication::arguments();
    argumentos.removeFirst();
    const int estado = EjecutarVelmoFrm(argumentos, salida, errores);
    salida.flush();
    errores.flush();
    return estado;
}
