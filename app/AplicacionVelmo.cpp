#include "app/AplicacionVelmo.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

AplicacionVelmo::AplicacionVelmo(int& argc, char** argv) : QApplication(argc, argv) {
    CargarTraduccionQt(*this);
    setWindowIcon(IconoVelmo());
}

QIcon IconoVelmo() {
    // PNG needs no image plugin, on any system; the sizes window managers and task bars ask.
    QIcon icono;
    for (const int lado : {16, 32, 48, 256})
        icono.addFile(QStringLiteral(":/iconos/velmo-%1.png").arg(lado), QSize(lado, lado));
    return icono;
}

AplicacionVelmo* AplicacionVelmo::Instancia() {
    return qobject_cast<AplicacionVelmo*>(QCoreApplication::instance());
}

bool AplicacionVelmo::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        ReportarExcepcionActual(receptor);
    }
    return false;
}

bool CargarTraduccionQt(QCoreApplication& app) {
    // The program is Spanish whatever the system's language, and so are Qt's own texts: the
    // catalogue installed with Qt first, then one shipped beside the executable.
    const QStringList carpetas = {
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
        QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
    };
    for (const QString& carpeta : carpetas) {
        for (const QString& nombre : {QStringLiteral("qtbase_es"), QStringLiteral("qt_es")}) {
            auto* traductor = new QTranslator(&app);
            if (traductor->load(nombre, carpeta) && QCoreApplication::installTranslator(traductor))
                return true;
            delete traductor;
        }
    }
    return false;
}
