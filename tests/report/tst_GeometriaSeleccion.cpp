// The geometry of the commands over several elements: aligning, centring, distributing and
// sizing alike, the limit of a group's move, and the millimetre grid.
#include "report/GeometriaSeleccion.h"

#include <QTest>

#include <limits>

Q_DECLARE_METATYPE(TFormato)

namespace {
using Rects = QList<QRect>;

std::vector<TCaja> Cajas(const Rects& rects, const QList<bool>& libres = {}) {
    std::vector<TCaja> r;
    for (qsizetype i = 0; i < rects.size(); ++i)
        r.push_back({rects[i], libres.isEmpty() || libres[i]});
    return r;
}
} // namespace

class TestGeometriaSeleccion : public QObject {
    Q_OBJECT

private slots:
    void formato_data() {
        QTest::addColumn<TFormato>("formato");
        QTest::addColumn<Rects>("antes"); // the first is the active one
        QTest::addColumn<QList<bool>>("libres");
        QTest::addColumn<Rects>("despues");
        const QRect a(100, 50, 40, 20);
        const QRect b(130, 90, 60, 30);
        const QRect c(10, 200, 21, 11);
        const Rects tres{a, b, c};
        auto fila = [&](const char* nombre, TFormato f, Rects antes, Rects despues,
                        QList<bool> libres = {}) {
            QTest::newRow(nombre) << f << antes << libres << despues;
        };
        fila("izquierda", TFormato::AlinearIzquierda, tres,
             {a, QRect(100, 90, 60, 30), QRect(100, 200, 21, 11)});
        fila("derecha", TFormato::AlinearDerecha, tres,
             {a, QRect(80, 90, 60, 30), QRect(119, 200, 21, 11)});
        fila("arriba", TFormato::AlinearArriba, tres,
             {a, QRect(130, 50, 60, 30), QRect(10, 50, 21, 11)});
        fila("abajo", TFormato::AlinearAbajo, tres,
             {a, QRect(130, 40, 60, 30), QRect(10, 59, 21, 11)});
        // Odd differences round half away from zero: (40-21)/2 = 9.5 -> 10.
        fila("centrar horizontalmente", TFormato::CentrarHorizontal, tres,
             {a, QRect(90, 90, 60, 30), QRect(110, 200, 21, 11)});
        fila("centrar verticalmente", TFormato::CentrarVertical, tres,
             {a, QRect(130, 45, 60, 30), QRect(10, 55, 21, 11)});
        fila("igualar ancho salvo el de su texto", TFormato::IgualarAncho, tres,
             {a, QRect(130, 90, 40, 30), c}, {true, true, false});
        fila("igualar alto", TFormato::IgualarAlto, tres,
             {a, QRect(130, 90, 60, 20), QRect(10, 200, 21, 20)});
        // Unequal sizes: 0..10, 20..70, 100..105, 130..140 span 140 with 75 of boxes, so three
        // gaps of 65/3: 22, 21, 22 (rounded as a whole), the outermost two staying.
        fila("distribuir con tamaños distintos", TFormato::DistribuirHorizontal,
             {QRect(100, 0, 5, 5), QRect(0, 0, 10, 5), QRect(130, 0, 10, 5), QRect(20, 0, 50, 5)},
             {QRect(103, 0, 5, 5), QRect(0, 0, 10, 5), QRect(130, 0, 10, 5), QRect(32, 0, 50, 5)});
        fila("distribuir verticalmente", TFormato::DistribuirVertical,
             {QRect(0, 0, 5, 10), QRect(0, 90, 5, 10), QRect(0, 15, 5, 10)},
             {QRect(0, 0, 5, 10), QRect(0, 90, 5, 10), QRect(0, 45, 5, 10)});
        // Overlapping ones get equal negative gaps.
        fila("distribuir solapados", TFormato::DistribuirHorizontal,
             {QRect(0, 0, 50, 5), QRect(10, 0, 50, 5), QRect(40, 0, 50, 5)},
             {QRect(0, 0, 50, 5), QRect(20, 0, 50, 5), QRect(40, 0, 50, 5)});
        // The outermost: the one that ends last, although another begins after it.
        fila("distribuir con uno largo al final", TFormato::DistribuirHorizontal,
             {QRect(0, 0, 10, 5), QRect(50, 0, 200, 5), QRect(100, 0, 10, 5)},
             {QRect(0, 0, 10, 5), QRect(50, 0, 200, 5), QRect(25, 0, 10, 5)});
        // A box around the fields (a rubber band always takes it with them) frames the row: it
        // stays, and the fields keep their order without overlapping.
        fila("distribuir con el cuadro que los rodea", TFormato::DistribuirVertical,
             {QRect(10, 110, 50, 10), QRect(0, 100, 300, 100), QRect(10, 130, 50, 10),
              QRect(10, 180, 50, 10)},
             {QRect(10, 110, 50, 10), QRect(0, 100, 300, 100), QRect(10, 145, 50, 10),
              QRect(10, 180, 50, 10)});
        fila("distribuir dos dentro de un cuadro no hace nada", TFormato::DistribuirVertical,
             {QRect(10, 110, 50, 10), QRect(0, 100, 300, 100), QRect(10, 130, 50, 10)},
             {QRect(10, 110, 50, 10), QRect(0, 100, 300, 100), QRect(10, 130, 50, 10)});
        fila("distribuir necesita tres", TFormato::DistribuirHorizontal, {a, c}, {a, c});
        fila("alinear necesita dos", TFormato::AlinearIzquierda, {c}, {c});
        // The selection's middle (10..190 -> 100) goes to the paper's middle, 397.
        fila("centrar en la pagina", TFormato::CentrarEnPagina, tres,
             {a.translated(297, 0), b.translated(297, 0), c.translated(297, 0)});
        fila("centrar uno en la pagina", TFormato::CentrarEnPagina, {c}, {QRect(386, 200, 21, 11)});
    }
    void formato() {
        QFETCH(TFormato, formato);
        QFETCH(Rects, antes);
        QFETCH(QList<bool>, libres);
        QFETCH(Rects, despues);
        const std::vector<QRect> r = AplicarFormato(formato, Cajas(antes, libres), 397);
        QCOMPARE(Rects(r.begin(), r.end()), despues);
    }

    void acotarDesplazamiento_data() {
        QTest::addColumn<Rects>("rects");
        QTest::addColumn<QPoint>("pedido");
        QTest::addColumn<QPoint>("dado");
        QTest::newRow("libre") << Rects{QRect(0, 0, 5, 5), QRect(50, 50, 5, 5)} << QPoint(7, -3)
                               << QPoint(7, -3);
        QTest::newRow("uno en el borde derecho")
            << Rects{QRect(0, 0, 5, 5), QRect(995, 50, 5, 5)} << QPoint(10, 4) << QPoint(5, 4);
        QTest::newRow("uno en el borde de arriba")
            << Rects{QRect(0, -998, 5, 5), QRect(50, 50, 5, 5)} << QPoint(-3, -10)
            << QPoint(-3, -2);
    }
    void acotarDesplazamiento() {
        QFETCH(Rects, rects);
        QFETCH(QPoint, pedido);
        QFETCH(QPoint, dado);
        QCOMPARE(AcotarDesplazamiento({rects.begin(), rects.end()}, pedido, 1000), dado);
    }

    void cuadricula_data() {
        QTest::addColumn<QPoint>("punto");
        QTest::addColumn<double>("pasoMm");
        QTest::addColumn<QPoint>("origen"); // the paper's corner
        QTest::addColumn<QPoint>("ajustado");
        // 5 mm = 18.897 px: lines at 0, 18.9, 37.8, 56.7, 75.6 -> pixels 0, 19, 38, 57, 76.
        QTest::newRow("al mas cercano") << QPoint(30, 50) << 5.0 << QPoint() << QPoint(38, 57);
        QTest::newRow("justo antes de la mitad")
            << QPoint(9, 28) << 5.0 << QPoint() << QPoint(0, 19);
        QTest::newRow("negativo") << QPoint(-10, -30) << 5.0 << QPoint() << QPoint(-19, -38);
        // Far out the pixel is the one nearest to the line, not a multiple of a rounded step.
        QTest::newRow("lejos") << QPoint(3780, 0) << 5.0 << QPoint() << QPoint(3780, 0);
        QTest::newRow("1 mm") << QPoint(5, 6) << 1.0 << QPoint() << QPoint(4, 8);
        QTest::newRow("50 mm") << QPoint(100, 90) << 50.0 << QPoint() << QPoint(189, 0);
        // The lines count from the paper's corner, 8 and 19 px before the band's: 5 mm lines
        // at -8, 11, 30, 49 across and -19, 0, 19, 38, 57 down. From the band's corner the
        // same point would go to (38, 57).
        QTest::newRow("desde la hoja")
            << QPoint(30, 50) << 5.0 << QPoint(-8, -19) << QPoint(30, 57);
        QTest::newRow("desde la hoja, hacia uno y otro lado")
            << QPoint(21, 47) << 5.0 << QPoint(-8, -19) << QPoint(30, 38);
        // 10 mm from the paper's edges: the pixel a 10 mm ruler mark falls on.
        QTest::newRow("10 mm de la hoja")
            << QPoint(28, 20) << 10.0 << QPoint(-8, -19) << QPoint(30, 19);
        // A hostile template's element at the end of int's range: the line past it is no
        // pixel a position can hold.
        constexpr int kMax = std::numeric_limits<int>::max();
        constexpr int kMin = std::numeric_limits<int>::min();
        QTest::newRow("extremos de int")
            << QPoint(kMax, kMin) << 5.0 << QPoint(-8, -19) << QPoint(kMax, -2147483641);
    }
    void cuadricula() {
        QFETCH(QPoint, punto);
        QFETCH(double, pasoMm);
        QFETCH(QPoint, origen);
        QFETCH(QPoint, ajustado);
        QCOMPARE(AjustarACuadricula(punto, pasoMm, origen), ajustado);
    }
};

QTEST_MAIN(TestGeometriaSeleccion)
#include "tst_GeometriaSeleccion.moc"
