// velmo-frm info --check: the field warnings listed by element name and text, exit status 1
// when there is any.
#include "cli/Comandos.h"
#include "tests/cli/Corrida.h"

#include "forms_lib/FormatoFormulario.h"
#include "report/ElementosFormulario.h"
#include "report/PintorReporte.h"
#include "tests/forms_lib/Muestras.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Shared by the elements and by AnchoMuestra(), so the width measured in a test is that of the
// font the form uses.
const TFuente kFuente{QStringLiteral("Arial"), 10, 0, 0, 0};

// Sets no width or height; only the bar code and box builders give their elements a size.
TElemento Texto(const QString& texto, int izquierda, int arriba) {
    TElemento e;
    e.Tipo = TTipoElemento::Etiqueta;
    e.Texto = texto;
    e.Izquierda = izquierda;
    e.Arriba = arriba;
    e.Fuente = kFuente;
    return e;
}

// Starts as a label to get the position, text and font, then changes the kind and adds the size.
TElemento CodBarras(const QString& texto, QRect r) {
    TElemento e = Texto(texto, r.left(), r.top());
    e.Tipo = TTipoElemento::CodBarras;
    e.Ancho = r.width();
    e.Alto = r.height();
    return e;
}

TElemento Cuadro(QRect r) {
    TElemento e;
    e.Tipo = TTipoElemento::Cuadro;
    e.Izquierda = r.left();
    e.Arriba = r.top();
    e.Ancho = r.width();
    e.Alto = r.height();
    return e;
}

// Width in pixels of the sample text for a field, or 0 when the name is not a known field. A check
// that it exceeds some width therefore also proves that the field exists.
int AnchoMuestra(const QString& campo) {
    TVariableFormulario v;
    return BuscarVariable(campo, v) ? TamanoTexto(TextoMuestra(v), kFuente).width() : 0;
}

} // namespace

// Each test builds a small form with Plantilla(), writes it to the temporary folder and runs the
// command on it, in-process through Correr() or as the real executable. What is checked is the
// exit status, which stream was written and the exact wording of the warnings.
class TstInfoCheck : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Elements numbered per kind from 1 in the order given, as a save numbers them.
    QString Plantilla(const QString& nombre, std::vector<TElemento> elementos, int renglones = 1) {
        TPlantilla p;
        p.Pagina.CantRenglones = renglones;
        // One counter per kind, indexed by the kind's value, which must therefore stay below 4.
        // The increment comes first, so numbers start at 1: in conAvisos() the four labels get 1
        // to 4, while the bar code and the box each get 1. The expected names, such as jvLbl_2,
        // depend on this.
        int numeros[4] = {0, 0, 0, 0};
        for (TElemento& e : elementos)
            e.Slot = ++numeros[int(e.Tipo)];
        p.Elementos = std::move(elementos);
        auto datos = FormularioVacio();
        // A form that does not fit only prints a warning and the file is still written, so the
        // test then fails at its own checks.
        if (!FormularioDePlantilla(p, *datos))
            qWarning("no cabe");
        const QString archivo = dir_.filePath(nombre);
        EscribirBytes(archivo, CodificarFormulario(*datos));
        return archivo;
    }

private slots:
    void sinAvisos() {
        // The box covers both labels and still gives no warning: a frame drawn around text is not
        // an overlap.
        const QString f =
            Plantilla("limpia.frm", {Texto("NombreEmisor", 10, 10), Texto("Factura", 10, 40),
                                     Cuadro(QRect(0, 0, 700, 100))});
        const TCorrida r = Correr({"info", "--check", f});
        QCOMPARE(r.Estado, 0);
        QVERIFY(r.SalidaTexto().startsWith("Versión: V21\n"));
        QVERIFY(r.SalidaTexto().endsWith("Alto máximo de renglón: 0\nAvisos: ninguno\n"));
        QVERIFY(r.ErroresTexto().isEmpty());
    }

    void conAvisos() {
        // The right limit in pixels. NombreEmisor starts 50 pixels before it, so its sample
        // crosses the limit only if it is wider than 50, which is verified further down.
        const int ancho = MmAPixeles(210) - MmAPixeles(2);
        // Factura, at 10, 10, lies within the bar code, which covers 0 to 308 across and 5 to 40
        // down. CantidadRn repeats over five rows from 300, enough to reach Subtotal 30 pixels
        // lower. The small box overlaps Factura too but must not be listed.
        const QString f = Plantilla(
            "avisos.frm",
            {Texto("Factura", 10, 10), Texto("NombreEmisor", ancho - 50, 40),
             Texto("CantidadRn", 100, 300), Texto("Subtotal", 100, 330),
             CodBarras("CodBarrasIdComp", QRect(0, 5, 308, 35)), Cuadro(QRect(0, 0, 50, 50))},
            5);
        // The option follows the file here and precedes it in sinAvisos(), so both orders are
        // covered.
        const TCorrida r = Correr({"info", f, "--check"});
        QCOMPARE(r.Estado, 1);
        QVERIFY(r.ErroresTexto().isEmpty());
        const QString avisos = r.SalidaTexto().mid(r.SalidaTexto().indexOf("Avisos:"));
        QCOMPARE(avisos,
                 QStringLiteral(
                     "Avisos: 3\n"
                     "jvLbl_2 \"NombreEmisor\": la muestra pasa del borde derecho de la página\n"
                     "jvLbl_1 \"Factura\" y jvLblBarCod_1 \"CodBarrasIdComp\": las muestras se "
                     "superponen\n"
                     "jvLbl_3 \"CantidadRn\": los renglones alcanzan a jvLbl_4 \"Subtotal\"\n"));
        QVERIFY(AnchoMuestra("NombreEmisor") > 50);

        // Without --check: the summary alone, and success.
        const TCorrida resumen = Correr({"info", f});
        QCOMPARE(resumen.Estado, 0);
        QVERIFY(!resumen.SalidaTexto().contains("Avisos"));
        // The check only appends: everything before "Avisos:" must match the plain summary
        // exactly.
        QCOMPARE(resumen.SalidaTexto(), r.SalidaTexto().left(r.SalidaTexto().indexOf("Avisos:")));
    }

    // Status 1 is for a file that cannot be used and 2 for wrong arguments. x.frm is never
    // created, so the 2 in its rows also shows that the arguments are refused before the file is
    // opened.
    void codigosDeSalida_data() {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("estado");
        QTest::newRow("no existe") << QStringList{"info", "--check", "@/no.frm"} << 1;
        QTest::newRow("dañado") << QStringList{"info", "--check", "@/danado.frm"} << 1;
        QTest::newRow("falta el archivo") << QStringList{"info", "--check"} << 2;
        QTest::newRow("render no la tiene") << QStringList{"render", "--check", "@/x.frm"} << 2;
        QTest::newRow("dump no la tiene") << QStringList{"dump", "--check", "@/x.frm"} << 2;
        QTest::newRow("ayuda") << QStringList{"info", "--help"} << 0;
    }
    void codigosDeSalida() {
        QFETCH(QStringList, argumentos);
        QFETCH(int, estado);
        EscribirBytes(dir_.filePath("danado.frm"), QByteArray(1000, 'x'));
        for (QString& a : argumentos)
            a.replace(u'@', dir_.path());
        const TCorrida r = Correr(argumentos);
        QCOMPARE(r.Estado, estado);
        // Help is a success written to the normal output, so the checks below, which expect an
        // empty output and an error message, do not apply.
        if (estado == 0) {
            QVERIFY(r.SalidaTexto().contains("--check"));
            return;
        }
        QVERIFY(r.SalidaTexto().isEmpty());
        QVERIFY(r.ErroresTexto().startsWith("velmo-frm: "));
        // A file error is a single line; for wrong arguments the number of lines is not checked.
        if (estado == 1)
            QCOMPARE(r.ErroresTexto().count(u'\n'), 1);
    }

    // The executable measures text only when asked to check.
    void ejecutable() {
        const QString limpia = Plantilla("e-limpia.frm", {Texto("Factura", 10, 10)});
        // The second label starts two pixels right of and below the first, so their samples must
        // overlap.
        const QString mala =
            Plantilla("e-mala.frm", {Texto("Factura", 10, 10), Texto("Total", 12, 12)});
        QProcess p;
        p.start(QStringLiteral(VELMO_FRM), {"info", "--check", limpia});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(p.readAllStandardOutput().endsWith("Avisos: ninguno\n"));
        p.start(QStringLiteral(VELMO_FRM), {"info", "--check", mala});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(p.readAllStandardOutput().endsWith(
            "jvLbl_1 \"Factura\" y jvLbl_2 \"Total\": las muestras se superponen\n"));
        // The same faulty form without the option exits with 0: its warnings count only when the
        // check is asked for.
        p.start(QStringLiteral(VELMO_FRM), {"info", mala});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
    }
};

QTEST_MAIN(TstInfoCheck)
#include "tst_InfoCheck.moc"
