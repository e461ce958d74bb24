#include "app/AplicacionVelmo.h"
#include "app/Arranque.h"
#include "designer/TFrmPrincipal.h"
#include "dialogs/PresentadorQt.h"
#include "platform/Plataforma.h"
#include "report/Fuente.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    // Answered before any window system is needed, so they work on a bare terminal.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::puts("Uso: velmo [FORMULARIO.frm]\n"
                  "Abre el diseñador de formularios; con un archivo, lo abre al iniciar.");
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts("velmo 16.0.0.7");
        return 0;
    }
    // Pixel values in templates mean 1/96 inch: fonts must measure the same on every screen.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QCoreApplication::setOrganizationName(QStringLiteral("Velmo"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmo"));
    AplicacionVelmo app(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments();
    if (argumentos.size() > 2)
        std::fputs("velmo: se abre solo el primer formulario; los demás argumentos se ignoran\n",
                   stderr);
    InstalarSustitucionesDeFuentes();
    PresentadorQt presentador;
    InstalarPresentador(&presentador);
    return EjecutarPrograma(
        RutaEjecutable(), [&app](TFrmPrincipal&) { return app.exec(); },
        ArchivoDeLineaDeComandos(argumentos));
}
