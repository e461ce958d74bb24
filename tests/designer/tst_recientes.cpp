// The "Recientes" submenu: order, repeats, the cap of eight, the user's settings as its
// only store, and opening an entry through the open command.
#include "designer/Recientes.h"
#include "tests/designer/VentanaPrueba.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// Replays a series of uses from an empty list, feeding each result into the next call, so the last
// file used ends up first.
QStringList Agregando(const QStringList& archivos) {
    QStringList lista;
    for (const QString& a : archivos)
        lista = AgregarReciente(lista, a);
    return lista;
}

} // namespace

class TestRecientes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // If the folder could not be made, the failure here keeps Qt Test from running any of the
        // tests, which would otherwise write elsewhere.
        QVERIFY(dir_.isValid());
        // Every QSettings of the user scope, the window's too, lands in the test's folder.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Ruta("ajustes"));
    }
    // Runs before each test and each data row. Emptying the folder also removes the settings kept
    // in it, so every test starts without recent files. The folder itself goes too and has to be
    // made again.
    void init() {
        QDir(dir_.path()).removeRecursively();
        QDir().mkpath(dir_.path());
    }

    void lista_data() {
        QTest::addColumn<QStringList>("usados"); // in the order they were opened or saved
        QTest::addColumn<QStringList>("esperada");
        QTest::newRow("el último primero") << QStringList{"/f/a.frm", "/f/b.frm", "/f/c.frm"}
                                           << QStringList{"/f/c.frm", "/f/b.frm", "/f/a.frm"};
        // The second use of a.frm moves it from last to first; b and c keep their order behind it.
        QTest::newRow("repetido sube sin duplicarse")
            << QStringList{"/f/a.frm", "/f/b.frm", "/f/c.frm", "/f/a.frm"}
            << QStringList{"/f/a.frm", "/f/c.frm", "/f/b.frm"};
        // Paths are compared after cleaning: "x/.." and the double slash fall away, so three
        // spellings leave one entry.
        QTest::newRow("el mismo archivo escrito de otro modo")
            << QStringList{"/f/a.frm", "/f/x/../a.frm", "/f//a.frm"} << QStringList{"/f/a.frm"};
        QTest::newRow("mayúsculas son otro archivo")
            << QStringList{"/f/a.frm", "/f/A.frm"} << QStringList{"/f/A.frm", "/f/a.frm"};
        // Ten files for eight places: the two oldest, 1.frm and 2.frm, drop out.
        QStringList diez;
        for (int i = 1; i <= 10; ++i)
            diez << QString("/f/%1.frm").arg(i);
        QTest::newRow("a lo sumo ocho")
            << diez << QStringList{"/f/10.frm", "/f/9.frm", "/f/8.frm", "/f/7.frm",
                                   "/f/6.frm",  "/f/5.frm", "/f/4.frm", "/f/3.frm"};
        // The list is full when 1.frm, its last entry, is used again. It moves to the front and no
        // other file is pushed out.
        QTest::newRow("el noveno repite el más viejo")
            << (diez.mid(0, 8) << "/f/1.frm")
            << QStringList{"/f/1.frm", "/f/8.frm", "/f/7.frm", "/f/6.frm",
                           "/f/5.frm", "/f/4.frm", "/f/3.frm", "/f/2.frm"};
        QTest::newRow("vacío no cuenta") << QStringList{"/f/a.frm", ""} << QStringList{"/f/a.frm"};
    }
    void lista() {
        QFETCH(QStringList, usados);
        QFETCH(QStringList, esperada);
        QCOMPARE(Agregando(usados), esperada);
    }

    // A relative name is completed with the current folder when added; kept as it is, it would
    // point elsewhere once that folder changed.
    void relativoSeGuardaCompleto() {
        QCOMPARE(AgregarReciente({}, "rel.frm"), QStringList{QDir::current().filePath("rel.frm")});
    }

    // Reading cleans the stored list but keeps its order. Of eleven entries the empty one and the
    // second a.frm go, which leaves nine; the cap of eight then drops 7.frm.
    void ajustesEditadosAManoSeLimpian() {
        QSettings ajustes(Ruta("a-mano.conf"), QSettings::IniFormat);
        ajustes.setValue("Recientes/Archivos",
                         QStringList{"/f/a.frm", "", "/f/b.frm", "/f/a.frm", "/f/1.frm", "/f/2.frm",
                                     "/f/3.frm", "/f/4.frm", "/f/5.frm", "/f/6.frm", "/f/7.frm"});
        QCOMPARE(LeerRecientes(ajustes),
                 QStringList({"/f/a.frm", "/f/b.frm", "/f/1.frm", "/f/2.frm", "/f/3.frm",
                              "/f/4.frm", "/f/5.frm", "/f/6.frm"}));
    }

    void abrirYGuardarLlenanElMenuYPersisten() {
        // Nine templates, one more than the list holds, so p1.frm is pushed out by the ninth open.
        for (int i = 1; i <= 9; ++i)
            Plantilla(Ruta(QString("p%1.frm").arg(i)));
        {
            // This window lives in a block of its own and is gone before the second one is
            // created, which can then know the list only from the settings.
            VentanaPrueba v;
            QVERIFY(!v.f->Recientes->menuAction()->isEnabled());
            for (int i = 1; i <= 9; ++i) {
                // The script's file names answer the file dialogs in order, one for each open or
                // save dialog.
                v.guion.archivos << Ruta(QString("p%1.frm").arg(i));
                v.f->Abrir1->trigger();
            }
            // A failed open and a cancelled dialog leave the list alone.
            v.guion.archivos << Ruta("no-esta.frm") << QString();
            v.f->Abrir1->trigger();
            v.f->Abrir1->trigger();
            // Saving under a new name puts that name first.
            v.AgregarTexto("cambio");
            v.guion.archivos << Ruta("copia.frm");
            v.f->Guardarcomo->trigger();
            QVERIFY(QFile::exists(Ruta("copia.frm")));
            // After the nine opens the list ran from p9 down to p2; the new name goes in front and
            // p2 falls out.
            QCOMPARE(Menu(*v.f),
                     QStringList({Ruta("copia.frm"), Ruta("p9.frm"), Ruta("p8.frm"), Ruta("p7.frm"),
                                  Ruta("p6.frm"), Ruta("p5.frm"), Ruta("p4.frm"), Ruta("p3.frm")}));
            // A plain save of the first one keeps the order.
            v.AgregarTexto("otro");
            v.f->Guardar->trigger();
            QCOMPARE(Menu(*v.f).first(), Ruta("copia.frm"));
        }
        // Only the user's settings hold the list; a new window reads it back.
        QVERIFY(QFile::exists(Ruta("ajustes/Velmo/Velmo.conf")));
        VentanaPrueba otra;
        const QStringList menu = Menu(*otra.f);
        QCOMPARE(menu.size(), kMaxRecientes);
        QCOMPARE(menu.first(), Ruta("copia.frm"));
        QCOMPARE(menu.last(), Ruta("p3.frm"));
        QVERIFY(otra.f->Recientes->menuAction()->isEnabled());
        // The entry's text starts with its number as the keyboard mnemonic, which the ampersand
        // marks; the tooltip has the path alone.
        auto* primera = otra.f->findChild<QAction*>("Reciente1");
        QCOMPARE(primera->text(), "&1 " + QDir::toNativeSeparators(Ruta("copia.frm")));
        QCOMPARE(primera->toolTip(), QDir::toNativeSeparators(Ruta("copia.frm")));
    }

    void elegirUnaEntradaAbrePreguntandoPorLosCambios() {
        Plantilla(Ruta("a.frm"));
        Plantilla(Ruta("b.frm"));
        VentanaPrueba v;
        // b.frm is opened last and so comes first in the list, which puts a.frm in the second
        // entry, the one chosen below.
        v.guion.archivos << Ruta("a.frm") << Ruta("b.frm");
        v.f->Abrir1Click();
        v.f->Abrir1Click();
        // Noted now because opening a.frm replaces this value; the test checks at the end that b's
        // copy is still on disk.
        const QString copiaDeB = v.f->BakOriTmp;
        v.AgregarTexto("sin guardar");
        auto* segunda = v.f->findChild<QAction*>("Reciente2");
        QCOMPARE(segunda->data().toString(), Ruta("a.frm"));

        // The question is about the open file, b.frm, not the one chosen. Cancelling leaves b.frm
        // open with its change still pending.
        v.guion.respuestasSiNoCancelar << Presentador::Respuesta::Cancelar;
        segunda->trigger();
        QCOMPARE(v.guion.llamadas.last().texto,
                 QString("Desea guardar los cambios hechos a %1?").arg(Ruta("b.frm")));
        QCOMPARE(v.f->AAbierto, Ruta("b.frm"));
        QVERIFY(v.f->Modificado());

        // Answering No drops the change and goes on with the open.
        v.guion.respuestasSiNoCancelar << Presentador::Respuesta::No;
        segunda->trigger();
        QCOMPARE(v.f->AAbierto, Ruta("a.frm"));
        QVERIFY(!v.f->Modificado());
        QCOMPARE(v.f->windowTitle(),
                 "Editor de Formularios Version 2 v16.0.0.7 - " + Ruta("a.frm"));
        QCOMPARE(v.f->ALbl[1]->Texto(), QString("De la plantilla"));
        // The same open as "&Abrir": a history copy of the opened file.
        QCOMPARE(v.f->BakOriTmp, Ruta("__frm-history/a.frm.~2~"));
        QVERIFY(QFile::exists(v.f->BakOriTmp));
        QVERIFY(QFile::exists(copiaDeB));
        QCOMPARE(Menu(*v.f), QStringList({Ruta("a.frm"), Ruta("b.frm")}));
        QVERIFY(v.guion.DelTipo("AbrirArchivo").size() == 2); // no dialog for an entry
    }

    void entradaCuyoArchivoYaNoExisteSeQuita() {
        Plantilla(Ruta("queda.frm"));
        Plantilla(Ruta("se-va.frm"));
        VentanaPrueba v;
        // Opened first, se-va.frm ends in the second entry. It has to exist at that moment to get
        // into the list, so it is deleted only afterwards.
        v.guion.archivos << Ruta("se-va.frm") << Ruta("queda.frm");
        v.f->Abrir1Click();
        v.f->Abrir1Click();
        v.AgregarTexto("mío");
        QVERIFY(QFile::remove(Ruta("se-va.frm")));
        // Counting the calls so far lets the test prove that choosing the entry makes exactly one
        // more, the message.
        const int llamadas = v.guion.llamadas.size();

        v.f->findChild<QAction*>("Reciente2")->trigger();
        // No question about the changes: nothing is going to replace them.
        QCOMPARE(v.guion.llamadas.size(), llamadas + 1);
        QCOMPARE(v.guion.llamadas.last().tipo, QString("Mensaje"));
        QCOMPARE(v.guion.llamadas.last().texto,
                 QString("El formulario %1 ya no existe; se quitó de la lista de formularios "
                         "recientes.")
                     .arg(QDir::toNativeSeparators(Ruta("se-va.frm"))));
        QCOMPARE(v.f->AAbierto, Ruta("queda.frm"));
        QVERIFY(v.f->Modificado());
        QCOMPARE(Menu(*v.f), QStringList{Ruta("queda.frm")});
        // The action still exists and is only hidden, which is why Menu skips invisible ones.
        QVERIFY(!v.f->findChild<QAction*>("Reciente2")->isVisible());
        // The entry must leave the stored list as well, or the next window would offer it again.
        QCOMPARE(LeerRecientes(*AjustesUsuario()), QStringList{Ruta("queda.frm")});
    }

    void elMenuSigueLoQueOtraCopiaGuardo() {
        VentanaPrueba v;
        QVERIFY(Menu(*v.f).isEmpty());
        // Writes straight to the user's settings, as another running copy would, without this
        // window being told.
        GuardarRecientes(*AjustesUsuario(), {Ruta("de-otra-copia.frm")});
        auto* archivo = v.f->findChild<QMenu*>("Archivo1");
        // Emitted by hand: the File menu rereads the list when it is about to show, and the test
        // needs no menu on screen.
        emit archivo->aboutToShow();
        QCOMPARE(Menu(*v.f), QStringList{Ruta("de-otra-copia.frm")});
    }

private:
    QString Ruta(const QString& nombre) const { return dir_.path() + u'/' + nombre; }

    // The files the submenu offers, in its order.
    static QStringList Menu(const TFrmPrincipal& f) {
        // The path is read from the action's data, since its text carries the number and native
        // separators.
        QStringList r;
        for (QAction* a : f.Recientes->actions()) {
            if (a->isVisible())
                r << a->data().toString();
        }
        return r;
    }

    // Writes a small template with a single label, whose text lets a test recognise that the file
    // was really loaded. It returns nothing because QVERIFY leaves the function with a bare
    // return.
    static void Plantilla(const QString& archivo) {
        TDatosFormulario d;
        // Works on d itself, so the label has to be added before d is written to the file.
        TLlenadoFormulario llenado(d);
        d.TamanoPapel = 9;
        d.AnchoPagina = 794;
        d.AltoPagina = 1123;
        d.CantRenglones = 1;
        d.LargoMaxDesc = 120;
        TDatosEtiqueta e;
        e.Texto.AsignarTexto("De la plantilla");
        e.FuenteNombre.AsignarTexto("Arial");
        e.FuenteTamano = 10;
        llenado.AgregarEtiqueta(e);
        QVERIFY(EscribirFormulario(archivo, d, {}));
    }

    // Deletes the folder with all its contents when the test object is destroyed; init makes it
    // again under the same path in between.
    QTemporaryDir dir_;
};

VELMO_GUI_TEST_MAIN(TestRecientes)
#include "tst_recientes.moc"
