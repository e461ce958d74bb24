// Start-up and shutdown of the program, the log and the configuration file, run in-process
// against an executable path inside a temporary folder.
#include "app/AplicacionVelmo.h"

#include "app/AppMessage.h"
#include "app/Arranque.h"
#include "app/Ini.h"
#include "app/Log.h"
#include "designer/Recientes.h"
#include "designer/TFrmPrincipal.h"
#include "platform/FuenteCodBarras.h"
#include "platform/Plataforma.h"
#include "tests/support/EntornoPrueba.h"
#include "tests/support/PresentadorGuion.h"
#include "util/Errores.h"
#include "util/Mensajes.h"
#include <QIcon>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Opened without text translation, so CR LF pairs reach the caller intact. A file that cannot be
// opened reads as empty, the same as one with nothing in it.
QByteArray Leer(const QString& archivo) {
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Splits on LF only, so each line written with CR LF keeps its CR for EsLineaLog to check.
// "a\r\nb\r\n" gives "a\r" and "b\r": the empty piece after the last LF is dropped. A missing log
// comes back as an empty list, and the size checks then fail before a line is indexed.
QList<QByteArray> Lineas(const QString& archivo) {
    QList<QByteArray> r = Leer(archivo).split('\n');
    if (!r.isEmpty() && r.last().isEmpty())
        r.removeLast();
    return r;
}

// "yy-mm-dd HH:MM - " followed by the message, in Windows-1252 with CR LF.
bool EsLineaLog(const QByteArray& linea, const QByteArray& mensaje) {
    // Built once and kept for later calls. It is anchored at the start only; the message after the
    // stamp is compared apart, byte by byte.
    static const QRegularExpression sello(QStringLiteral("^\\d\\d-\\d\\d-\\d\\d \\d\\d:\\d\\d - "));
    // The stamp is 8 + 1 + 5 + 3 = 17 characters, hence mid(17). Latin-1 maps one byte to one
    // character, so a byte such as F3 cannot shift the match. The order matters: once the CR and
    // the stamp are confirmed the line has at least 18 bytes, and chopped(1) has a CR to cut.
    return linea.endsWith('\r') && sello.match(QString::fromLatin1(linea)).hasMatch() &&
           linea.mid(17).chopped(1) == mensaje;
}

// The accented letters are given as single Windows-1252 bytes, since a literal ó would take two
// bytes in UTF-8 source. A hex escape runs on through any hex digits that follow it; here a space
// and an n end it.
const QByteArray kInicio("Inici\xF3 Aplicaci\xF3n.");
const QByteArray kFin("Finaliz\xF3 Aplicaci\xF3n.");

} // namespace

// Most tests hand EjecutarPrograma an executable path inside carpeta_ and a function that takes
// the place of the event loop. That function sees the finished window, and its result becomes the
// exit code checked here. After the run the tests read back what was left on disk. The others call
// the path, log and command line helpers directly.
class TestArranque : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each data row; a failure here keeps
    // that test from running.
    void init() { QVERIFY(carpeta_.isValid()); }
    // Runs after each test and data row, failed ones too. The folder's path is shared by them all,
    // so a log left behind would add its lines to the next test's count. The folder itself is made
    // again because removeRecursively takes it away as well.
    void cleanup() {
        QDir(carpeta_.path()).removeRecursively();
        QDir().mkpath(carpeta_.path());
    }

    // The expected log and ini paths are relative to the test's folder. The section is worked out
    // separately from the file names, and the rows below show where the two part ways.
    void archivosCompaneros_data() {
        QTest::addColumn<QString>("subcarpeta");
        QTest::addColumn<QString>("ejecutable");
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("seccion");
        QTest::newRow("exe") << ""
                             << "Velmo.exe"
                             << "velmo.Log"
                             << "velmo.ini"
                             << "Velmo";
        QTest::newRow("minusculas") << ""
                                    << "velmo.exe"
                                    << "velmo.Log"
                                    << "velmo.ini"
                                    << "Velmo";
        // An upper-case ending is dropped from the file names, but the section keeps the whole
        // name as it was typed.
        QTest::newRow("mayusculas") << ""
                                    << "VELMO.EXE"
                                    << "velmo.Log"
                                    << "velmo.ini"
                                    << "VELMO.EXE";
        QTest::newRow("sin exe") << ""
                                 << "velmo"
                                 << "velmo.Log"
                                 << "velmo.ini"
                                 << "Velmo";
        // The file names lose .exe only at the end, so here it stays in them. The section loses it
        // in the middle too, leaving Velmo.bak.
        QTest::newRow("exe en medio") << ""
                                      << "Velmo.exe.bak"
                                      << "velmo.exe.bak.Log"
                                      << "velmo.exe.bak.ini"
                                      << "Velmo.bak";
        // Only the last part of the path is changed: .EXE in a folder's name survives.
        QTest::newRow("carpeta con exe") << "Apps.EXE"
                                         << "Velmo.exe"
                                         << "Apps.EXE/velmo.Log"
                                         << "Apps.EXE/velmo.ini"
                                         << "Velmo";
        // Lower-casing stops at the file name too. On a case-sensitive file system a lower-cased
        // folder would be another folder.
        QTest::newRow("carpeta en mayusculas") << "Programas/Velmo"
                                               << "Velmo"
                                               << "Programas/Velmo/velmo.Log"
                                               << "Programas/Velmo/velmo.ini"
                                               << "Velmo";
    }
    void archivosCompaneros() {
        QFETCH(QString, subcarpeta);
        QFETCH(QString, ejecutable);
        QFETCH(QString, log);
        QFETCH(QString, ini);
        QFETCH(QString, seccion);
        QString carpeta = carpeta_.path();
        // An empty subfolder is skipped, as appending it would put a double slash in the path and
        // spoil the comparison.
        if (!subcarpeta.isEmpty()) {
            carpeta += u'/' + subcarpeta;
            // The folder has to exist, because for one that cannot be written ArchivoCompanero
            // answers with the user's data folder. The executable itself is not created; its path
            // is enough.
            QVERIFY(QDir().mkpath(carpeta));
        }
        const QString exe = carpeta + u'/' + ejecutable;
        QCOMPARE(ArchivoCompanero(exe, ".Log"), carpeta_.path() + u'/' + log);
        QCOMPARE(ArchivoCompanero(exe, ".ini"), carpeta_.path() + u'/' + ini);
        QCOMPARE(SeccionDeEjecutable(exe), seccion);
    }

    void carpetaNoEscribibleVaALaCarpetaDelUsuario() {
        const QString propia = CarpetaDatosUsuario();
        QVERIFY(!propia.isEmpty());
        QVERIFY(propia.startsWith(qEnvironmentVariable("HOME"))); // the test's own home
        QCOMPARE(ArchivoCompanero("/no/existe/Velmo.exe", ".Log"), propia + "/velmo.Log");
        // With no executable path there is no companion file either, not even in the user's
        // folder.
        QCOMPARE(ArchivoCompanero("", ".Log"), QString());
    }

    void carpetaEscribibleSeCompruebaCreando_data() {
        QTest::addColumn<QString>("carpeta"); // inside the test's folder, or absolute
        QTest::addColumn<bool>("escribible");
        QTest::newRow("carpeta propia") << "propia" << true;
        QTest::newRow("no existe") << "falta" << false;
        QTest::newRow("un archivo") << "archivo" << false;
        // Its permission bits let the administrator in, yet no file can be created there:
        // the same lie an NTFS folder's read-only attribute tells about its access list.
        QTest::newRow("sistema de archivos virtual") << "/proc" << false;
    }
    void carpetaEscribibleSeCompruebaCreando() {
        QFETCH(QString, carpeta);
        QFETCH(bool, escribible);
        // Absolute rows are taken as they stand; the others are placed under the test's folder.
        const QString ruta = carpeta.startsWith(u'/') ? carpeta : carpeta_.path() + u'/' + carpeta;
        // Only the first and third rows prepare something on disk. "falta" is left uncreated on
        // purpose, which is its case.
        if (carpeta == "propia")
            QVERIFY(QDir().mkpath(ruta));
        // The temporary QFile closes at the end of the statement, leaving an empty file where a
        // folder is expected.
        if (carpeta == "archivo")
            QVERIFY(QFile(ruta).open(QIODevice::WriteOnly));
        // Systems without /proc skip the row, as there it would only repeat the missing folder
        // case.
        if (carpeta.startsWith(u'/') && !QFileInfo(ruta).isDir())
            QSKIP("no such folder on this system");
        QCOMPARE(CarpetaEscribible(ruta), escribible);
        // The test leaves nothing behind.
        if (escribible)
            QVERIFY(QDir(ruta).isEmpty());
    }

    void textosDeQtEnEspanol() {
        // The program's application object loads Qt's Spanish texts whatever the system's
        // language: the boxes and dialogs Qt draws itself speak Spanish.
        QDialogButtonBox botones(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
        QCOMPARE(botones.button(QDialogButtonBox::Save)->text(), QString("Guardar"));
        QCOMPARE(botones.button(QDialogButtonBox::Cancel)->text(), QString("Cancelar"));
        QFileDialog dialogo;
        // A native dialog has no Qt child widgets to search, so the label is found only in the
        // dialog Qt draws itself.
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        auto* buscarEn = dialogo.findChild<QLabel*>("lookInLabel");
        // The label's name belongs to Qt's own dialog, so the lookup can come back null; checked
        // before it is used.
        QVERIFY(buscarEn);
        QCOMPARE(buscarEn->text(), QString("Ver en:"));
    }

    // Every window carries Velmo's icon, at the sizes title bars and task bars ask for, from
    // PNGs that need no image plugin.
    void iconoDeLaVentana() {
        const QIcon icono = QApplication::windowIcon();
        QCOMPARE(icono.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {256, 256}}));
        QCOMPARE(icono.pixmap(32).size(), QSize(32, 32));
        QWidget ventana;
        // A window without an icon of its own reports the application's. Equal cache keys show
        // that it is the same icon and not just one that looks alike.
        QCOMPARE(ventana.windowIcon().cacheKey(), icono.cacheKey());
    }

    void lineaDeLog() {
        // Seconds are cut off, not rounded: 09:05:59 is logged as 09:05.
        QCOMPARE(LineaLog(kInicioAplicacion, QDateTime(QDate(2024, 3, 15), QTime(9, 5, 59))),
                 QString("24-03-15 09:05 - Inició Aplicación."));
        // The two-digit year keeps its leading zero, so 2009 gives 09.
        QCOMPARE(LineaLog("x", QDateTime(QDate(2009, 12, 31), QTime(23, 59))),
                 QString("09-12-31 23:59 - x"));
    }

    void primerYSegundoArranque() {
        const QString exe = carpeta_.path() + "/Velmo.exe";
        const QString log = carpeta_.path() + "/velmo.Log";
        const QString ini = carpeta_.path() + "/velmo.ini";
        bool vioVentana = false;
        // The function runs once the window is ready, and shutdown begins when it returns. What
        // exists only while the program runs has to be checked inside it.
        const int codigo = EjecutarPrograma(exe, [&](TFrmPrincipal& ventana) {
            vioVentana = true;
            // The check macros leave a function with a plain return, which does not compile in one
            // that returns int. This inner void lambda takes that return, so after a failed check
            // the outer one still returns 0 and the program shuts down in order.
            [&] {
                QCOMPARE(ventana.windowTitle(),
                         QString("Editor de Formularios Version 2 - v16.0.0.7"));
                QVERIFY(ventana.windowState() & Qt::WindowMaximized);
                QVERIFY(ventana.isVisible());
                QCOMPARE(TituloAplicacion(), QString("Diseño de Formularios"));
                QVERIFY(AppMsg != nullptr);
                QCOMPARE(ArchivoLog, log);
                QCOMPARE(SeccionIni, QString("Velmo"));
                // Only the start line while the program runs.
                QCOMPARE(Lineas(log).size(), 1);
            }();
            return 0;
        });
        QCOMPARE(codigo, 0);
        // Without this the test would pass even if the function, and the checks in it, had never
        // run.
        QVERIFY(vioVentana);
        // The start-up globals are valid only during the run; shutdown clears them, so a second
        // start in the same process begins afresh.
        QVERIFY(AppMsg == nullptr);
        QVERIFY(ArchivoIni.isEmpty() && SeccionIni.isEmpty());

        auto lineas = Lineas(log);
        QCOMPARE(lineas.size(), 2);
        QVERIFY(EsLineaLog(lineas[0], kInicio));
        QVERIFY(EsLineaLog(lineas[1], kFin));
        // Compared byte for byte: CR LF endings, the blank line between the sections and the space
        // before the equals sign in the last key are all part of the expected file.
        QCOMPARE(Leer(ini), QByteArray("[Velmo]\r\nDefaultDB=0\r\n\r\n[FTPServer]\r\nHost1=\r\n"
                                       "Port1=\r\nUser1=\r\nPass1=\r\nDir1 =\r\n"));

        // The second start leaves a changed configuration file alone and appends to the log.
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("editado a mano");
        // Closed before the second start so that the text is on disk when the program looks for
        // the file.
        f.close();
        QCOMPARE(EjecutarPrograma(exe, [](TFrmPrincipal&) { return 0; }), 0);
        QCOMPARE(Leer(ini), QByteArray("editado a mano"));
        lineas = Lineas(log);
        // Two lines from each start: 2 + 2 = 4, with the first run's lines still in front.
        QCOMPARE(lineas.size(), 4);
        QVERIFY(EsLineaLog(lineas[2], kInicio));
        QVERIFY(EsLineaLog(lineas[3], kFin));
    }

    void seccionEnMayusculas() {
        QVERIFY(EjecutarPrograma(carpeta_.path() + "/VELMO.EXE",
                                 [](TFrmPrincipal&) { return 0; }) == 0);
        // The case difference seen end to end: the section is in upper case while both files have
        // lower-case names.
        QVERIFY(Leer(carpeta_.path() + "/velmo.ini").startsWith("[VELMO.EXE]\r\n"));
        QVERIFY(QFile::exists(carpeta_.path() + "/velmo.Log"));
    }

    void nombreImposibleEsFatal() {
        // Declared before the run because the boxes shown during it are read back from its
        // llamadas.
        PresentadorGuion guion;
        bool bucle = false;
        // A file named only ".exe" leaves no section name.
        const int codigo = EjecutarPrograma(carpeta_.path() + "/.exe", [&](TFrmPrincipal&) {
            bucle = true;
            return 0;
        });
        // A fatal start must give a non-zero code and never reach the loop function.
        QVERIFY(codigo != 0);
        QVERIFY(!bucle);
        QCOMPARE(guion.llamadas.size(), 1);
        QCOMPARE(guion.llamadas[0].titulo, QString("Error"));
        QCOMPARE(guion.llamadas[0].icono, Presentador::Icono::Error);
        QCOMPARE(guion.llamadas[0].texto, QString("Error fatal en archivo de configuración INI."));
        const auto lineas = Lineas(carpeta_.path() + "/.Log");
        // The log pairs its lines even when the start fails: the finish line is still written. Its
        // name is just the extension, since nothing precedes .exe.
        QCOMPARE(lineas.size(), 2);
        QVERIFY(EsLineaLog(lineas[0], kInicio));
        QVERIFY(EsLineaLog(lineas[1], kFin));
        // The error comes before a configuration file is created, so none is left without a
        // section name.
        QVERIFY(!QFile::exists(carpeta_.path() + "/.ini"));
    }

    void logBorradoMientrasCorre() {
        const QString log = carpeta_.path() + "/velmo.Log";
        EjecutarPrograma(carpeta_.path() + "/velmo", [&](TFrmPrincipal&) {
            // Takes the start line away too, so what the log holds afterwards was written after
            // this point.
            QFile::remove(log);
            GrabarLog("Excepción : algo", 0.0);
            return 0;
        });
        auto lineas = Lineas(log);
        // Three lines, not two: when GrabarLog finds the file gone, the new one opens with the
        // start line again, followed by the message and later the finish line.
        QCOMPARE(lineas.size(), 3);
        QVERIFY(EsLineaLog(lineas[0], kInicio));
        QVERIFY(EsLineaLog(lineas[1], "Excepci\xF3n : algo"));
        QVERIFY(EsLineaLog(lineas[2], kFin));

        // Deleted and not written again: shutdown does not bring it back.
        EjecutarPrograma(carpeta_.path() + "/velmo", [&](TFrmPrincipal&) {
            QFile::remove(log);
            return 0;
        });
        QVERIFY(!QFile::exists(log));
    }

    void logImposibleNoImpideArrancar() {
        // The log's name is taken by a folder: no line can be written, the program still runs.
        QVERIFY(QDir().mkpath(carpeta_.path() + "/velmo.Log"));
        bool bucle = false;
        QCOMPARE(EjecutarPrograma(carpeta_.path() + "/velmo",
                                  [&](TFrmPrincipal&) {
                                      bucle = true;
                                      return 0;
                                  }),
                 0);
        // Start-up went on past the failed log line, and the configuration file was still created.
        QVERIFY(bucle);
        QVERIFY(QFile::exists(carpeta_.path() + "/velmo.ini"));
    }

    void excepcionEnElBucleYFinOrdenado() {
        PresentadorGuion guion;
        const QString log = carpeta_.path() + "/velmo.Log";
        int timers = 0;
        const int codigo = EjecutarPrograma(carpeta_.path() + "/velmo", [&](TFrmPrincipal&) {
            // A zero timer fires as soon as exec() below starts, so the exception is thrown from
            // inside the running event loop and not from this function.
            QTimer::singleShot(0, [&] {
                ++timers;
                throw ErrorVelmo("Lost connection to MySQL server during query");
            });
            // A second exception later would mean the loop did not end.
            QTimer::singleShot(5000, [&] { ++timers; });
            // A real event loop, unlike the other tests: how it ends after an exception is what is
            // being tested.
            return QCoreApplication::exec();
        });
        // A lost connection ends the program in order, so the exit code is the normal one.
        QCOMPARE(codigo, 0);
        QCOMPARE(timers, 1);
        // The user sees one Spanish message, while the log line checked below keeps the original
        // English text.
        QCOMPARE(guion.Textos(), QStringList({"Se ha interrumpido la conexión con el Servidor."}));
        const auto lineas = Lineas(log);
        QCOMPARE(lineas.size(), 3);
        QVERIFY(
            EsLineaLog(lineas[1], "Excepci\xF3n : Lost connection to MySQL server during query"));
        QVERIFY(EsLineaLog(lineas[2], kFin));
    }

    void fuenteQueNoSePuedeInstalarNoDejaLaVentanaAMedias() {
        // The fonts folder's name is taken by a file: the font cannot be written, even by root.
        QTemporaryDir datos;
        QFile ocupado(datos.path() + "/fonts");
        QVERIFY(ocupado.open(QIODevice::WriteOnly));
        ocupado.close();
        // Kept so that the tests that follow get their data folder back.
        const QByteArray datosOriginal = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", datos.path().toLocal8Bit());
        // An earlier test in this process may have loaded the barcode font. While it is loaded
        // there would be no need to install it, and the failure wanted here would not happen.
        QFontDatabase::removeAllApplicationFonts();
        QVERIFY(!FamiliaInstalada(kFamiliaFuenteCodBarras));

        PresentadorGuion guion;
        const QString log = carpeta_.path() + "/velmo.Log";
        bool vioVentana = false;
        const int codigo = EjecutarPrograma(carpeta_.path() + "/velmo", [&](TFrmPrincipal& v) {
            vioVentana = true;
            [&] {
                QCOMPARE(v.windowTitle(), QString("Editor de Formularios Version 2 - v16.0.0.7"));
                auto* papel = v.findChild<QComboBox*>("PaperSize");
                QVERIFY(papel);
                // The lists, default name and first tab are checked because a start cut short by
                // the font error would leave some of them unfilled.
                QCOMPARE(papel->count(), 70);
                QCOMPARE(papel->currentText(), QString("A4 210 x 297 mm"));
                QVERIFY(!v.findChild<QLineEdit*>("EditNameDef")->text().isEmpty());
                QCOMPARE(v.findChild<QComboBox*>("CboBoxTVar")->count(), 18);
                QVERIFY(v.findChild<QComboBox*>("CboBxCodBar")->count() > 0);
                QCOMPARE(v.findChild<QTabWidget*>("PageCtrl")->currentIndex(), 0);
                QVERIFY(v.isVisible());
            }();
            return 0;
        });
        // Restored before the checks that follow: a failing one returns at once and would leave
        // the variable pointing at a deleted folder.
        qputenv("XDG_DATA_HOME", datosOriginal);
        QCOMPARE(codigo, 0);
        QVERIFY(vioVentana);

        // Logged raw, shown cleaned, once.
        const QString ruta = datos.path() + "/fonts/code25I.ttf";
        const auto lineas = Lineas(log);
        QCOMPARE(lineas.size(), 3);
        // Only the beginning is compared, as the text after the path is not fixed here.
        const QByteArray inicio =
            "Excepci\xF3n : No se puede crear el archivo \"" + ruta.toLocal8Bit() + "\". ";
        QVERIFY2(lineas[1].mid(17).startsWith(inicio), lineas[1].constData());
        QCOMPARE(guion.llamadas.size(), 1);
        QCOMPARE(guion.llamadas[0].icono, Presentador::Icono::Error);
        const QString visto = guion.llamadas[0].texto;
        // The box drops the quotes and the path that the log keeps; a slash left in the text would
        // mean part of the path got through.
        QVERIFY2(visto.startsWith("No se puede crear el archivo ") && !visto.contains(u'"') &&
                     !visto.contains(u'/'),
                 qPrintable(visto));
    }

    void archivoDeLineaDeComandos_data() {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("archivo");
        const QString cwd = QDir::currentPath();
        QTest::newRow("ninguno") << QStringList{"velmo"} << QString();
        QTest::newRow("vacío") << QStringList{"velmo", ""} << QString();
        QTest::newRow("completo") << QStringList{"velmo", "/f/a.frm"} << "/f/a.frm";
        // The path is made absolute and its dots resolved by text alone, so the folder sub need
        // not exist.
        QTest::newRow("relativo") << QStringList{"velmo", "sub/../a.frm"} << cwd + "/a.frm";
        // A file URL becomes a plain path with its escapes decoded: %20 turns into a space.
        QTest::newRow("url") << QStringList{"velmo", "file:///f/con%20blanco.frm"}
                             << "/f/con blanco.frm";
        // The first entry is the program itself; the second is the file, and later ones are
        // ignored.
        QTest::newRow("solo el primero")
            << QStringList{"velmo", "/f/a.frm", "/f/b.frm"} << "/f/a.frm";
    }
    void archivoDeLineaDeComandos() {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, archivo);
        QCOMPARE(ArchivoDeLineaDeComandos(argumentos), archivo);
    }

    void abrirAlIniciar_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje"); // the first box shown; empty for none
        QTest::newRow("bueno") << "bueno" << QString();
        QTest::newRow("dañado") << "dañado"
                                << "ERROR Archivo corrupto: Imposible acceder al archivo %1";
        QTest::newRow("no existe") << "no existe"
                                   << "ERROR: Imposible acceder al Formulario de Impresión %1";
    }
    void abrirAlIniciar() {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        // Native user settings opened from here on live in the test's folder, which cleanup()
        // empties. Each row therefore starts without recent files and the real ones are not
        // touched.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           carpeta_.path() + "/ajustes");
        const QString plantilla = carpeta_.path() + "/factura.frm";
        if (caso == "bueno") {
            TDatosFormulario d;
            // llenado fills d: the label added through it is written with d by EscribirFormulario,
            // and it is read back from the window further down.
            TLlenadoFormulario llenado(d);
            d.TamanoPapel = 9;
            d.AnchoPagina = 794;
            d.AltoPagina = 1123;
            d.CantRenglones = 3;
            d.LargoMaxDesc = 120;
            TDatosEtiqueta e;
            e.Texto.AsignarTexto("Desde el escritorio");
            e.FuenteNombre.AsignarTexto("Arial");
            e.FuenteTamano = 10;
            llenado.AgregarEtiqueta(e);
            QVERIFY(EscribirFormulario(plantilla, d, {}));
        } else if (caso == "dañado") {
            // A hundred identical bytes make a file that opens but is no form. For "no existe"
            // nothing is written at all.
            QFile f(plantilla);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(100, 'x'));
        }

        PresentadorGuion guion;
        bool bucle = false;
        // The last argument is the file to open at start, the one ArchivoDeLineaDeComandos would
        // pick from a command line.
        const int codigo = EjecutarPrograma(
            carpeta_.path() + "/velmo",
            [&](TFrmPrincipal& ventana) {
                bucle = true;
                [&] {
                    // The window was up before the file was read, so any box has its parent.
                    QVERIFY(ventana.isVisible());
                    if (caso == "bueno") {
                        QVERIFY(guion.llamadas.isEmpty());
                        QCOMPARE(ventana.windowTitle(),
                                 "Editor de Formularios Version 2 v16.0.0.7 - " + plantilla);
                        QCOMPARE(ventana.AAbierto, plantilla);
                        // Labels are counted from 1, so the only one in the file is at index 1; in
                        // the empty designer UltimaEtiqueta() is 0.
                        QCOMPARE(ventana.ALbl[1]->Texto(), QString("Desde el escritorio"));
                        QCOMPARE(ventana.JvSpinEditCRenglones->value(), 3);
                        // Filling the window from the file must not count as an edit.
                        QVERIFY(!ventana.Modificado());
                        QVERIFY(ventana.PaperSize->isEnabled());
                        QVERIFY(QFile::exists(ventana.BakOriTmp));
                        QCOMPARE(LeerRecientes(*AjustesUsuario()), QStringList{plantilla});
                    } else {
                        QVERIFY(!guion.llamadas.isEmpty());
                        // Only the first box is compared, with the template's path in place of %1;
                        // more may follow it.
                        QCOMPARE(guion.llamadas.first().texto, mensaje.arg(plantilla));
                        // The empty designer of a plain start.
                        QCOMPARE(ventana.windowTitle(),
                                 QString("Editor de Formularios Version 2 - v16.0.0.7"));
                        QVERIFY(ventana.AAbierto.isEmpty());
                        QCOMPARE(ventana.UltimaEtiqueta(), 0);
                        QVERIFY(!ventana.PaperSize->isEnabled());
                        QVERIFY(!ventana.Modificado());
                        // The flag that marks an opening in progress has to be cleared on failure
                        // too, not only after a good file.
                        QVERIFY(!ventana.EstoyAbriendoFrm);
                        // A file enters the recent list only when it opened.
                        QVERIFY(LeerRecientes(*AjustesUsuario()).isEmpty());
                    }
                }();
                return 0;
            },
            plantilla);
        QCOMPARE(codigo, 0);
        QVERIFY(bucle);
        if (caso == "dañado") {
            // The reader's error took the road of every unexpected error: the log has it.
            const auto lineas = Lineas(carpeta_.path() + "/velmo.Log");
            // Start, exception and finish: the error did not stop the orderly shutdown.
            QCOMPARE(lineas.size(), 3);
            QVERIFY(lineas[1].mid(17).startsWith("Excepci\xF3n : "));
        }
    }

private:
    // One folder for the whole class, emptied between tests by cleanup() and deleted with the
    // object.
    QTemporaryDir carpeta_;
};

// The moc file is included after this because a Q_OBJECT class defined in a .cpp needs its
// generated code in the same unit.
VELMO_TEST_MAIN(TestArranque)
#include "tst_arranque.moc"
