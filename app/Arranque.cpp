#include "Arranque.h"

#include "AplicacionVelmo.h"
#include "AppMessage.h"
#include "Autoguardado.h"
#include "Ini.h"
#include "Log.h"
#include "Mensajes.h"
#include "TFrmPrincipal.h"

#include <QFileInfo>
#include <QScreen>
#include <memory>

namespace {

void IniciarLog(const QString& ejecutable) {
    ArchivoLog = ArchivoCompanero(ejecutable, QStringLiteral(".Log"));
    if (QFileInfo::exists(ArchivoLog))
        GrabarLog(kInicioAplicacion, Ahora());
    else
        CrearLog();
}

// The window keeps a copy of unsaved work every minute; a copy left by a run that did not end
// normally is offered back once the window shows.
void IniciarAutoguardado(TFrmPrincipal& ventana) {
    auto* autoguardado = new Autoguardado(ventana);
    EjecutarProtegido(&ventana, [&] { OfrecerRecuperacion(ventana, *autoguardado); });
}

// Shutdown steps after the hooks are gone: the configuration names are released and the
// log gets its end line, unless the file was deleted meanwhile.
void FinalizarLogEIni() {
    ArchivoIni.clear();
    SeccionIni.clear();
    if (QFileInfo::exists(ArchivoLog))
        GrabarLog(kFinAplicacion, Ahora());
    ArchivoLog.clear();
}

} // namespace

int EjecutarPrograma(const QString& rutaEjecutable,
                     const std::function<int(TFrmPrincipal&)>& bucle) {
    IniciarLog(rutaEjecutable);

    bool finPedido = false;
    EstablecerTerminacion([&finPedido] {
        finPedido = true;
        QCoreApplication::exit(0);
    });

    if (!VerificarIni(rutaEjecutable)) {
        MostrarMensaje(kErrorFatalIni, false);
        EstablecerTerminacion({});
        FinalizarLogEIni();
        return 1;
    }

    auto ganchos = std::make_unique<TAppMsg>();
    EstablecerTituloAplicacion(QStringLiteral("Diseño de Formularios"));

    int codigo = 0;
    {
        TFrmPrincipal ventana;
        // An error while the window prepares itself is reported like any other; the window
        // still opens with what could be prepared.
        EjecutarProtegido(&ventana, [&ventana] { ventana.FormCreate(); });
        if (!finPedido) {
            // Without a window manager (a bare X server) nobody would maximise the window:
            // give it the screen's working area first.
            if (QScreen* pantalla = ventana.screen())
                ventana.setGeometry(pantalla->availableGeometry());
            ventana.showMaximized();
            IniciarAutoguardado(ventana);
            codigo = bucle(ventana);
        }
    }

    ganchos.reset();
    EstablecerTerminacion({});
    FinalizarLogEIni();
    return codigo;
}
