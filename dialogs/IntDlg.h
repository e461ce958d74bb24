#pragma once
// The whole-number dialog and PedirEntero, which asks the user for a whole number.

#include "dialogs/DialogoEntrada.h"

#include <QString>
#include <memory>

class EditEntero;
class QFrame;
class QKeyEvent;
class QPushButton;
class QTimer;

class TFrmIntDlg : public DialogoEntrada {
    Q_OBJECT

public:
    explicit TFrmIntDlg(QWidget* padre = nullptr);
    ~TFrmIntDlg() override;

    QFrame* PanelBtn;
    QTimer* TimerFront;
    QFrame* PnlGral;
    QPushButton* cxBtnCancel;
    QPushButton* cxBtnAceptar;
    EditEntero* JvSpnEditCant;

    // Brings the dialog to the front and puts the focus into the number, selected.
    void FormShow() override;
    // Enter and F2 accept, Esc cancels, whatever Shift, Ctrl or Alt are held. True when
    // the key was one of these.
    bool FormKeyDown(QKeyEvent* evento) override;
    // Brings the dialog to the front again, so it cannot stay hidden behind another window.
    void TimerFrontTimer();
};

// The integer dialog while it exists; null otherwise.
extern TFrmIntDlg* FrmIntDlg;

// Builds the dialog and fills it for one question, ready to be shown modally.
std::unique_ptr<TFrmIntDlg> PrepararEntero(const QString& Titulo, int Valor);
// True when the dialog closed with OK; Valor then receives the number, and is left alone
// otherwise. A cleared spin edit gives 0: nothing typed means no amount.
bool LeerEntero(const TFrmIntDlg& dialogo, int& Valor);

// Asks for a whole number. True when the user accepted.
bool PedirEntero(const QString& Titulo, int& Valor);
