// The form's boxes and rules found in the scan under the page: their outlines, snapping to them
// with the pointer and the keys, and "Colocar en la casilla". Over a synthetic scan of a known
// form, printed askew and laid straight on the paper.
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

// The form printed turned by 0.8 degrees on a bed larger than the sheet, scanned at 150 dpi,
// and laid straight on the paper as the analysis proposes.
void ColocarFondo(TFrmPrincipal& f, const Formulario& formulario) {
    TEscaneoSintetico e;
    e.Dpi = 150;
    e.GiroGrados = 0.8;
    e.CamaMm = QSizeF(216, 303);
    e.DesplazamientoMm = QPointF(1.5, -1);
    e.Desenfoque = 1;
    e.Ruido = 6;
    TFondo fondo;
    fondo.Imagen = Escanear(formulario.forma, e).Imagen;
    fondo.Archivo = QStringLiteral("/tmp/escaneo.png");
    fondo.Dpi = 150;
    AplicarColocacion(fondo, ProponerColocacion(AnalizarFondo(fondo.Imagen, 150), 150,
                                                QSizeF(f.QRFrm->AnchoMm(), f.QRFrm->LargoMm())));
    f.QRFrm->SetFondo(std::move(fondo));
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
        QVERIFY(f.Forma->LineasX().empty());
    }

    // "Mostrar casillas del formulario" outlines them on the surface, over the scan.
    void contornos() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        Formulario formulario;
        ColocarFondo(f, formulario);
        f.resize(1200, 900);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QWidget* banda = f.TitleBand1;
        const QImage sin = banda->grab().toImage();
        f.MostrarCasillas1->trigger();
        QVERIFY(f.MostrarCasillas1->isChecked());
        QVERIFY(f.Forma->isVisible());
        const QImage con = banda->grab().toImage();
        // On the "Cliente" box's top rule, away from any text: outlined. Inside the box: as
        // it was.
        const QRectF casilla = formulario.Casilla(2, f);
        const QPoint enRegla(Redondo(casilla.center().x()), Redondo(casilla.top()));
        QVERIFY(con.pixel(enRegla) != sin.pixel(enRegla));
        const QPoint dentro(Redondo(casilla.center().x()), Redondo(casilla.center().y() + 12));
        QCOMPARE(con.pixel(dentro), sin.pixel(dentro));
        f.MostrarCasillas1->trigger();
        QVERIFY(!f.Forma->isVisible());
        f.hide();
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
        const QPoint regla(Redondo(Cerca(f.Forma->LineasX(), suelto.x())),
                           Redondo(Cerca(f.Forma->LineasY(), suelto.y())));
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
        const int regla = Redondo(Cerca(f.Forma->LineasX(), desde + 2));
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
        f.ColocarEnCasilla1->trigger();
        QCOMPARE(e->geometry(), antes);
        const QStringList textos = v.guion.Textos();
        QCOMPARE(textos.size(), 2);
        QVERIFY(textos[0].contains(QStringLiteral("Ver > Fondo…")));
        QVERIFY(textos[1].contains(QStringLiteral("No se encontraron casillas")));
    }
};

QTEST_MAIN(TestCasillas)
#include "tst_casillas.moc"
