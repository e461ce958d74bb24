// The three message routines, through the scripted presenter, and the real Qt boxes they
// stand for, built without a modal loop.
#include "Mensajes.h"
#include "Presentador.h"
#include "PresentadorGuion.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

class TestMensajes : public QObject {
    Q_OBJECT

private slots:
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
            QCOMPARE(int(llamada.icono), icono);
        }
        // The routines add no text of their own; an empty text still makes a box.
        QCOMPARE(guion.Textos(), QStringList({"Valor demasiado alto", ""}));
        QVERIFY(!terminado);
    }

    void confirmarDevuelveLaRespuesta() {
        PresentadorGuion guion;
        guion.respuestasSiNo << true << false;
        int reinstalaciones = 0;
        EstablecerReinstalarGanchoTeclas([&] { ++reinstalaciones; });
        QVERIFY(Confirmar("Elimina Cuadro?"));
        QVERIFY(!Confirmar("Elimina Cuadro?"));
        // Before and after each box.
        QCOMPARE(reinstalaciones, 4);
    }

    void mensajeConTerminarTerminaDespuesDeLaCaja() {
        PresentadorGuion guion;
        QStringList orden;
        EstablecerTerminacion(
            [&] { orden << QStringLiteral("terminar:%1").arg(guion.llamadas.size()); });
        MostrarMensaje("Se ha interrumpido la conexión con el Servidor.", true);
        QCOMPARE(orden, QStringList({"terminar:1"}));
    }

    void cajaMensajeReal_data() {
        QTest::addColumn<int>("icono");
        QTest::addColumn<int>("iconoQt");
        QTest::newRow("aviso") << int(Presentador::Icono::Ninguno) << int(QMessageBox::NoIcon);
        QTest::newRow("error") << int(Presentador::Icono::Error) << int(QMessageBox::Critical);
    }
    void cajaMensajeReal() {
        QFETCH(int, icono);
        QFETCH(int, iconoQt);
        auto caja = CrearCaja(TipoCaja::Mensaje, Presentador::Icono(icono), "Error", "x");
        QCOMPARE(int(caja->icon()), iconoQt);
        QCOMPARE(caja->windowTitle(), QString("Error"));
        QCOMPARE(caja->buttons().size(), 1);
        QCOMPARE(caja->buttons().first()->text(), QString("OK"));
        QCOMPARE(caja->defaultButton(), caja->buttons().first());
        caja->show();
        QTest::keyClick(caja.get(), Qt::Key_Escape);
        QCOMPARE(caja->clickedButton(), caja->buttons().first());
    }

    void cajaSiNoReal_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("respuesta");
        QTest::newRow("enter es si") << int(Qt::Key_Return) << int(Presentador::Respuesta::Si);
        QTest::newRow("esc es no") << int(Qt::Key_Escape) << int(Presentador::Respuesta::No);
    }
    void cajaSiNoReal() {
        QFETCH(int, tecla);
        QFETCH(int, respuesta);
        auto caja = CrearCaja(TipoCaja::SiNo, Presentador::Icono::Pregunta, "Confirmar", "¿?");
        QCOMPARE(int(caja->icon()), int(QMessageBox::Question));
        QStringList textos;
        for (auto* b : caja->buttons())
            textos << b->text();
        QCOMPARE(textos, QStringList({"&Sí", "&No"}));
        QCOMPARE(caja->defaultButton()->text(), QString("&Sí"));
        caja->show();
        QVERIFY(QTest::qWaitForWindowExposed(caja.get()));
        QTest::keyClick(caja.get(), Qt::Key(tecla));
        QCOMPARE(int(RespuestaDeCaja(*caja)), respuesta);
    }

    void cajaSiNoCancelarEscCancela() {
        auto caja = CrearCaja(TipoCaja::SiNoCancelar, Presentador::Icono::Pregunta, "Velmo", "?");
        QCOMPARE(caja->buttons().size(), 3);
        caja->show();
        QTest::keyClick(caja.get(), Qt::Key_Escape);
        QCOMPARE(int(RespuestaDeCaja(*caja)), int(Presentador::Respuesta::Cancelar));
    }
};

QTEST_MAIN(TestMensajes)
#include "tst_mensajes.moc"
