/*
 * Asks for one line of text in a modal dialog and hands it back through the caller's string.
 * PedirLinea goes to the current presenter; the Qt one calls PrepararLinea, runs the dialog and
 * reads it with LeerLinea, which depends on result() and so must follow the close. The accept
 * button and Enter share the check in JvXPBtnOkClick, and Obl, set while the dialog is prepared,
 * switches that check on.
 */
#include "dialogs/Linea.h"

#include "dialogs/AparienciaDialogos.h"
#include "dialogs/FranjaDegradada.h"
#include "util/Mensajes.h"
#include "util/NvString.h"
#include "util/Presentador.h"
#include "util/Protegido.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

TFrmLinea* FrmLinea = nullptr;

namespace {

const QColor kGrisFranja(0x74, 0x74, 0x74);

} // namespace

TFrmLinea::TFrmLinea(QWidget* padre) : DialogoEntrada(padre) {
    setObjectName(QStringLiteral("FrmLinea"));
    setWindowTitle(QStringLiteral("Titulo"));
    PrepararMarcoDialogo(this, 518, 70);

    PanelBtn = new QFrame(this);
    PanelBtn->setObjectName(QStringLiteral("PanelBtn"));
    PanelBtn->setGeometry(0, 39, 518, 31);

    PnlCentral = CrearPanelHundido(this, QStringLiteral("PnlCentral"));
    PnlCentral->setGeometry(0, 0, 518, 39);
    // A child widget does not fill its background by default; with this the panel is painted in
    // its Window colour, set to white below.
    PnlCentral->setAutoFillBackground(true);
    QPalette blanco = PnlCentral->palette();
    blanco.setColor(QPalette::Window, Qt::white);
    // The panel paints with Window and the line edit with Base, so one palette turns both white
    // and the frameless edit blends into the panel.
    blanco.setColor(QPalette::Base, Qt::white);
    PnlCentral->setPalette(blanco);

    EditLinea = new QLineEdit(PnlCentral);
    EditLinea->setObjectName(QStringLiteral("EditLinea"));
    EditLinea->setGeometry(12, 9, 489, 20);
    EditLinea->setFrame(false);
    EditLinea->setPalette(blanco);
    EditLinea->setFont(FuentePixeles(QStringLiteral("MS Sans Serif"), 13));
    // The limit also cuts text set by code: a starting text of 130 characters is shown, and
    // accepted, as its first 100.
    EditLinea->setMaxLength(100);

    JvGradient2 = new FranjaDegradada(PanelBtn);
    JvGradient2->setObjectName(QStringLiteral("JvGradient2"));
    JvGradient2->setGeometry(0, 0, 294, 31);
    // These colours last only in a dialog built directly; PrepararLinea replaces them with a
    // single grey.
    JvGradient2->EstablecerColores(QColor(0x74, 0x74, 0x74), QColor(0x36, 0x36, 0x36));

    JvXPBtnOk =
        CrearBotonDialogo(PanelBtn, QStringLiteral("JvXPBtnOk"), QStringLiteral("&Aceptar [F2]"));
    JvXPBtnOk->setGeometry(294, 0, 112, 31);
    cxBtnCancel =
        CrearBotonDialogo(PanelBtn, QStringLiteral("cxBtnCancel"), QStringLiteral("&Cancelar"));
    cxBtnCancel->setGeometry(406, 0, 112, 31);

    setTabOrder(EditLinea, JvXPBtnOk);
    setTabOrder(JvXPBtnOk, cxBtnCancel);

    connect(JvXPBtnOk, &QPushButton::clicked, this, Protegido(this, &TFrmLinea::JvXPBtnOkClick));
    connect(cxBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    EnrutarTeclas({EditLinea, JvXPBtnOk, cxBtnCancel});

    FrmLinea = this;
}

TFrmLinea::~TFrmLinea() {
    // Leaves the pointer alone when a dialog built later has already taken it over.
    if (FrmLinea == this)
        FrmLinea = nullptr;
}

void TFrmLinea::FormShow() {
    EditLinea->setFocus(Qt::OtherFocusReason);
    EditLinea->selectAll();
}

bool TFrmLinea::FormKeyDown(QKeyEvent* evento) {
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        JvXPBtnOkClick();
        return true;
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

void TFrmLinea::JvXPBtnOkClick() {
    // The stripped copy serves the test only, and the edit keeps its blanks. Without Obl even an
    // empty text is accepted.
    if (Obl && BorrarEspacios(EditLinea->text()).isEmpty()) {
        MostrarMensaje(QStringLiteral("El texto ingresado es Incorrecto."), false);
        EditLinea->setFocus(Qt::OtherFocusReason);
        return;
    }
    accept();
}

std::unique_ptr<TFrmLinea> PrepararLinea(const QString& Titulo, const QString& Texto,
                                         bool Obligatorio) {
    auto dialogo = std::make_unique<TFrmLinea>();
    // The strip is shown flat, whatever colours the design gives it.
    dialogo->JvGradient2->EstablecerColores(kGrisFranja, kGrisFranja);
    dialogo->Obl = Obligatorio;
    dialogo->setWindowTitle(Titulo);
    dialogo->EditLinea->setAccessibleName(Titulo);
    dialogo->EditLinea->setText(Texto);
    if (Obligatorio) {
        // No way out but a valid text or Esc: the accept button takes the cancel button's
        // place at the right end.
        dialogo->cxBtnCancel->hide();
        // A hidden button keeps its geometry, so x() still gives 406: the accept button moves from
        // 294 to 406 and, 112 wide, ends at the dialog's right edge, 518.
        dialogo->JvXPBtnOk->move(dialogo->cxBtnCancel->x(), dialogo->JvXPBtnOk->y());
    }
    return dialogo;
}

bool LeerLinea(const TFrmLinea& dialogo, QString& Texto) {
    if (dialogo.result() != QDialog::Accepted)
        return false;
    // Reached only after acceptance, so a cancelled dialog leaves the caller's text as it was.
    Texto = dialogo.EditLinea->text();
    return true;
}

bool PedirLinea(const QString& Titulo, QString& Texto, bool Obligatorio) {
    ReinstalarGanchoTeclas();
    const bool aceptado = PresentadorActual().Linea(Titulo, Texto, Obligatorio);
    ReinstalarGanchoTeclas();
    return aceptado;
}
