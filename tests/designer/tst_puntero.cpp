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

    // The rubber band on the empty page, by sequences in the band's screen pixels from (100,
    // 100): "m dx,dy" moves, "suelta dx,dy" releases that far from the last move.
    void elastica_data() {
        QTest::addColumn<QStringList>("eventos");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QRect>("mostrado");   // the last rectangle a move gave; null: none
        QTest::addColumn<QRect>("rectangulo"); // what the release selects; null: a click
        QTest::newRow("arrastre") << QStringList{"m 10,5", "m 20,10", "suelta 0,0"} << 100
                                  << QRect(100, 100, 31, 16) << QRect(100, 100, 31, 16);
        QTest::newRow("suelta más allá") << QStringList{"m 10,5", "suelta 5,5"} << 100
                                         << QRect(100, 100, 11, 6) << QRect(100, 100, 16, 11);
        // Under three pixels of travel the press stays a click, wherever the release lands.
        QTest::newRow("temblor") << QStringList{"m 1,1", "suelta 30,30"} << 100 << QRect()
                                 << QRect();
        QTest::newRow("hacia arriba a la izquierda")
            << QStringList{"m -10,-4", "suelta 0,0"} << 100 << QRect(90, 96, 11, 5)
            << QRect(90, 96, 11, 5);
        // At 200 % the stored rectangle takes in every stored pixel the band touched.
        QTest::newRow("a 200 %") << QStringList{"m 5,5", "suelta 0,0"} << 200
                                 << QRect(100, 100, 6, 6) << QRect(50, 50, 3, 3);
        QTest::newRow("a 50 %") << QStringList{"m 3,0", "suelta 0,0"} << 50 << QRect(100, 100, 4, 1)
                                << QRect(200, 200, 8, 2);
    }
    void elastica() {
        QFETCH(QStringList, eventos);
        QFETCH(int, zoom);
        QFETCH(QRect, mostrado);
        QFETCH(QRect, rectangulo);
        Puntero p;
        QPoint en(100, 100);
        p.PresionarEnVacio(en, zoom);
        QVERIFY(!p.Arrastrando());
        QRect ultimo;
        Puntero::Suelta s;
        for (const QString& e : eventos) {
            const QStringList d = e.section(u' ', 1).split(u',');
            en += QPoint(d[0].toInt(), d[1].toInt());
            if (e.startsWith(u'm')) {
                if (const auto r = p.MoverElastica(en))
                    ultimo = *r;
            } else {
                s = p.SoltarEnVacio(en);
            }
        }
        QCOMPARE(ultimo, mostrado);
        QVERIFY(s.FinElastica);
        QVERIFY(!s.FinArrastre);
        QCOMPARE(s.Rectangulo.value_or(QRect()), rectangulo);
        QCOMPARE(p.EstadoActual(), Puntero::Estado::Libre);
        // The band is over: neither a move nor a second release does anything.
        QVERIFY(!p.MoverElastica(en + QPoint(9, 9)));
        QVERIFY(!p.SoltarEnVacio(en).FinElastica);
    }

    // A press on an element never feeds the band, and the band's moves never drag.
    void elasticaYArrastreSeparados() {
        Puntero p;
        p.PresionarEnVacio(QPoint(0, 0), 100);
        QVERIFY(!p.Mover(Qt::LeftButton, QPoint(10, 10)));
        p.Presionar(Qt::LeftButton, {}, QPoint(0, 0), QPoint(10, 10), 100);
        QVERIFY(!p.MoverElastica(QPoint(20, 20)));
        QVERIFY(!p.SoltarEnVacio(QPoint(20, 20)).FinElastica);
        QVERIFY(p.Soltar(Qt::LeftButton).FinArrastre);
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
