// The designer in a child process, for the tests that kill it with SIGKILL:
//
//   hijo_guardado guardar DESTINO FUENTE
//       opens DESTINO (its history copy is made), opens FUENTE, prints "guardando", saves it
//       with "Guardar como" over DESTINO and prints "guardado".
//   hijo_guardado autoguardar FUENTE
//       opens FUENTE, moves its first label with the keyboard, lets the autosave keep a
//       copy, prints "autoguardado" and waits to be killed.
//
// Dialogs are answered by the scripted presenter; a message the designer shows goes to the
// error stream.

#include "designer/Autoguardado.h"
#include "designer/TFrmPrincipal.h"
#include "tests/support/PresentadorGuion.h"

#include <QApplication>
#include <QLineEdit>
#include <QStandardPaths>
#include <QThread>

#include <cstdio>

namespace {

void Decir(const char* linea) {
    std::printf("%s\n", linea);
    std::fflush(stdout);
}

int Uso() {
    std::fprintf(stderr, "uso: hijo_guardado guardar DESTINO FUENTE | autoguardar FUENTE\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QApplication app(argc, argv);
    // The same per-user folder as the test that started it.
    QCoreApplication::setOrganizationName(QStringLiteral("Velmo"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmo"));
    QStandardPaths::setTestModeEnabled(true);
    const QStringList a = app.arguments().mid(1);
    if (a.isEmpty())
        return Uso();

    PresentadorGuion guion;
    TFrmPrincipal ventana;
    ventana.FormCreate();
    int codigo = 0;
    if (a[0] == QLatin1String("guardar") && a.size() == 3) {
        guion.archivos << a[1] << a[2] << a[1];
        ventana.Abrir1Click();
        ventana.Abrir1Click();
        Decir("guardando");
        ventana.GuardarcomoClick();
        Decir("guardado");
    } else if (a[0] == QLatin1String("autoguardar") && a.size() == 2) {
        auto* autoguardado = new Autoguardado(ventana);
        guion.archivos << a[1];
        ventana.Abrir1Click();
        ventana.JvLblClick(ventana.ALbl[1]);
        ventana.FormKeyDown(ventana.cxTextEditFocus, Qt::Key_Right, Qt::ControlModifier);
        autoguardado->Guardar();
        Decir(autoguardado->Copia().isEmpty() ? "sin copia" : "autoguardado");
        for (;;)
            QThread::sleep(1);
    } else {
        codigo = Uso();
    }
    for (const LlamadaPresentador& l : guion.DelTipo(QStringLiteral("Mensaje")))
        std::fprintf(stderr, "%s\n", qPrintable(l.texto));
    return codigo;
}
