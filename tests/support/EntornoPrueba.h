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

// A test main with the program's own settings: 96 pixels per inch, test home folder, and
// the given application class (AplicacionVelmo for the shell's hooks, QApplication else).
#define VELMO_TEST_MAIN_CON(ClaseApp, Clase)                                                    \
    int main(int argc, char** argv) {                                                           \
        EntornoPrueba entorno;                                                                  \
        QCoreApplication::setAttribute(Qt::AA_Use96Dpi);                                        \
        ClaseApp app(argc, argv);                                                               \
        QStandardPaths::setTestModeEnabled(true);                                               \
        Clase prueba;                                                                           \
        return QTest::qExec(&prueba, argc, argv);                                               \
    }
#define VELMO_TEST_MAIN(Clase) VELMO_TEST_MAIN_CON(AplicacionVelmo, Clase)
#define VELMO_GUI_TEST_MAIN(Clase) VELMO_TEST_MAIN_CON(QApplication, Clase)
