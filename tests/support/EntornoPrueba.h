#pragma once
// Keeps tests away from the real home folder: HOME and the XDG folders point into a
// temporary folder for the whole test run, and QStandardPaths runs in test mode.

#include <QTemporaryDir>

class EntornoPrueba {
public:
    // Call before the application object exists.
    EntornoPrueba();
    QString Carpeta() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

// The application object most shell tests run under, with its exception hook.
#define VELMO_TEST_MAIN(Clase)                                                                     \
    int main(int argc, char** argv) {                                                              \
        EntornoPrueba entorno;                                                                     \
        AplicacionVelmo app(argc, argv);                                                           \
        QStandardPaths::setTestModeEnabled(true);                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        Clase prueba;                                                                              \
        return QTest::qExec(&prueba, argc, argv);                                                  \
    }
