// The real Qt boxes behind the message routines, built without a modal loop.
#include "dialogs/PresentadorQt.h"

#include <QPushButton>
#include <QTest>

// The boxes are shown with show() and driven by key events, so no test waits for a person to
// answer.
class TestPresentadorQt : public QObject {
    Q_OBJECT

private slots:
    // Both enumerations travel as int and are cast back or compared as numbers in the test.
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
        // Escape on a box with a single button counts as pressing that button, so OK is reported
        // as clicked.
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
        // The order matters as well as the wording: Sí comes first and is also the default, which
        // is why Return answers Si.
        QCOMPARE(textos, QStringList({"&Sí", "&No"}));
        QCOMPARE(caja->defaultButton()->text(), QString("&Sí"));
        caja->show();
        QVERIFY(QTest::qWaitForWindowExposed(caja.get()));
        QTest::keyClick(caja.get(), Qt::Key(tecla));
        QCOMPARE(int(RespuestaDeCaja(*caja)), respuesta);
    }

    // With three buttons Escape must give Cancelar, whereas in the two-button box it gives No.
    // Mixing them up would turn backing out into a refusal.
    void cajaSiNoCancelarEscCancela() {
        auto caja = CrearCaja(TipoCaja::SiNoCancelar, Presentador::Icono::Pregunta, "Velmo", "?");
        QCOMPARE(caja->buttons().size(), 3);
        caja->show();
        QTest::keyClick(caja.get(), Qt::Key_Escape);
        QCOMPARE(int(RespuestaDeCaja(*caja)), int(Presentador::Respuesta::Cancelar));
    }
};

QTEST_MAIN(TestPresentadorQt)
#include "tst_presentador_qt.moc"
