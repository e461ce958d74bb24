// The line dialog: its look, its keys and acceptance check, and PedirLinea through the
// presenter. The dialog is prepared and shown without a modal loop; its error box goes to
// the scripted presenter.
#include "dialogs/Linea.h"

#include "dialogs/FranjaDegradada.h"
#include "tests/support/PresentadorGuion.h"
#include "util/Mensajes.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// The exact text of the error box, shared by the tests that provoke a refusal.
const QString kIncorrecto = QStringLiteral("El texto ingresado es Incorrecto.");

// Shows the prepared dialog as the active window, as exec() would.
void Mostrar(QDialog* dialogo) {
    dialogo->show();
    // A failure here ends only this helper, not the test that called it. The wait is needed
    // because Tecla and the focus checks depend on the dialog being the active window.
    QVERIFY(QTest::qWaitForWindowActive(dialogo));
}

// A key pressed by the user: it goes to whichever widget has the focus.
void Tecla(Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // Given a null widget, Qt Test looks up the target when the key is sent, so the focus must
    // already be where the test wants it.
    QTest::keyClick(static_cast<QWidget*>(nullptr), tecla, mods);
}

} // namespace

// Dialogs live in local owning pointers and end with their slot. Tests that may raise the error
// box create a PresentadorGuion before the dialog, so the box is recorded there and does not wait
// for a user.
class TestLinea : public QObject {
    Q_OBJECT

private slots:
    // Runs after every function and data row. The hook set by pedirLineaPorElPresentador refers to
    // locals of that slot, so it must not outlive it.
    void cleanup() { EstablecerReinstalarGanchoTeclas({}); }

    void apariencia_data() {
        QTest::addColumn<bool>("obligatorio");
        QTest::newRow("libre") << false;
        QTest::newRow("obligatorio") << true;
    }
    void apariencia() {
        QFETCH(bool, obligatorio);
        auto f = PrepararLinea("Dato Fijo", "Total", obligatorio);
        Mostrar(f.get());

        QCOMPARE(f->windowTitle(), QString("Dato Fijo"));
        QCOMPARE(f->EditLinea->accessibleName(), QString("Dato Fijo"));
        QCOMPARE(f->EditLinea->text(), QString("Total"));
        QCOMPARE(f->Obl, obligatorio);
        QCOMPARE(f->size(), QSize(518, 70));
        const Qt::WindowFlags marco = f->windowFlags();
        // Qt::Tool shares bits with other window types, so the type is compared whole after
        // masking while the hints are tested one by one.
        QCOMPARE(marco & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(marco.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(marco.testFlag(Qt::WindowTitleHint));
        QVERIFY(!marco.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!marco.testFlag(Qt::WindowSystemMenuHint));
        const QPoint centro = f->screen()->geometry().center();
        // Centred up to the frame, whose margins only the window system knows.
        const QPoint desvio = f->geometry().center() - centro;
        QVERIFY(qAbs(desvio.x()) <= 4 && qAbs(desvio.y()) <= 4);

        // Every named control is found by its name.
        QCOMPARE(f->findChild<QFrame*>("PanelBtn"), f->PanelBtn);
        QCOMPARE(f->findChild<QFrame*>("PnlCentral"), f->PnlCentral);
        QCOMPARE(f->findChild<QLineEdit*>("EditLinea"), f->EditLinea);
        QCOMPARE(f->findChild<QPushButton*>("cxBtnCancel"), f->cxBtnCancel);
        QCOMPARE(f->findChild<QPushButton*>("JvXPBtnOk"), f->JvXPBtnOk);
        QCOMPARE(f->findChild<FranjaDegradada*>("JvGradient2"), f->JvGradient2);

        // The central panel and the button panel fill the form exactly: 39 + 31 = 70 in height,
        // both 518 wide.
        QCOMPARE(f->PnlCentral->geometry(), QRect(0, 0, 518, 39));
        QCOMPARE(f->PnlCentral->frameShadow(), QFrame::Sunken);
        QCOMPARE(f->PnlCentral->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(f->EditLinea->geometry(), QRect(12, 9, 489, 20));
        QVERIFY(!f->EditLinea->hasFrame());
        QCOMPARE(f->EditLinea->maxLength(), 100);
        QCOMPARE(f->PanelBtn->geometry(), QRect(0, 39, 518, 31));
        // The strip ends where the accept button starts when both buttons are shown: 518 - 112 -
        // 112 = 294.
        QCOMPARE(f->JvGradient2->geometry(), QRect(0, 0, 294, 31));

        QCOMPARE(f->font().family(), QString("MS Sans Serif"));
        QCOMPARE(f->font().pixelSize(), 11);
        QCOMPARE(f->EditLinea->font().family(), QString("MS Sans Serif"));
        QCOMPARE(f->EditLinea->font().pixelSize(), 13);
        for (QPushButton* b : {f->JvXPBtnOk, f->cxBtnCancel}) {
            QCOMPARE(b->font().family(), QString("Tahoma"));
            QCOMPARE(b->font().pixelSize(), 13);
            QCOMPARE(b->width(), 112);
        }
        QCOMPARE(f->JvXPBtnOk->text(), QString("&Aceptar [F2]"));
        QCOMPARE(f->cxBtnCancel->text(), QString("&Cancelar"));

        // An obligatory text hides the way out; the accept button stands alone at the right.
        QCOMPARE(f->cxBtnCancel->isVisible(), !obligatorio);
        QCOMPARE(f->cxBtnCancel->x(), 406);
        // Cancel keeps its place at 518 - 112 = 406 even when hidden, and accept moves onto that
        // same spot. With both visible, accept sits one button width further left, at 294.
        QCOMPARE(f->JvXPBtnOk->x(), obligatorio ? 406 : 294);

        // The edit has the focus with its text selected, so typing replaces it.
        QCOMPARE(QApplication::focusWidget(), f->EditLinea);
        QCOMPARE(f->EditLinea->selectedText(), QString("Total"));
    }

    void franjaGrisLisa() {
        // A form built directly keeps its design colours, with a dark end to the gradient.
        // Comparing it with a prepared one shows that PrepararLinea is what makes both ends the
        // same grey.
        TFrmLinea diseno;
        QCOMPARE(diseno.JvGradient2->ColorFin(), QColor(0x36, 0x36, 0x36));

        auto f = PrepararLinea("Dato Fijo", {}, false);
        QCOMPARE(f->JvGradient2->ColorInicio(), QColor(0x74, 0x74, 0x74));
        QCOMPARE(f->JvGradient2->ColorFin(), QColor(0x74, 0x74, 0x74));
        // grab() paints the widget into a pixmap even though the dialog was not shown. Equal
        // colours in the top and bottom rows confirm that the painted strip has no vertical
        // gradient, beyond what the two properties say.
        const QImage imagen = f->JvGradient2->grab().toImage();
        QCOMPARE(imagen.pixelColor(10, 0), QColor(0x74, 0x74, 0x74));
        QCOMPARE(imagen.pixelColor(10, imagen.height() - 1), QColor(0x74, 0x74, 0x74));
    }

    // "abierto" stands for a refused acceptance, where the dialog stays on screen and the error
    // box was raised. The other two results close it without any message.
    void teclas_data() {
        QTest::addColumn<bool>("obligatorio");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("foco"); // the widget with the focus, or the form itself
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("mods");
        QTest::addColumn<QString>("resultado"); // aceptado, cancelado or abierto

        const int ninguno = Qt::NoModifier;
        QTest::newRow("enter en el texto")
            << false << "abc"
            << "EditLinea" << int(Qt::Key_Return) << ninguno << "aceptado";
        QTest::newRow("enter del teclado con ctrl y shift")
            << false << "abc"
            << "EditLinea" << int(Qt::Key_Enter)
            << int(Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier) << "aceptado";
        QTest::newRow("enter en cancelar acepta")
            << false << "abc"
            << "cxBtnCancel" << int(Qt::Key_Return) << ninguno << "aceptado";
        // Empty text is refused only when it is obligatory, so here it passes and comes back
        // empty.
        QTest::newRow("alt enter acepta el texto vacío libre")
            << false << ""
            << "JvXPBtnOk" << int(Qt::Key_Return) << int(Qt::AltModifier) << "aceptado";
        QTest::newRow("enter al formulario")
            << false << "abc"
            << "FrmLinea" << int(Qt::Key_Return) << ninguno << "aceptado";
        // Three blanks count as no text at all when the text is obligatory, so Return is refused.
        QTest::newRow("enter obligatorio en blanco")
            << true << "   "
            << "EditLinea" << int(Qt::Key_Return) << ninguno << "abierto";
        QTest::newRow("enter obligatorio vacío en aceptar")
            << true << ""
            << "JvXPBtnOk" << int(Qt::Key_Return) << ninguno << "abierto";
        // Blanks are ignored when deciding whether there is text, but they are not removed: "  x
        // " is returned with all four.
        QTest::newRow("enter obligatorio conserva los blancos")
            << true << "  x  "
            << "EditLinea" << int(Qt::Key_Return) << ninguno << "aceptado";
        // Only some whitespace counts as blank: a single tab satisfies the obligatory check.
        // Swapping that check for a general whitespace trim would break this row.
        QTest::newRow("tabulador no es blanco")
            << true << "\t"
            << "EditLinea" << int(Qt::Key_Return) << ninguno << "aceptado";
        // F2 and Return differ here: the same three blanks that Return refuses above are accepted
        // with F2, and no message appears.
        QTest::newRow("f2 acepta blancos obligatorios")
            << true << "   "
            << "EditLinea" << int(Qt::Key_F2) << ninguno << "aceptado";
        QTest::newRow("shift f2 en cancelar")
            << false << "abc"
            << "cxBtnCancel" << int(Qt::Key_F2) << int(Qt::ShiftModifier) << "aceptado";
        // Escape does not depend on the Cancel button being visible, so an obligatory dialog can
        // still be left without accepting.
        QTest::newRow("esc con cancelar oculto")
            << true << "abc"
            << "EditLinea" << int(Qt::Key_Escape) << ninguno << "cancelado";
        QTest::newRow("ctrl esc en aceptar")
            << false << "abc"
            << "JvXPBtnOk" << int(Qt::Key_Escape) << int(Qt::ControlModifier) << "cancelado";
        QTest::newRow("esc al formulario")
            << true << ""
            << "FrmLinea" << int(Qt::Key_Escape) << ninguno << "cancelado";
    }
    void teclas() {
        QFETCH(bool, obligatorio);
        QFETCH(QString, texto);
        QFETCH(QString, foco);
        QFETCH(int, tecla);
        QFETCH(int, mods);
        QFETCH(QString, resultado);
        // Declared before the dialog, so it is there when the error box is raised and is destroyed
        // only after the dialog.
        PresentadorGuion guion;
        auto f = PrepararLinea("Dato Fijo", texto, obligatorio);
        Mostrar(f.get());

        const auto teclaQt = Qt::Key(tecla);
        const auto modsQt = Qt::KeyboardModifiers(mods);
        if (foco == "FrmLinea") {
            QTest::keyClick(f.get(), teclaQt, modsQt);
        } else {
            auto* destino = f->findChild<QWidget*>(foco);
            destino->setFocus();
            QCOMPARE(QApplication::focusWidget(), destino);
            Tecla(teclaQt, modsQt);
        }

        // A value found in none of the rows, so any write to the output by a dialog that was not
        // accepted would show.
        QString salida = "previo";
        // LeerLinea answers false both for a cancelled dialog and for one still open; isVisible()
        // below separates the two.
        const bool aceptado = LeerLinea(*f, salida);
        QCOMPARE(aceptado, resultado == "aceptado");
        QCOMPARE(salida, aceptado ? texto : QString("previo"));
        QCOMPARE(f->isVisible(), resultado == "abierto");
        if (resultado == "abierto") {
            // Exactly one box: a key handled both by the focused control and by the form would
            // leave two calls here.
            QCOMPARE(guion.llamadas.size(), 1);
            QCOMPARE(guion.llamadas[0].tipo, QString("Mensaje"));
            QCOMPARE(guion.llamadas[0].titulo, QString("Error"));
            QCOMPARE(int(guion.llamadas[0].icono), int(Presentador::Icono::Error));
            QCOMPARE(guion.llamadas[0].texto, kIncorrecto);
            // The refusal returns the focus to the edit even when the key was pressed on the
            // accept button, as in "enter obligatorio vacío en aceptar".
            QCOMPARE(QApplication::focusWidget(), f->EditLinea);
        } else {
            QVERIFY(guion.llamadas.isEmpty());
        }
    }

    void obligatorioRechazaYDejaOtroIntento() {
        PresentadorGuion guion;
        auto f = PrepararLinea("Dato Fijo", "  ", true);
        Mostrar(f.get());

        // The mouse goes through the same blank check as Return, so two blanks are refused here
        // too.
        QTest::mouseClick(f->JvXPBtnOk, Qt::LeftButton);
        QVERIFY(f->isVisible());
        QCOMPARE(guion.Textos(), QStringList({kIncorrecto}));
        QCOMPARE(QApplication::focusWidget(), f->EditLinea);

        // Typing goes on where the user left off; the second try passes the check.
        QTest::keyClicks(f->EditLinea, "Fecha ");
        QTest::mouseClick(f->JvXPBtnOk, Qt::LeftButton);
        QVERIFY(!f->isVisible());
        // Still one call, the one from the first try: the accepted attempt added no message.
        QCOMPARE(guion.llamadas.size(), 1);
        QString salida;
        QVERIFY(LeerLinea(*f, salida));
        QCOMPARE(salida, QString("  Fecha "));
    }

    void cancelarConElBoton() {
        PresentadorGuion guion;
        auto f = PrepararLinea("Dato Fijo", "abc", false);
        Mostrar(f.get());
        // The edit now holds "xyz" instead of "abc", so a cancel that passed on either text would
        // change "previo" below.
        QTest::keyClicks(f->EditLinea, "xyz");
        QTest::mouseClick(f->cxBtnCancel, Qt::LeftButton);
        QVERIFY(!f->isVisible());
        QString salida = "previo";
        QVERIFY(!LeerLinea(*f, salida));
        QCOMPARE(salida, QString("previo"));
        QVERIFY(guion.llamadas.isEmpty());
    }

    void escrituraReemplazaYConservaBlancos() {
        auto f = PrepararLinea("Dato Fijo", "viejo", false);
        Mostrar(f.get());
        // Sent to the focused widget and not to the edit by name, so this also depends on the
        // dialog opening with the focus on its text. The selected "viejo" is replaced, and the
        // blanks at both ends survive.
        QTest::keyClicks(static_cast<QWidget*>(nullptr), "  nuevo  ");
        Tecla(Qt::Key_Return);
        QString salida;
        QVERIFY(LeerLinea(*f, salida));
        QCOMPARE(salida, QString("  nuevo  "));
    }

    void cienCaracteresComoMaximo() {
        auto f = PrepararLinea("Dato Fijo", QString(98, u'a'), false);
        Mostrar(f.get());
        // Drops the initial selection and puts the cursor at the end; otherwise the first key
        // would replace all 98 characters.
        f->EditLinea->end(false);
        QTest::keyClicks(f->EditLinea, "bcdef");
        // There is room for 100 - 98 = 2 more characters, so "bc" goes in and "def" is ignored.
        QCOMPARE(f->EditLinea->text(), QString(98, u'a') + "bc");
        Tecla(Qt::Key_F2);
        QString salida;
        QVERIFY(LeerLinea(*f, salida));
        QCOMPARE(salida.size(), 100);
    }

    void instanciaDeLaUnidad() {
        // Null at the start requires that the forms of the earlier slots cleared the pointer when
        // they were destroyed.
        QCOMPARE(FrmLinea, nullptr);
        auto f = PrepararLinea("Dato Fijo", {}, false);
        QCOMPARE(FrmLinea, f.get());
        f.reset();
        QCOMPARE(FrmLinea, nullptr);
    }

    void pedirLineaPorElPresentador_data() {
        QTest::addColumn<bool>("obligatorio");
        QTest::addColumn<bool>("acepta");
        // The two rows also differ in the obligatory flag, so the check on the recorded call sees
        // it arrive both as true and as false.
        QTest::newRow("aceptado") << true << true;
        QTest::newRow("cancelado") << false << false;
    }
    void pedirLineaPorElPresentador() {
        QFETCH(bool, obligatorio);
        QFETCH(bool, acepta);
        PresentadorGuion guion;
        // An empty optional is the scripted cancel. The blanks around " Nuevo " show that
        // PedirLinea hands the answer back untrimmed.
        guion.lineas << (acepta ? std::optional<QString>(" Nuevo ") : std::nullopt);
        // How many questions had been asked each time the key hook was put back.
        QList<qsizetype> ganchos;
        EstablecerReinstalarGanchoTeclas([&] { ganchos << guion.llamadas.size(); });

        QString texto = "Viejo";
        QCOMPARE(PedirLinea("Dato Fijo", texto, obligatorio), acepta);
        QCOMPARE(texto, acepta ? QString(" Nuevo ") : QString("Viejo"));
        QCOMPARE(guion.llamadas.size(), 1);
        QCOMPARE(guion.llamadas[0].tipo, QString("Linea"));
        QCOMPARE(guion.llamadas[0].titulo, QString("Dato Fijo"));
        QCOMPARE(guion.llamadas[0].texto, QString("Viejo"));
        QCOMPARE(guion.llamadas[0].obligatorio, obligatorio);
        // The hook ran twice, before the question (0 calls recorded) and after it (1), on
        // cancelling as well as on accepting.
        QCOMPARE(ganchos, QList<qsizetype>({0, 1}));
    }
};

QTEST_MAIN(TestLinea)
#include "tst_linea.moc"
