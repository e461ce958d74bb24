#include "designer/Autoguardado.h"

#include "designer/FondoPagina.h"
#include "designer/TFrmPrincipal.h"
#include "forms_lib/ArchivoFormulario.h"
#include "report/Fondo.h"
#include "report/PaginaReporte.h"
#include "util/Mensajes.h"
#include "util/Protegido.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

#include <exception>

namespace {

QString Registro(const QString& base) {
    return base + QStringLiteral(".frm");
}
QString Nombre(const QString& base) {
    return base + QStringLiteral(".nombre");
}
QString Cerrojo(const QString& base) {
    return base + QStringLiteral(".lock");
}

// A lock says whose copy it is only while that designer runs; the age of the lock says
// nothing (a designer may run for days).
std::unique_ptr<QLockFile> NuevoCerrojo(const QString& base) {
    auto c = std::make_unique<QLockFile>(Cerrojo(base));
    c->setStaleLockTime(0);
    return c;
}

// QFileInfo's own comparison takes any two missing files for the same one.
bool MismoArchivo(const QString& a, const QString& b) {
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    if (fa.absoluteFilePath() == fb.absoluteFilePath())
        return true;
    return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}

void Borrar(const QString& base) {
    QFile::remove(Registro(base));
    QFile::remove(Nombre(base));
    QFile::remove(ArchivoLateralFondo(Registro(base)));
}

bool EscribirNombre(const QString& base, const QString& nombre) {
    QSaveFile f(Nombre(base));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(nombre.toUtf8());
    return f.commit();
}

QString LeerNombre(const QString& base) {
    QFile f(Nombre(base));
    // A name is a path: anything far longer is not one.
    const QString nombre =
        f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.read(64 * 1024)).trimmed() : QString();
    return nombre.isEmpty() ? TFrmPrincipal::kSinNombre : nombre;
}

} // namespace

Autoguardado::Autoguardado(TFrmPrincipal& ventana)
    : QObject(&ventana), ventana_(ventana), timer_(new QTimer(this)) {
    timer_->setObjectName(QStringLiteral("TimerAutoguardado"));
    timer_->setInterval(kIntervaloMs);
    connect(timer_, &QTimer::timeout, this, Protegido(this, &Autoguardado::Guardar));
    timer_->start();
    // Once saved, an older copy must not come back after a crash.
    connect(&ventana_, &TFrmPrincipal::ModificadoCambiado, this,
            Protegido(this, [this](bool modificado) {
                if (!modificado)
                    Descartar();
            }));
}

Autoguardado::~Autoguardado() {
    Descartar();
}

QString Autoguardado::Carpeta() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/autoguardado");
}

QString Autoguardado::Copia() const {
    return base_.isEmpty() ? QString() : Registro(base_);
}

bool Autoguardado::Reservar() {
    if (!base_.isEmpty())
        return true;
    const QString carpeta = Carpeta();
    if (!QDir().mkpath(carpeta))
        return false;
    const QString base = carpeta + QStringLiteral("/formulario-%1-%2")
                                       .arg(QCoreApplication::applicationPid())
                                       .arg(QDateTime::currentMSecsSinceEpoch());
    auto cerrojo = NuevoCerrojo(base);
    if (!cerrojo->tryLock(0))
        return false;
    cerrojo_ = std::move(cerrojo);
    base_ = base;
    return true;
}

void Autoguardado::Guardar() {
    if (!ventana_.Modificado() || ventana_.AAbierto.isEmpty()) {
        Descartar();
        return;
    }
    if (!Reservar())
        return;
    // The copy lives in a folder of its own; a template the user keeps there is still theirs.
    if (MismoArchivo(Registro(base_), ventana_.AAbierto))
        return;
    auto datos = std::make_unique<TDatosFormulario>();
    ventana_.LlenarRegistro(*datos);
    try {
        // The name first: a copy is never without the name it belongs to.
        // The scan before the template: a copy is never without the scan it had.
        if (EscribirNombre(base_, ventana_.AAbierto) &&
            FondoPagina::GuardarEnCopia(Registro(base_), ventana_.QRFrm->Fondo()))
            EscribirFormulario(Registro(base_), *datos, TMostrarMensaje());
    } catch (const std::exception&) {
        // A full disk or a folder gone: the last whole copy stays, the next minute retries.
    }
}

void Autoguardado::Descartar() {
    if (base_.isEmpty())
        return;
    Borrar(base_);
    base_.clear();
    // Unlocking removes the lock file.
    cerrojo_.reset();
}

bool OfrecerRecuperacion(TFrmPrincipal& ventana, Autoguardado& propio) {
    const QString propia = propio.Copia();
    // The newest first.
    const QFileInfoList copias =
        QDir(Autoguardado::Carpeta())
            .entryInfoList({QStringLiteral("*.frm")}, QDir::Files, QDir::Time);
    for (const QFileInfo& copia : copias) {
        if (copia.absoluteFilePath() == QFileInfo(propia).absoluteFilePath())
            continue;
        const QString base = copia.absolutePath() + u'/' + copia.completeBaseName();
        auto cerrojo = NuevoCerrojo(base);
        // A process of this number is this one, which took no lock there: the number was
        // that of a designer that ended without unlocking.
        qint64 pid = 0;
        if (cerrojo->getLockInfo(&pid, nullptr, nullptr) &&
            pid == QCoreApplication::applicationPid())
            cerrojo->removeStaleLockFile();
        if (!cerrojo->tryLock(0))
            continue; // its designer still runs
        const QString nombre = LeerNombre(base);
        if (!Confirmar(QStringLiteral("Se encontró un formulario sin guardar de ") +
                       QDir::toNativeSeparators(nombre) + QStringLiteral(" ¿Desea recuperarlo?"))) {
            Borrar(base);
            continue;
        }
        auto datos = std::make_unique<TDatosFormulario>();
        bool leido = false;
        try {
            leido = LeerFormulario(Registro(base), *datos,
                                   [](const QString& texto) { MostrarMensaje(texto, false); });
        } catch (const std::exception&) {
            // A damaged copy, already reported by the reader: nothing to recover.
        }
        if (leido) {
            ventana.RecuperarDocumento(*datos, nombre);
            // With the scan it had, where the history starts.
            ventana.Fondo->Recuperar(Registro(base), nombre);
            ventana.ReiniciarHistorial();
            // Kept at once as this designer's own copy, before the old one goes.
            propio.Guardar();
        }
        Borrar(base);
        if (leido)
            return true;
    }
    return false;
}

void TFrmPrincipal::RecuperarDocumento(const TDatosFormulario& datos, const QString& nombre) {
    {
        const QScopedValueRollback abriendo(EstoyAbriendoFrm, true);
        AAbierto = nombre;
        BakOriTmp.clear();
        DatosPreview.SetEjemplo({});
        setWindowTitle(nombre.compare(kSinNombre, Qt::CaseInsensitive) == 0
                           ? QStringLiteral("Editor de Formularios Version 2 - Sin Nombre")
                           : QStringLiteral("Editor de Formularios Version 2 v16.0.0.7 - ") +
                                 QDir::toNativeSeparators(nombre));
        HabilitarEdicion(true);
        CargarDocumento(datos);
    }
    SetModificado(true);
    // A history of its own that has no saved state to come back to; the scan the copy had
    // is laid by who recovers it.
    Fondo->Olvidar();
    ReiniciarHistorial();
}
