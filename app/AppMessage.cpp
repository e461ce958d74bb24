/*
 * Turns uncaught exceptions into log lines and Spanish messages, and filters key events for the
 * whole application. Constructing TAppMsg registers it as error reporter and as event filter; the
 * filter part needs the application object to exist already. An exception's text enters
 * CapturaException, is logged raw, then cleaned, and AccionParaExcepcion picks message, silence or
 * program end. Key events enter through eventFilter and go to AppGlobalsKeys, while status tips
 * passing the same filter are kept in sugerencia_ until CapturaHint shows them.
 */
#include "app/AppMessage.h"

#include "app/Log.h"
#include "util/Errores.h"
#include "util/Mensajes.h"
#include "util/NvString.h"
#include "util/Protegido.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QStatusBar>
#include <QStatusTipEvent>

// Set and cleared by the object itself; it does not own the instance.
TAppMsg* AppMsg = nullptr;

namespace {

const QString kServidorInterrumpido =
    QStringLiteral("Se ha interrumpido la conexión con el Servidor.");

// The assertion the database client raises from its direct-API unit, cleaned like every
// message (punctuation and digits gone). It matches only that whole message.
const QString kAsercionClienteDB = QStringLiteral("Assertion failure MySQLDirectpas line ");

// The modifier test limits this to the keypad, so the period and comma of the main keyboard stay
// as typed.
bool EsDecimalDelTeclado(const QKeyEvent* e) {
    return (e->modifiers() & Qt::KeypadModifier) &&
           (e->key() == Qt::Key_Period || e->key() == Qt::Key_Comma);
}

bool EsCtrlF5(const QKeyEvent* e) {
    // The comparison below is exact, so Ctrl+Shift+F5 does not match; the keypad bit is dropped
    // first because it says nothing about the combination.
    const auto modificadores = e->modifiers() & ~Qt::KeypadModifier;
    return e->key() == Qt::Key_F5 && modificadores == Qt::ControlModifier &&
           QGuiApplication::mouseButtons() == Qt::NoButton;
}

// The single-line edit that Ctrl+F5 works on, and whether its text counts as a number
// whatever it holds (a spin edit's does).
struct EditNumerico {
    QLineEdit* edit = nullptr;
    bool siempreNumero = false;
};

EditNumerico EditDeFoco(QWidget* foco) {
    auto* spin = qobject_cast<QAbstractSpinBox*>(foco);
    auto* edit = qobject_cast<QLineEdit*>(foco);
    // Focus can be on the spin box or on the line edit inside it; looking at the parent makes both
    // lead to the same answer.
    if (!spin && edit)
        spin = qobject_cast<QAbstractSpinBox*>(edit->parentWidget());
    if (spin)
        return {spin->findChild<QLineEdit*>(), true};
    // The editor of a combo box is left out, so Ctrl+F5 never reformats its text.
    if (edit && !qobject_cast<QComboBox*>(edit->parentWidget()))
        return {edit, false};
    return {};
}

void ReformatearNumero(QWidget* foco) {
    const EditNumerico objetivo = EditDeFoco(foco);
    if (!objetivo.edit)
        return;
    const QString texto = objetivo.edit->text();
    // A plain edit with other text is left alone without a message. A spin edit skips this test,
    // so unreadable text in it reaches the throw below.
    if (!objetivo.siempreNumero && !EsNumero(texto))
        return;
    QLocale local;
    double valor = 0;
    // Empty text skips the conversion and keeps 0, so an empty spin edit ends up showing zero with
    // two decimals.
    if (!texto.isEmpty()) {
        bool ok = false;
        valor = local.toDouble(texto, &ok);
        if (!ok)
            throw ErrorConversion(QStringLiteral("'%1' no es un valor numérico válido").arg(texto));
    }
    // With a Spanish locale 1234.5 becomes "1234,50" and not "1.234,50".
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    objetivo.edit->setText(local.toString(valor, 'f', 2));
}

} // namespace

// The patterns are written as the text looks after cleaning, hence "Cant connect" without its
// apostrophe; a new row has to be spelled the same way or it will not match.
AccionExcepcion AccionParaExcepcion(const QString& limpio) {
    if (Coincide(limpio, QStringLiteral("Access violation at address*")))
        return {true, QStringLiteral("\"Access violation\" - Clase no inicializada."), false};
    if (Coincide(limpio, kAsercionClienteDB))
        return {false, {}, false};
    if (Coincide(limpio, QStringLiteral("Unknown host*")) ||
        Coincide(limpio, QStringLiteral("Socket Error Code*")))
        return {true, kServidorInterrumpido, false};
    // The one row that also ends the program, after its message has been shown.
    if (Coincide(limpio, QStringLiteral("Lost connection to MySQL server during*")))
        return {true, kServidorInterrumpido, true};
    if (Coincide(limpio, QStringLiteral("Unknown database*")))
        return {true, QStringLiteral("La DB no se encuentra registrada."), false};
    if (Coincide(limpio, QStringLiteral("Cant connect to MySQL server on*")))
        return {true, QStringLiteral("Servidor no encontrado."), false};
    if (Coincide(limpio, QStringLiteral("Access denied for user*")))
        return {true,
                QStringLiteral("El Usuario no se encuentra registrado o Contraseña incorrecta"),
                false};
    if (Coincide(limpio, QStringLiteral("Duplicate entry*")))
        return {true, QStringLiteral("El Codigo o la Clave, ya existen. Intente otro valor."),
                false};
    // An unknown error is shown as received here, so its digits are missing from the box; the log
    // has the full text.
    return {true, limpio, false};
}

TAppMsg::TAppMsg() {
    AppMsg = this;
    EstablecerReportadorErrores(
        [this](QObject* emisor, const QString& mensaje) { CapturaException(emisor, mensaje); });
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
    EstablecerReinstalarGanchoTeclas([this] { ReinstalarGanchoTeclas(); });
}

TAppMsg::~TAppMsg() {
    // The registered callbacks capture this object, so they are replaced with empty ones before it
    // disappears.
    EstablecerReinstalarGanchoTeclas({});
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    EstablecerReportadorErrores({});
    // The comparison keeps a pointer that another instance may have set since.
    if (AppMsg == this)
        AppMsg = nullptr;
}

void TAppMsg::CapturaException(QObject*, const QString& mensaje) {
    const QString limpio = SoloCaracteresValidos(mensaje);
    // Logged before the box opens, with digits and punctuation intact, so the record does not
    // depend on the user closing the message.
    GrabarLog(QStringLiteral("Excepción : ") + mensaje, Ahora());
    const AccionExcepcion accion = AccionParaExcepcion(QuitarDigitos(limpio));
    if (accion.mostrar)
        MostrarMensaje(accion.texto, false);
    if (accion.terminar)
        TerminarPrograma();
}

bool TAppMsg::AppGlobalsKeys(QObject* receptor, QKeyEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) {
        // Claim Ctrl+F5 so no shortcut fires before the key reaches the hook below.
        if (EsCtrlF5(e)) {
            e->accept();
            return true;
        }
        return false;
    }
    if (EsDecimalDelTeclado(e)) {
        const QString separador = QLocale().decimalPoint();
        // This test also ends the recursion: the replacement sent below passes through this same
        // filter, and since its text already equals the separator it goes on to the widget. A
        // locale with another decimal sign keeps the key as typed.
        if ((separador != u"," && separador != u".") || e->text() == separador)
            return false;
        // With a decimal comma, a keypad period becomes Key_Comma with the text ",". Type,
        // modifiers and repeat data are copied, so presses and releases stay paired.
        QKeyEvent reemplazo(e->type(), separador == u"," ? Qt::Key_Comma : Qt::Key_Period,
                            e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                            e->nativeModifiers(), separador, e->isAutoRepeat(), e->count());
        QCoreApplication::sendEvent(receptor, &reemplazo);
        // Qt reads the original event's flag to decide whether the key goes on to the parent
        // widget, so it must carry the replacement's outcome.
        e->setAccepted(reemplazo.isAccepted());
        return true;
    }
    if (EsCtrlF5(e)) {
        // Formatting again on the release would change nothing, but a text that is no
        // number would report its error twice for one key stroke.
        if (e->type() == QEvent::KeyPress)
            EjecutarProtegido(receptor, [] { ReformatearNumero(QApplication::focusWidget()); });
        e->accept();
        return true;
    }
    return false;
}

void TAppMsg::CapturaHint(QStatusBar* barra) const {
    if (barra)
        barra->showMessage(sugerencia_);
}

// Qt calls the filter installed last first, so installing again moves this one ahead of those
// added since.
void TAppMsg::ReinstalarGanchoTeclas() {
    if (auto* app = QCoreApplication::instance()) {
        app->removeEventFilter(this);
        app->installEventFilter(this);
    }
}

bool TAppMsg::eventFilter(QObject* receptor, QEvent* evento) {
    switch (evento->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        return AppGlobalsKeys(receptor, static_cast<QKeyEvent*>(evento));
    case QEvent::StatusTip:
        // An empty tip is stored too and so clears the hint. Returning false lets the event reach
        // its receiver.
        sugerencia_ = static_cast<QStatusTipEvent*>(evento)->tip();
        return false;
    default:
        return false;
    }
}
