// The font dialog: it shows all five attributes of a font and gives back what the user
// chose, and exactly what was given for everything the user left alone. The dialog is
// prepared and shown without a modal loop, as the real presenter prepares it.
#include "dialogs/DialogoFuente.h"

#include "dialogs/SelectorColor.h"
#include "report/Colores.h"
#include "tests/support/EntornoPrueba.h"
#include "tests/support/PresentadorGuion.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Opens the font dialog on a known font, changes it the way a user would and compares what
// LeerFuente gives back with the font expected. Most tests start from kMatriz and take their
// dialog from Mostrado, which hands it over shown and active, since key presses depend on the
// focus. LeerFuente gives a font only after the dialog was accepted; after a cancel, or while the
// dialog is still open, it returns false. The metatype declaration lets the data tables carry a
// whole DatosFuente as a column.
Q_DECLARE_METATYPE(DatosFuente)

namespace {

// A matrix-printer font no machine here has, with every attribute away from its default.
const DatosFuente kMatriz{"Draft 10Cpi", 12, 0x00123456, fsNegrita | fsTachado, 238};

// The caller owns the dialog and must keep it alive while using its controls. Waiting for
// activation matters because QApplication::focusWidget() gives null while no window of the
// application has the focus.
std::unique_ptr<DialogoFuente> Mostrado(const DatosFuente& fuente) {
    auto d = PrepararFuente(fuente);
    d->show();
    d->activateWindow();
    // QVERIFY leaves its function with a bare return, which would not compile in one that returns
    // a pointer, so it runs inside a lambda. A failed wait is therefore recorded in the test, but
    // the dialog is still returned.
    [&] { QVERIFY(QTest::qWaitForWindowActive(d.get())); }();
    return d;
}

// Enter in the dialog, as the user presses it: it goes to the focused control.
void Enter(DialogoFuente& d) {
    // Falls back to the dialog itself when no widget has the focus.
    QWidget* foco = QApplication::focusWidget();
    QTest::keyClick(foco ? foco : &d, Qt::Key_Return);
}

// Types a text one character at a time, as a keyboard layout or an input method gives
// characters that have no key of their own.
void Teclear(QWidget* w, const QString& texto) {
    // Counts UTF-16 units, so a character outside the basic plane takes two and has to go out as
    // one event. In "Emoji \U0001F600", 8 units long, the pair at 6 and 7 is sent together: i
    // moves on to 7, the loop's increment makes it 8 and the typing ends after 7 presses.
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const qsizetype largo = texto[i].isHighSurrogate() && i + 1 < texto.size() ? 2 : 1;
        const QString caracter = texto.mid(i, largo);
        i += largo - 1;
        // The event carries the character as its text, and that text is what a line edit inserts;
        // the key code says nothing about it.
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, caracter, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, caracter, Qt::NoModifier);
    }
}

} // namespace

class TestDialogoFuente : public QObject {
    Q_OBJECT

private slots:
    // The style bits are split among the controls: bold and italic go to the style list, strikeout
    // and underline to a check box each. That is why fsNegrita | fsTachado reads "Negrita" with
    // ChkTachado checked.
    void muestraLosCincoAtributos() {
        auto d = Mostrado(kMatriz);
        QCOMPARE(d->objectName(), QString("FontDlg"));
        QCOMPARE(d->windowTitle(), QString("Fuente"));
        QCOMPARE(d->CboNombre->currentText(), QString("Draft 10Cpi"));
        QCOMPARE(d->CboTamano->currentText(), QString("12"));
        QCOMPARE(d->CboEstilo->currentText(), QString("Negrita"));
        QVERIFY(d->ChkTachado->isChecked());
        QVERIFY(!d->ChkSubrayado->isChecked());
        QCOMPARE(d->CboColor->Color(), TColor(0x00123456));
        // TColor keeps red in its lowest byte, while the label puts red first: 0x00123456 is red
        // 56, green 34, blue 12, hence #563412.
        QCOMPARE(d->CboColor->currentText(), QString("Personalizado #563412"));
        QCOMPARE(d->CboAlfabeto->currentText(), QString("Centroeuropeo"));
        // The sample shows the font and its colour.
        QVERIFY(d->LblMuestra->font().bold());
        QVERIFY(d->LblMuestra->font().strikeOut());
        QCOMPARE(d->LblMuestra->palette().color(QPalette::WindowText), QColor(0x56, 0x34, 0x12));
        // Accepted untouched, the font comes back exactly.
        QVERIFY(d->BtnAceptar->isEnabled());
        Enter(*d);
        DatosFuente f;
        QVERIFY(LeerFuente(*d, f));
        QCOMPARE(f, kMatriz);
    }

    void loQueNoSeTocaVuelveIgual_data() {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<DatosFuente>("esperada");
        // Starts each expected font from kMatriz and changes just what the row is about, so the
        // final comparison also catches an attribute that changed without being touched.
        auto con = [](auto cambiar) {
            DatosFuente f = kMatriz;
            cambiar(f);
            return f;
        };
        QTest::newRow("solo el tamaño") << "tamano" << con([](DatosFuente& f) { f.tamano = 14; });
        // Strikeout stays in the expected style because the style list decides only bold and
        // italic; choosing from it must not clear the check boxes' bits.
        QTest::newRow("solo negrita y cursiva")
            << "estilo"
            << con([](DatosFuente& f) { f.estilo = fsNegrita | fsCursiva | fsTachado; });
        QTest::newRow("solo subrayado")
            << "subrayado" << con([](DatosFuente& f) { f.estilo |= fsSubrayado; });
        QTest::newRow("color de la lista")
            << "color" << con([](DatosFuente& f) { f.color = clRed; });
        // Red 1, green 2, blue 3 with red in the lowest byte gives 0x00030201.
        QTest::newRow("otro color")
            << "otroColor" << con([](DatosFuente& f) { f.color = 0x00030201; });
        QTest::newRow("alfabeto") << "alfabeto" << con([](DatosFuente& f) { f.charset = 204; });
        // Typed below with a blank at either end; the name comes back without them.
        QTest::newRow("nombre escrito con blancos")
            << "nombre" << con([](DatosFuente& f) { f.nombre = "Liberation Sans"; });
    }
    void loQueNoSeTocaVuelveIgual() {
        QFETCH(QString, cambio);
        QFETCH(DatosFuente, esperada);
        auto d = Mostrado(kMatriz);
        if (cambio == "tamano") {
            // With the old size selected, the digits typed replace it instead of being added to
            // the 12.
            d->CboTamano->lineEdit()->selectAll();
            QTest::keyClicks(d->CboTamano->lineEdit(), "14");
        } else if (cambio == "estilo") {
            d->CboEstilo->setCurrentIndex(d->CboEstilo->findText("Negrita cursiva"));
        } else if (cambio == "subrayado") {
            d->ChkSubrayado->setFocus();
            QTest::keyClick(d->ChkSubrayado, Qt::Key_Space);
        } else if (cambio == "color") {
            d->CboColor->setCurrentIndex(d->CboColor->findText("Rojo"));
        } else if (cambio == "otroColor") {
            // The click returns with the colour dialog still open, so the test can find it by its
            // object name, see that it starts at the font's present colour and accept it itself.
            QTest::mouseClick(d->BtnOtroColor, Qt::LeftButton);
            auto* otro = d->findChild<QColorDialog*>("DlgOtroColor");
            QVERIFY(otro);
            QCOMPARE(otro->currentColor(), QColor(0x56, 0x34, 0x12));
            otro->setCurrentColor(QColor(1, 2, 3));
            otro->accept();
            QCOMPARE(d->CboColor->currentText(), QString("Personalizado #010203"));
        } else if (cambio == "alfabeto") {
            d->CboAlfabeto->setCurrentIndex(d->CboAlfabeto->findText("Cirílico"));
        } else if (cambio == "nombre") {
            d->CboNombre->lineEdit()->clear();
            QTest::keyClicks(d->CboNombre->lineEdit(), " Liberation Sans ");
        }
        // The colour dialog may have taken the activation, so the font dialog is made active again
        // before the button is clicked.
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        QTest::mouseClick(d->BtnAceptar, Qt::LeftButton);
        DatosFuente f;
        QVERIFY(LeerFuente(*d, f));
        QCOMPARE(f, esperada);
    }

    // Reads the font twice: first untouched through FuenteElegida, then after one change and an
    // accept, where only the underline bit may differ from what went in.
    void loQueElDialogoNoNombraSeConserva() {
        // A character set the list has no name for, style bits beyond the four, and the
        // system's text colour all come back as they went in.
        const DatosFuente rara{"Fuente Que No Existe", 0, clWindowText, 0xF0 | fsCursiva, 99};
        auto d = Mostrado(rara);
        QCOMPARE(d->CboAlfabeto->currentText(), QString("Juego de caracteres 99"));
        QCOMPARE(d->CboColor->currentText(), QString("Texto de ventana"));
        QCOMPARE(d->CboEstilo->currentText(), QString("Cursiva"));
        QCOMPARE(d->CboTamano->currentText(), QString("0"));
        // Untouched, even the size no dialog would let one type is given back.
        QCOMPARE(d->FuenteElegida(), rara);
        // A size of 0 is accepted here because it came with the font. Typed over another size it
        // disables the button, as sinNombreOTamanoNoSeAcepta shows.
        QVERIFY(d->BtnAceptar->isEnabled());
        d->ChkSubrayado->setFocus();
        QTest::keyClick(d->ChkSubrayado, Qt::Key_Space);
        QTest::mouseClick(d->BtnAceptar, Qt::LeftButton);
        DatosFuente f;
        QVERIFY(LeerFuente(*d, f));
        DatosFuente esperada = rara;
        esperada.estilo |= fsSubrayado;
        QCOMPARE(f, esperada);
    }

    void cancelarNoDevuelveNada_data() {
        QTest::addColumn<bool>("conEsc");
        QTest::newRow("Esc") << true;
        QTest::newRow("Cancelar") << false;
    }
    // Size and colour are changed before cancelling, so a dialog that gave back its edits would be
    // noticed: the size shown is 20, while f must keep its 12.
    void cancelarNoDevuelveNada() {
        QFETCH(bool, conEsc);
        auto d = Mostrado(kMatriz);
        d->CboTamano->setEditText("20");
        d->CboColor->setCurrentIndex(d->CboColor->findText("Azul"));
        if (conEsc)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            QTest::mouseClick(d->BtnCancelar, Qt::LeftButton);
        QVERIFY(!d->isVisible());
        // f holds a name that neither the dialog nor kMatriz has, so any write by the failed read
        // would show.
        DatosFuente f = kMatriz;
        f.nombre = "sin tocar";
        QVERIFY(!LeerFuente(*d, f));
        QCOMPARE(f.nombre, QString("sin tocar"));
        QCOMPARE(f.tamano, 12);
    }

    void sinNombreOTamanoNoSeAcepta_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("tamano");
        QTest::newRow("nombre vacio") << ""
                                      << "10";
        // A name made only of blanks counts as empty.
        QTest::newRow("nombre en blanco") << "   "
                                          << "10";
        QTest::newRow("tamano vacio") << "Arial"
                                      << "";
        QTest::newRow("tamano cero") << "Arial"
                                     << "0";
    }
    // Checks both the disabled button and the Enter key, which must not close the dialog while the
    // name or the size is unacceptable.
    void sinNombreOTamanoNoSeAcepta() {
        QFETCH(QString, nombre);
        QFETCH(QString, tamano);
        auto d = Mostrado(kMatriz);
        d->CboNombre->setEditText(nombre);
        d->CboTamano->setEditText(tamano);
        QVERIFY(!d->BtnAceptar->isEnabled());
        d->CboNombre->lineEdit()->setFocus();
        Enter(*d);
        QVERIFY(d->isVisible());
        // Typing a good value again lets the font go.
        d->CboNombre->setEditText("Arial");
        // 1638 is the largest size that can be typed; 1639 disables the button again.
        d->CboTamano->setEditText("1638");
        QVERIFY(d->BtnAceptar->isEnabled());
        d->CboTamano->setEditText("1639");
        QVERIFY(!d->BtnAceptar->isEnabled());
    }

    // Enter goes straight to the line edit inside the name list, and must still reach the dialog
    // and accept it with the font unchanged.
    void enterEnElNombreAcepta() {
        auto d = Mostrado(kMatriz);
        d->CboNombre->lineEdit()->setFocus();
        QTest::keyClick(d->CboNombre->lineEdit(), Qt::Key_Return);
        DatosFuente f;
        QVERIFY(LeerFuente(*d, f));
        QCOMPARE(f, kMatriz);
    }

    // A typed name that Windows-1252 cannot hold is refused with a message and the dialog
    // stays open; one it holds, beyond Latin-1 too, is taken.
    void nombreQueNoSeGuardaSeRechaza_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("guardable");
        // Ł and ź are outside Windows-1252, though ó is in it; one character that does not fit is
        // enough to refuse the name.
        QTest::newRow("polaco") << QStringLiteral("Łódź Sans") << false;
        QTest::newRow("chino") << QStringLiteral("微软雅黑") << false;
        QTest::newRow("fuera del plano básico") << QStringLiteral("Emoji \U0001F600") << false;
        // Œ and € are in Windows-1252 but not in Latin-1, so a check against Latin-1 would wrongly
        // refuse this row.
        QTest::newRow("ligadura y euro") << QStringLiteral("Œuvre €") << true;
        QTest::newRow("acentos") << QStringLiteral("Señal Ñandú") << true;
    }
    void nombreQueNoSeGuardaSeRechaza() {
        QFETCH(QString, nombre);
        QFETCH(bool, guardable);
        // Records the messages the dialog asks for, so the test can count them and read their
        // text.
        PresentadorGuion guion;
        auto d = Mostrado(kMatriz);
        QLineEdit* edicion = d->CboNombre->lineEdit();
        edicion->setFocus();
        edicion->selectAll();
        Teclear(edicion, nombre);
        // The field takes any character; the name is judged only when Enter is pressed. This also
        // proves that the typing itself lost nothing.
        QCOMPARE(d->CboNombre->currentText(), nombre);
        QTest::keyClick(edicion, Qt::Key_Return);
        DatosFuente f;
        if (guardable) {
            QVERIFY(guion.llamadas.isEmpty());
            QVERIFY(LeerFuente(*d, f));
            QCOMPARE(f.nombre, nombre);
            return;
        }
        QVERIFY(d->isVisible());
        QVERIFY(!LeerFuente(*d, f));
        QCOMPARE(guion.DelTipo("Mensaje").size(), 1);
        const QString texto = guion.DelTipo("Mensaje")[0].texto;
        QVERIFY2(texto.contains(u'"' + nombre + u'"') && texto.contains("no puede guardar"),
                 qPrintable(texto));
        // Another name lets the font go.
        edicion->selectAll();
        QTest::keyClicks(edicion, QStringLiteral("Arial"));
        QTest::keyClick(edicion, Qt::Key_Return);
        QVERIFY(LeerFuente(*d, f));
        QCOMPARE(f.nombre, QString("Arial"));
        // Still the one message from the refusal: the accepted name added none.
        QCOMPARE(guion.DelTipo("Mensaje").size(), 1);
    }

    // The list offers only faces whose names a template keeps: two faces installed for the
    // test, one named beyond the code page and one within it.
    void listaSoloConNombresGuardables() {
        QTemporaryDir dir;
        // Makes a copy of the bar code font under another family name and registers it. The
        // typographic names, 16 and 17, are removed because they would take precedence over the
        // family in 1. The PostScript name is told apart by the length of the family: 10
        // characters for "Velmo Łódź", 11 for "Velmo Œuvre".
        auto instalar = [&](const QString& familia) {
            const QString salida = dir.filePath(QString::number(qHash(familia)) + ".ttf");
            QProcess p;
            // Debian's Python, which has fontTools (package python3-fonttools).
            p.start(QStringLiteral("/usr/bin/python3"),
                    {"-c",
                     "import sys\n"
                     "from fontTools.ttLib import TTFont\n"
                     "f = TTFont(sys.argv[1])\n"
                     "n = f['name']\n"
                     "for i in (1, 4, 6, 16, 17):\n"
                     "    n.removeNames(nameID=i)\n"
                     "n.setName(sys.argv[2], 1, 3, 1, 0x409)\n"
                     "n.setName(sys.argv[2], 4, 3, 1, 0x409)\n"
                     "n.setName('VelmoPrueba%d' % len(sys.argv[2]), 6, 3, 1, 0x409)\n"
                     "f.save(sys.argv[3])\n",
                     QStringLiteral(VELMO_FUENTE_CODBARRAS), familia, salida});
            // On failure the list returned holds what Python wrote to its error output, so the
            // QCOMPARE on the family prints the cause.
            if (!p.waitForFinished(60000) || p.exitCode() != 0)
                return QStringList{QString::fromLocal8Bit(p.readAllStandardError())};
            // The face is registered for this process only and stays so for the tests that follow,
            // as nothing removes it.
            return QFontDatabase::applicationFontFamilies(
                QFontDatabase::addApplicationFont(salida));
        };
        const QString fuera = QStringLiteral("Velmo Łódź");
        const QString dentro = QStringLiteral("Velmo Œuvre");
        QCOMPARE(instalar(fuera), QStringList{fuera});
        QCOMPARE(instalar(dentro), QStringList{dentro});
        // Qt does list this face, so its absence from the dialog below is the dialog's own
        // filtering and not a failed installation.
        QVERIFY(QFontDatabase::families().contains(fuera));
        auto d = Mostrado(kMatriz);
        QVERIFY(d->CboNombre->findText(dentro) >= 0);
        QCOMPARE(d->CboNombre->findText(fuera), -1);
    }

    // Converts a template's font to the dialog's type and back. The fields hold different values,
    // so two of them swapped in either direction would fail the comparison.
    void fuenteDePlantillaYDeDialogo() {
        const TFuente t{"Draft 12Cpi", 9, clGreen, fsSubrayado | fsCursiva, 2};
        const DatosFuente d = ADatosFuente(t);
        QCOMPARE(d, (DatosFuente{"Draft 12Cpi", 9, clGreen, fsSubrayado | fsCursiva, 2}));
        QCOMPARE(DeDatosFuente(d), t);
    }
};

// Supplies the program's main. The moc file is included after it because the class with Q_OBJECT
// is declared in a .cpp.
VELMO_GUI_TEST_MAIN(TestDialogoFuente)
#include "tst_dialogo_fuente.moc"
