#include "designer/FondoPagina.h"

#include "designer/TFrmPrincipal.h"

#include "dialogs/IntDlg.h"
#include "dialogs/Linea.h"
#include "report/Fondo.h"
#include "report/PaginaReporte.h"
#include "util/Mensajes.h"
#include "util/Presentador.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUndoStack>
#include <cmath>

namespace {

// Offsets beyond the largest page would put the scan out of sight.
constexpr double kDesplazamientoMaximoMm = 1000;

QString TextoMm(double mm) {
    return QLocale().toString(mm, 'f', 1);
}

// A length in millimetres as typed, with either decimal separator.
bool LeerMm(QString texto, double& mm) {
    texto = texto.trimmed();
    bool ok = false;
    double valor = QLocale().toDouble(texto, &ok);
    if (!ok)
        valor = QLocale::c().toDouble(QString(texto).replace(u',', u'.'), &ok);
    if (!ok || !std::isfinite(valor) || std::abs(valor) > kDesplazamientoMaximoMm)
        return false;
    mm = valor;
    return true;
}

bool PedirMm(const QString& titulo, double& mm) {
    QString texto = TextoMm(mm);
    if (!PedirLinea(titulo, texto, true))
        return false;
    if (!LeerMm(texto, mm)) {
        MostrarMensaje(QStringLiteral("'%1' no es un desplazamiento válido: escriba los "
                                      "milímetros, entre -%2 y %2.")
                           .arg(texto.trimmed())
                           .arg(kDesplazamientoMaximoMm),
                       false);
        return false;
    }
    return true;
}

} // namespace

void FondoPagina::Elegir() {
    TFrmPrincipal& f = ventana_;
    const TFondo& actual = f.QRFrm->Fondo();
    QString carpeta;
    if (!actual.Vacio())
        carpeta = QFileInfo(actual.Archivo).absolutePath();
    else if (!f.SinNombre())
        carpeta = QFileInfo(f.AAbierto).absolutePath();
    const QString archivo = PresentadorActual().AbrirArchivo(
        {QStringLiteral("Fondo del formulario"),
         QStringLiteral("Imágenes escaneadas|") + PatronesImagenFondo().join(u';'),
         carpeta,
         {},
         {}});
    if (archivo.isEmpty())
        return;
    TFondo fondo;
    QString error;
    fondo.Imagen = LeerImagenFondo(archivo, error);
    if (fondo.Imagen.isNull()) {
        MostrarMensaje(QStringLiteral("No se pudo abrir la imagen %1: %2")
                           .arg(QDir::toNativeSeparators(archivo), error),
                       false);
        return;
    }
    fondo.Archivo = QFileInfo(archivo).absoluteFilePath();
    // The resolution the file records, else the last one given, else a usual scan's.
    fondo.Dpi = DpiDeImagen(fondo.Imagen);
    if (fondo.Dpi == 0)
        fondo.Dpi = actual.Vacio() ? 300 : actual.Dpi;
    if (!PedirEntero(QStringLiteral("Resolución de la imagen (dpi)"), fondo.Dpi))
        return;
    if (fondo.Dpi < TFondo::kDpiMinimo || fondo.Dpi > TFondo::kDpiMaximo) {
        MostrarMensaje(QStringLiteral("La resolución debe estar entre %1 y %2 dpi.")
                           .arg(TFondo::kDpiMinimo)
                           .arg(TFondo::kDpiMaximo),
                       false);
        return;
    }
    fondo.IzquierdaMm = actual.IzquierdaMm;
    fondo.ArribaMm = actual.ArribaMm;
    if (!PedirMm(QStringLiteral("Desplazamiento horizontal del fondo (mm)"), fondo.IzquierdaMm) ||
        !PedirMm(QStringLiteral("Desplazamiento vertical del fondo (mm)"), fondo.ArribaMm))
        return;
    f.QRFrm->SetFondo(std::move(fondo));
    f.QuitarFondo1->setEnabled(true);
    quitado_ = false;
    Cambiado();
}

void FondoPagina::Quitar() {
    TFrmPrincipal& f = ventana_;
    if (f.QRFrm->Fondo().Vacio())
        return;
    Olvidar();
    quitado_ = true;
    Cambiado();
}

void FondoPagina::Cambiado() {
    TFrmPrincipal& f = ventana_;
    // Kept with the next save, which must then be offered. The history does not hold the
    // scan, so no step of it leads back to the saved state any more.
    f.SetModificado(true);
    f.PilaDeshacer->resetClean();
}

void FondoPagina::Olvidar() {
    TFrmPrincipal& f = ventana_;
    f.QRFrm->SetFondo({});
    f.QuitarFondo1->setEnabled(false);
    quitado_ = false;
}

void FondoPagina::Cargar(const QString& archivo) {
    TFrmPrincipal& f = ventana_;
    Olvidar();
    TFondo fondo;
    QString error;
    switch (LeerLateralFondo(archivo, fondo, error)) {
    case TLecturaFondo::SinFondo:
        break;
    case TLecturaFondo::Leido:
        f.QRFrm->SetFondo(std::move(fondo));
        f.QuitarFondo1->setEnabled(true);
        break;
    case TLecturaFondo::Error:
        // The template opens without it; its file stays as it is until the user chooses
        // another scan or removes it.
        MostrarAviso(error);
        break;
    }
}

void FondoPagina::Guardar(const QString& archivo) {
    TFrmPrincipal& f = ventana_;
    const TFondo& fondo = f.QRFrm->Fondo();
    const QString lateral = ArchivoLateralFondo(archivo);
    if (!fondo.Vacio()) {
        if (!EscribirLateralFondo(archivo, fondo))
            MostrarMensaje(QStringLiteral("El formulario se guardó, pero no el fondo: no se "
                                          "puede escribir %1")
                               .arg(lateral),
                           false);
    } else if (quitado_ && QFileInfo(lateral).isFile() && !QFile::remove(lateral)) {
        MostrarMensaje(
            QStringLiteral("El formulario se guardó, pero no se pudo borrar %1").arg(lateral),
            false);
        return;
    }
    quitado_ = false;
}
