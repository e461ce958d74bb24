// The rules every change to the page keeps: snapping, the labels' left margin, the sheet, the
// limits a widget can take, and what a template file can hold.
#include "report/ReglasEdicion.h"

#include <QTest>

Q_DECLARE_METATYPE(TTipoElemento)
Q_DECLARE_METATYPE(TCuentaTipos)

namespace {
using Rects = QList<QRect>;
using Tipos = QList<TTipoElemento>;
constexpr auto E = TTipoElemento::Etiqueta;
constexpr auto B = TTipoElemento::CodBarras;
constexpr auto C = TTipoElemento::Cuadro;
constexpr auto I = TTipoElemento::Imagen;
} // namespace

class TestReglasEdicion : public QObject {
    Q_OBJECT

private slots:
    // Translations: a drag, keys, a paste. Every piece is asked to move by `pedido`.
    void traslacion_data() {
        QTest::addColumn<Tipos>("tipos");
        QTest::addColumn<Rects>("antes");
        QTest::addColumn<QPoint>("pedido");
        QTest::addColumn<bool>("margen");
        QTest::addColumn<double>("rejillaMm"); // snap the first piece's corner; 0: none
        QTest::addColumn<QRect>("hoja");       // null: no sheet rule
        QTest::addColumn<QPoint>("dado");
        QTest::addColumn<bool>("detenido");
        QTest::addColumn<QPoint>("previo"); // what the command had moved them already

        const Rects dos{QRect(30, 40, 50, 10), QRect(100, 40, 60, 20)};
        QTest::newRow("libre") << Tipos{E, C} << dos << QPoint(-5, 7) << true << 0.0 << QRect()
                               << QPoint(-5, 7) << false << QPoint();
        // The label stops at 20; the box beside it stops with it, so the group keeps its shape.
        QTest::newRow("margen detiene al grupo")
            << Tipos{E, C} << dos << QPoint(-25, 3) << true << 0.0 << QRect() << QPoint(-10, 3)
            << true << QPoint();
        QTest::newRow("un cuadro no tiene margen")
            << Tipos{C, C} << dos << QPoint(-25, 0) << true << 0.0 << QRect() << QPoint(-25, 0)
            << false << QPoint();
        QTest::newRow("los codigos de barras tambien")
            << Tipos{B, C} << dos << QPoint(-25, 0) << true << 0.0 << QRect() << QPoint(-10, 0)
            << true << QPoint();
        QTest::newRow("sin la regla del margen")
            << Tipos{E, C} << dos << QPoint(-25, 0) << false << 0.0 << QRect() << QPoint(-25, 0)
            << false << QPoint();
        // One already left of the margin does not move further left, and is not pushed back.
        QTest::newRow("ya a la izquierda del margen")
            << Tipos{E, C} << Rects{QRect(12, 0, 5, 5), QRect(100, 0, 5, 5)} << QPoint(-4, 0)
            << true << 0.0 << QRect() << QPoint(0, 0) << true << QPoint();
        // A drag that took a label found at 12 to 62 may bring it back to 12, not further.
        QTest::newRow("de vuelta a donde estaba")
            << Tipos{E, C} << Rects{QRect(62, 0, 5, 5), QRect(150, 0, 5, 5)} << QPoint(-50, 0)
            << true << 0.0 << QRect() << QPoint(-50, 0) << false << QPoint(50, 0);
        QTest::newRow("no mas alla de donde estaba")
            << Tipos{E, C} << Rects{QRect(62, 0, 5, 5), QRect(150, 0, 5, 5)} << QPoint(-60, 0)
            << true << 0.0 << QRect() << QPoint(-50, 0) << true << QPoint(50, 0);
        QTest::newRow("hacia la derecha no se detiene")
            << Tipos{E, C} << Rects{QRect(12, 0, 5, 5), QRect(100, 0, 5, 5)} << QPoint(4, 0) << true
            << 0.0 << QRect() << QPoint(4, 0) << false << QPoint();
        // 5 mm: lines at pixels 0, 19, 38, 57, 76. The first corner, asked to (41, 52), goes to
        // (38, 57); the others follow it.
        QTest::newRow("ajuste a la cuadricula")
            << Tipos{C, E} << dos << QPoint(11, 12) << true << 5.0 << QRect() << QPoint(8, 17)
            << false << QPoint();
        // Snapped first, then stopped: a label snapped to 19 px stops at 20.
        QTest::newRow("ajuste y margen")
            << Tipos{E} << Rects{QRect(40, 38, 5, 5)} << QPoint(-18, 0) << true << 5.0 << QRect()
            << QPoint(-20, 0) << true << QPoint();
        // A paste off a smaller sheet comes onto it, keeping its layout.
        QTest::newRow("a la hoja")
            << Tipos{E, C} << dos << QPoint(500, 900) << true << 0.0 << QRect(0, 0, 400, 600)
            << QPoint(240, 540) << false << QPoint();
        QTest::newRow("en la hoja no se mueve")
            << Tipos{E, C} << dos << QPoint(10, 10) << true << 0.0 << QRect(0, 0, 400, 600)
            << QPoint(10, 10) << false << QPoint();
        QTest::newRow("mayor que la hoja: su esquina en la de la hoja")
            << Tipos{C} << Rects{QRect(0, 0, 900, 50)} << QPoint(300, 700) << true << 0.0
            << QRect(0, 0, 400, 600) << QPoint(0, 550) << false << QPoint();
        // No corner past the limit a widget can take.
        QTest::newRow("limite") << Tipos{C, C}
                                << Rects{QRect(0, 0, 5, 5), QRect(kLimiteElementos - 3, 0, 5, 5)}
                                << QPoint(10, 0) << true << 0.0 << QRect() << QPoint(3, 0) << false
                                << QPoint();
    }
    void traslacion() {
        QFETCH(Tipos, tipos);
        QFETCH(Rects, antes);
        QFETCH(QPoint, pedido);
        QFETCH(bool, margen);
        QFETCH(double, rejillaMm);
        QFETCH(QRect, hoja);
        QFETCH(QPoint, dado);
        QFETCH(bool, detenido);
        QFETCH(QPoint, previo);

        std::vector<TPiezaCambio> piezas;
        for (qsizetype i = 0; i < antes.size(); ++i)
            piezas.push_back({tipos[i], antes[i], antes[i].translated(pedido)});
        TOpcionesReglas o;
        o.Traslacion = true;
        o.DetenerEnMargen = margen;
        if (rejillaMm > 0) {
            o.PuntoAjuste = piezas.front().Despues.topLeft();
            o.PasoRejillaMm = rejillaMm;
        }
        if (!hoja.isNull())
            o.Hoja = hoja;
        o.RecorridoPrevio = previo;
        const TResultadoReglas r = AplicarReglas(piezas, o);
        QCOMPARE(r.Geometrias.size(), piezas.size());
        for (std::size_t i = 0; i < piezas.size(); ++i)
            QCOMPARE(r.Geometrias[i], antes[qsizetype(i)].translated(dado));
        QCOMPARE(r.Detenido, detenido);
        QCOMPARE(r.MovidoAHoja, !hoja.isNull() && dado != pedido);
    }

    // The grid counts from the paper's corner: a group snapped there keeps its layout, and the
    // margin still stops a label the grid would take left of it.
    void ajusteDesdeLaHoja() {
        TOpcionesReglas o;
        o.Traslacion = true;
        o.DetenerEnMargen = true;
        o.PasoRejillaMm = 5;
        o.OrigenRejilla = QPoint(-8, -19);
        const QRect cuadro(100, 100, 40, 20);
        const QRect etiqueta(120, 130, 30, 10);
        // Asked to (131, 151): 5 mm lines at -8 + 18.9 k across and -19 + 18.9 k down; the
        // nearest are 124 (k = 7) and 151 (k = 9).
        o.PuntoAjuste = QPoint(131, 151);
        TResultadoReglas r = AplicarReglas(
            {{C, cuadro, cuadro.translated(31, 51)}, {E, etiqueta, etiqueta.translated(31, 51)}},
            o);
        QCOMPARE(r.Geometrias[0], cuadro.translated(24, 51));
        QCOMPARE(r.Geometrias[1], etiqueta.translated(24, 51));
        QVERIFY(!r.Detenido);
        // A label at 30 asked to 19 goes to the line at 11, and the margin holds it at 20.
        const QRect sola(30, 0, 30, 10);
        o.PuntoAjuste = QPoint(19, 0);
        r = AplicarReglas({{E, sola, sola.translated(-11, 0)}}, o);
        QCOMPARE(r.Geometrias[0].topLeft(), QPoint(kMargenEtiquetas, 0));
        QVERIFY(r.Detenido);
    }

    // Snapping to the form's printed rules: the snapped rectangle's edges (left or right, top
    // or bottom) go to the nearest rule within reach; with the grid on too, the nearer wins on
    // each axis; an arrow key takes only rules ahead of where the edges stood, and no grid.
    void ajusteALaForma_data() {
        QTest::addColumn<QRect>("antes");
        QTest::addColumn<QPoint>("pedido");
        QTest::addColumn<double>("rejillaMm");
        QTest::addColumn<QPoint>("tecla");
        QTest::addColumn<QPoint>("dado");
        QTest::addColumn<double>("guiaX"); // -1: no guide
        QTest::addColumn<double>("guiaY");

        // Rules across at x 100.4 and 250, down at y 300 and 340.6; reach 5.67 px (1.5 mm).
        const QRect r(60, 200, 80, 20); // right edge at 140, bottom at 220
        QTest::newRow("izquierda a la linea")
            << r << QPoint(43, 0) << 0.0 << QPoint() << QPoint(40, 0) << 100.4 << -1.0;
        QTest::newRow("derecha a la linea")
            << r << QPoint(107, 0) << 0.0 << QPoint() << QPoint(110, 0) << 250.0 << -1.0;
        QTest::newRow("arriba y abajo")
            << r << QPoint(0, 118) << 0.0 << QPoint() << QPoint(0, 121) << -1.0 << 340.6;
        QTest::newRow("fuera de alcance")
            << r << QPoint(34, 94) << 0.0 << QPoint() << QPoint(34, 94) << -1.0 << -1.0;
        // A 10 mm grid (every 37.8 px) would take the left edge from 166 to 151, while the rule
        // at 250 lies 4 px from the right edge: the rule wins across. Down, the grid's 302.4
        // lies nearer the top edge at 303 than the rule at 300: the grid wins.
        QTest::newRow("la forma mas cerca que la rejilla")
            << r << QPoint(106, 103) << 10.0 << QPoint() << QPoint(110, 102) << 250.0 << -1.0;
        // A 5 mm grid has a line at 302.4 where the top edge already is (302): it stays, though
        // the rule at 300 is within reach.
        QTest::newRow("la rejilla mas cerca que la forma")
            << r << QPoint(0, 102) << 5.0 << QPoint() << QPoint(-3, 102) << -1.0 << -1.0;
        // Keys: Ctrl+right from 96 to 97 lands on 100 (ahead); from 100 the next key leaves it.
        QTest::newRow("tecla hacia la linea") << QRect(96, 0, 10, 10) << QPoint(1, 0) << 5.0
                                              << QPoint(1, 0) << QPoint(4, 0) << 100.4 << -1.0;
        QTest::newRow("tecla deja la linea") << QRect(100, 0, 10, 10) << QPoint(1, 0) << 5.0
                                             << QPoint(1, 0) << QPoint(1, 0) << -1.0 << -1.0;
        QTest::newRow("tecla no vuelve atras") << QRect(102, 0, 10, 10) << QPoint(1, 0) << 0.0
                                               << QPoint(1, 0) << QPoint(1, 0) << -1.0 << -1.0;
        // A key moves on its own axis: the rule at y 300 does not pull a box moved across.
        QTest::newRow("tecla en su eje") << QRect(20, 298, 10, 10) << QPoint(-1, 0) << 0.0
                                         << QPoint(-1, 0) << QPoint(-1, 0) << -1.0 << -1.0;
    }
    void ajusteALaForma() {
        QFETCH(QRect, antes);
        QFETCH(QPoint, pedido);
        QFETCH(double, rejillaMm);
        QFETCH(QPoint, tecla);
        QFETCH(QPoint, dado);
        QFETCH(double, guiaX);
        QFETCH(double, guiaY);

        TOpcionesReglas o;
        o.Traslacion = true;
        o.PuntoAjuste = antes.topLeft() + pedido;
        o.PasoRejillaMm = rejillaMm;
        const std::vector<double> x{100.4, 250};
        const std::vector<double> y{300, 340.6};
        o.LineasX = x;
        o.LineasY = y;
        o.AlcanceForma = 1.5 * 96 / 25.4;
        o.TamanoAjuste = antes.size();
        o.PasoTecla = tecla;
        const TResultadoReglas r = AplicarReglas({{C, antes, antes.translated(pedido)}}, o);
        QCOMPARE(r.Geometrias.front(), antes.translated(dado));
        QCOMPARE(r.GuiaX.value_or(-1), guiaX);
        QCOMPARE(r.GuiaY.value_or(-1), guiaY);
    }

    // New elements (a paste, a duplicate), through the rules a paste gives them: their labels
    // come to the margin, the group along with them, after the sheet took them onto it; they
    // stand apart from the same elements at the same places, by steps that go back where the
    // sheet ends.
    void nuevas_data() {
        QTest::addColumn<Tipos>("tipos");
        QTest::addColumn<Rects>("antes");
        QTest::addColumn<bool>("margen");
        QTest::addColumn<QRect>("hoja"); // null: no sheet rule
        // Where an element stands with the first piece's kind and text ("A"), or textoOcupado.
        QTest::addColumn<QList<QPoint>>("ocupadas");
        QTest::addColumn<QString>("textoOcupado");
        QTest::addColumn<QPoint>("dado");

        const Rects dos{QRect(5, 40, 50, 10), QRect(0, 60, 100, 20)};
        const QRect a4(-38, -19, 794, 1123);
        const QRect chica(0, 0, 400, 600);
        using Puntos = QList<QPoint>;
        QTest::newRow("etiquetas al margen")
            << Tipos{E, C} << dos << true << QRect() << Puntos{} << "A" << QPoint(15, 0);
        QTest::newRow("un cuadro solo queda donde va")
            << Tipos{C} << Rects{dos[1]} << true << QRect() << Puntos{} << "A" << QPoint();
        QTest::newRow("sin la regla del margen")
            << Tipos{E} << Rects{dos[0]} << false << QRect() << Puntos{} << "A" << QPoint();
        // Wider than the sheet: its corner on the sheet's, and then its label at the margin.
        QTest::newRow("mas ancho que la hoja, el margen despues")
            << Tipos{E, C} << Rects{QRect(0, 100, 30, 10), QRect(0, 50, 5000, 20)} << true << a4
            << Puntos{} << "A" << QPoint(20, 0);
        QTest::newRow("sobre el mismo se aparta")
            << Tipos{C} << Rects{QRect(30, 80, 200, 60)} << true << a4 << Puntos{{30, 80}} << "A"
            << QPoint(10, 10);
        QTest::newRow("sobre dos copias, dos pasos")
            << Tipos{C} << Rects{QRect(30, 80, 200, 60)} << true << a4 << Puntos{{30, 80}, {40, 90}}
            << "A" << QPoint(20, 20);
        QTest::newRow("otro texto en el lugar no aparta")
            << Tipos{E} << Rects{QRect(30, 80, 20, 10)} << true << a4 << Puntos{{30, 80}} << "B"
            << QPoint();
        // Brought onto a smaller sheet where an earlier paste already stands: the sheet leaves
        // no room down or right, so the step goes up and left.
        QTest::newRow("en el borde de la hoja, hacia arriba y a la izquierda")
            << Tipos{C} << Rects{QRect(3000, 3000, 100, 50)} << true << chica << Puntos{{300, 550}}
            << "A" << QPoint(300 - 3000 - 10, 550 - 3000 - 10);
        QTest::newRow("al final del rango de int")
            << Tipos{C} << Rects{QRect(2147483600, 10, 40, 10)} << true << chica << Puntos{} << "A"
            << QPoint(360 - 2147483600, 0);
    }
    void nuevas() {
        QFETCH(Tipos, tipos);
        QFETCH(Rects, antes);
        QFETCH(bool, margen);
        QFETCH(QRect, hoja);
        QFETCH(QList<QPoint>, ocupadas);
        QFETCH(QString, textoOcupado);
        QFETCH(QPoint, dado);

        std::vector<TElemento> nuevos;
        for (qsizetype i = 0; i < antes.size(); ++i) {
            TElemento e;
            e.Tipo = tipos[i];
            e.Texto = i == 0 ? QStringLiteral("A") : QStringLiteral("otro");
            e.Izquierda = antes[i].x();
            e.Arriba = antes[i].y();
            e.Ancho = antes[i].width();
            e.Alto = antes[i].height();
            nuevos.push_back(e);
        }
        std::vector<TElemento> enPagina;
        for (const QPoint& p : ocupadas) {
            TElemento e = nuevos.front();
            e.Texto = textoOcupado;
            e.Izquierda = p.x();
            e.Arriba = p.y();
            enPagina.push_back(e);
        }
        TOpcionesReglas o = ReglasDeNuevos(nuevos, enPagina, hoja);
        o.DetenerEnMargen = margen;
        if (hoja.isNull())
            o.Hoja.reset();
        // Snapping only with a grid, which the window adds.
        o.PuntoAjuste.reset();
        std::vector<TPiezaCambio> piezas;
        for (const TElemento& e : nuevos)
            piezas.push_back(PiezaNueva(e));
        const TResultadoReglas r = AplicarReglas(piezas, o);
        QCOMPARE(r.Geometrias.size(), piezas.size());
        for (std::size_t i = 0; i < piezas.size(); ++i)
            QCOMPARE(r.Geometrias[i], antes[qsizetype(i)].translated(dado));
    }

    // Each piece on its own: "Formato" commands, the panel, the bulk commands.
    void porElemento_data() {
        QTest::addColumn<TTipoElemento>("tipo");
        QTest::addColumn<QRect>("antes");
        QTest::addColumn<QRect>("pedido");
        QTest::addColumn<QRect>("dado");
        QTest::addColumn<bool>("detenido");
        QTest::addColumn<bool>("derechaFija");
        QTest::newRow("libre") << E << QRect(50, 5, 10, 10) << QRect(30, 6, 10, 10)
                               << QRect(30, 6, 10, 10) << false << false;
        QTest::newRow("etiqueta detenida en el margen")
            << E << QRect(50, 5, 10, 10) << QRect(3, 5, 10, 10) << QRect(20, 5, 10, 10) << true
            << false;
        QTest::newRow("codigo de barras detenido")
            << B << QRect(50, 5, 10, 10) << QRect(3, 5, 10, 10) << QRect(20, 5, 10, 10) << true
            << false;
        QTest::newRow("la que ya estaba a la izquierda se queda")
            << E << QRect(10, 5, 10, 10) << QRect(3, 5, 10, 10) << QRect(10, 5, 10, 10) << true
            << false;
        QTest::newRow("hacia la derecha, aun a la izquierda del margen")
            << E << QRect(3, 5, 10, 10) << QRect(10, 5, 10, 10) << QRect(10, 5, 10, 10) << false
            << false;
        QTest::newRow("cuadro sin margen") << C << QRect(50, 5, 10, 10) << QRect(3, 5, 10, 10)
                                           << QRect(3, 5, 10, 10) << false << false;
        QTest::newRow("imagen sin margen") << I << QRect(50, 5, 10, 10) << QRect(-3, 5, 10, 10)
                                           << QRect(-3, 5, 10, 10) << false << false;
        QTest::newRow("tamano al menos un pixel")
            << C << QRect(50, 5, 10, 10) << QRect(50, 5, 0, -4) << QRect(50, 5, 1, 1) << false
            << false;
        QTest::newRow("limite") << C << QRect(50, 5, 10, 10)
                                << QRect(kLimiteElementos + 9, 5, 10, 10)
                                << QRect(kLimiteElementos, 5, 10, 10) << false << false;
        // A barcode fitted into a box left of the margin keeps the box's right edge: its bars
        // narrow rather than run past the box.
        QTest::newRow("codigo encajado conserva su borde derecho")
            << B << QRect(100, 130, 150, 30) << QRect(6, 130, 700, 60)
            << QRect(QPoint(20, 130), QPoint(705, 189)) << true << true;
    }
    void porElemento() {
        QFETCH(TTipoElemento, tipo);
        QFETCH(QRect, antes);
        QFETCH(QRect, pedido);
        QFETCH(QRect, dado);
        QFETCH(bool, detenido);
        QFETCH(bool, derechaFija);
        TOpcionesReglas o;
        o.DetenerEnMargen = true;
        TPiezaCambio pieza{tipo, antes, pedido};
        pieza.DerechaFija = derechaFija;
        const TResultadoReglas r = AplicarReglas({pieza}, o);
        QCOMPARE(r.Geometrias.size(), std::size_t(1));
        QCOMPARE(r.Geometrias.front(), dado);
        QCOMPARE(r.Detenido, detenido);
    }

    void faltaLugar_data() {
        QTest::addColumn<TCuentaTipos>("cantidades");
        QTest::addColumn<TCuentaTipos>("ultimos");
        QTest::addColumn<TCuentaTipos>("agregados");
        QTest::addColumn<QString>("falta");
        QTest::newRow("cabe") << TCuentaTipos{10, 0, 200, 2} << TCuentaTipos{10, 0, 200, 2}
                              << TCuentaTipos{5, 3, 55, 6} << QString();
        // The file keeps 255 boxes, although the page numbers them up to 512.
        QTest::newRow("cuadros del archivo")
            << TCuentaTipos{0, 0, 250, 0} << TCuentaTipos{0, 0, 250, 0} << TCuentaTipos{0, 0, 6, 0}
            << QStringLiteral("la plantilla admite hasta 255 cuadros y tendría 256");
        QTest::newRow("numeros de etiqueta agotados")
            << TCuentaTipos{3, 0, 0, 0} << TCuentaTipos{511, 0, 0, 0} << TCuentaTipos{2, 0, 0, 0}
            << QStringLiteral("la plantilla numera hasta 512 etiquetas y no quedan números "
                              "libres para 2 más después del 511");
        QTest::newRow("dos faltas")
            << TCuentaTipos{0, 255, 0, 8} << TCuentaTipos{0, 255, 0, 8} << TCuentaTipos{0, 1, 0, 1}
            << QStringLiteral("la plantilla admite hasta 255 códigos de barras y tendría 256; la "
                              "plantilla numera hasta 8 imágenes y no quedan números libres para "
                              "1 más después del 8");
    }
    void faltaLugar() {
        QFETCH(TCuentaTipos, cantidades);
        QFETCH(TCuentaTipos, ultimos);
        QFETCH(TCuentaTipos, agregados);
        QFETCH(QString, falta);
        QCOMPARE(FaltaLugar(cantidades, ultimos, agregados), falta);
    }
};

QTEST_MAIN(TestReglasEdicion)
#include "tst_ReglasEdicion.moc"
