#include "cli/Comandos.h"
#include "cli/SalidaConsola.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <memory>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char* argv[]) {
    // Drawing needs fonts and painting but never a screen: on Linux the offscreen platform
    // serves every machine, with a display or without. Windows always has its own platform,
    // and only that one knows the system's fonts (the offscreen one reads a folder of Qt's),
    // so text is measured and drawn there as in the designer. Other commands need Qt Core
    // only. Checking the fields measures text as the painter does, so it needs fonts too.
    bool dibuja = argc > 1 && std::strcmp(argv[1], "render") == 0;
    for (int i = 2; argc > 1 && std::strcmp(argv[1], "info") == 0 && i < argc; ++i)
        dibuja = dibuja || std::strcmp(argv[i], "--check") == 0;
    std::unique_ptr<QCoreApplication> app;
    if (dibuja) {
#ifndef Q_OS_WIN
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
        // Pixel values in templates mean 1/96 inch, as in the designer.
        QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
#ifdef Q_OS_WIN
    // What the commands write are bytes (JSON, tables for other programs): a line ends in LF
    // on every system, so the same template gives the same output everywhere.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    QFile salida;
    QFile errores;
    if (!salida.open(stdout, QIODevice::WriteOnly) || !errores.open(stderr, QIODevice::WriteOnly))
        return SalidaErrorArchivo;
    // In a Windows console, characters rather than bytes (see SalidaConsola.h).
    const std::unique_ptr<QIODevice> consola = ConsolaDeWindows(1);
    const std::unique_ptr<QIODevice> consolaErrores = ConsolaDeWindows(2);
    QStringList argumentos = QCoreApplication::arguments();
    argumentos.removeFirst();
    const int estado = EjecutarVelmoFrm(argumentos, consola ? *consola : salida,
                                        consolaErrores ? *consolaErrores : errores);
    salida.flush();
    errores.flush();
    return estado;
}
