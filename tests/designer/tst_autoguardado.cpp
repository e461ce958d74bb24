// Autosave and recovery: the copy of unsaved work in the per-user data folder (a test one
// here), what removes it, and the offer to recover a copy whose designer was killed.
#include "app/AplicacionVelmo.h"
#include "app/Arranque.h"
#include "designer/Autoguardado.h"
#include "designer/FormaPagina.h"
#include "report/Fondo.h"
#include "report/PaginaReporte.h"
#include "tests/designer/VentanaPrueba.h"
#include "tests/support/ReportadorPrueba.h"
#include "util/Errores.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <sys/types.h>

namespace {

// A file that can't be opened reads as empty, just like an empty one, so a comparison with real
// content also fails when the file is missing.
QByteArray Leer(const QString& archivo) {
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A folder that doesn't exist lists as empty, so "no copies" holds both before the first copy and
// after the last is removed. The count is of files, not of copies: one live copy is three files
// (.frm, .nombre and .lock).
QStringList Copias() {
    return QDir(Autoguardado::Carpeta()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A copy left behind by a designer that died, as if for the named document.
void CopiaHuerfana(const QString& nombre, const TDatosFormulario& datos) {
    QVERIFY(QDir().mkpath(Autoguardado::Carpeta()));
    // Only the .frm and the .nombre are written. There is no .lock beside them, so no designer can
    // seem to hold this copy.
    const QString base = Autoguardado::Carpeta() + QStringLiteral("/formulario-1-1");
    QVERIFY(EscribirFormulario(base + ".frm", datos, {}));
    QFile n(base + ".nombre");
    QVERIFY(n.open(QIODevice::WriteOnly));
    n.write(nombre.toUtf8());
}

// %1 takes the text kept in the .nombre file: the full path of the document, or "Sin Nombre.frm"
// for one never saved.
const QString kPregunta =
    QStringLiteral("Se encontró un formulario sin guardar de %1 ¿Desea recuperarlo?");

} // namespace

// Lets the answer be a column of test data, for addColumn() and QFETCH in
// cierreNormalBorraLaCopia().
Q_DECLARE_METATYPE(Presentador::Respuesta)

class TestAutoguardado : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The same per-user folder as the designer in the child process.
        QCoreApplication::setOrganizationName(QStringLiteral("Velmo"));
        QCoreApplication::setApplicationName(QStringLiteral("Velmo"));
        // init() deletes the whole autosave folder, so test mode must be on before it runs. When
        // initTestCase() fails, Qt Test runs none of the test functions.
        QVERIFY(QStandardPaths::isTestModeEnabled());
        QVERIFY(dir_.isValid());
    }

    // Runs before each test function and each data row. Several tests save over the template or
    // leave copies behind, so both start afresh: no copies, and the label back at x = 40.
    void init() {
        QDir(Autoguardado::Carpeta()).removeRecursively();
        Plantilla(Ruta("plantilla.frm"));
    }

    void copiaSoloConCambiosYNuncaSobreElArchivo() {
        VentanaPrueba v;
        auto* a = new Autoguardado(*v.f);
        // The minute is spelled out instead of taken from kIntervaloMs, so a change of that
        // constant shows here.
        QCOMPARE(a->Temporizador()->interval(), 60 * 1000);
        QVERIFY(a->Temporizador()->isActive());
        // The data folder of the tests, never the user's.
        QVERIFY(Autoguardado::Carpeta().startsWith(QDir::homePath() + "/.qttest/"));

        v.guion.archivos << Ruta("plantilla.frm");
        v.f->Abrir1Click();
        // Called directly instead of waiting for the timer. The document was just opened and has
        // no changes, so no copy may appear.
        a->Guardar();
        QVERIFY(Copias().isEmpty());

        const QByteArray antes = Leer(Ruta("plantilla.frm"));
        v.AgregarTexto("Cambio sin guardar");
        a->Guardar();
        QCOMPARE(QFileInfo(a->Copia()).absolutePath(),
                 QFileInfo(Autoguardado::Carpeta()).absoluteFilePath());
        QCOMPARE(Leer(Ruta("plantilla.frm")), antes);
        auto esperado = std::make_unique<TDatosFormulario>();
        // The expected copy is the window's present state put through the same encoder, so the two
        // are compared byte for byte.
        v.f->LlenarRegistro(*esperado);
        QCOMPARE(Leer(a->Copia()), CodificarFormulario(*esperado));
        // Dropping the four characters of ".frm" leaves the base name that the .nombre and .lock
        // files share.
        const QString base = a->Copia().chopped(4);
        QCOMPARE(QString::fromUtf8(Leer(base + ".nombre")), Ruta("plantilla.frm"));
        QVERIFY(QFileInfo::exists(base + ".lock"));

        // The timer is what writes it: another change shows in the copy at its next tick
        // (made short here).
        v.AgregarTexto("Otro cambio");
        // Filled again to take in the second text. With the earlier record the copy already on
        // disk would match, and the tick would prove nothing.
        v.f->LlenarRegistro(*esperado);
        // Found by its object name among the window's descendants, so renaming the timer or giving
        // it another parent breaks this test.
        auto* timer = v.f->findChild<QTimer*>("TimerAutoguardado");
        QVERIFY(timer);
        timer->setInterval(1);
        // Runs the event loop while it retries; without that the timer could not fire.
        QTRY_COMPARE(Leer(a->Copia()), CodificarFormulario(*esperado));
        timer->setInterval(Autoguardado::kIntervaloMs);

        // Once saved, the copy goes at once: it is older than the file.
        v.f->GuardarClick();
        QVERIFY(!v.f->Modificado());
        QVERIFY(Copias().isEmpty());
        QVERIFY(a->Copia().isEmpty());
    }

    void cierreNormalBorraLaCopia_data() {
        QTest::addColumn<Presentador::Respuesta>("respuesta");
        QTest::newRow("guardando") << Presentador::Respuesta::Si;
        QTest::newRow("descartando") << Presentador::Respuesta::No;
    }
    void cierreNormalBorraLaCopia() {
        QFETCH(Presentador::Respuesta, respuesta);
        VentanaPrueba v;
        auto* a = new Autoguardado(*v.f);
        v.f->NuevoClick();
        v.AgregarTexto("Sin guardar");
        a->Guardar();
        // The copy, its name, its scan and the lock.
        QCOMPARE(Copias().size(), 4);
        QCOMPARE(QString::fromUtf8(Leer(a->Copia().chopped(4) + ".nombre")),
                 QString("Sin Nombre.frm"));
        v.guion.respuestasSiNoCancelar << respuesta;
        v.guion.archivos << Ruta("guardado.frm");
        QVERIFY(v.f->close());
        v.f.reset();
        QVERIFY2(Copias().isEmpty(), qPrintable(Copias().join(' ')));
    }

    // The whole start: a copy left behind is offered once the window shows.
    void elArranqueOfreceLaCopia() {
        CopiaHuerfana(Ruta("plantilla.frm"), *RegistroDe(Ruta("plantilla.frm")));
        PresentadorGuion guion;
        guion.respuestasSiNo << true;
        QString abierto;
        bool modificado = false;
        // The window is reached only inside this callback, so what matters is copied out and
        // checked afterwards. QCOMPARE returns without a value and could not stand in a function
        // that returns int.
        const int codigo = EjecutarPrograma(dir_.path() + "/velmo", [&](TFrmPrincipal& f) {
            abierto = f.AAbierto;
            modificado = f.Modificado();
            return 0;
        });
        QCOMPARE(codigo, 0);
        QCOMPARE(guion.DelTipo("SiNo").size(), 1);
        QCOMPARE(guion.DelTipo("SiNo")[0].texto, kPregunta.arg(Ruta("plantilla.frm")));
        QCOMPARE(abierto, Ruta("plantilla.frm"));
        // The copy held the same data as the file, yet the recovered document counts as modified:
        // recovery itself marks it unsaved.
        QVERIFY(modificado);
        // The run ended normally: nothing is left to offer.
        QVERIFY(Copias().isEmpty());
    }

    void recuperaLoDeUnDisenadorMatado() {
        const QByteArray plantilla = Leer(Ruta("plantilla.frm"));
        QProcess hijo;
        Matar(hijo, Ruta("plantilla.frm"));
        // The copy, its name, its scan and the lock.
        QCOMPARE(Copias().size(), 4);

        VentanaPrueba v;
        auto* a = new Autoguardado(*v.f);
        v.guion.respuestasSiNo << true;
        QVERIFY(OfrecerRecuperacion(*v.f, *a));
        QCOMPARE(v.guion.DelTipo("SiNo").size(), 1);
        QCOMPARE(v.guion.DelTipo("SiNo")[0].titulo, QString("Confirmar"));
        QCOMPARE(v.guion.DelTipo("SiNo")[0].texto, kPregunta.arg(Ruta("plantilla.frm")));

        // The document as the killed designer had it: moved one pixel, unsaved, same name.
        QCOMPARE(v.f->AAbierto, Ruta("plantilla.frm"));
        QCOMPARE(v.f->windowTitle(),
                 "Editor de Formularios Version 2 v16.0.0.7 - " + Ruta("plantilla.frm"));
        QVERIFY(v.f->Modificado());
        QVERIFY(v.f->Guardar->isEnabled());
        QVERIFY(v.f->ALbl[1]);
        QCOMPARE(v.f->ALbl[1]->Texto(), QString("Recuperable"));
        QCOMPARE(v.f->ALbl[1]->x(), 41);
        QVERIFY(v.f->AShp[1]);
        QVERIFY(v.f->PaperSize->isEnabled());
        QCOMPARE(Leer(Ruta("plantilla.frm")), plantilla);
        QVERIFY(v.f->BakOriTmp.isEmpty());
        // The dead designer's copy is gone; this one keeps its own at once.
        // The copy, its name, its scan and the lock.
        QCOMPARE(Copias().size(), 4);
        QVERIFY(QFileInfo::exists(a->Copia()));

        // Saving writes the template under its own name.
        v.f->GuardarClick();
        QCOMPARE(RegistroDe(Ruta("plantilla.frm"))->Etiquetas[0].PosHorizontal, 41);
        QVERIFY(Copias().isEmpty());
    }

    // An error in a tick is caught by the handler's own guard and goes to the error hook; it
    // never travels through Qt's frames to the application's last net. The timer goes on.
    void errorDeUnaVueltaPasaPorLaGuarda() {
        struct AutoguardadoQueFalla : Autoguardado {
            using Autoguardado::Autoguardado;
            int vueltas = 0;
            void Guardar() override {
                // Counted before the throw, so the count of ticks and the count of reported
                // messages can be compared.
                ++vueltas;
                throw ErrorArchivo(QStringLiteral("Error de escritura en el archivo copia.frm"));
            }
        };
        ReportadorPrueba reportador;
        VentanaPrueba v;
        auto* a = new AutoguardadoQueFalla(*v.f);
        auto* timer = v.f->findChild<QTimer*>("TimerAutoguardado");
        QVERIFY(timer);
        timer->setInterval(1);
        // A second tick proves that the first error did not stop the timer.
        QTRY_VERIFY(a->vueltas >= 2);
        // Stopped before the comparison, so that no further tick can change the counts.
        timer->stop();
        QCOMPARE(reportador.mensajes.size(), a->vueltas);
        QCOMPARE(reportador.mensajes.first(),
                 QString("Error de escritura en el archivo copia.frm"));
        QCOMPARE(reportador.emisores.first(), static_cast<QObject*>(a));
    }

    void descartarBorraLaCopia() {
        QProcess hijo;
        Matar(hijo, Ruta("plantilla.frm"));
        VentanaPrueba v;
        auto* a = new Autoguardado(*v.f);
        v.guion.respuestasSiNo << false;
        // False means that nothing was loaded. The checks below hold the window to its empty
        // state: no name, no labels, no changes.
        QVERIFY(!OfrecerRecuperacion(*v.f, *a));
        QVERIFY(Copias().isEmpty());
        QVERIFY(v.f->AAbierto.isEmpty());
        QCOMPARE(v.f->UltimaEtiqueta(), 0);
        QVERIFY(!v.f->Modificado());
    }

    void noTomaLaCopiaDeOtroDisenadorQueCorre() {
        QProcess hijo;
        hijo.start(QStringLiteral(HIJO_GUARDADO), {"autoguardar", Ruta("plantilla.frm")});
        QVERIFY(EsperarLinea(hijo, "autoguardado"));
        VentanaPrueba v;
        auto* a = new Autoguardado(*v.f);
        QVERIFY(!OfrecerRecuperacion(*v.f, *a));
        QVERIFY(v.guion.llamadas.isEmpty());
        // The copy, its name, its scan and the lock.
        QCOMPARE(Copias().size(), 4);
        ::kill(pid_t(hijo.processId()), SIGKILL);
        QVERIFY(hijo.waitForFinished(30000));
    }

    void documentoSinNombre() {
        CopiaHuerfana("Sin Nombre.frm", *RegistroDe(Ruta("plantilla.frm")));
        VentanaPrueba v(false);
        auto* a = new Autoguardado(*v.f);
        v.guion.respuestasSiNo << true;
        QVERIFY(OfrecerRecuperacion(*v.f, *a));
        QCOMPARE(v.guion.DelTipo("SiNo")[0].texto, kPregunta.arg("Sin Nombre.frm"));
        QCOMPARE(v.f->AAbierto, QString("Sin Nombre.frm"));
        QCOMPARE(v.f->windowTitle(), QString("Editor de Formularios Version 2 - Sin Nombre"));
        QVERIFY(v.f->Modificado());
        // Saving asks for a name, as for any untitled document.
        v.guion.archivos << Ruta("nombrado.frm");
        v.f->GuardarClick();
        QCOMPARE(v.guion.llamadas.last().tipo, QString("GuardarArchivo"));
        QVERIFY(QFileInfo::exists(Ruta("nombrado.frm")));
    }

    void copiaDanadaNoSeRecupera() {
        QVERIFY(QDir().mkpath(Autoguardado::Carpeta()));
        QFile f(Autoguardado::Carpeta() + "/formulario-2-2.frm");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("no es una plantilla");
        // Closed before the offer, so that the buffered text is on disk when the copy is read.
        f.close();
        VentanaPrueba v;
        auto* a = new Autoguardado(*v.f);
        v.guion.respuestasSiNo << true;
        QVERIFY(!OfrecerRecuperacion(*v.f, *a));
        // This copy has no .nombre file, so the question falls back to the name of an untitled
        // document.
        QCOMPARE(v.guion.DelTipo("SiNo")[0].texto, kPregunta.arg("Sin Nombre.frm"));
        QCOMPARE(v.guion.DelTipo("Mensaje").size(), 1);
        QVERIFY(v.f->AAbierto.isEmpty());
        // The answer was yes but the content can't be read: one message is shown, nothing is
        // opened, and the copy is removed, so it is not offered again.
        QVERIFY(Copias().isEmpty());
    }

    // The copy keeps the scan the document had, or that it had none, and the recovered
    // document comes back with it whatever lies beside the template on disk; saved, the
    // template's scan is that one.
    void recuperaElFondoQueTenia_data() {
        QTest::addColumn<bool>("quitado");
        QTest::newRow("otro desplazamiento") << false;
        QTest::newRow("fondo quitado") << true;
    }
    void recuperaElFondoQueTenia() {
        QFETCH(bool, quitado);
        const QString frm = Ruta("confondo.frm");
        const QString lateral = frm + ".fondo.ini";
        const QString imagen = Ruta("hoja.png");
        QImage azul(96, 192, QImage::Format_RGB32);
        azul.fill(Qt::blue);
        QVERIFY(azul.save(imagen));
        auto elegir = [&imagen](VentanaPrueba& v, const char* x, const char* y) {
            v.guion.archivos << imagen;
            v.guion.enteros << 200;
            v.guion.lineas << x << y;
            v.f->Fondo1->trigger();
            QTRY_VERIFY_WITH_TIMEOUT(!v.f->Forma->Leyendo(), 60000);
        };
        {
            VentanaPrueba v;
            v.f->NuevoClick();
            v.AgregarTexto("Con fondo");
            elegir(v, "1", "2");
            QVERIFY(v.f->GuardarFormulario(frm));
        }
        const QString huerfana = Autoguardado::Carpeta() + QStringLiteral("/formulario-1-1");
        {
            // The designer that dies: its copy, as it wrote it, left behind.
            VentanaPrueba v;
            QVERIFY(v.f->AbrirFormulario(frm));
            if (quitado)
                v.f->QuitarFondo1->trigger();
            else
                elegir(v, "7", "8");
            auto* a = new Autoguardado(*v.f);
            a->Guardar();
            const QString base = a->Copia().chopped(4);
            for (const char* fin : {".frm", ".nombre", ".frm.fondo.ini"})
                QVERIFY(QFile::copy(base + fin, huerfana + fin));
        }
        VentanaPrueba v;
        auto* a = new Autoguardado(*v.f);
        v.guion.respuestasSiNo << true;
        QVERIFY(OfrecerRecuperacion(*v.f, *a));
        QCOMPARE(v.f->AAbierto, frm);
        const TFondo& fondo = v.f->QRFrm->Fondo();
        QCOMPARE(fondo.Vacio(), quitado);
        QCOMPARE(v.f->QuitarFondo1->isEnabled(), !quitado);
        if (!quitado) {
            QCOMPARE(fondo.Archivo, imagen);
            QCOMPARE(fondo.IzquierdaMm, 7.0);
            QCOMPARE(fondo.ArribaMm, 8.0);
        }
        QVERIFY(v.guion.DelTipo("Mensaje").isEmpty());
        // Not a step to undo: the history starts from it.
        v.f->Deshacer->trigger();
        QCOMPARE(v.f->QRFrm->Fondo().Vacio(), quitado);
        QVERIFY(v.f->Modificado());
        QVERIFY(!QFileInfo::exists(huerfana + ".frm.fondo.ini"));

        v.f->GuardarClick();
        QCOMPARE(QFileInfo::exists(lateral), !quitado);
        if (!quitado)
            QVERIFY(Leer(lateral).contains("IzquierdaMm=7"));
        QVERIFY(QFile::remove(frm));
        QFile::remove(lateral);
    }

private:
    QString Ruta(const QString& nombre) const { return dir_.path() + u'/' + nombre; }

    static std::unique_ptr<TDatosFormulario> RegistroDe(const QString& archivo) {
        auto d = std::make_unique<TDatosFormulario>();
        LeerArchivoFormulario(archivo, *d);
        return d;
    }

    static void Plantilla(const QString& archivo) {
        TDatosFormulario d;
        TLlenadoFormulario llenado(d);
        d.TamanoPapel = 9;
        d.AnchoPagina = 794;
        d.AltoPagina = 1123;
        d.CantRenglones = 5;
        d.LargoMaxDesc = 120;
        TDatosEtiqueta e;
        e.Texto.AsignarTexto("Recuperable");
        // The recovery test expects this value plus one, so the two must change together.
        e.PosHorizontal = 40;
        e.PosVertical = 30;
        e.FuenteNombre.AsignarTexto("Arial");
        e.FuenteTamano = 10;
        llenado.AgregarEtiqueta(e);
        TDatosCuadro c;
        c.Texto.AsignarTexto("Shp_1");
        c.Alto = 10;
        c.Ancho = 20;
        c.GrosorTrazo = 1;
        c.ColorFondo = clWhite;
        llenado.AgregarCuadro(c);
        QVERIFY(EscribirFormulario(archivo, d, {}));
    }

    // A designer in a child process that changes the template, keeps its copy and is killed.
    static void Matar(QProcess& hijo, const QString& plantilla) {
        hijo.start(QStringLiteral(HIJO_GUARDADO), {"autoguardar", plantilla});
        // The child prints this once its copy is kept. Killed any sooner, it might leave no copy
        // to recover.
        QVERIFY(EsperarLinea(hijo, "autoguardado"));
        ::kill(pid_t(hijo.processId()), SIGKILL);
        // The signal only asks for the end. The test must wait for it, or the child could still
        // count as running when its copy is looked at.
        QVERIFY(hijo.waitForFinished(30000));
    }

    // Output may arrive in pieces, such as "autogu" and then "ardado", so it is gathered until the
    // text appears in the whole. The two minutes apply to each wait, not to the total. False means
    // that a wait ran out or the child ended without printing it.
    static bool EsperarLinea(QProcess& hijo, const char* linea) {
        QByteArray leido;
        while (!leido.contains(linea)) {
            if (!hijo.waitForReadyRead(120000))
                return false;
            leido += hijo.readAllStandardOutput();
        }
        return true;
    }

    // Holds the templates and the files saved by the tests, apart from the autosave folder, and is
    // deleted with the test object.
    QTemporaryDir dir_;
};

VELMO_TEST_MAIN(TestAutoguardado)
#include "tst_autoguardado.moc"
