// Page setup and the active element's panel.
#include "dialogs/SelectorColor.h"
#include "report/PaginaReporte.h"
#include "report/TablaPapeles.h"
#include "tests/designer/VentanaPrueba.h"
#include "tests/support/ReportadorPrueba.h"
#include "util/Errores.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QUndoStack>

namespace {

// The text must match an entry of the list exactly. Choosing the entry that is already current
// emits no change signal, so the page handler does not run. A failed check returns from this
// helper only; the calling test is marked failed but goes on.
void Elegir(QComboBox* lista, const QString& texto) {
    const int i = lista->findText(texto);
    QVERIFY2(i >= 0, qPrintable(texto));
    lista->setCurrentIndex(i);
}

// Types into a size field as a user would, then leaves it with Tab for the next control.
void Escribir(TFrmPrincipal& f, QLineEdit* campo, const QString& texto) {
    // A widget has the focus only while its window is active, so without this the check after Tab
    // could pass without the field having been entered.
    QApplication::setActiveWindow(&f);
    campo->setFocus();
    // With the old text selected, the first key typed replaces it instead of adding to it.
    campo->selectAll();
    QTest::keyClicks(campo, texto);
    QTest::keyClick(campo, Qt::Key_Tab);
    QVERIFY2(!campo->hasFocus(), "Tab did not leave the field");
}

// A window other than the designer's takes the activation, then gives it back.
void ActivarYVolver(QWidget& otra, QWidget& ventana) {
    otra.show();
    otra.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&otra));
    otra.hide();
    ventana.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
}

// A scripted presenter whose boxes take the activation from the window, as real ones do.
struct PresentadorQueActiva : PresentadorGuion {
    // Has to be set before the first message, since Mensaje dereferences it.
    QWidget* ventana = nullptr;
    QWidget caja;
    void Mensaje(Icono icono, const QString& titulo, const QString& texto) override {
        // Recorded before the activation moves, so a check triggered by that move would add its
        // own message after this one and show up in the count.
        PresentadorGuion::Mensaje(icono, titulo, texto);
        ActivarYVolver(caja, *ventana);
    }
};

} // namespace

// Drives the page fields, the paper list and the element panel as a user would and compares what
// they show with the page kept in QRFrm. The tests start from an A4 page, 210 x 297 mm, in a fresh
// VentanaPrueba, and mostly use Escribir for the size fields and Elegir for the lists. Message
// boxes are recorded by the scripted presenter, so a test can also demand that none appeared.
// Tests that need a clean flag call SetModificado(false) after the setup and before the step under
// test.
class TestPagina : public QObject {
    Q_OBJECT

private slots:
    // The default locale is shared by the whole process. Qt Test calls this after each test and
    // each data row, also after a failed one, so a decimal comma cannot leak into a test that
    // expects "210.00".
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void cartaEnAmbasOrientaciones_data() {
        QTest::addColumn<bool>("coma");
        QTest::addColumn<QString>("ancho");
        QTest::addColumn<QString>("largo");
        // Letter is 8.5 x 11 inches: 8.5 * 25.4 = 215.9 mm and 11 * 25.4 = 279.4 mm, written with
        // two decimals and the separator of the locale.
        QTest::newRow("punto") << false << "215.90"
                               << "279.40";
        QTest::newRow("coma") << true << "215,90"
                              << "279,40";
    }
    void cartaEnAmbasOrientaciones() {
        QFETCH(bool, coma);
        QFETCH(QString, ancho);
        QFETCH(QString, largo);
        // Set before the window exists, so that its fields are written with this separator from
        // the start.
        QLocale::setDefault(coma ? QLocale(QLocale::Spanish, QLocale::Argentina) : QLocale::c());
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        Elegir(f.PaperSize, "Letter 8 1/2 x 11 in");
        QCOMPARE(f.PageWidth->text(), ancho);
        QCOMPARE(f.PageLength->text(), largo);
        QCOMPARE(f.QRFrm->TamanoPapel(), 1);
        QVERIFY(f.Modificado());
        // Index 1 turns the page: the two measures change places while the paper stays the same.
        f.OrientationCB->setCurrentIndex(1);
        QCOMPARE(f.PageWidth->text(), largo);
        QCOMPARE(f.PageLength->text(), ancho);
        // At 96 pixels per inch the turned page is 11 * 96 = 1056 wide and 8.5 * 96 = 816 high.
        // The title band follows the new width, 8 pixels narrower than the page.
        QCOMPARE(f.QRFrm->size(), QSize(1056, 816));
        QCOMPARE(f.TitleBand1->width(), 1056 - 8);
    }

    void personalizadoGirado() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        // The first value already makes the A4 page a custom one, 100 x 297; the second must then
        // keep it custom.
        Escribir(f, f.PageWidth, "100");
        Escribir(f, f.PageLength, "150");
        QCOMPARE(f.PaperSize->currentText(), QString("Custom Size"));
        f.OrientationCB->setCurrentIndex(1);
        QCOMPARE(f.PageWidth->text(), QString("150.00"));
        QCOMPARE(f.PageLength->text(), QString("100.00"));
        QCOMPARE(f.QRFrm->AnchoMm(), 150.0);
        QCOMPARE(f.QRFrm->LargoMm(), 100.0);
        // Turning a custom page swaps its measures but must not lose its paper code.
        QCOMPARE(f.QRFrm->TamanoPapel(), 69);
    }

    void anchoEscritoEnA4() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        f.SetModificado(false);
        Escribir(f, f.PageWidth, "250");
        QCOMPARE(f.PageWidth->text(), QString("250.00"));
        QCOMPARE(f.PaperSize->currentText(), QString("Custom Size"));
        QVERIFY(f.Modificado());
        QCOMPARE(f.QRFrm->AnchoMm(), 250.0);
        // Only the width was typed; the length of the former A4 paper stays.
        QCOMPARE(f.QRFrm->LargoMm(), 297.0);
        QCOMPARE(f.QRFrm->width(), MmAPixeles(250));
    }

    // What the program itself writes into a size field while the caret is in it (an opened
    // template, an undone step, a paper chosen without leaving the field, as assistive
    // technology can) is what leaving the field compares with: only what the user typed makes
    // the paper a custom size.
    void reescritoConElCursorEnElCampo_data() {
        QTest::addColumn<QString>("como");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("papel");
        QTest::addColumn<bool>("modificado");
        // Opening a template selects its last element, which takes the focus out of the field;
        // one without elements leaves the caret in it until the user leaves.
        QTest::newRow("abrir, ancho") << "abrir"
                                      << "PageWidth"
                                      << "Letter 8 1/2 x 11 in" << false;
        QTest::newRow("abrir, alto") << "abrir"
                                     << "PageLength"
                                     << "Letter 8 1/2 x 11 in" << false;
        QTest::newRow("abrir una vacía") << "abrir vacía"
                                         << "PageWidth"
                                         << "Letter 8 1/2 x 11 in" << false;
        // Undoing goes back to the template as it was opened, so nothing is left to save.
        QTest::newRow("deshacer") << "deshacer"
                                  << "PageWidth"
                                  << "Letter 8 1/2 x 11 in" << false;
        QTest::newRow("papel") << "papel"
                               << "PageLength"
                               << "Legal 8 1/2 x 14 in" << true;
    }
    void reescritoConElCursorEnElCampo() {
        QFETCH(QString, como);
        QFETCH(QString, campo);
        QFETCH(QString, papel);
        QFETCH(bool, modificado);
        QTemporaryDir dir;
        const QString carta = dir.filePath("carta.frm");
        {
            // A separate window writes the template, and the block destroys it before the window
            // under test is created.
            VentanaPrueba otra;
            otra.f->NuevoClick();
            // Without an element there is nothing to select on opening, which is how the caret can
            // stay in the field.
            if (como != "abrir vacía")
                otra.AgregarTexto("Total");
            Elegir(otra.f->PaperSize, "Letter 8 1/2 x 11 in");
            QVERIFY(otra.f->GuardarFormulario(carta));
        }
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        // This has to happen before the field gets the focus, because opening this template
        // selects its text and would take the focus away again.
        if (como == "deshacer") {
            v.guion.archivos << carta;
            f.Abrir1->trigger();
            Elegir(f.PaperSize, "A4 210 x 297 mm");
            QVERIFY(f.Modificado());
        }
        auto* edit = f.findChild<QLineEdit*>(campo);
        edit->setFocus();
        QVERIFY(edit->hasFocus());

        if (como.startsWith("abrir")) {
            v.guion.archivos << carta;
            f.Abrir1->trigger();
            QCOMPARE(f.AAbierto, carta);
            // Confirms that the row exercises the intended path: in the other opening rows the
            // field has already been left at this point, while the template was being loaded.
            QCOMPARE(edit->hasFocus(), como == "abrir vacía");
        } else if (como == "deshacer") {
            f.Deshacer->trigger();
            // Index 0 is the bottom of the undo stack: the change to A4 was the only step on it.
            QCOMPARE(f.PilaDeshacer->index(), 0);
        } else {
            Elegir(f.PaperSize, papel);
        }
        // Leaves the field for real where the caret is still in it. In the "abrir vacía" row the
        // field held 210.00 when entered and 215.90 after opening; compared with the older text,
        // the untouched value would look typed and turn Letter into a custom size.
        if (edit->hasFocus())
            QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(!edit->hasFocus());
        QCOMPARE(f.PaperSize->currentText(), papel);
        QCOMPARE(f.QRFrm->TamanoPapel(), CodigoDePapel(papel));
        QCOMPARE(f.Modificado(), modificado);
        QVERIFY(v.guion.DelTipo("Mensaje").isEmpty());
    }

    void mismoValorNoCambiaNada() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        f.SetModificado(false);
        // "210" is not the text shown, "210.00", yet it is the same measure: the field is
        // rewritten with its decimals and the paper remains A4.
        Escribir(f, f.PageWidth, "210");
        QCOMPARE(f.PageWidth->text(), QString("210.00"));
        QCOMPARE(f.PaperSize->currentText(), QString("A4 210 x 297 mm"));
        QVERIFY(!f.Modificado());
    }

    void limiteDeMil_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("aceptado");
        // The limit itself is allowed: 1000 is accepted, and a hundredth of a millimetre more is
        // refused.
        QTest::newRow("mil") << "1000" << true;
        QTest::newRow("mil y algo") << "1000.01" << false;
    }
    void limiteDeMil() {
        QFETCH(QString, texto);
        QFETCH(bool, aceptado);
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        f.SetModificado(false);
        Escribir(f, f.PageLength, texto);
        if (aceptado) {
            QCOMPARE(f.PageLength->text(), QString("1000.00"));
            QCOMPARE(f.QRFrm->LargoMm(), 1000.0);
            QVERIFY(v.guion.llamadas.isEmpty());
        } else {
            // A refused value leaves three traces to check: one message, the field back at the
            // length in use, and a page that was neither changed nor marked modified.
            QCOMPARE(v.guion.Textos(), QStringList({"Valor demasiado alto"}));
            QCOMPARE(v.guion.llamadas[0].titulo, QString("Diseño de Formularios"));
            QCOMPARE(f.PageLength->text(), QString("297.00"));
            QCOMPARE(f.QRFrm->LargoMm(), 297.0);
            QVERIFY(!f.Modificado());
        }
    }

    void soloDigitosYSeparador() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        QApplication::setActiveWindow(&f);
        f.PageWidth->setFocus();
        f.PageWidth->clear();
        // The letters, the blank and the minus sign are dropped, leaving 1, 2, the point and 5.
        // The final comma is dropped too, since the separator of the C locale is the point.
        QTest::keyClicks(f.PageWidth, "a1 -2x.5,");
        QCOMPARE(f.PageWidth->text(), QString("12.5"));
        QTest::keyClick(f.PageWidth, Qt::Key_Backspace);
        QCOMPARE(f.PageWidth->text(), QString("12."));
        // The text is "12." at this moment; a number ending in its separator is still read, as 12.
        QTest::keyClick(f.PageWidth, Qt::Key_Return); // applies at once
        QCOMPARE(f.PageWidth->text(), QString("12.00"));
        QCOMPARE(f.QRFrm->AnchoMm(), 12.0);
    }

    // Only typed characters are filtered: the editing keys keep their meaning.
    void teclasDeEdicionEnLosCamposDeTamano_data() {
        // Each entry is a key joined with its modifiers in one int, as fromCombined expects. The
        // field starts as "297.00" in all rows.
        QTest::addColumn<QList<int>>("teclas"); // key combinations, cursor at the end
        QTest::addColumn<QString>("escrito");   // typed after them
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("foco");
        const int ctrl = Qt::ControlModifier;
        const int shift = Qt::ShiftModifier;
        const QString campo = "PageLength";
        QTest::newRow("Delete borra") << QList<int>{Qt::Key_Home, Qt::Key_Delete} << ""
                                      << "97.00" << campo;
        QTest::newRow("Backspace borra") << QList<int>{Qt::Key_Backspace} << ""
                                         << "297.0" << campo;
        // Two steps left from the end put the cursor right after the point, so the 5 lands before
        // both zeros.
        QTest::newRow("flechas") << QList<int>{Qt::Key_Left, Qt::Key_Left} << "5"
                                 << "297.500" << campo;
        QTest::newRow("Inicio") << QList<int>{Qt::Key_Home} << "1"
                                << "1297.00" << campo;
        QTest::newRow("Fin") << QList<int>{Qt::Key_Home, Qt::Key_End} << "1"
                             << "297.001" << campo;
        QTest::newRow("Ctrl+A y escribir") << QList<int>{ctrl | Qt::Key_A} << "7"
                                           << "7" << campo;
        QTest::newRow("Shift+Home selecciona") << QList<int>{shift | Qt::Key_Home} << "5"
                                               << "5" << campo;
        // With the next row this also fixes the tab order around the field: PaperSize, PageLength,
        // PageWidth.
        QTest::newRow("Tab sale") << QList<int>{Qt::Key_Tab} << ""
                                  << "297.00"
                                  << "PageWidth";
        QTest::newRow("Backtab sale") << QList<int>{shift | Qt::Key_Backtab} << ""
                                      << "297.00"
                                      << "PaperSize";
        QTest::newRow("letras no") << QList<int>{} << "a -x"
                                   << "297.00" << campo;
    }
    void teclasDeEdicionEnLosCamposDeTamano() {
        QFETCH(QList<int>, teclas);
        QFETCH(QString, escrito);
        QFETCH(QString, texto);
        QFETCH(QString, foco);
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        QApplication::setActiveWindow(&f);
        f.PageLength->setFocus();
        f.PageLength->end(false);
        for (int t : teclas) {
            const QKeyCombination c = QKeyCombination::fromCombined(t);
            // The focused widget is asked for at each key, so that the keys go where the focus is
            // at that moment, as they would from a keyboard.
            QTest::keyClick(QApplication::focusWidget(), c.key(), c.keyboardModifiers());
        }
        // The typed text goes to PageLength itself, so the rows that move the focus away type
        // nothing.
        if (!escrito.isEmpty())
            QTest::keyClicks(f.PageLength, escrito);
        QCOMPARE(f.PageLength->text(), texto);
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        // Neither editing nor leaving the field with its value unchanged may show a message.
        QVERIFY(v.guion.llamadas.isEmpty());
    }

    // A pasted text is checked like typed text: refused whole when it holds a character that
    // may not be typed.
    void pegarComoLoEscrito_data() {
        QTest::addColumn<QString>("portapapeles");
        QTest::addColumn<QString>("texto");
        // The whole text is selected when the paste comes, so an accepted one replaces "297.00"
        // rather than being inserted into it.
        QTest::newRow("numero") << "123.5"
                                << "123.5";
        QTest::newRow("con una letra") << "12a"
                                       << "297.00";
        // A blank in front is enough to refuse the text: it is not trimmed to 150, and the
        // selected value is not deleted either.
        QTest::newRow("con un blanco") << " 150"
                                       << "297.00";
        QTest::newRow("negativo") << "-150"
                                  << "297.00";
    }
    void pegarComoLoEscrito() {
        QFETCH(QString, portapapeles);
        QFETCH(QString, texto);
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        QApplication::setActiveWindow(&f);
        f.PageLength->setFocus();
        // Copying works too: the field's own text goes to the clipboard.
        QTest::keyClick(f.PageLength, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f.PageLength, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("297.00"));
        // Set only after the copy, which has just put the field's own text on the clipboard.
        QGuiApplication::clipboard()->setText(portapapeles);
        QTest::keyClick(f.PageLength, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.PageLength->text(), texto);
    }

    // Only leaving for another control of the window is leaving the field: another window
    // taking the activation, or a menu, is not.
    void otraVentanaOMenuNoSonSalir_data() {
        QTest::addColumn<bool>("menu");
        QTest::newRow("otra ventana") << false;
        QTest::newRow("menu") << true;
    }
    void otraVentanaOMenuNoSonSalir() {
        QFETCH(bool, menu);
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        // The window is activated through the window system and waited for, because this test
        // depends on the activation really passing between windows.
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QWidget otra;
        // The checks inside return from the lambda only, so after a failure here the rest of the
        // test still runs.
        auto salirYVolver = [&] {
            if (!menu) {
                ActivarYVolver(otra, f);
                return;
            }
            QMenu* archivo = f.findChild<QMenu*>("Archivo1");
            // popup() returns at once, unlike exec(), which would wait here for the menu to be
            // closed.
            archivo->popup(f.mapToGlobal(QPoint(10, 10)));
            QVERIFY(QTest::qWaitForWindowExposed(archivo));
            archivo->close();
            QTRY_VERIFY(!archivo->isVisible());
        };

        // A value typed before stepping away is applied when the field is left for real.
        f.SetModificado(false);
        f.PageWidth->setFocus();
        f.PageWidth->selectAll();
        QTest::keyClicks(f.PageWidth, "250");
        salirYVolver();
        QVERIFY(f.PageWidth->hasFocus());
        // The field shows 250 but the page is still 210 wide: stepping away applied nothing, and
        // the typed value waits for the Tab below.
        QCOMPARE(f.QRFrm->AnchoMm(), 210.0);
        QTest::keyClick(f.PageWidth, Qt::Key_Tab);
        QCOMPARE(f.PageWidth->text(), QString("250.00"));
        QCOMPARE(f.PaperSize->currentText(), QString("Custom Size"));
        QCOMPARE(f.QRFrm->AnchoMm(), 250.0);
        QVERIFY(f.Modificado());

        // A page longer than what may be typed: leaving its length field says so, merely
        // stepping away from the window must not.
        Elegir(f.PaperSize, "E sheet 34 x 44 in");
        // This paper is 44 * 25.4 = 1117.6 mm long. Chosen from the list it is accepted, although
        // a length above 1000 may not be typed, so a check run by mistake on stepping away would
        // show itself as a message.
        f.PageLength->setFocus();
        salirYVolver();
        QVERIFY(f.PageLength->hasFocus());
        QVERIFY(v.guion.llamadas.isEmpty());
    }

    void demasiadoAltoUnaSolaVez() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        // Nothing passes this presenter to the window: creating it after v is what makes it
        // receive the messages, which is why the checks read cajas and not v.guion.
        PresentadorQueActiva cajas;
        cajas.ventana = &f;
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.PageLength->setFocus();
        f.PageLength->selectAll();
        QTest::keyClicks(f.PageLength, "1500");
        // Return applies the value and the box opens while the field has the focus. The box takes
        // the activation, so the field loses the focus in the middle of its own check; that must
        // not start a second check of 1500.
        QTest::keyClick(f.PageLength, Qt::Key_Return);
        QCOMPARE(cajas.Textos(), QStringList({"Valor demasiado alto"}));
        QCOMPARE(f.PageLength->text(), QString("297.00"));
        // The field was restored to 297.00, so leaving it now finds a valid, unchanged value and
        // shows no further message.
        QTest::keyClick(f.PageLength, Qt::Key_Tab);
        QCOMPARE(cajas.llamadas.size(), 1);
        QCOMPARE(f.QRFrm->LargoMm(), 297.0);
    }

    // An error in a handler Qt calls is reported, whatever calls it, and the window goes on.
    void erroresDeLosManejadoresSeInforman_data() {
        QTest::addColumn<QString>("como");
        QTest::newRow("lista cambiada desde el programa") << "lista";
        QTest::newRow("campo dejado con Tab") << "Tab";
        QTest::newRow("Enter en el campo") << "Enter";
    }
    void erroresDeLosManejadoresSeInforman() {
        QFETCH(QString, como);
        // With the comma as separator, both digits and commas pass the key filter, which is what
        // allows "1,2,3" to be typed.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        ReportadorPrueba reportador;
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        QString texto;
        if (como == "lista") {
            // Choosing the custom size reads the size fields, and a cleared one is not a number
            // there. Merely leaving an empty field is no error, as numeroInvalidoEsUnError shows.
            f.PageWidth->clear();
            f.PaperSize->setCurrentIndex(f.PaperSize->findText("Custom Size"));
        } else {
            // Each character may be typed; together they are no number.
            QApplication::setActiveWindow(&f);
            f.PageWidth->setFocus();
            f.PageWidth->selectAll();
            QTest::keyClicks(f.PageWidth, "1,2,3");
            texto = "1,2,3";
            QTest::keyClick(f.PageWidth, como == "Tab" ? Qt::Key_Tab : Qt::Key_Return);
        }
        // Exactly one report per mistake, quoting the text as it was in the field, with the main
        // window as its sender.
        QCOMPARE(reportador.mensajes,
                 QStringList({QString("'%1' no es un valor numérico válido").arg(texto)}));
        QCOMPARE(reportador.emisores, QList<QObject*>({&f}));
        // Unlike a value that is too high, text that is not a number stays in the field, and the
        // page keeps its former width.
        QCOMPARE(f.PageWidth->text(), texto);
        QCOMPARE(f.QRFrm->AnchoMm(), 210.0);
        // The window goes on as before.
        Elegir(f.PaperSize, "A5 148 x 210 mm");
        QCOMPARE(f.PageWidth->text(), QString("148,00"));
        // Still the one earlier report: choosing a paper rewrites the field without reading the
        // wrong text again.
        QCOMPARE(reportador.mensajes.size(), 1);
    }

    void numeroInvalidoEsUnError() {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        VentanaPrueba v;
        v.f->PageWidth->setText("1,2,3");
        // The handler is called directly, not through a signal, so the exception reaches the test
        // instead of being reported as in the test above.
        QVERIFY_THROWS_EXCEPTION(ErrorConversion, v.f->PageWidthExit(v.f->PageWidth));
        QCOMPARE(v.f->PageWidth->text(), QString("1,2,3"));
        QCOMPARE(v.f->QRFrm->AnchoMm(), 210.0);
        // An empty field is left alone.
        v.f->PageWidth->clear();
        v.f->PageWidthExit(v.f->PageWidth);
        QCOMPARE(v.f->QRFrm->AnchoMm(), 210.0);
    }

    void papelesEspeciales() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        // A5 comes first so that the sizes kept by the next choice differ from those of a new
        // page.
        Elegir(f.PaperSize, "A5 148 x 210 mm");
        Elegir(f.PaperSize, "Default size");
        // "Default size" has its own code, 0, but no measures: the page keeps the previous 148 x
        // 210.
        QCOMPARE(f.QRFrm->TamanoPapel(), 0);
        QCOMPARE(f.QRFrm->AnchoMm(), 148.0);
        QCOMPARE(f.QRFrm->LargoMm(), 210.0);
        Elegir(f.PaperSize, "RESERVED--DO NOT USE");
        // The reserved entry can be chosen like the others; it keeps its code and gets a page of
        // 100 x 100 mm.
        QCOMPARE(f.QRFrm->TamanoPapel(), 48);
        QCOMPARE(f.PageWidth->text(), QString("100.00"));
        QCOMPARE(f.PageLength->text(), QString("100.00"));
    }

    void multipaginaYRenglones() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        // All three are saved with the template: each change is one to save.
        f.SetModificado(false);
        f.JvSpinEditCRenglones->setValue(30);
        QVERIFY(f.Modificado());
        // Cleared between the steps, so that each control has to set the flag by itself.
        f.SetModificado(false);
        f.JvSpinEditCMaxDesc->setValue(110);
        QVERIFY(f.Modificado());
        f.SetModificado(false);
        f.cxChkBxMultiPage->click();
        QVERIFY(f.Modificado());
    }

    void renglonesEscritos_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<int>("valor");
        // The value goes to the nearest limit: 99 becomes 64, the highest, and the 0 typed in the
        // description field becomes 1.
        QTest::newRow("fuera de rango va al limite") << "JvSpinEditCRenglones"
                                                     << "99" << 64;
        // The third character is refused, so 123 is read as 12 and not brought down to the limit
        // of 64.
        QTest::newRow("dos caracteres como mucho") << "JvSpinEditCRenglones"
                                                   << "123" << 12;
        QTest::newRow("cero es uno") << "JvSpinEditCMaxDesc"
                                     << "0" << 1;
        QTest::newRow("descripcion dos digitos") << "JvSpinEditCMaxDesc"
                                                 << "115" << 11;
    }
    void renglonesEscritos() {
        QFETCH(QString, control);
        QFETCH(QString, teclas);
        QFETCH(int, valor);
        VentanaPrueba v;
        auto* spin = v.f->findChild<QSpinBox*>(control);
        QApplication::setActiveWindow(v.f.get());
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, teclas);
        // Compared while the field still has the focus: the value is corrected during typing, not
        // on leaving.
        QCOMPARE(spin->value(), valor);
        // Spinning still reaches the top of the range.
        spin->setValue(spin->maximum());
        // The limit of two characters is for typing only; a maximum set by the program must be
        // shown whole.
        QCOMPARE(spin->text(), QString::number(spin->maximum()));
    }

    void panelPorEmisorYFamilia_data() {
        QTest::addColumn<QString>("elemento"); // fijo, campo, cuadro
        QTest::addColumn<QString>("emisor");
        // Position and size expected after the handler has run for that sender. A sender may apply
        // more than its name says: the width field also moves the element to x = 50, and for a
        // rectangle the vertical field also applies the width, 99.
        QTest::addColumn<QRect>("esperado");
        // Elements start at (5, 7), 40 x 12; -1 is "unchanged".
        QTest::newRow("fijo vertical") << "fijo"
                                       << "SpnEditUbicacionVer" << QRect(5, 70, -1, -1);
        // A fixed text takes the position but not the width: its size does not follow the panel.
        QTest::newRow("fijo ancho no cambia") << "fijo"
                                              << "SpnEditAnchoCuadro" << QRect(50, 7, -1, -1);
        QTest::newRow("campo ancho") << "campo"
                                     << "SpnEditAnchoCuadro" << QRect(50, 7, 99, -1);
        QTest::newRow("campo alto") << "campo"
                                    << "SpnEditAltoCuadro" << QRect(50, 7, -1, 33);
        QTest::newRow("cuadro ancho") << "cuadro"
                                      << "SpnEditAnchoCuadro" << QRect(50, 7, 99, 12);
        QTest::newRow("cuadro alto") << "cuadro"
                                     << "SpnEditAltoCuadro" << QRect(50, 7, 40, 33);
        QTest::newRow("cuadro vertical") << "cuadro"
                                         << "SpnEditUbicacionVer" << QRect(5, 70, 99, 12);
    }
    void panelPorEmisorYFamilia() {
        QFETCH(QString, elemento);
        QFETCH(QString, emisor);
        QFETCH(QRect, esperado);
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        ControlElemento* e = nullptr;
        if (elemento == "fijo")
            e = v.AgregarTexto("Fijo");
        else if (elemento == "campo")
            e = v.AgregarCampo("Emisor", "NombreEmisor");
        else
            e = f.AgregarCuadro({});
        e->setGeometry(5, 7, 40, 12);
        // Read back instead of assuming 40 x 12, since this is what -1 stands for in the table and
        // the control may hold another size than the one requested.
        const QSize tamanoFijo = e->size();
        f.JvLblClick(e);
        f.SetModificado(false);
        // The panel holds 70, 50, 33, 99; each sender applies its own part.
        {
            // Keeps the panel from applying the values while they are being set, until the block
            // ends. Without it each setValue would already change the element, and the result
            // could not be put down to the one sender called below.
            const auto sinEventos = f.SinEventosPropiedades();
            f.SpnEditUbicacionVer->setValue(70);
            f.SpnEditUbicacionHor->setValue(50);
            f.SpnEditAltoCuadro->setValue(33);
            f.SpnEditAnchoCuadro->setValue(99);
        }
        // The handler decides by the object it receives, so passing the control stands in for the
        // user finishing an edit there.
        f.EditUbicacionVerExit(f.findChild<QObject*>(emisor));
        QCOMPARE(e->x(), esperado.x());
        QCOMPARE(e->y(), esperado.y());
        QCOMPARE(e->width(), esperado.width() < 0 ? tamanoFijo.width() : esperado.width());
        QCOMPARE(e->height(), esperado.height() < 0 ? tamanoFijo.height() : esperado.height());
        // Each of these edits changed the element: a change to save.
        QVERIFY(f.Modificado());
    }

    void colorSoloParaRectangulos() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        auto* texto = v.AgregarTexto("Fijo");
        // Kept to prove that choosing a colour for rectangles leaves the text's font alone, its
        // own colour included.
        const TFuente antes = texto->Fuente();
        f.cxColorCboCuadro->SetColor(clRed);
        QCOMPARE(texto->Fuente(), antes);
        QCOMPARE(texto->ColorFondo(), clWhite);
        auto* cuadro = f.AgregarCuadro({});
        f.JvLblClick(cuadro);
        // A colour other than the red chosen before, so that it is a real change for the box and
        // the rectangle cannot match by having picked up the earlier one.
        f.cxColorCboCuadro->SetColor(clAqua);
        QCOMPARE(cuadro->ColorRelleno(), clAqua);
        f.SpnEditGrosorCuadro->setValue(4);
        QCOMPARE(cuadro->GrosorPluma(), 4);
    }

    void barrasNoCambianNada() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        f.SetModificado(false);
        // The barcode controls are not part of what the template saves, so using them must not
        // make closing ask.
        f.CboBxCodBar->setCurrentText("Ean13");
        f.ChkMuestraValorCodBar->click();
        QVERIFY(!f.Modificado());
    }
};

VELMO_GUI_TEST_MAIN(TestPagina)
#include "tst_pagina.moc"
