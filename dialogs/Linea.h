#pragma once
// The one-line text dialog and PedirLinea, which asks the user for one line of text.

#include "dialogs/DialogoEntrada.h"

#include <QString>
#include <memory>

class FranjaDegradada;
class QFrame;
class QKeyEvent;
class QLineEdit;
class QPushButton;

class TFrmLinea : public DialogoEntrada {
    Q_OBJECT

public:
    explicit TFrmLinea(QWidget* padre = nullptr);
    ~TFrmLinea() override;

    QFrame* PanelBtn;
    QFrame* PnlCentral;
    QLineEdit* EditLinea;
    QPushButton* cxBtnCancel;
    QPushButton* JvXPBtnOk;
    FranjaDegradada* JvGradient2;

    // Puts the focus into the edit, its text selected so that typing replaces it.
    void FormShow() override;
    // Enter runs the acceptance check, F2 accepts at once, Esc cancels (also when the
    // cancel button is hidden), whatever Shift, Ctrl or Alt are held. True when the key
    // was one of these.
    bool FormKeyDown(QKeyEvent* evento) override;
    // The acceptance check: an obligatory text that is blank (or empty) is refused with a
    // message and the dialog stays open for another try.
    void JvXPBtnOkClick();

    // The text may not be blank.
    bool Obl = false;
};

// The line dialog while it exists; null otherwise.
extern TFrmLinea* FrmLinea;

// Builds the dialog and fills it for one question, ready to be shown modally.
std::unique_ptr<TFrmLinea> PrepararLinea(const QString& Titulo, const QString& Texto,
                                         bool Obligatorio);
// True when the dialog closed with OK; Texto then receives the text exactly as typed,
// blanks included, and is left alone otherwise.
bool LeerLinea(const TFrmLinea& dialogo, QString& Texto);

// Asks for one line of text (at most 100 characters). True when the user accepted.
bool PedirLinea(const QString& Titulo, QString& Texto, bool Obligatorio);
