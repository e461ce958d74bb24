#pragma once
// Every message box, modal dialog and popup menu of the program goes through one
// presenter. The application installs PresentadorQt; tests install a scripted fake that
// records each call and returns queued answers, so no test ever waits on a real window.

#include <QPoint>
#include <QString>

#include <memory>

class QAction;
class QMenu;
class QMessageBox;
class QWidget;

struct DialogoArchivo {
    QString titulo;
    QString filtro;    // "Formularios de sistema|*.frm": description and patterns by '|'
    QString carpeta;   // where the dialog starts; empty for the last one used
    QString extension; // added to a typed name without one (save dialogs), without the dot
    QString nombre;    // proposed file name
};

class Presentador {
public:
    enum class Respuesta { Si, No, Cancelar };
    enum class Icono { Ninguno, Error, Pregunta, Aviso };

    virtual ~Presentador();

    // A box with one "OK" button that Enter and Esc both close.
    virtual void Mensaje(Icono icono, const QString& titulo, const QString& texto) = 0;
    // "&Sí" / "&No"; "&Sí" is the default button, Esc and closing answer "&No".
    virtual bool SiNo(const QString& titulo, const QString& texto) = 0;
    // "&Sí" / "&No" / "Cancelar"; Esc and closing answer Cancelar.
    virtual Respuesta SiNoCancelar(const QString& titulo, const QString& texto) = 0;
    // The chosen file's full path, or empty when the user cancelled.
    virtual QString AbrirArchivo(const DialogoArchivo& dialogo) = 0;
    virtual QString GuardarArchivo(const DialogoArchivo& dialogo) = 0;
    // Opens the menu at a global screen point; the chosen action, or null.
    virtual QAction* MenuEmergente(QMenu* menu, const QPoint& puntoGlobal) = 0;
};

// The presenter in force. Until one is installed, a PresentadorQt is used.
Presentador& PresentadorActual();
// Installs p (not owned; must outlive its use). Null goes back to the Qt presenter.
// Returns the one that was installed before, so a caller can restore it.
Presentador* InstalarPresentador(Presentador* p);

// The boxes of the real presenter, built but not shown, so their buttons, default button
// and Esc answer can be checked without running a modal loop.
enum class TipoCaja { Mensaje, SiNo, SiNoCancelar };
std::unique_ptr<QMessageBox> CrearCaja(TipoCaja tipo, Presentador::Icono icono,
                                       const QString& titulo, const QString& texto);
Presentador::Respuesta RespuestaDeCaja(const QMessageBox& caja);

// The real one: Qt message boxes and dialogs with the program's Spanish captions.
class PresentadorQt : public Presentador {
public:
    void Mensaje(Icono icono, const QString& titulo, const QString& texto) override;
    bool SiNo(const QString& titulo, const QString& texto) override;
    Respuesta SiNoCancelar(const QString& titulo, const QString& texto) override;
    QString AbrirArchivo(const DialogoArchivo& dialogo) override;
    QString GuardarArchivo(const DialogoArchivo& dialogo) override;
    QAction* MenuEmergente(QMenu* menu, const QPoint& puntoGlobal) override;
};
