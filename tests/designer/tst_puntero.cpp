// The pointer over the elements as a state machine, by tables of event sequences: which press
// drags, where a drag takes the pressed element at any zoom, and what a release reports.
#include "designer/Puntero.h"

#include <QStringList>
#include <QTest>

namespace {

// One event a step: "izq" / "der" presses with optional "+ctrl" / "+shift", "m dx,dy" moves
// with the left button held (screen pixels, relative to the last), "suelta".
struct Resultado {
    std::optional<QPoint> destino; // the last destination a move gave
    int destinos = 0;              // how many moves gave one
    Puntero::Suelta suelta;
};

Resultado Recorrer(const QStringList& eventos, int zoom) {
    Puntero p;
    Resultado r;
    QPoint pantalla(500, 500);
    const QPoint posicion(40, 60);
    for (const QString& e : eventos) {
        if (e.startsWith(u'm')) {
            const QStringList d = e.mid(2).split(u',');
            pantalla += QPoint(d[0].toInt(), d[1].toInt());
            if (const auto destino = p.Mover(Qt::LeftButton, pantalla)) {
                r.destino = destino;
                ++r.destinos;
            }
        } else if (e == QLatin1String("suelta")) {
            r.suelta = p.Soltar(Qt::LeftButton);
        } else {
            Qt::KeyboardModifiers m;
            if (e.contains(QLatin1String("+ctrl")))
                m |= Qt::ControlModifier;
            if (e.contains(QLatin1String("+shift")))
                m |= Qt::ShiftModifier;
            const auto boton =
                e.startsWith(QLatin1String("der")) ? Qt::RightButton : Qt::LeftButton;
            p.Presionar(boton, m, pantalla, posicion, zoom);
        }
    }
    return r;
}

} // namespace

class TestPuntero : public QObject {
    Q_OBJECT

private slots:
    void secuencias_data() {
        QTest::addColumn<QStringList>("eventos");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QPoint>("destino"); // (-1, -1): no move gave one
        QTest::addColumn<int>("destinos");
        QTest::addColumn<bool>("finArrastre");
        QTest::addColumn<bool>("alternado");
        const QPoint ninguno(-1, -1);
        QTest::newRow("arrastre") << QStringList{"izq", "m 5,0", "m 3,-2", "suelta"} << 100
                                  << QPoint(48, 58) << 2 << true << false;
        QTest::newRow("clic sin mover")
            << QStringList{"izq", "suelta"} << 100 << ninguno << 0 << true << false;
        // A Ctrl or Shift press never drags, whatever the pointer does before the release.
        for (int px = 1; px <= 3; ++px) {
            QTest::addRow("ctrl que se mueve %d px", px)
                << QStringList{"izq+ctrl", QStringLiteral("m %1,%1").arg(px), "suelta"} << 100
                << ninguno << 0 << false << true;
            QTest::addRow("shift que se mueve %d px", px)
                << QStringList{"izq+shift", QStringLiteral("m %1,0").arg(px), "suelta"} << 100
                << ninguno << 0 << false << true;
        }
        QTest::newRow("ctrl a 200 %")
            << QStringList{"izq+ctrl", "m 2,2", "suelta"} << 200 << ninguno << 0 << false << true;
        // The right button selects and opens the menu: no drag with it.
        QTest::newRow("derecho") << QStringList{"der", "m 4,4", "suelta"} << 100 << ninguno << 0
                                 << false << false;
        // A plain press after a Ctrl one drags again.
        QTest::newRow("ctrl y luego arrastre")
            << QStringList{"izq+ctrl", "m 2,0", "suelta", "izq", "m 2,0", "suelta"} << 100
            << QPoint(42, 60) << 1 << true << false;
        // At 200 % two screen pixels make one stored pixel: a slow drag still moves.
        QTest::newRow("lento a 200 %")
            << QStringList{"izq", "m 1,0", "m 1,0", "m 1,0", "m 1,0", "suelta"} << 200
            << QPoint(42, 60) << 2 << true << false;
        // At 50 % one screen pixel is two stored pixels.
        QTest::newRow("a 50 %") << QStringList{"izq", "m 3,-1", "suelta"} << 50 << QPoint(46, 58)
                                << 1 << true << false;
        // At 300 % the remainder carries over: 4 + 4 + 4 screen pixels are 4 stored ones.
        QTest::newRow("resto a 300 %") << QStringList{"izq", "m 4,0", "m 4,0", "m 4,0", "suelta"}
                                       << 300 << QPoint(44, 60) << 3 << true << false;
        QTest::newRow("resto que vuelve")
            << QStringList{"izq", "m 1,0", "m -1,0", "m 1,0", "suelta"} << 300 << ninguno << 0
            << true << false;
    }
    void secuencias() {
        QFETCH(QStringList, eventos);
        QFETCH(int, zoom);
        QFETCH(QPoint, destino);
        QFETCH(int, destinos);
        QFETCH(bool, finArrastre);
        QFETCH(bool, alternado);
        const Resultado r = Recorrer(eventos, zoom);
        QCOMPARE(r.destino.value_or(QPoint(-1, -1)), destino);
        QCOMPARE(r.destinos, destinos);
        QCOMPARE(r.suelta.FinArrastre, finArrastre);
        QCOMPARE(r.suelta.Alternado, alternado);
    }

    // A move without the left button held (hover) is no drag, also during a press state.
    void sinBotonNoArrastra() {
        Puntero p;
        p.Presionar(Qt::LeftButton, {}, QPoint(0, 0), QPoint(10, 10), 100);
        QVERIFY(!p.Mover(Qt::NoButton, QPoint(5, 5)));
        QCOMPARE(p.Mover(Qt::LeftButton, QPoint(6, 5)), std::optional<QPoint>(QPoint(16, 15)));
        QVERIFY(p.Arrastrando());
        p.Cancelar();
        QVERIFY(!p.Mover(Qt::LeftButton, QPoint(9, 9)));
    }
};

QTEST_MAIN(TestPuntero)
#include "tst_puntero.moc"
