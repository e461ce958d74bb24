// The whole-number dialog: its look, its keys and timer, and PedirEntero through the
// presenter. The dialog is prepared and shown without a modal loop.
#include "dialogs/IntDlg.h"

#include "dialogs/EditEntero.h"
#include "tests/support/PresentadorGuion.h"
#include "util/Mensajes.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <climits>

namespace {

// QVERIFY returns from this helper alone: if the window does not become active, the failure is
// recorded but the calling test runs on.
void Mostrar(QDialog* dialogo) {
    dialogo->show();
    QVERIFY(QTest::qWaitForWindowActive(dialogo));
}

// Keys typed by the user: they go to whichever widget has the focus.
QWidget* Foco() {
    // Null while no widget of the application has the keyboard focus, so the tests call Mostrar
    // before they type.
    return QApplication::focusWidget();
}

} // namespace

// The slots that prepare a dialog hold it in a local owning pointer, so it is destroyed when the
// slot ends; instanciaDeLaUnidad relies on that. A slot ending in _data supplies the rows for its
// namesake, which runs once per row.
class TestIntDlg : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after every test function and every data row. It replaces the hook with an
    // empty function, because pedirEnteroPorElPresentador installs a lambda that refers to its own
    // locals, which are gone once that slot returns.
    void cleanup() { EstablecerReinstalarGanchoTeclas({}); }

    void apariencia() {
        auto f = PrepararEntero("Subir / Bajar todos los campos", -12);
        QVERIFY(f->TimerFront->isActive()); // from the moment the dialog exists
        QCOMPARE(f->TimerFront->interval(), 4000);
        Mostrar(f.get());

        QCOMPARE(f->windowTitle(), QString("Subir / Bajar todos los campos"));
        QCOMPARE(f->JvSpnEditCant->accessibleName(), QString("Subir / Bajar todos los campos"));
        QCOMPARE(f->JvSpnEditCant->value(), -12);
        QCOMPARE(f->size(), QSize(224, 87));
        const Qt::WindowFlags marco = f->windowFlags();
        // The window type is a value spread over several bits, not a single flag, so it is masked
        // out and compared whole.
        QCOMPARE(marco & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(marco.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(marco.testFlag(Qt::WindowTitleHint));
        QVERIFY(!marco.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!marco.testFlag(Qt::WindowSystemMenuHint));
        const QPoint centro = f->screen()->geometry().center();
        // Centred up to the frame, whose margins only the window system knows.
        const QPoint desvio = f->geometry().center() - centro;
        QVERIFY(qAbs(desvio.x()) <= 4 && qAbs(desvio.y()) <= 4);
        // family() gives the name the dialog asked for, not the font the system substituted, so
        // this holds on machines without that font.
        QCOMPARE(f->font().family(), QString("MS Sans Serif"));
        QCOMPARE(f->font().pixelSize(), 11);

        // Object names matter beyond this test: teclas and botones look their widgets up by the
        // names written in their data rows.
        QCOMPARE(f->findChild<QFrame*>("PanelBtn"), f->PanelBtn);
        QCOMPARE(f->findChild<QTimer*>("TimerFront"), f->TimerFront);
        QCOMPARE(f->findChild<QFrame*>("PnlGral"), f->PnlGral);
        QCOMPARE(f->findChild<QPushButton*>("cxBtnCancel"), f->cxBtnCancel);
        QCOMPARE(f->findChild<QPushButton*>("cxBtnAceptar"), f->cxBtnAceptar);
        QCOMPARE(f->findChild<EditEntero*>("JvSpnEditCant"), f->JvSpnEditCant);

        QCOMPARE(f->PnlGral->geometry(), QRect(0, 0, 224, 54));
        QCOMPARE(f->PnlGral->frameShadow(), QFrame::Sunken);
        // The two panels stack to the height of the form: 54 + 33 = 87. The buttons below share
        // its width in the same way, 112 + 112 = 224.
        QCOMPARE(f->PanelBtn->geometry(), QRect(0, 54, 224, 33));
        QCOMPARE(f->JvSpnEditCant->pos(), QPoint(31, 13));
        QCOMPARE(f->JvSpnEditCant->width(), 166);
        QCOMPARE(f->JvSpnEditCant->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        // With the whole int range allowed, the edit sets no limit narrower than the type that
        // LeerEntero fills.
        QCOMPARE(f->JvSpnEditCant->minimum(), INT_MIN);
        QCOMPARE(f->JvSpnEditCant->maximum(), INT_MAX);
        QCOMPARE(f->JvSpnEditCant->font().family(), QString("Tahoma"));
        QCOMPARE(f->JvSpnEditCant->font().pixelSize(), 16);

        QCOMPARE(f->cxBtnAceptar->text(), QString("&Aceptar [F2]"));
        QCOMPARE(f->cxBtnCancel->text(), QString("&Cancelar"));
        QCOMPARE(f->cxBtnAceptar->geometry(), QRect(0, 0, 112, 33));
        QCOMPARE(f->cxBtnCancel->geometry(), QRect(112, 0, 112, 33));
        for (QPushButton* b : {f->cxBtnAceptar, f->cxBtnCancel}) {
            QVERIFY(!b->icon().isNull());
            QCOMPARE(b->font().family(), QString("Tahoma"));
            QCOMPARE(b->font().pixelSize(), 13);
        }

        // The number has the focus, selected, so typing replaces it.
        QCOMPARE(Foco(), f->JvSpnEditCant);
        QCOMPARE(f->JvSpnEditCant->findChild<QLineEdit*>()->selectedText(), QString("-12"));
    }

    // Keys and modifiers are stored as int and cast back in teclas. In the rows that cancel,
    // "esperado" repeats "valor", since the output must stay as it was.
    void teclas_data() {
        QTest::addColumn<int>("valor");
        QTest::addColumn<QString>("escribir"); // typed over the number; "<borrar>" clears it
        QTest::addColumn<QString>("foco");     // the widget with the focus, or the form itself
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("mods");
        QTest::addColumn<bool>("aceptado");
        QTest::addColumn<int>("esperado");

        const int ninguno = Qt::NoModifier;
        QTest::newRow("15 y enter")
            << 0 << "15"
            << "JvSpnEditCant" << int(Qt::Key_Return) << ninguno << true << 15;
        QTest::newRow("15 y esc") << 0 << "15"
                                  << "JvSpnEditCant" << int(Qt::Key_Escape) << ninguno << false
                                  << 0;
        QTest::newRow("negativo y f2")
            << 0 << "-42"
            << "JvSpnEditCant" << int(Qt::Key_F2) << ninguno << true << -42;
        QTest::newRow("enter del teclado con alt")
            << 0 << "7"
            << "JvSpnEditCant" << int(Qt::Key_Enter) << int(Qt::AltModifier | Qt::KeypadModifier)
            << true << 7;
        // The focused button does not decide the outcome: Return on Cancel still accepts, and the
        // 8 typed over the 3 is what comes out.
        QTest::newRow("enter en cancelar acepta")
            << 3 << "8"
            << "cxBtnCancel" << int(Qt::Key_Return) << ninguno << true << 8;
        // An empty "escribir" types nothing, so the starting 3 is accepted unchanged.
        QTest::newRow("ctrl f2 en cancelar acepta")
            << 3 << ""
            << "cxBtnCancel" << int(Qt::Key_F2) << int(Qt::ControlModifier) << true << 3;
        QTest::newRow("esc en aceptar cancela")
            << 3 << "9"
            << "cxBtnAceptar" << int(Qt::Key_Escape) << ninguno << false << 3;
        // Here the key is sent straight to the dialog instead of to the focused control.
        QTest::newRow("enter al formulario")
            << 5 << ""
            << "FrmIntDlg" << int(Qt::Key_Return) << ninguno << true << 5;
        // An edit left empty reads as 0; it does not fall back to the 7 it was opened with.
        QTest::newRow("borrado da cero")
            << 7 << "<borrar>"
            << "JvSpnEditCant" << int(Qt::Key_Return) << ninguno << true << 0;
        // A lone minus sign is an unfinished number that the edit lets the user type; accepting it
        // also gives 0 instead of the previous 7.
        QTest::newRow("signo solo da cero")
            << 7 << "-"
            << "JvSpnEditCant" << int(Qt::Key_F2) << ninguno << true << 0;
    }
    void teclas() {
        QFETCH(int, valor);
        QFETCH(QString, escribir);
        QFETCH(QString, foco);
        QFETCH(int, tecla);
        QFETCH(int, mods);
        QFETCH(bool, aceptado);
        QFETCH(int, esperado);
        auto f = PrepararEntero("Cantidad", valor);
        Mostrar(f.get());

        // Typing comes before the focus is moved, while the number is still fully selected. One
        // Backspace therefore clears all of it, and typed digits replace it: "15" over 0 gives 15,
        // not 150 or 015.
        if (escribir == "<borrar>")
            QTest::keyClick(Foco(), Qt::Key_Backspace);
        else if (!escribir.isEmpty())
            QTest::keyClicks(Foco(), escribir);

        const auto teclaQt = Qt::Key(tecla);
        const auto modsQt = Qt::KeyboardModifiers(mods);
        if (foco == "FrmIntDlg") {
            QTest::keyClick(f.get(), teclaQt, modsQt);
        } else {
            // The name in the row must match the object name of a child of the dialog, because the
            // pointer found here is used at once.
            auto* destino = f->findChild<QWidget*>(foco);
            destino->setFocus();
            // The key goes to whatever has the focus, so a focus change that did not take place
            // has to stop the row here; otherwise the key would test another widget.
            QCOMPARE(Foco(), destino);
            QTest::keyClick(Foco(), teclaQt, modsQt);
        }

        // Accepting and cancelling both close the dialog, so only LeerEntero below tells them
        // apart.
        QVERIFY(!f->isVisible());
        // Starting from "valor" shows that a cancelled dialog leaves the caller's variable alone.
        // In "esc en aceptar cancela" the edit holds 9, yet the result must still be 3.
        int salida = valor;
        QCOMPARE(LeerEntero(*f, salida), aceptado);
        QCOMPARE(salida, esperado);
    }

    void botones_data() {
        QTest::addColumn<QString>("escribir");
        QTest::addColumn<QString>("boton");
        QTest::addColumn<bool>("aceptado");
        QTest::addColumn<int>("esperado");
        QTest::newRow("aceptar") << "250"
                                 << "cxBtnAceptar" << true << 250;
        // The 250 was typed but is discarded: "esperado" is 1, the value that "salida" holds
        // before LeerEntero is called.
        QTest::newRow("cancelar") << "250"
                                  << "cxBtnCancel" << false << 1;
        // The click takes the focus from the cleared edit first.
        QTest::newRow("borrado y aceptar") << "<borrar>"
                                           << "cxBtnAceptar" << true << 0;
    }
    void botones() {
        QFETCH(QString, escribir);
        QFETCH(QString, boton);
        QFETCH(bool, aceptado);
        QFETCH(int, esperado);
        auto f = PrepararEntero("Cantidad", 1);
        Mostrar(f.get());
        if (escribir == "<borrar>")
            QTest::keyClick(Foco(), Qt::Key_Backspace);
        else
            QTest::keyClicks(Foco(), escribir);
        // Clicking follows the other route to closing, through the button itself and not through
        // the keys of the form.
        QTest::mouseClick(f->findChild<QPushButton*>(boton), Qt::LeftButton);
        QVERIFY(!f->isVisible());
        int salida = 1;
        QCOMPARE(LeerEntero(*f, salida), aceptado);
        QCOMPARE(salida, esperado);
    }

    void temporizadorLoTraeAlFrente() {
        auto f = PrepararEntero("Cantidad", 0);
        Mostrar(f.get());
        // A second top-level window takes the activation away, so only the dialog's own timer can
        // bring it back in the check below.
        QWidget otra;
        otra.setWindowTitle("otra");
        otra.show();
        otra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&otra));
        QCOMPARE(QApplication::activeWindow(), &otra);

        // The same timer, made to fire sooner.
        f->TimerFront->setInterval(20);
        // QTRY_COMPARE keeps running the event loop while it waits, which is what lets the timer
        // fire. A single comparison would be made before the first tick.
        QTRY_COMPARE(QApplication::activeWindow(), f.get());
    }

    // FrmIntDlg follows the life of the dialog: null before one is prepared, pointing to it while
    // it exists, and null again once it is destroyed. The first check also fails if an earlier
    // slot left a dialog alive.
    void instanciaDeLaUnidad() {
        QCOMPARE(FrmIntDlg, nullptr);
        auto f = PrepararEntero("Cantidad", 0);
        QCOMPARE(FrmIntDlg, f.get());
        f.reset();
        QCOMPARE(FrmIntDlg, nullptr);
    }

    void pedirEnteroPorElPresentador_data() {
        QTest::addColumn<bool>("acepta");
        QTest::newRow("aceptado") << true;
        QTest::newRow("cancelado") << false;
    }
    // The scripted presenter is not passed to PedirEntero, yet it supplies the answer, so it has
    // to exist before the call. An empty optional plays the user cancelling, and "valor" must then
    // stay 0.
    void pedirEnteroPorElPresentador() {
        QFETCH(bool, acepta);
        PresentadorGuion guion;
        guion.enteros << (acepta ? std::optional<int>(15) : std::nullopt);
        QList<qsizetype> ganchos;
        // Each run of the hook notes how many questions had been asked by then, which turns the
        // order of events into numbers that can be compared.
        EstablecerReinstalarGanchoTeclas([&] { ganchos << guion.llamadas.size(); });

        int valor = 0;
        QCOMPARE(PedirEntero("Subir / Bajar todos los campos", valor), acepta);
        QCOMPARE(valor, acepta ? 15 : 0);
        QCOMPARE(guion.llamadas.size(), 1);
        QCOMPARE(guion.llamadas[0].tipo, QString("Entero"));
        QCOMPARE(guion.llamadas[0].titulo, QString("Subir / Bajar todos los campos"));
        QCOMPARE(guion.llamadas[0].texto, QString("0"));
        // 0 then 1 means the hook ran exactly twice: once before the question reached the
        // presenter and once after it was answered, whether accepted or cancelled.
        QCOMPARE(ganchos, QList<qsizetype>({0, 1}));
    }
};

QTEST_MAIN(TestIntDlg)
#include "tst_int_dlg.moc"
