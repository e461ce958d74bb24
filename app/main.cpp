#include "AplicacionVelmo.h"
#include "Arranque.h"
#include "Fuente.h"
#include "Plataforma.h"
#include "PresentadorQt.h"
#include "TFrmPrincipal.h"

int main(int argc, char** argv) {
    // Pixel values in templates mean 1/96 inch: fonts must measure the same on every screen.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QCoreApplication::setOrganizationName(QStringLiteral("Velmo"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmo"));
    AplicacionVelmo app(argc, argv);
    InstalarSustitucionesDeFuentes();
    PresentadorQt presentador;
    InstalarPresentador(&presentador);
    return EjecutarPrograma(RutaEjecutable(), [&app](TFrmPrincipal&) { return app.exec(); });
}
