// Zoom of the design surface: the elements keep their stored geometry in pixels of 1/96 inch;
// only where they are drawn changes.
#include "designer/Zoom.h"
#include "report/PaginaReporte.h"
#include "tests/designer/VentanaPrueba.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QWindow>

namespace {

// The centre of an element as it lies on the screen, in its window's coordinates.
QPoint Centro(const QWidget* w) {
    return w->mapTo(w->window(), QPoint(w->width() / 2, w->height() / 2));
}

QByteArray Leer(const QString& archivo) {
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool PanelMuestra(const TFrmPrincipal& f, const ControlElemento* e) {
    return f.SpnEditUbicacionVer->value() == e->y() && f.SpnEditUbicacionHor->value() == e->x() &&
           f.SpnEditAltoCuadro->value() == e->height() &&
           f.SpnEditAnchoCuadro->value() == e->width();
}

ControlFigura* Cuadro(TFrmPrincipal& f, QRect geometria) {
    ControlFigura* c = f.AgregarCuadro(TDatosCuadro{});
    c->setGeometry(geometria);
    f.JvLblClick(c);
    return c;
}

// A wheel turned over a widget of the page. The system's event goes to the widget under the
// pointer and, unused by the page's widgets, on up to the scroll area's viewport; Qt hands on
// only the system's own events, so the test's goes to the viewport, where it arrives.
void Rueda(TFrmPrincipal& f, QWidget* sobre, int delta, Qt::KeyboardModifiers modificadores) {
    QWidget* vista = f.ScrlBoxPagina->viewport();
    const QPointF local = sobre->mapTo(vista, QPointF(5, 5));
    QWheelEvent e(local, vista->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton,
                  modificadores, Qt::NoScrollPhase, false);
    QApplication::sendEvent(vista, &e);
}

} // namespace

class TestZoom : public QObject {
    Q_OBJECT

private slots:
    // A drag moves the element by the stored pixels the pointer covered: the screen distance
    // divided by the zoom, in one move or in many small ones.
    void arrastre_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QPoint>("recorrido");
        QTest::addColumn<int>("pasos");
        QTest::addColumn<QPoint>("esperado");
        QTest::newRow("200 % de una vez") << 200 << QPoint(40, -40) << 1 << QPoint(20, -20);
        QTest::newRow("200 % pixel a pixel") << 200 << QPoint(40, 0) << 40 << QPoint(20, 0);
        QTest::newRow("400 % en pasos") << 400 << QPoint(-60, 30) << 7 << QPoint(-15, 7);
        QTest::newRow("50 %") << 50 << QPoint(40, 25) << 5 << QPoint(80, 50);
        QTest::newRow("150 % en pasos") << 150 << QPoint(30, 45) << 9 << QPoint(20, 30);
        QTest::newRow("100 %") << 100 << QPoint(37, 21) << 5 << QPoint(37, 21);
    }
    void arrastre() {
        QFETCH(int, zoom);
        QFETCH(QPoint, recorrido);
        QFETCH(int, pasos);
        QFETCH(QPoint, esperado);
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        f.EstablecerZoom(zoom);
        ControlFigura* e = Cuadro(f, QRect(120, 80, 60, 30));
        const QRect antes = e->geometry();
        // Placed at its stored geometry times the zoom.
        const double z = zoom / 100.0;
        QCOMPARE(e->GeometriaPantalla(),
                 QRect(qRound(120 * z), qRound(80 * z), qRound(60 * z), qRound(30 * z)));

        const QPoint inicio = Centro(e);
        QTest::mousePress(v.ventana(), Qt::LeftButton, {}, inicio);
        for (int i = 1; i <= pasos; ++i)
            QTest::mouseMove(v.ventana(), inicio + recorrido * i / pasos);
        QTest::mouseRelease(v.ventana(), Qt::LeftButton, {}, inicio + recorrido);

        QCOMPARE(e->geometry(), antes.translated(esperado));
        QVERIFY(PanelMuestra(f, e));
        QCOMPARE(f.SpnEditUbicacionHor->value(), 120 + esperado.x());
        QVERIFY(f.Modificado());
        QCOMPARE(f.Activo(), e);
    }

    // Arrow-key commands move and size by stored pixels at any zoom.
    void teclas_data() {
        QTest::addColumn<int>("zoom");
        QTest::newRow("50 %") << 50;
        QTest::newRow("300 %") << 300;
    }
    void teclas() {
        QFETCH(int, zoom);
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        f.EstablecerZoom(zoom);
        ControlFigura* e = Cuadro(f, QRect(100, 100, 40, 20));
        QVERIFY(f.cxTextEditFocus->hasFocus());
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(e->pos(), QPoint(101, 100));
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(e->pos(), QPoint(101, 110));
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(e->size(), QSize(39, 20));
        QVERIFY(PanelMuestra(f, e));
        const double z = zoom / 100.0;
        QCOMPARE(e->GeometriaPantalla().topLeft(), QPoint(qRound(101 * z), qRound(110 * z)));
    }

    // The panel edits stored values; zooming afterwards changes none of them.
    void panelYZoom() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        f.EstablecerZoom(200);
        ControlFigura* e = Cuadro(f, QRect(10, 20, 30, 40));
        f.SpnEditUbicacionHor->setValue(55);
        f.SpnEditAltoCuadro->setValue(70);
        QCOMPARE(e->geometry(), QRect(55, 20, 30, 70));
        QCOMPARE(e->GeometriaPantalla(), QRect(110, 40, 60, 140));
        for (int zoom : {25, 33, 400, 100}) {
            f.EstablecerZoom(zoom);
            QCOMPARE(e->geometry(), QRect(55, 20, 30, 70));
            QVERIFY(PanelMuestra(f, e));
        }
        QCOMPARE(e->GeometriaPantalla(), QRect(55, 20, 30, 70));
        QCOMPARE(f.QRFrm->width(), MmAPixeles(210));
    }

    // What is saved does not depend on the zoom: neither at which zoom the elements were
    // made or moved, nor at which zoom the file is written.
    void guardadoIgualACualquierZoom() {
        QTemporaryDir dir;
        auto armar = [](TFrmPrincipal& f) {
            f.NuevoClick();
            Cuadro(f, QRect(33, 47, 101, 13));
            ControlFigura* otro = Cuadro(f, QRect(7, 9, 11, 17));
            otro->move(otro->pos() + QPoint(3, 5));
            f.EditDFijo->setText("Total");
            f.BitBtnDFijo->click();
            f.ALbl[1]->move(61, 83);
        };
        VentanaPrueba a;
        armar(*a.f);
        const QString base = dir.filePath("base.frm");
        QVERIFY(a.f->GuardarFormulario(base));
        const QByteArray esperado = Leer(base);
        QVERIFY(!esperado.isEmpty());
        for (int zoom : {25, 67, 300, 400}) {
            a.f->EstablecerZoom(zoom);
            const QString otro = dir.filePath(QString("a%1.frm").arg(zoom));
            QVERIFY(a.f->GuardarFormulario(otro));
            QCOMPARE(Leer(otro), esperado);

            VentanaPrueba b;
            b.f->EstablecerZoom(zoom);
            armar(*b.f);
            const QString hecho = dir.filePath(QString("b%1.frm").arg(zoom));
            QVERIFY(b.f->GuardarFormulario(hecho));
            QCOMPARE(Leer(hecho), esperado);

            // Opened at that zoom and saved again.
            VentanaPrueba c;
            c.f->EstablecerZoom(zoom);
            QVERIFY(c.f->AbrirFormulario(base));
            QCOMPARE(c.f->AShp[1]->geometry(), QRect(33, 47, 101, 13));
            const QString abierto = dir.filePath(QString("c%1.frm").arg(zoom));
            QVERIFY(c.f->GuardarFormulario(abierto));
            QCOMPARE(Leer(abierto), esperado);
        }
    }

    // Ctrl++ / Ctrl+- step through the zoom levels up to the limits, Ctrl+0 goes back to
    // 100 %; the status bar shows the level.
    void atajosYLimites() {
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        auto* etiqueta = f.findChild<QLabel*>("EtiquetaZoom");
        QVERIFY(etiqueta && etiqueta->isVisible());
        QCOMPARE(etiqueta->text(), QString("Zoom: 100 %"));
        f.cxTextEditFocus->setFocus();
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(f.Zoom(), 125);
        QCOMPARE(etiqueta->text(), QString("Zoom: 125 %"));
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(f.cxTextEditFocus, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(f.Zoom(), 400);
        QCOMPARE(etiqueta->text(), QString("Zoom: 400 %"));
        QVERIFY(!f.Acercar1->isEnabled());
        QCOMPARE(f.QRFrm->width(), MmAPixeles(210) * 4);
        for (int i = 0; i < 15; ++i)
            QTest::keyClick(f.cxTextEditFocus, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(f.Zoom(), 25);
        QCOMPARE(etiqueta->text(), QString("Zoom: 25 %"));
        QVERIFY(!f.Alejar1->isEnabled());
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(f.Zoom(), 100);
        QVERIFY(f.Acercar1->isEnabled() && f.Alejar1->isEnabled());

        f.EstablecerZoom(1000);
        QCOMPARE(f.Zoom(), 400);
        f.EstablecerZoom(0);
        QCOMPARE(f.Zoom(), 25);
        f.EstablecerZoom(-50);
        QCOMPARE(f.Zoom(), 25);
        QCOMPARE(etiqueta->text(), QString("Zoom: 25 %"));
        QVERIFY(v.guion.llamadas.isEmpty());
    }

    // Ctrl+wheel over the page zooms a step per notch; the wheel alone does not.
    void rueda() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        ControlFigura* e = Cuadro(f, QRect(10, 20, 30, 40));
        Rueda(f, e, 120, Qt::ControlModifier);
        QCOMPARE(f.Zoom(), 125);
        Rueda(f, f.TitleBand1, -240, Qt::ControlModifier);
        QCOMPARE(f.Zoom(), 75);
        // Half notches, as touchpads send, add up.
        Rueda(f, f.TitleBand1, 60, Qt::ControlModifier);
        QCOMPARE(f.Zoom(), 75);
        Rueda(f, f.TitleBand1, 60, Qt::ControlModifier);
        QCOMPARE(f.Zoom(), 100);
        // The wheel alone scrolls, as before.
        const int antes = f.ScrlBoxPagina->verticalScrollBar()->value();
        Rueda(f, f.TitleBand1, -120, Qt::NoModifier);
        QCOMPARE(f.Zoom(), 100);
        QVERIFY(f.ScrlBoxPagina->verticalScrollBar()->value() > antes);
        QCOMPARE(e->geometry(), QRect(10, 20, 30, 40));
    }

    // "Ajustar a la página" shows the whole sheet.
    void ajustarALaPagina() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        QApplication::processEvents();
        f.AjustarPagina1->trigger();
        QVERIFY(f.Zoom() >= ZoomPagina::kMinimo && f.Zoom() < 100);
        const QSize vista = f.ScrlBoxPagina->maximumViewportSize();
        QVERIFY(f.QRFrm->width() + 16 <= vista.width());
        QVERIFY(f.QRFrm->height() + 16 <= vista.height());
        // One step more would not fit.
        QVERIFY(MmAPixeles(297) * (f.Zoom() + 1) / 100 + 16 > vista.height() - 2);
    }
};

VELMO_GUI_TEST_MAIN(TestZoom)
#include "tst_zoom.moc"
