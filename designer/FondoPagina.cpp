#include "designer/FondoPagina.h"

#include "designer/FormaPagina.h"
#include "designer/TFrmPrincipal.h"

#include "dialogs/IntDlg.h"
#include "dialogs/Linea.h"
#include "report/AnalisisFondo.h"
#include "report/Fondo.h"
#include "report/PaginaReporte.h"
#include "util/Mensajes.h"
#include "util/Presentador.h"

#include <QAction>
#include <QApplication>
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

// Reading a whole sheet takes a moment.
class CursorDeEspera {
public:
    CursorDeEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorDeEspera() { QApplication::restoreOverrideCursor(); }
    CursorDeEspera(const CursorDeEspera&) = delete;
    CursorDeEspera& operator=(const CursorDeEspera&) = delete;
};

// What the scan shows of its own sheet, turned into its place on a paper of papelMm: false,
// and fondo untouched, when it shows neither a skew nor an edge of the sheet.
bool Proponer(FormaPagina& forma, TFondo& fondo, QSizeF papelMm, bool& hojaVisible) {
    const TAnalisisFondo& analisis = [&]() -> const TAnalisisFondo& {
        CursorDeEspera espera;
        return forma.Analisis(fondo.Imagen, fondo.Dpi);
    }();
    // A turn below what the question can show is no turn.
    if (std::abs(analisis.InclinacionGrados) < 0.005 && !analisis.HojaVisible)
        return false;
    // Read once per image: at the resolution of that reading, whatever the scan has now.
    AplicarColocacion(fondo, ProponerColocacion(analisis, forma.DpiAnalisis(), papelMm));
    hojaVisible = analisis.HojaVisible;
    return true;
}

// A signed offset said the way one points at it.
QString Hacia(double mm, const char* positivo, const char* negativo) {
    const QString texto = TextoMm(std::abs(mm));
    const bool haciaAtras = mm < 0 && texto != TextoMm(0);
    return QStringLiteral("%1 mm %2")
        .arg(texto, QString::fromUtf8(haciaAtras ? negativo : positivo));
}

// The proposal is on the page while this is asked.
bool ConservarColocacion(const TFondo& fondo, bool hojaVisible) {
    QStringList hecho;
    // A turn too small to show in two decimals is not worth saying.
    if (std::abs(fondo.RotacionGrados) >= 0.005)
        hecho << QStringLiteral("Se enderezó el fondo %1°")
                     .arg(QLocale().toString(fondo.RotacionGrados, 'f', 2));
    if (hojaVisible)
        hecho << (hecho.isEmpty() ? QStringLiteral("Se colocó la hoja sobre el papel")
                                  : QStringLiteral("se colocó la hoja sobre el papel"));
    const QString texto = QStringLiteral("%1: %2 dpi, %3 y %4. ¿Conservar esta colocación?")
                              .arg(hecho.join(QStringLiteral(" y ")), QString::number(fondo.Dpi),
                                   Hacia(fondo.IzquierdaMm, "a la derecha", "a la izquierda"),
                                   Hacia(fondo.ArribaMm, "hacia abajo", "hacia arriba"));
    return Confirmar(texto, TituloAplicacion());
}

} // namespace

void FondoPagina::Elegir() {
    TFrmPrincipal& f = ventana_;
    // A copy: the proposal is laid on the page before it is accepted.
    const TFondo actual = f.QRFrm->Fondo();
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
    TFondo propuesto = fondo;
    bool hojaVisible = false;
    if (Proponer(*f.Forma, propuesto, QSizeF(f.QRFrm->AnchoMm(), f.QRFrm->LargoMm()), hojaVisible)) {
        f.QRFrm->SetFondo(propuesto);
        if (ConservarColocacion(propuesto, hojaVisible)) {
            Colocado();
            return;
        }
        // Placed by hand from what was there before.
        f.QRFrm->SetFondo(actual);
    }
    fondo.IzquierdaMm = actual.IzquierdaMm;
    fondo.ArribaMm = actual.ArribaMm;
    if (!PedirMm(QStringLiteral("Desplazamiento horizontal del fondo (mm)"), fondo.IzquierdaMm) ||
        !PedirMm(QStringLiteral("Desplazamiento vertical del fondo (mm)"), fondo.ArribaMm))
        return;
    f.QRFrm->SetFondo(std::move(fondo));
    Colocado();
}

void FondoPagina::Ajustar() {
    TFrmPrincipal& f = ventana_;
    const TFondo actual = f.QRFrm->Fondo();
    if (actual.Vacio())
        return;
    TFondo propuesto = actual;
    bool hojaVisible = false;
    if (!Proponer(*f.Forma, propuesto, QSizeF(f.QRFrm->AnchoMm(), f.QRFrm->LargoMm()), hojaVisible)) {
        MostrarAviso(QStringLiteral(
            "No se encontraron los bordes ni la inclinación de la hoja en el fondo."));
        return;
    }
    f.QRFrm->SetFondo(propuesto);
    if (!ConservarColocacion(propuesto, hojaVisible)) {
        f.QRFrm->SetFondo(actual);
        return;
    }
    Cambiado();
}

void FondoPagina::Colocado() {
    TFrmPrincipal& f = ventana_;
    f.QuitarFondo1->setEnabled(true);
    f.AjustarFondo1->setEnabled(true);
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
    f.AjustarFondo1->setEnabled(false);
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
        f.AjustarFondo1->setEnabled(true);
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
        if (!EscribirLateralFondo(archivo, fondo)) {
            MostrarMensaje(QStringLiteral("El formulario se guardó, pero no el fondo: no se "
                                          "puede escribir %1")
                               .arg(lateral),
                           false);
            // Still to save: closing asks, and the next save tries again.
            Cambiado();
        }
    } else if (quitado_ && QFileInfo(lateral).isFile() && !QFile::remove(lateral)) {
        MostrarMensaje(
            QStringLiteral("El formulario se guardó, pero no se pudo borrar %1").arg(lateral),
            false);
        Cambiado();
        return;
    }
    quitado_ = false;
}
