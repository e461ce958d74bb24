#include "designer/FondoPagina.h"

#include "designer/Deshacer.h"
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
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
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
    // Not obligatory: the dialog keeps its "Cancelar"; a blank offset is refused below.
    if (!PedirLinea(titulo, texto, false))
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

enum class TPropuesta { Nada, Colocacion, HojaDistinta };

// What the scan shows of its own sheet, turned into its place on a paper of papelMm. Fondo is
// left untouched when it shows neither a skew nor an edge of the sheet (Nada), or a sheet of
// another shape than the paper (HojaDistinta).
TPropuesta Proponer(const TAnalisisFondo& analisis, int dpi, TFondo& fondo, QSizeF papelMm,
                    bool& hojaVisible) {
    // A turn below what the question can show is no turn.
    if (std::abs(analisis.InclinacionGrados) < 0.005 && !analisis.HojaVisible)
        return TPropuesta::Nada;
    // Read once per image: at the resolution of that reading, whatever the scan has now.
    const TColocacionFondo colocacion = ProponerColocacion(analisis, dpi, papelMm);
    if (colocacion.HojaDistinta)
        return TPropuesta::HojaDistinta;
    AplicarColocacion(fondo, colocacion);
    hojaVisible = analisis.HojaVisible;
    return TPropuesta::Colocacion;
}

QString TextoTamano(QSizeF mm) {
    return QStringLiteral("%1 × %2 mm")
        .arg(QLocale().toString(mm.width(), 'f', 0), QLocale().toString(mm.height(), 'f', 0));
}

QString AvisoHojaDistinta(const TAnalisisFondo& analisis, QSizeF papelMm) {
    const QSizeF hoja = analisis.HojaMm.size();
    QString texto = QStringLiteral("La hoja escaneada mide %1 y el papel de la página %2: no "
                                   "tienen la misma forma")
                        .arg(TextoTamano(hoja), TextoTamano(papelMm));
    if ((hoja.width() > hoja.height()) != (papelMm.width() > papelMm.height()))
        texto += hoja.width() > hoja.height() ? QStringLiteral(" (la hoja está apaisada y el "
                                                               "papel vertical)")
                                              : QStringLiteral(" (la hoja está vertical y el "
                                                               "papel apaisado)");
    return texto + QStringLiteral(", así que no se propone ninguna colocación del fondo.");
}

// Beside an autosaved copy, a settings file that names no image: the document had no scan.
bool LeeLateralVacio(const QString& copia) {
    QSettings ini(ArchivoLateralFondo(copia), QSettings::IniFormat);
    return ini.value(QStringLiteral("Fondo/Imagen")).toString().isEmpty();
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
    // A title short enough for the dialog's title bar.
    if (!PedirEntero(QStringLiteral("Resolución (dpi)"), fondo.Dpi))
        return;
    if (fondo.Dpi < TFondo::kDpiMinimo || fondo.Dpi > TFondo::kDpiMaximo) {
        MostrarMensaje(QStringLiteral("La resolución debe estar entre %1 y %2 dpi.")
                           .arg(TFondo::kDpiMinimo)
                           .arg(TFondo::kDpiMaximo),
                       false);
        return;
    }
    // The rest once the scan is read; nothing of it if the page's scan changes first.
    f.Forma->Leer(fondo.Imagen, fondo.Dpi,
                  [this, fondo, actual](const TAnalisisFondo& analisis, int dpi) {
                      Elegido(fondo, actual, analisis, dpi);
                  });
}

void FondoPagina::Elegido(TFondo fondo, const TFondo& actual, const TAnalisisFondo& analisis,
                          int dpi) {
    TFrmPrincipal& f = ventana_;
    const QSizeF papel(f.QRFrm->AnchoMm(), f.QRFrm->LargoMm());
    TFondo propuesto = fondo;
    bool hojaVisible = false;
    switch (Proponer(analisis, dpi, propuesto, papel, hojaVisible)) {
    case TPropuesta::Colocacion:
        // The proposal is on the page while it is asked.
        f.QRFrm->SetFondo(propuesto);
        if (ConservarColocacion(propuesto, hojaVisible)) {
            Colocar(propuesto, QStringLiteral("elegir el fondo"));
            return;
        }
        // Placed by hand from what was there before.
        f.QRFrm->SetFondo(actual);
        break;
    case TPropuesta::HojaDistinta:
        MostrarAviso(AvisoHojaDistinta(analisis, papel));
        break;
    case TPropuesta::Nada:
        break;
    }
    fondo.IzquierdaMm = actual.IzquierdaMm;
    fondo.ArribaMm = actual.ArribaMm;
    if (!PedirMm(QStringLiteral("Desplazamiento horizontal del fondo (mm)"), fondo.IzquierdaMm) ||
        !PedirMm(QStringLiteral("Desplazamiento vertical del fondo (mm)"), fondo.ArribaMm))
        return;
    Colocar(fondo, QStringLiteral("elegir el fondo"));
}

void FondoPagina::Ajustar() {
    TFrmPrincipal& f = ventana_;
    const TFondo actual = f.QRFrm->Fondo();
    if (actual.Vacio())
        return;
    f.Forma->Leer(actual.Imagen, actual.Dpi,
                  [this, actual](const TAnalisisFondo& analisis, int dpi) {
                      Ajustado(actual, analisis, dpi);
                  });
}

void FondoPagina::Ajustado(const TFondo& actual, const TAnalisisFondo& analisis, int dpi) {
    TFrmPrincipal& f = ventana_;
    const QSizeF papel(f.QRFrm->AnchoMm(), f.QRFrm->LargoMm());
    TFondo propuesto = actual;
    bool hojaVisible = false;
    switch (Proponer(analisis, dpi, propuesto, papel, hojaVisible)) {
    case TPropuesta::Nada:
        MostrarAviso(QStringLiteral(
            "No se encontraron los bordes ni la inclinación de la hoja en el fondo."));
        return;
    case TPropuesta::HojaDistinta:
        MostrarAviso(AvisoHojaDistinta(analisis, papel));
        return;
    case TPropuesta::Colocacion:
        break;
    }
    f.QRFrm->SetFondo(propuesto);
    if (!ConservarColocacion(propuesto, hojaVisible)) {
        f.QRFrm->SetFondo(actual);
        return;
    }
    Colocar(propuesto, QStringLiteral("ajustar el fondo"));
}

void FondoPagina::Colocar(const TFondo& fondo, const QString& paso) {
    TFrmPrincipal& f = ventana_;
    // The history compares the page with what it last recorded: a proposal shown while it was
    // asked is no step of its own.
    PasoDeshacer registro(f, paso);
    Poner(fondo);
    f.SetModificado(true);
}

void FondoPagina::Poner(const TFondo& fondo) {
    TFrmPrincipal& f = ventana_;
    f.QRFrm->SetFondo(fondo);
    f.QuitarFondo1->setEnabled(!fondo.Vacio());
    f.AjustarFondo1->setEnabled(!fondo.Vacio());
}

void FondoPagina::Quitar() {
    if (ventana_.QRFrm->Fondo().Vacio())
        return;
    Colocar({}, QStringLiteral("quitar el fondo"));
}

void FondoPagina::SinGuardar() {
    TFrmPrincipal& f = ventana_;
    // Kept with the next save, which must then be offered; no step of the history leads back
    // to a saved state any more.
    f.SetModificado(true);
    f.PilaDeshacer->resetClean();
}

void FondoPagina::Olvidar() {
    Poner({});
    conFondo_.clear();
}

void FondoPagina::Cargar(const QString& archivo) {
    Olvidar();
    TFondo fondo;
    QString error;
    switch (LeerLateralFondo(archivo, fondo, error)) {
    case TLecturaFondo::SinFondo:
        break;
    case TLecturaFondo::Leido:
        Poner(fondo);
        conFondo_ = archivo;
        break;
    case TLecturaFondo::Error:
        // The template opens without it; its file stays as it is until the user chooses
        // another scan and saves.
        MostrarAviso(error);
        break;
    }
}

void FondoPagina::Recuperar(const QString& copia, const QString& nombre) {
    if (!QFileInfo(ArchivoLateralFondo(copia)).isFile()) {
        if (!ventana_.SinNombre())
            Cargar(nombre);
        return;
    }
    Olvidar();
    // The template's own settings file is the user's last save of this document.
    if (!ventana_.SinNombre() && QFileInfo(ArchivoLateralFondo(nombre)).isFile())
        conFondo_ = nombre;
    TFondo fondo;
    QString error;
    if (!LeeLateralVacio(copia)) {
        switch (LeerLateralFondo(copia, fondo, error)) {
        case TLecturaFondo::Leido:
            Poner(fondo);
            break;
        case TLecturaFondo::Error:
            MostrarAviso(error);
            break;
        case TLecturaFondo::SinFondo:
            break;
        }
    }
}

bool FondoPagina::GuardarEnCopia(const QString& copia, const TFondo& fondo) {
    if (!fondo.Vacio())
        return EscribirLateralFondo(copia, fondo);
    QSettings ini(ArchivoLateralFondo(copia), QSettings::IniFormat);
    ini.clear();
    ini.setValue(QStringLiteral("Fondo/Imagen"), QString());
    ini.sync();
    return ini.status() == QSettings::NoError;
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
            SinGuardar();
            return;
        }
        conFondo_ = archivo;
        return;
    }
    if (conFondo_ == archivo && QFileInfo(lateral).isFile() && !QFile::remove(lateral)) {
        MostrarMensaje(
            QStringLiteral("El formulario se guardó, pero no se pudo borrar %1").arg(lateral),
            false);
        SinGuardar();
        return;
    }
    if (conFondo_ == archivo)
        conFondo_.clear();
}
