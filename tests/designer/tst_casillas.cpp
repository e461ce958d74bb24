// The form's boxes and rules found in the scan under the page: their outlines, snapping to them
// with the pointer and the keys, and "Colocar en la casilla". Over a synthetic scan of a known
// form, printed askew and laid straight on the paper.
#include "designer/ControlFigura.h"
#include "designer/Cuadricula.h"
#include "designer/FormaPagina.h"
#include "report/AnalisisFondo.h"
#include "report/Fondo.h"
#include "report/PaginaReporte.h"
#include "report/ReglasEdicion.h"
#include "tests/designer/VentanaPrueba.h"
#include "tests/support/EscaneoSintetico.h"

#include <QAction>
#include <QLineEdit>
#include <QUndoStack>
#include <cmath>

namespace {

constexpr double kPxPorMm = 96.0 / 25.4;

QPoint EnVentana(const QWidget* w, QPoint p) {
    return w->mapTo(w->window(), p);
}
QPoint Centro(const QWidget* w) {
    return EnVentana(w, QPoint(w->width() / 2, w->height() / 2));
}

// The known form's boxes, in the band's stored pixels.
struct Formulario {
    TFormularioSintetico forma = FormularioConCasillas();
    QRectF Casilla(int i, const TFrmPrincipal& f) const {
        const QRectF mm = forma.CasillasMm[i];
        return QRectF(mm.topLeft() * kPxPorMm, mm.size() * kPxPorMm)
            .translated(f.QRFrm->HojaEnBanda().topLeft());
    }
};

// The form printed turned (0.8 degrees unless said) on a bed larger than the sheet, scanned
// at 150 dpi, and laid straight on the paper as the analysis proposes or, the proposal
// refused, as it lies; once the page has read it. Where the scan puts a point of the form
// (millimetres from its corner), in the band's stored pixels.
QTransform ColocarFondo(TFrmPrincipal& f, const Formulario& formulario, bool enderezar = true,
                        double giro = 0.8) {
    TEscaneoSintetico e;
    e.Dpi = 150;
    e.GiroGrados = giro;
    e.CamaMm = QSizeF(216, 303);
    e.DesplazamientoMm = QPointF(1.5, -1);
    e.Desenfoque = 1;
    e.Ruido = 6;
    TFondo fondo;
    const TEscaneo escaneo = Escanear(formulario.forma, e);
    fondo.Imagen = escaneo.Imagen;
    fondo.Archivo = QStringLiteral("/tmp/escaneo.png");
    fondo.Dpi = 150;
    if (enderezar)
        AplicarColocacion(fondo,
                          ProponerColocacion(AnalizarFondo(fondo.Imagen, 150), 150,
                                             QSizeF(f.QRFrm->AnchoMm(), f.QRFrm->LargoMm())));
    const QPoint esquina = f.QRFrm->HojaEnBanda().topLeft();
    const QTransform aBanda = escaneo.PaginaAEscaneo * ImagenAPapel(fondo) *
                              QTransform::fromTranslate(esquina.x(), esquina.y());
    f.QRFrm->SetFondo(std::move(fondo));
    // Read in a worker thread; what the tests check fails when it never ends.
    (void)QTest::qWaitFor([&f] { return f.Forma->Lista(); }, 60000);
    return aBanda;
}

ControlElemento* Cuadro(TFrmPrincipal& f, QRect r) {
    ControlElemento* e = f.AgregarCuadro(TDatosCuadro{});
    e->setGeometry(r);
    f.JvLblClick(e);
    return e;
}

int Redondo(double v) {
    return int(std::lround(v));
}

// The rule found nearest to v: where a snap takes an edge at v (several of the form's boxes
// share a side, their rules found a fraction of a pixel apart).
double Cerca(const std::vector<double>& lineas, double v) {
    return *std::min_element(lineas.begin(), lineas.end(),
                             [v](double a, double b) { return std::abs(a - v) < std::abs(b - v); });
}

} // namespace

class TestCasillas : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // The user's settings persist between windows of one test program.
        VentanaPrueba v(false);
        v.f->CuadriculaPagina->SetAjustar(false);
        v.f->Forma->SetAjustar(false);
        v.f->Forma->SetMostrada(false);
    }

    // The boxes found lie where the form printed them, once the askew scan is laid straight.
    void casillasEnElPapel() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        Formulario formulario;
        ColocarFondo(f, formulario);
        const QVector<QRectF>& halladas = f.Forma->Casillas();
        QCOMPARE(halladas.size(), formulario.forma.CasillasMm.size());
        for (int i = 0; i < formulario.forma.CasillasMm.size(); ++i) {
            const QRectF verdad = formulario.Casilla(i, f);
            double error = 1e9;
            for (const QRectF& c : halladas) {
                error = std::min(error, std::max({std::abs(c.left() - verdad.left()),
                                                  std::abs(c.top() - verdad.top()),
                                                  std::abs(c.right() - verdad.right()),
                                                  std::abs(c.bottom() - verdad.bottom())}));
            }
            QVERIFY2(error <= 0.5 * kPxPorMm, qPrintable(QString::number(error / kPxPorMm)));
        }
        // Removing the scan takes its form away.
        f.QRFrm->SetFondo({});
        QVERIFY(f.Forma->Casillas().isEmpty());
        QVERIFY(f.Forma->LineasX(0).empty());
    }

    // Left turned on the page (its proposal refused), the scan's boxes and rules are where its
    // ink is drawn: each box level at the turned box's centre with its own sides, and every
    // corner on a rule to snap to, where that rule runs at the corner's height or abscissa.
    void casillasGiradas() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        Formulario formulario;
        const QTransform aBanda = ColocarFondo(f, formulario, false, 1.5);
        QCOMPARE(f.QRFrm->Fondo().RotacionGrados, 0.0);
        const double tolerancia = 0.5 * kPxPorMm;
        const QVector<QRectF>& halladas = f.Forma->Casillas();
        QCOMPARE(halladas.size(), formulario.forma.CasillasMm.size());
        auto cerca = [](const std::vector<double>& lineas, double v) {
            return lineas.empty() ? 1e9 : std::abs(Cerca(lineas, v) - v);
        };
        for (const QRectF& mm : formulario.forma.CasillasMm) {
            const QPointF centro = aBanda.map(mm.center());
            const auto c = std::min_element(halladas.begin(), halladas.end(),
                                            [&](const QRectF& a, const QRectF& b) {
                                                return QLineF(a.center(), centro).length() <
                                                       QLineF(b.center(), centro).length();
                                            });
            QVERIFY2(
                QLineF(c->center(), centro).length() <= tolerancia,
                qPrintable(QStringLiteral("casilla en %1, %2").arg(centro.x()).arg(centro.y())));
            QVERIFY(std::abs(c->width() - mm.width() * kPxPorMm) <= tolerancia);
            QVERIFY(std::abs(c->height() - mm.height() * kPxPorMm) <= tolerancia);
            for (const QPointF& esquina :
                 {mm.topLeft(), mm.topRight(), mm.bottomLeft(), mm.bottomRight()}) {
                const QPointF p = aBanda.map(esquina);
                QVERIFY2(cerca(f.Forma->LineasX(p.y()), p.x()) <= tolerancia &&
                             cerca(f.Forma->LineasY(p.x()), p.y()) <= tolerancia,
                         qPrintable(QStringLiteral("esquina en %1, %2").arg(p.x()).arg(p.y())));
            }
        }
    }

    // "Mostrar casillas del formulario" outlines them on the surface, over the scan and over
    // the elements (a white box over a rule hides the scan, not the outline), along the rules
    // as the scan lies, also turned.
    void contornos_data() {
        QTest::addColumn<bool>("enderezar");
        QTest::addColumn<double>("giro");
        QTest::newRow("enderezado") << true << 0.8;
        QTest::newRow("girado, la propuesta rechazada") << false << 1.5;
    }
    void contornos() {
        QFETCH(bool, enderezar);
        QFETCH(double, giro);
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        Formulario formulario;
        const QTransform aBanda = ColocarFondo(f, formulario, enderezar, giro);
        f.resize(1200, 900);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QWidget* banda = f.TitleBand1;
        // On the "Cliente" box's top rule, away from any text, near either end; and inside.
        const QRectF mm = formulario.forma.CasillasMm[2];
        auto en = [&](double x, double y) {
            const QPointF p = aBanda.map(QPointF(x, y));
            return QPoint(Redondo(p.x()), Redondo(p.y()));
        };
        const QPoint izquierda = en(mm.left() + 0.1 * mm.width(), mm.top());
        const QPoint derecha = en(mm.left() + 0.9 * mm.width(), mm.top());
        const QPoint dentro = en(mm.center().x(), mm.center().y() + 3);
        ControlElemento* blanco = Cuadro(f, QRect(derecha - QPoint(20, 10), QSize(40, 20)));
        auto* figura = qobject_cast<ControlFigura*>(blanco);
        QVERIFY(figura);
        figura->SetColorRelleno(clWhite);
        const QImage sin = banda->grab().toImage();
        f.MostrarCasillas1->trigger();
        QVERIFY(f.MostrarCasillas1->isChecked());
        QVERIFY(f.Forma->isVisible());
        const QImage con = banda->grab().toImage();
        QCOMPARE(QColor(sin.pixel(derecha)), QColor(Qt::white));
        // A turned outline steps from one row to the next where its rounding says.
        auto contorneado = [&](QPoint p) {
            for (int d = -1; d <= 1; ++d)
                if (con.pixel(p + QPoint(0, d)) != sin.pixel(p + QPoint(0, d)))
                    return true;
            return false;
        };
        for (const QPoint& p : {izquierda, derecha})
            QVERIFY2(contorneado(p), qPrintable(QStringLiteral("%1, %2").arg(p.x()).arg(p.y())));
        QCOMPARE(con.pixel(dentro), sin.pixel(dentro));
        // The pointer goes through the outlines to the element under them.
        QCOMPARE(banda->childAt(derecha), blanco);
        // A label made while they are shown (white behind its text, and in front of the
        // other elements) goes under them too.
        ControlEtiqueta* etiqueta = v.AgregarTexto(QStringLiteral("          "));
        etiqueta->move(izquierda - QPoint(etiqueta->width() / 2, etiqueta->height() / 2));
        QCOMPARE(banda->childAt(izquierda), etiqueta);
        const QImage despues = banda->grab().toImage();
        bool sobreElBlanco = false;
        for (int d = -1; d <= 1; ++d)
            sobreElBlanco = sobreElBlanco ||
                            QColor(despues.pixel(izquierda + QPoint(0, d))) != QColor(Qt::white);
        QVERIFY(sobreElBlanco);
        f.MostrarCasillas1->trigger();
        QVERIFY(!f.Forma->isVisible());
        f.hide();
    }

    // With the scan turned on the page, a drag near a turned rule takes the edge to where that
    // rule runs at the element, not to where it runs at its middle.
    void arrastreSobreFondoGirado() {
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        Formulario formulario;
        const QTransform aBanda = ColocarFondo(f, formulario, false, 1.5);
        f.AjustarCasillas1->trigger();
        QVERIFY(f.Forma->Ajustar());
        // Near the left end of the "Cliente" box's top rule, which the turn lowers to the
        // right: the rule there, at the element's middle.
        const QRectF mm = formulario.forma.CasillasMm[2];
        const QLineF arriba(aBanda.map(mm.topLeft()), aBanda.map(mm.topRight()));
        const QPoint suelto(Redondo(arriba.p1().x()) + 60, Redondo(arriba.p1().y()) + 3);
        const double medio = suelto.x() + 15;
        const double reglaY =
            arriba.p1().y() + (medio - arriba.p1().x()) * arriba.dy() / arriba.dx();
        ControlElemento* e = Cuadro(f, QRect(suelto + QPoint(40, 40), QSize(30, 12)));
        f.ReiniciarHistorial();
        const QPoint recorrido = suelto - e->pos();
        const QPoint inicio = Centro(e);
        QTest::mousePress(v.ventana(), Qt::LeftButton, {}, inicio);
        for (int i = 1; i <= 6; ++i)
            QTest::mouseMove(v.ventana(), inicio + recorrido * i / 6);
        QTest::mouseRelease(v.ventana(), Qt::LeftButton, {}, inicio + recorrido);
        QVERIFY2(std::abs(e->y() - reglaY) <= 1,
                 qPrintable(QStringLiteral("%1 en lugar de %2").arg(e->y()).arg(reglaY)));
    }

    // A drag takes the element's edges to the rules within 1.5 mm on the paper, whatever the
    // zoom, with the guide shown while it holds; Alt drags freely; with the grid on too, the
    // nearer wins.
    void arrastre_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<bool>("alt");
        QTest::addColumn<bool>("rejilla");
        QTest::addColumn<QPoint>("sobra"); // where the drag leaves the corner from the rules
        QTest::addColumn<bool>("ajusta");
        QTest::newRow("100 %") << 100 << false << false << QPoint(3, 2) << true;
        QTest::newRow("200 %") << 200 << false << false << QPoint(-4, 3) << true;
        QTest::newRow("50 %") << 50 << false << false << QPoint(4, -4) << true;
        QTest::newRow("mas de 1,5 mm") << 100 << false << false << QPoint(8, 9) << false;
        QTest::newRow("con Alt") << 100 << true << false << QPoint(3, 2) << false;
        QTest::newRow("con la cuadricula") << 100 << false << true << QPoint(3, 2) << true;
    }
    void arrastre() {
        QFETCH(int, zoom);
        QFETCH(bool, alt);
        QFETCH(bool, rejilla);
        QFETCH(QPoint, sobra);
        QFETCH(bool, ajusta);
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        Formulario formulario;
        ColocarFondo(f, formulario);
        f.AjustarCasillas1->trigger();
        QVERIFY(f.Forma->Ajustar());
        if (rejilla) {
            // 5 mm: the grid has no line within 1.5 mm of where the rules pull.
            f.CuadriculaPagina->SetTamanoMm(5);
            f.CuadriculaPagina->SetAjustar(true);
        }
        f.EstablecerZoom(zoom);
        // The "Cliente" box; a small box element well inside it.
        const QRectF casilla = formulario.Casilla(2, f);
        const QPoint esquina(Redondo(casilla.left()), Redondo(casilla.top()));
        ControlElemento* e = Cuadro(f, QRect(esquina + QPoint(30, 30), QSize(30, 12)));
        f.ReiniciarHistorial();
        // Where the drag leaves the corner, and where the rules found take it.
        const QPoint suelto = esquina + sobra;
        const QPoint regla(Redondo(Cerca(f.Forma->LineasX(suelto.y() + 6), suelto.x())),
                           Redondo(Cerca(f.Forma->LineasY(suelto.x() + 15), suelto.y())));
        QVERIFY(std::abs(regla.x() - casilla.left()) <= 2);
        QVERIFY(std::abs(regla.y() - casilla.top()) <= 2);

        const QPoint recorrido = suelto - e->pos();
        const Qt::KeyboardModifiers mods = alt ? Qt::AltModifier : Qt::NoModifier;
        const QPoint inicio = Centro(e);
        const double escala = zoom / 100.0;
        QTest::mousePress(v.ventana(), Qt::LeftButton, mods, inicio);
        const int pasos = 6;
        QPoint fin;
        for (int i = 1; i <= pasos; ++i) {
            fin = inicio + QPoint(Redondo(recorrido.x() * escala * i / pasos),
                                  Redondo(recorrido.y() * escala * i / pasos));
            // With the modifiers held, as the pointer's own moves carry them.
            QTest::mouseEvent(QTest::MouseMove, v.ventana(), Qt::NoButton, mods, fin);
        }
        // While the drag holds to the rules, their guides show.
        QCOMPARE(f.Forma->GuiaVisible(), ajusta);
        QTest::mouseRelease(v.ventana(), Qt::LeftButton, mods, fin);
        QVERIFY(!f.Forma->GuiaVisible());
        if (ajusta)
            QCOMPARE(e->pos(), regla);
        else if (!rejilla)
            QCOMPARE(e->pos(), suelto);
        // One drag, one step.
        QCOMPARE(f.PilaDeshacer->count(), 1);
    }

    // Ctrl+arrows land on a rule the element nears, and the next key takes it off again; with
    // Alt they move by the step alone.
    void teclas() {
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        Formulario formulario;
        ColocarFondo(f, formulario);
        f.AjustarCasillas1->trigger();
        const QRectF casilla = formulario.Casilla(2, f);
        ControlElemento* e =
            Cuadro(f, QRect(Redondo(casilla.left()) - 5, Redondo(casilla.top()) + 20, 30, 12));
        const int desde = e->x();
        // The rule the key after the next nears: within reach of x + 2, ahead of x + 1.
        const int regla = Redondo(Cerca(f.Forma->LineasX(e->y() + 6.0), desde + 2));
        QVERIFY(regla > desde + 1 && std::abs(regla - casilla.left()) <= 2);
        QCOMPARE(QApplication::focusWidget(), f.cxTextEditFocus);
        // Alt: one pixel, no snap.
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_Right, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(e->x(), desde + 1);
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(e->x(), regla);
        QVERIFY(f.Forma->GuiaVisible());
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(e->x(), regla + 1);
        QVERIFY(!f.Forma->GuiaVisible());
        // Back towards it, it lands on it again.
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(e->x(), regla);
    }

    // "Colocar en la casilla": fields into the box each overlaps most, a barcode filling its
    // box, as one step; what overlaps no box stays and is named.
    void colocar() {
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        Formulario formulario;
        ColocarFondo(f, formulario);
        const QPoint hoja = f.QRFrm->HojaEnBanda().topLeft();
        // Over the "Número" box, mostly; over the "Fecha" box; below every box.
        ControlEtiqueta* numero = v.AgregarTexto(QStringLiteral("Número"));
        numero->move(hoja + QPoint(400, 62));
        ControlElemento* codigo =
            v.AgregarCampo(QStringLiteral("Comprobante"), QStringLiteral("CodBarrasIdComp"));
        QVERIFY(codigo);
        codigo->setGeometry(QRect(hoja + QPoint(540, 50), QSize(150, 30)));
        ControlEtiqueta* fuera = v.AgregarTexto(QStringLiteral("Fuera"));
        fuera->move(hoja + QPoint(300, 900));
        const QRect fueraAntes = fuera->geometry();
        f.SetModificado(false);
        f.ReiniciarHistorial();
        const QRect numeroAntes = numero->geometry();
        const QRect codigoAntes = codigo->geometry();

        f.SeleccionarTodoClick();
        QVERIFY(f.ColocarEnCasilla1->isEnabled());
        v.guion.llamadas.clear();
        f.ColocarEnCasilla1->trigger();

        // The boxes as found, and as printed.
        auto hallada = [&](int i) {
            const QRectF verdad = formulario.Casilla(i, f);
            for (const QRectF& c : f.Forma->Casillas()) {
                if (std::abs(c.left() - verdad.left()) < 3 && std::abs(c.top() - verdad.top()) < 3)
                    return c;
            }
            return QRectF();
        };
        const QRectF cajaNumero = hallada(0);
        const QRectF cajaFecha = hallada(1);
        QVERIFY(!cajaNumero.isNull() && !cajaFecha.isNull());
        QCOMPARE(numero->x(), Redondo(cajaNumero.left() + kPxPorMm));
        QCOMPARE(numero->y(), Redondo(cajaNumero.center().y() - numero->height() / 2.0));
        QCOMPARE(numero->size(), numeroAntes.size());
        const QRectF verdadFecha =
            formulario.Casilla(1, f).adjusted(kPxPorMm, kPxPorMm, -kPxPorMm, -kPxPorMm);
        const QRect r = codigo->geometry();
        QVERIFY2(std::abs(r.left() - verdadFecha.left()) <= 2 &&
                     std::abs(r.top() - verdadFecha.top()) <= 2 &&
                     std::abs(r.left() + r.width() - verdadFecha.right()) <= 2 &&
                     std::abs(r.top() + r.height() - verdadFecha.bottom()) <= 2,
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(r.x())
                                .arg(r.y())
                                .arg(r.width())
                                .arg(r.height())));
        QCOMPARE(fuera->geometry(), fueraAntes);
        QVERIFY(f.Modificado());
        const QStringList textos = v.guion.Textos();
        QCOMPARE(textos.size(), 1);
        QVERIFY2(textos.front().contains(QStringLiteral("«Fuera»")) &&
                     !textos.front().contains(QStringLiteral("«Número»")),
                 qPrintable(textos.front()));

        // One step takes it all back.
        QCOMPARE(f.PilaDeshacer->count(), 1);
        f.PilaDeshacer->undo();
        QCOMPARE(numero->geometry(), numeroAntes);
        QCOMPARE(codigo->geometry(), codigoAntes);
    }

    // A barcode placed into a box that starts left of the labels' margin stops at the margin
    // and narrows: its bars stay inside the box.
    void colocarCodigoJuntoAlMargen() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        Formulario formulario;
        ColocarFondo(f, formulario);
        // The scan laid 8 mm further left: the "Cliente" box then starts left of the margin.
        TFondo fondo = f.QRFrm->Fondo();
        fondo.IzquierdaMm -= 8;
        f.QRFrm->SetFondo(fondo);
        const QPoint hoja = f.QRFrm->HojaEnBanda().topLeft();
        const QRect lugar(hoja + QPoint(100 - 30, 130), QSize(150, 30));
        QRectF cliente;
        for (const QRectF& c : f.Forma->Casillas()) {
            if (c.contains(lugar) && (cliente.isNull() || c.width() < cliente.width()))
                cliente = c;
        }
        QVERIFY(!cliente.isNull());
        QVERIFY(cliente.left() + kPxPorMm < kMargenEtiquetas);
        ControlElemento* codigo =
            v.AgregarCampo(QStringLiteral("Comprobante"), QStringLiteral("CodBarrasIdComp"));
        QVERIFY(codigo);
        codigo->setGeometry(lugar);
        f.JvLblClick(codigo);
        f.ColocarEnCasilla1->trigger();
        const QRect r = codigo->geometry();
        QCOMPARE(r.left(), kMargenEtiquetas);
        QVERIFY2(std::abs(r.left() + r.width() - (cliente.right() - kPxPorMm)) <= 1,
                 qPrintable(QStringLiteral("%1 / %2")
                                .arg(r.left() + r.width())
                                .arg(cliente.right() - kPxPorMm)));
    }

    // With only boxes and images selected, nothing moves and the user is told why.
    void colocarSoloCuadros() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        Formulario formulario;
        ColocarFondo(f, formulario);
        const QPoint hoja = f.QRFrm->HojaEnBanda().topLeft();
        ControlElemento* cuadro = Cuadro(f, QRect(hoja + QPoint(100, 130), QSize(150, 30)));
        const QRect antes = cuadro->geometry();
        f.SetModificado(false);
        f.ReiniciarHistorial();
        v.guion.llamadas.clear();
        QVERIFY(f.ColocarEnCasilla1->isEnabled());
        f.ColocarEnCasilla1->trigger();
        QCOMPARE(cuadro->geometry(), antes);
        QVERIFY(!f.Modificado());
        QCOMPARE(f.PilaDeshacer->count(), 0);
        const QStringList textos = v.guion.Textos();
        QCOMPARE(textos.size(), 1);
        QVERIFY2(
            textos.front().contains(QStringLiteral("campos, textos fijos y códigos de barras")),
            qPrintable(textos.front()));
    }

    // Without a scan, or with one that shows no boxes, the command says so and moves nothing.
    void colocarSinCasillas() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        ControlEtiqueta* e = v.AgregarTexto(QStringLiteral("Total"));
        const QRect antes = e->geometry();
        f.ColocarEnCasilla1->trigger();
        TFondo blanco;
        blanco.Imagen = QImage(400, 560, QImage::Format_Grayscale8);
        blanco.Imagen.fill(245);
        blanco.Archivo = QStringLiteral("/tmp/blanco.png");
        blanco.Dpi = 48;
        f.QRFrm->SetFondo(blanco);
        // Still being read: it says so, and moves nothing.
        f.ColocarEnCasilla1->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(f.Forma->Lista(), 60000);
        f.ColocarEnCasilla1->trigger();
        QCOMPARE(e->geometry(), antes);
        const QStringList textos = v.guion.Textos();
        QCOMPARE(textos.size(), 3);
        QVERIFY(textos[0].contains(QStringLiteral("Ver > Fondo…")));
        QVERIFY(textos[1].contains(QStringLiteral("Todavía se están buscando")));
        QVERIFY(textos[2].contains(QStringLiteral("No se encontraron casillas")));
    }
};

QTEST_MAIN(TestCasillas)
#include "tst_casillas.moc"
