// The application-wide hooks: the exception table and the key hook.
#include "app/AplicacionVelmo.h"
#include "app/AppMessage.h"
#include "app/Log.h"
#include "designer/TFrmPrincipal.h"
#include "tests/support/EntornoPrueba.h"
#include "tests/support/PresentadorGuion.h"
#include "util/Errores.h"
#include "util/Mensajes.h"
#include "util/Protegido.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Records the keys that reach a widget after the application's hooks.
class Testigo : public QObject {
public:
    // The keys are kept in arrival order, so a test can check both how many events got through and
    // which key came first.
    QList<QPair<int, int>> teclas; // key, modifiers
    // Every path returns false, so the event goes on to the widget and the recording changes
    // nothing. Qt runs filters installed on the application before those installed on a widget, so
    // a key that the application's hook swallows never shows up here.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(e);
            // QTest also sends presses and releases of the modifier keys themselves when a click
            // carries modifiers. They are left out so that Ctrl+Shift+F5 counts as two entries,
            // the press and release of F5, and not more.
            if (k->key() == Qt::Key_Control || k->key() == Qt::Key_Shift || k->key() == Qt::Key_Alt)
                return false;
            teclas.append({k->key(), int(k->modifiers())});
        }
        return false;
    }
};

// Throws from inside its own event handler when it receives a QEvent::User, which is how the tests
// make an exception escape into Qt's event delivery. Other events get the normal QObject
// treatment.
class Lanzador : public QObject {
public:
    // Text of the exception to throw; left unset, the exception carries an empty message.
    QString mensaje;
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User)
            throw ErrorVelmo(mensaje);
        return QObject::event(e);
    }
};

} // namespace

// Each test, and each row of a data-driven one, runs between init() and cleanup(), with a new hook
// object, its own log and a termination counter at zero. Errors are provoked through a plain
// object, the designer window or a guarded slot, then checked in up to three places: the boxes
// PresentadorGuion collected, the log file and the counter. The key tests use the small window
// Ventana, whose witness shows what the hook let through.
class TestGanchos : public QObject {
    Q_OBJECT

private slots:
    void init() {
        ArchivoLog = carpeta_.path() + "/velmo.Log";
        // Each row must start without a log, because excepciones() counts the lines of a newly
        // created one and would fail if an earlier row's lines were still there.
        QFile::remove(ArchivoLog);
        ganchos_ = std::make_unique<TAppMsg>();
        // The termination action only counts, so a row that ends the program can be checked
        // without ending the test run.
        EstablecerTerminacion([this] { ++terminaciones_; });
        terminaciones_ = 0;
    }
    void cleanup() {
        // The hook goes first, while the termination action and the log path it works with are
        // still in place. In the test that already released it, resetting the empty pointer does
        // nothing.
        ganchos_.reset();
        EstablecerTerminacion({});
        // Several tests make Argentine Spanish the default locale. It is process-wide, so without
        // this a comma would leak into later tests that expect a point.
        QLocale::setDefault(QLocale::c());
        ArchivoLog.clear();
    }

    // An empty "cajas" means that no box may appear, though the message must still be logged.
    // "termina" tells whether the termination action must run exactly once or not at all.
    void excepciones_data() {
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QStringList>("cajas");
        QTest::addColumn<bool>("termina");
        const QString interrumpida = "Se ha interrumpido la conexión con el Servidor.";
        QTest::newRow("access violation")
            << "Access violation at address 0040A1B2 in module 'velmo.exe'. Read of address 0"
            << QStringList{"\"Access violation\" - Clase no inicializada."} << false;
        QTest::newRow("asercion del cliente solo se registra")
            << "Assertion failure (MySQLDirect.pas, line 1234)" << QStringList{} << false;
        QTest::newRow("asercion con texto extra se muestra")
            << "Assertion failure (MySQLDirect.pas, line 12) extra"
            << QStringList{"Assertion failure MySQLDirectpas line  extra"} << false;
        QTest::newRow("host") << "Unknown host db1" << QStringList{interrumpida} << false;
        QTest::newRow("socket") << "Socket Error Code 10061" << QStringList{interrumpida} << false;
        // Shows the same box as the two rows above, but is the one row here that also ends the
        // program.
        QTest::newRow("conexion perdida termina")
            << "Lost connection to MySQL server during query" << QStringList{interrumpida} << true;
        QTest::newRow("base") << "Unknown database 'gestion'"
                              << QStringList{"La DB no se encuentra registrada."} << false;
        QTest::newRow("servidor") << "Can't connect to MySQL server on 'srv' (10061)"
                                  << QStringList{"Servidor no encontrado."} << false;
        QTest::newRow("usuario")
            << "Access denied for user 'ana'@'pc' (using password: YES)"
            << QStringList{"El Usuario no se encuentra registrado o Contraseña incorrecta"}
            << false;
        QTest::newRow("duplicado")
            << "Duplicate entry '5' for key 1"
            << QStringList{"El Codigo o la Clave, ya existen. Intente otro valor."} << false;
        QTest::newRow("limpio") << "'abc' is not a valid integer value"
                                << QStringList{"abc is not a valid integer value"} << false;
        // Only "(5)" is dropped, so the space before it stays at the end of the expected text.
        QTest::newRow("sin digitos")
            << "List index out of bounds (5)" << QStringList{"List index out of bounds "} << false;
        // One box with an empty text, which is not the same as no box: the list holds one empty
        // string.
        QTest::newRow("vacio") << "" << QStringList{""} << false;
    }
    void excepciones() {
        QFETCH(QString, mensaje);
        QFETCH(QStringList, cajas);
        QFETCH(bool, termina);
        PresentadorGuion guion;
        // Through the real path: an exception escaping an event handler.
        Lanzador lanzador;
        lanzador.mensaje = mensaje;
        QEvent evento(QEvent::User);
        // sendEvent() delivers synchronously, so the boxes, the counter and the log are complete
        // when it returns.
        QCoreApplication::sendEvent(&lanzador, &evento);

        QCOMPARE(guion.Textos(), cajas);
        for (const auto& l : guion.llamadas) {
            QCOMPARE(l.titulo, QString("Error"));
            QCOMPARE(l.icono, Presentador::Icono::Error);
        }
        QCOMPARE(terminaciones_, termina ? 1 : 0);
        QFile f(ArchivoLog);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The log ends in a line break, so splitting on it leaves an empty last piece: start line,
        // message and that piece make three.
        const QList<QByteArray> lineas = f.readAll().split('\n');
        // A new log: the start line, then the raw message.
        QCOMPARE(lineas.size(), 3);
        // The first 17 characters of the line precede the message and are skipped. The file is
        // Latin-1, hence the single byte F3 for "ó", and its lines end in CR LF, so the CR is
        // still there after the split. The message is logged whole, even where the box shows a
        // cleaned or replaced text.
        QCOMPARE(lineas[1].mid(17), "Excepci\xF3n : " + mensaje.toLatin1() + "\r");
    }

    void sinGanchosLaExcepcionNoTerminaElPrograma() {
        // Releasing the hook before the event is the point of this test: the exception must then
        // end as a Qt warning, with no box.
        ganchos_.reset();
        PresentadorGuion guion;
        Lanzador lanzador;
        QEvent evento(QEvent::User);
        // ignoreMessage() also fails the test if the warning never comes. Nothing follows the
        // colon and space because the thrower's message is empty.
        QTest::ignoreMessage(QtWarningMsg, "Excepción : ");
        QCoreApplication::sendEvent(&lanzador, &evento);
        QVERIFY(guion.llamadas.isEmpty());
    }

    void errorDeLaVentanaLlegaAlGancho() {
        // A size that is no number, left by Tab: the designer's own error reaches the hook
        // through the event loop, the program goes on and the field keeps the text.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        // With the comma as decimal separator, "1,2" would be a number; the second comma is what
        // makes "1,2,3" invalid.
        PresentadorGuion guion;
        TFrmPrincipal f;
        f.FormCreate();
        f.NuevoClick();
        f.show();
        QApplication::setActiveWindow(&f);
        // Focus events are delivered only in an active window; without this wait, moving the focus
        // below might not trigger the field's conversion.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.PageWidth->setFocus();
        f.PageWidth->setText("1,2,3");
        f.PageLength->setFocus();
        // The box has lost the quoted value altogether, since quotes, commas and digits are all
        // stripped, and begins with the space that followed it. The log checked below keeps
        // '1,2,3'.
        QCOMPARE(guion.Textos(), QStringList({" no es un valor numérico válido"}));
        QCOMPARE(f.PageWidth->text(), QString("1,2,3"));
        QFile log(ArchivoLog);
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(
            log.readAll().contains("Excepci\xF3n : '1,2,3' no es un valor num\xE9rico v\xE1lido"));
    }

    void manejadorQueFallaFueraDeUnEvento() {
        // The paper list changed from code, not by an event, with the size fields empty: the
        // change handler's conversion error is reported like one that escaped an event, with
        // the same log line and box, and the program goes on.
        PresentadorGuion guion;
        TFrmPrincipal f;
        f.FormCreate();
        f.NuevoClick();
        f.PageWidth->clear();
        // setCurrentIndex() emits its signal directly, so the handler runs inside this call with
        // no event around it, and its error is already reported on return.
        f.PaperSize->setCurrentIndex(f.PaperSize->findText("Custom Size"));
        QCOMPARE(guion.Textos(), QStringList({" no es un valor numérico válido"}));
        QCOMPARE(guion.llamadas[0].titulo, QString("Error"));
        QFile log(ArchivoLog);
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("Excepci\xF3n : '' no es un valor num\xE9rico v\xE1lido"));
        QCOMPARE(terminaciones_, 0);
        // The window still works.
        f.PageWidth->setText("100");
        // Letter is 8.5 inches wide and 8.5 x 25.4 = 215.90 mm, so the handler has run to its end
        // this time. The box count stays at one, which shows that the second change raised no new
        // error.
        f.PaperSize->setCurrentIndex(f.PaperSize->findText("Letter 8 1/2 x 11 in"));
        QCOMPARE(f.PageWidth->text(), QString("215.90"));
        QCOMPARE(guion.llamadas.size(), 1);
    }

    void manejadorConectadoTerminaComoElGancho() {
        // A guarded handler's error takes the hook's row like any other: this one ends the
        // program in order.
        PresentadorGuion guion;
        QObject emisor;
        // The slot runs inside the emission of the signal, and Protegido keeps the exception from
        // travelling back through it to setObjectName().
        connect(&emisor, &QObject::objectNameChanged, &emisor, Protegido(&emisor, [] {
            throw ErrorVelmo("Lost connection to MySQL server during query");
        }));
        // The name changes from empty to "x"; setting a name equal to the current one would emit
        // nothing.
        emisor.setObjectName("x");
        QCOMPARE(guion.Textos(), QStringList({"Se ha interrumpido la conexión con el Servidor."}));
        QCOMPARE(terminaciones_, 1);
    }

    // Ctrl+F5 rewrites a number with two decimals and the locale's separator, without grouping:
    // "12345,5" gives "12345,50", not "12.345,50". An empty spin box counts as zero, while letters
    // and the memo's text are left as they were.
    void ctrlF5_data() {
        QTest::addColumn<QString>("control"); // edit, spin, memo
        QTest::addColumn<bool>("coma");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("entero") << "edit" << false << "12"
                                << "12.00";
        QTest::newRow("entero con coma") << "edit" << true << "12"
                                         << "12,00";
        QTest::newRow("decimales") << "edit" << true << "3,14159"
                                   << "3,14";
        QTest::newRow("sin miles") << "edit" << true << "12345,5"
                                   << "12345,50";
        QTest::newRow("spin vacio") << "spin" << false << ""
                                    << "0.00";
        QTest::newRow("texto") << "edit" << false << "abc"
                               << "abc";
        QTest::newRow("memo") << "memo" << false << "12"
                              << "12";
    }
    void ctrlF5() {
        QFETCH(QString, control);
        QFETCH(bool, coma);
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        // Set before the window is built, because widgets take the default locale when they are
        // created.
        QLocale::setDefault(coma ? QLocale(QLocale::Spanish, QLocale::Argentina) : QLocale::c());
        PresentadorGuion guion;
        Ventana v;
        // The casts give the three branches a common pointer type, which the conditional operator
        // needs.
        QWidget* foco = control == "edit"   ? static_cast<QWidget*>(v.edit)
                        : control == "spin" ? static_cast<QWidget*>(v.spin)
                                            : static_cast<QWidget*>(v.memo);
        v.PonerTexto(foco, texto);
        QVERIFY(v.Enfocar(foco));
        // The key goes to whatever holds the focus, as a real one would; Enfocar() has just
        // confirmed that this is the control under test.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5, Qt::ControlModifier);
        QCOMPARE(v.Texto(foco), esperado);
        QVERIFY(v.testigo.teclas.isEmpty()); // F5 is swallowed in every case
        QVERIFY(guion.llamadas.isEmpty());
    }

    void f5SinSoloCtrlPasa_data() {
        QTest::addColumn<int>("modificadores");
        QTest::newRow("sola") << int(Qt::NoModifier);
        QTest::newRow("ctrl shift") << int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("ctrl alt") << int(Qt::ControlModifier | Qt::AltModifier);
    }
    // Any modifier set other than Ctrl alone must leave the text as it is and let the key through
    // to the widget.
    void f5SinSoloCtrlPasa() {
        QFETCH(int, modificadores);
        Ventana v;
        v.edit->setText("12");
        QVERIFY(v.Enfocar(v.edit));
        QTest::keyClick(v.edit, Qt::Key_F5, Qt::KeyboardModifiers(modificadores));
        QCOMPARE(v.edit->text(), QString("12"));
        QCOMPARE(v.testigo.teclas.size(), 2); // press and release
        QCOMPARE(v.testigo.teclas[0].first, int(Qt::Key_F5));
    }

    // Unlike "abc" in ctrlF5(), which is left alone without a word, "1,2,3" is reported as an
    // error. The text stays and the key is swallowed all the same.
    void ctrlF5ConNumeroInvalidoInformaElError() {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        PresentadorGuion guion;
        Ventana v;
        v.edit->setText("1,2,3");
        QVERIFY(v.Enfocar(v.edit));
        QTest::keyClick(v.edit, Qt::Key_F5, Qt::ControlModifier);
        QCOMPARE(v.edit->text(), QString("1,2,3"));
        QCOMPARE(guion.Textos(), QStringList({" no es un valor numérico válido"}));
        QVERIFY(v.testigo.teclas.isEmpty());
    }

    // "tecla" is the key the keypad sends and "coma" picks the locale. The separator typed must
    // follow the locale and not the key, as the last row shows: a keypad comma enters a point.
    void decimalDelTeclado_data() {
        QTest::addColumn<bool>("coma");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("coma") << true << int(Qt::Key_Period) << "1,";
        QTest::newRow("punto") << false << int(Qt::Key_Period) << "1.";
        QTest::newRow("teclado que da coma con punto") << false << int(Qt::Key_Comma) << "1.";
    }
    void decimalDelTeclado() {
        QFETCH(bool, coma);
        QFETCH(int, tecla);
        QFETCH(QString, esperado);
        QLocale::setDefault(coma ? QLocale(QLocale::Spanish, QLocale::Argentina) : QLocale::c());
        Ventana v;
        QVERIFY(v.Enfocar(v.edit));
        QTest::keyClick(v.edit, Qt::Key_1);
        // KeypadModifier is what tells this key from the one on the main keyboard, which is sent
        // below without it.
        QTest::keyClick(v.edit, Qt::Key(tecla), Qt::KeypadModifier);
        QCOMPARE(v.edit->text(), esperado);
        // The main keyboard's point stays a point.
        QTest::keyClick(v.edit, Qt::Key_Period);
        // Gives "1,." or "1..". Neither is a number, but the line edit has no validator and takes
        // any character.
        QCOMPARE(v.edit->text(), esperado + ".");
    }

private:
    // The controls are children of w, which deletes them. w must stay the first member, since the
    // others are built with it as parent, and members are destroyed in reverse order, so the
    // witness is gone before the controls it watches.
    struct Ventana {
        QWidget w;
        QLineEdit* edit = new QLineEdit(&w);
        QDoubleSpinBox* spin = new QDoubleSpinBox(&w);
        QPlainTextEdit* memo = new QPlainTextEdit(&w);
        Testigo testigo;
        Ventana() {
            auto* l = new QVBoxLayout(&w);
            l->addWidget(edit);
            l->addWidget(spin);
            l->addWidget(memo);
            for (QWidget* c : {static_cast<QWidget*>(edit), static_cast<QWidget*>(spin),
                               static_cast<QWidget*>(memo)})
                c->installEventFilter(&testigo);
            w.show();
        }
        // A spin box keeps its text in an inner line edit, which has to be looked up. For the memo
        // the result would be null, so PonerTexto() and Texto() deal with the memo before calling
        // this.
        QLineEdit* Edit(QWidget* c) {
            return c == spin ? spin->findChild<QLineEdit*>() : qobject_cast<QLineEdit*>(c);
        }
        void PonerTexto(QWidget* c, const QString& t) {
            if (c == memo)
                memo->setPlainText(t);
            else
                Edit(c)->setText(t);
        }
        QString Texto(QWidget* c) { return c == memo ? memo->toPlainText() : Edit(c)->text(); }
        // False if the window does not become active in time or the focus lands elsewhere, so
        // callers wrap it in QVERIFY and stop before sending keys to the wrong widget.
        bool Enfocar(QWidget* c) {
            QApplication::setActiveWindow(&w);
            if (!QTest::qWaitForWindowActive(&w))
                return false;
            c->setFocus();
            return QApplication::focusWidget() == c;
        }
    };

    QTemporaryDir carpeta_;
    std::unique_ptr<TAppMsg> ganchos_;
    int terminaciones_ = 0;
};

VELMO_TEST_MAIN(TestGanchos)
#include "tst_ganchos.moc"
