/*
 * Carries a whole number from the caller's variable into a modal dialog and back. PedirEntero
 * hands the question to the current presenter; the Qt one calls PrepararEntero, runs the dialog
 * and then calls LeerEntero, which goes by result() and so must come after the dialog has closed.
 * Buttons and keys end in the same accept and reject. While the dialog is visible, a repeating
 * timer lifts it to the front.
 */
#include "dialogs/IntDlg.h"

#include "dialogs/AparienciaDialogos.h"
#include "dialogs/EditEntero.h"
#include "util/Mensajes.h"
#include "util/Presentador.h"
#include "util/Protegido.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <climits>

TFrmIntDlg* FrmIntDlg = nullptr;

TFrmIntDlg::TFrmIntDlg(QWidget* padre) : DialogoEntrada(padre) {
    setObjectName(QStringLiteral("FrmIntDlg"));
    setWindowTitle(QStringLiteral("Titulo"));
    PrepararMarcoDialogo(this, 224, 87);

    PanelBtn = new QFrame(this);
    PanelBtn->setObjectName(QStringLiteral("PanelBtn"));
    PanelBtn->setGeometry(0, 54, 224, 33);

    TimerFront = new QTimer(this);
    TimerFront->setObjectName(QStringLiteral("TimerFront"));
    TimerFront->setInterval(4000);

    PnlGral = CrearPanelHundido(this, QStringLiteral("PnlGral"));
    PnlGral->setGeometry(0, 0, 224, 54);

    cxBtnCancel =
        CrearBotonDialogo(PanelBtn, QStringLiteral("cxBtnCancel"), QStringLiteral("&Cancelar"));
    cxBtnCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    cxBtnCancel->setGeometry(112, 0, 112, 33);
    cxBtnAceptar = CrearBotonDialogo(PanelBtn, QStringLiteral("cxBtnAceptar"),
                                     QStringLiteral("&Aceptar [F2]"));
    cxBtnAceptar->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    cxBtnAceptar->setGeometry(0, 0, 112, 33);

    JvSpnEditCant = new EditEntero(PnlGral);
    JvSpnEditCant->setObjectName(QStringLiteral("JvSpnEditCant"));
    // A QSpinBox holds 0 to 99 by default and clamps what it is given; the full int range lets
    // PrepararEntero show whatever number the caller passes.
    JvSpnEditCant->setRange(INT_MIN, INT_MAX);
    JvSpnEditCant->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    JvSpnEditCant->setFont(FuentePixeles(QStringLiteral("Tahoma"), 16));
    JvSpnEditCant->setGeometry(31, 13, 166, JvSpnEditCant->sizeHint().height());

    setTabOrder(JvSpnEditCant, cxBtnAceptar);
    setTabOrder(cxBtnAceptar, cxBtnCancel);

    connect(cxBtnAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(cxBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(TimerFront, &QTimer::timeout, this, Protegido(this, &TFrmIntDlg::TimerFrontTimer));
    EnrutarTeclas({JvSpnEditCant, cxBtnAceptar, cxBtnCancel});

    FrmIntDlg = this;
    TimerFront->start();
}

TFrmIntDlg::~TFrmIntDlg() {
    // A later dialog may have taken over the pointer by now; only the one it still names may clear
    // it.
    if (FrmIntDlg == this)
        FrmIntDlg = nullptr;
}

void TFrmIntDlg::FormShow() {
    raise();
    activateWindow();
    JvSpnEditCant->setFocus(Qt::OtherFocusReason);
    JvSpnEditCant->selectAll();
}

bool TFrmIntDlg::FormKeyDown(QKeyEvent* evento) {
    // The key alone decides, without a look at which control has the focus; false tells the caller
    // that the key was not used.
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        accept();
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    default:
        return false;
    }
}

void TFrmIntDlg::TimerFrontTimer() {
    // The timer runs from construction on, so it can fire before the dialog is shown or after it
    // has closed.
    if (!isVisible())
        return;
    raise();
    activateWindow();
}

std::unique_ptr<TFrmIntDlg> PrepararEntero(const QString& Titulo, int Valor) {
    auto dialogo = std::make_unique<TFrmIntDlg>();
    dialogo->setWindowTitle(Titulo);
    dialogo->JvSpnEditCant->setAccessibleName(Titulo);
    dialogo->JvSpnEditCant->setValue(Valor);
    return dialogo;
}

bool LeerEntero(const TFrmIntDlg& dialogo, int& Valor) {
    if (dialogo.result() != QDialog::Accepted)
        return false;
    Valor = dialogo.JvSpnEditCant->value();
    return true;
}

bool PedirEntero(const QString& Titulo, int& Valor) {
    ReinstalarGanchoTeclas();
    // The answer waits in a local so that the call below runs after acceptance and cancellation
    // alike.
    const bool aceptado = PresentadorActual().Entero(Titulo, Valor);
    ReinstalarGanchoTeclas();
    return aceptado;
}
