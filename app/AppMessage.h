#pragma once
// The application-wide hooks: every exception that escapes an event handler is logged and
// shown as a Spanish message, and two keys are rewritten for every window.

#include <QObject>
#include <QString>

class QKeyEvent;
class QStatusBar;

class TAppMsg : public QObject {
    Q_OBJECT

public:
    // Installs the exception hook as the reporter of every guarded handler (and of the
    // application's last net) and the key hook as the application's first event filter; the
    // destructor removes both.
    TAppMsg();
    ~TAppMsg() override;

    // Logs "Excepción : " and the raw message, then shows the user the message of the first
    // matching row (or the cleaned message itself). Some rows only log; one ends the program.
    void CapturaException(QObject* emisor, const QString& mensaje);
    // The key hook. Returns true when the key was rewritten (a replacement was delivered
    // instead) or swallowed.
    bool AppGlobalsKeys(QObject* receptor, QKeyEvent* evento);
    // Shows the application's current hint text in the status bar.
    void CapturaHint(QStatusBar* barra) const;
    // Puts the key hook first again among the application's event filters.
    void ReinstalarGanchoTeclas();

protected:
    bool eventFilter(QObject* receptor, QEvent* evento) override;

private:
    QString sugerencia_;
};

// The one instance, alive between start-up step 3 and the first shutdown step.
extern TAppMsg* AppMsg;

// What the hook does for an exception's cleaned message (digits already removed): the first
// matching row of its table decides.
struct AccionExcepcion {
    bool mostrar = true;
    QString texto;
    bool terminar = false;
};
AccionExcepcion AccionParaExcepcion(const QString& mensajeLimpio);
