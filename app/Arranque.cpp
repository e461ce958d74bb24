#include "app/Arranque.h"

#include "app/AplicacionVelmo.h"
#include "app/AppMessage.h"
#include "app/Ini.h"
#include "app/Log.h"
#include "designer/Autoguardado.h"
#include "designer/TFrmPrincipal.h"
#include "util/Mensajes.h"

#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QUrl>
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

// A template named on the command line opens exactly as "&Abrir" opens the file its dialog
// returns. One that cannot be read gets the same messages, and the designer stays empty.
void AbrirArchivoInicial(TFrmPrincipal& ventana, const QString& archivo) {
    if (!archivo.isEmpty())
        EjecutarProtegido(&ventana, [&] { ventana.AbrirFormulario(archivo); });
}

} // namespace

QString ArchivoDeLineaDeComandos(const QStringList& argumentos) {
    if (argumentos.size() < 2 || argumentos[1].isEmpty())
        return {};
    const QString& argumento = argumentos[1];
    const QUrl url(argumento);
    const QString local = url.isLocalFile() ? url.toLocalFile() : argumento;
    return QDir::cleanPath(QFileInfo(local).absoluteFilePath());
}

int EjecutarPrograma(const QString& rutaEjecutable, const std::function<int(TFrmPrincipal&)>& bucle,
                     const QString& archivoInicial) {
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
            AbrirArchivoInicial(ventana, archivoInicial);
            if (!finPedido)
                codigo = bucle(ventana);
        }
    }

    ganchos.reset();
    EstablecerTerminacion({});
    FinalizarLogEIni();
    return codigo;
}
