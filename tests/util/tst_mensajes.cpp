// The three message routines, through the scripted presenter.
#include "tests/support/PresentadorGuion.h"
#include "util/Mensajes.h"
#include "util/Presentador.h"

#include <QTest>

// Each test builds its own PresentadorGuion, calls the routines and then reads back which boxes
// were asked for.
class TestMensajes : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this after each test and each data row, failed ones too. The hooks set below
    // capture local variables by reference, so one left installed would write to variables that no
    // longer exist.
    void cleanup() {
        EstablecerTerminacion({});
        EstablecerReinstalarGanchoTeclas({});
    }

    void cajas_data() {
        QTest::addColumn<int>("rutina"); // 0 aviso, 1 mensaje, 2 confirmar
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("icono");
        QTest::newRow("aviso") << 0 << "Diseño de Formularios"
                               << "Mensaje" << int(Presentador::Icono::Ninguno);
        QTest::newRow("mensaje") << 1 << "Error"
                                 << "Mensaje" << int(Presentador::Icono::Error);
        QTest::newRow("confirmar") << 2 << "Confirmar"
                                   << "SiNo" << int(Presentador::Icono::Pregunta);
    }
    void cajas() {
        QFETCH(int, rutina);
        QFETCH(QString, titulo);
        QFETCH(QString, tipo);
        QFETCH(int, icono);
        PresentadorGuion guion;
        // One answer for each of the two texts. Only the Confirmar row takes them; in the other
        // rows they stay queued.
        guion.respuestasSiNo << true << true;
        bool terminado = false;
        EstablecerTerminacion([&] { terminado = true; });
        for (const QString& texto : {QStringLiteral("Valor demasiado alto"), QString()}) {
            if (rutina == 0)
                MostrarAviso(texto);
            else if (rutina == 1)
                MostrarMensaje(texto, false);
            else
                QVERIFY(Confirmar(texto));
        }
        QCOMPARE(guion.llamadas.size(), 2);
        for (const auto& llamada : guion.llamadas) {
            QCOMPARE(llamada.tipo, tipo);
            QCOMPARE(llamada.titulo, titulo);
            // The table carries the icon as an int, so the recorded one is converted before
            // comparing.
            QCOMPARE(int(llamada.icono), icono);
        }
        // The routines add no text of their own; an empty text still makes a box.
        QCOMPARE(guion.Textos(), QStringList({"Valor demasiado alto", ""}));
        // MostrarMensaje was called with false, so the termination hook must not have run.
        QVERIFY(!terminado);
    }

    void confirmarDevuelveLaRespuesta() {
        PresentadorGuion guion;
        // The answers differ so that a Confirmar with a fixed result would fail one of the two
        // checks.
        guion.respuestasSiNo << true << false;
        int reinstalaciones = 0;
        // Counts the calls of the hook: two boxes with two calls each make the 4 expected below.
        EstablecerReinstalarGanchoTeclas([&] { ++reinstalaciones; });
        QVERIFY(Confirmar("Elimina Cuadro?"));
        QVERIFY(!Confirmar("Elimina Cuadro?"));
        // Before and after each box.
        QCOMPARE(reinstalaciones, 4);
    }

    void mensajeConTerminarTerminaDespuesDeLaCaja() {
        PresentadorGuion guion;
        QStringList orden;
        // Notes how many boxes had been shown when termination was asked for. terminar:1 means the
        // box came first; terminar:0 would mean the user never saw the message.
        EstablecerTerminacion(
            [&] { orden << QStringLiteral("terminar:%1").arg(guion.llamadas.size()); });
        MostrarMensaje("Se ha interrumpido la conexión con el Servidor.", true);
        QCOMPARE(orden, QStringList({"terminar:1"}));
    }
};

QTEST_GUILESS_MAIN(TestMensajes)
#include "tst_mensajes.moc"
