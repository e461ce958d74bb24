// Several elements selected at once: Ctrl and Shift clicks, the rubber band, "Seleccionar
// todo", the marks, and deleting a selection.
#include "designer/ControlFigura.h"
#include "designer/Cuadricula.h"
#include "designer/Reglas.h"
#include "designer/Seleccion.h"
#include "forms_lib/FormatoFormulario.h"
#include "report/Pagina.h"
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
#include <QUndoStack>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

QPoint EnVentana(const QWidget* w, QPoint p) {
    return w->mapTo(w->window(), p);
}
QPoint Centro(const QWidget* w) {
    return EnVentana(w, QPoint(w->width() / 2, w->height() / 2));
}

// Boxes at the given places, in a document that counts as unmodified.
QList<ControlElemento*> Cuadros(VentanaPrueba& v, const QList<QRect>& lugares) {
    QList<ControlElemento*> r;
    for (const QRect& lugar : lugares) {
        ControlFigura* c = v.f->AgregarCuadro(TDatosCuadro{});
        c->setGeometry(lugar);
        r << c;
    }
    v.f->SetModificado(false);
    v.f->PilaDeshacer->clear();
    v.f->ReiniciarHistorial();
    return r;
}

QStringList Nombres(const QList<ControlElemento*>& elementos) {
    QStringList r;
    for (const ControlElemento* e : elementos)
        r << e->objectName();
    r.sort();
    return r;
}

QStringList Seleccionados(const TFrmPrincipal& f) {
    return Nombres(f.ElementosSeleccionados());
}

// The elements carrying the mark of one of several selected.
QStringList Marcados(const TFrmPrincipal& f) {
    QStringList r;
    for (const ControlElemento* e : f.ElementosEnPagina()) {
        if (e->EnSeleccion())
            r << e->objectName();
    }
    r.sort();
    return r;
}

// Where a ruler draws its 10 mm marks along its length: read where only those reach, clear
// of the numbers, and in the ticks' colour (the pointer's mark is red).
QList<int> MarcasDiez(QWidget* regla) {
    const QImage imagen = regla->grab().toImage();
    const bool horizontal = regla->width() > regla->height();
    QList<int> r;
    const int largo = horizontal ? imagen.width() : imagen.height();
    for (int i = 0; i < largo; ++i) {
        const QRgb p = horizontal ? imagen.pixel(i, 10) : imagen.pixel(5, i);
        if (qGray(p) < 128 && qRed(p) < 128)
            r << i;
    }
    return r;
}

// A drag on the band from one stored point to another, at the window's zoom.
void Goma(VentanaActiva& v, QPoint desde, QPoint hasta, Qt::KeyboardModifiers mods = {}) {
    const double escala = v.f->Zoom() / 100.0;
    const QPoint a = EnVentana(v.f->TitleBand1, desde * escala);
    const QPoint b = EnVentana(v.f->TitleBand1, hasta * escala);
    QTest::mousePress(v.ventana(), Qt::LeftButton, mods, a);
    QTest::mouseMove(v.ventana(), (a + b) / 2);
    QTest::mouseMove(v.ventana(), b);
    QTest::mouseRelease(v.ventana(), Qt::LeftButton, mods, b);
}

const QList<QRect> kTres = {QRect(100, 100, 60, 20), QRect(100, 200, 60, 20),
                            QRect(300, 100, 60, 20)};

} // namespace

class TestSeleccion : public QObject {
    Q_OBJECT

private slots:
    void gomaSeleccionaLoQueToca_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QPoint>("desde");
        QTest::addColumn<QPoint>("hasta");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("columna") << 100 << QPoint(90, 90) << QPoint(120, 210)
                                 << QStringList{"Shp_1", "Shp_2"};
        // Touching is enough: the band only grazes the third box's corner.
        QTest::newRow("roza una esquina")
            << 100 << QPoint(350, 50) << QPoint(301, 101) << QStringList{"Shp_3"};
        QTest::newRow("hacia arriba a la izquierda")
            << 100 << QPoint(400, 230) << QPoint(150, 90) << QStringList{"Shp_1", "Shp_2", "Shp_3"};
        QTest::newRow("al 200 %") << 200 << QPoint(90, 90) << QPoint(120, 210)
                                  << QStringList{"Shp_1", "Shp_2"};
        QTest::newRow("nada") << 100 << QPoint(400, 400) << QPoint(500, 500) << QStringList{};
    }
    void gomaSeleccionaLoQueToca() {
        QFETCH(int, zoom);
        QFETCH(QPoint, desde);
        QFETCH(QPoint, hasta);
        QFETCH(QStringList, esperados);
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        Cuadros(v, kTres);
        f.EstablecerZoom(zoom);
        Goma(v, desde, hasta);
        QCOMPARE(Seleccionados(f), esperados);
        if (esperados.isEmpty()) {
            QVERIFY(!f.Activo());
        } else {
            QVERIFY(esperados.contains(f.Activo()->objectName()));
            // The active one is framed as always; only the others carry the selection's mark.
            QStringList otros = esperados;
            otros.removeOne(f.Activo()->objectName());
            QCOMPARE(Marcados(f), esperados.size() > 1 ? otros : QStringList{});
            QCOMPARE(v.Resaltados(), QStringList{f.Activo()->objectName()});
        }
        // Choosing is no step of the history.
        QCOMPARE(f.PilaDeshacer->count(), 0);
    }

    void ctrlYShiftAlternan() {
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        const QList<ControlElemento*> c = Cuadros(v, kTres);
        QTest::mouseClick(v.ventana(), Qt::LeftButton, {}, Centro(c[0]));
        QCOMPARE(Seleccionados(f), QStringList{"Shp_1"});
        QTest::mouseClick(v.ventana(), Qt::LeftButton, Qt::ControlModifier, Centro(c[1]));
        QCOMPARE(Seleccionados(f), (QStringList{"Shp_1", "Shp_2"}));
        QCOMPARE(f.Activo(), c[1]);
        QCOMPARE(f.SpnEditUbicacionVer->value(), 200);
        QTest::mouseClick(v.ventana(), Qt::LeftButton, Qt::ShiftModifier, Centro(c[2]));
        QCOMPARE(Seleccionados(f), (QStringList{"Shp_1", "Shp_2", "Shp_3"}));
        QCOMPARE(Marcados(f), (QStringList{"Shp_1", "Shp_2"}));
        // Out again: the active one leaves, the last selected takes its place.
        QTest::mouseClick(v.ventana(), Qt::LeftButton, Qt::ControlModifier, Centro(c[2]));
        QCOMPARE(Seleccionados(f), (QStringList{"Shp_1", "Shp_2"}));
        QCOMPARE(f.Activo(), c[1]);
        QCOMPARE(Marcados(f), QStringList{"Shp_1"});
        QCOMPARE(v.Resaltados(), QStringList{"Shp_2"});
        // Ctrl with the rubber band adds.
        Goma(v, QPoint(290, 90), QPoint(310, 110), Qt::ControlModifier);
        QCOMPARE(Seleccionados(f), (QStringList{"Shp_1", "Shp_2", "Shp_3"}));
        // A plain click on one of them keeps it alone; on the empty page, nothing.
        QTest::mouseClick(v.ventana(), Qt::LeftButton, {}, Centro(c[0]));
        QCOMPARE(Seleccionados(f), QStringList{"Shp_1"});
        QCOMPARE(Marcados(f), QStringList{});
        QTest::mouseClick(v.ventana(), Qt::LeftButton, Qt::ControlModifier, Centro(c[2]));
        QCOMPARE(Seleccionados(f), (QStringList{"Shp_1", "Shp_3"}));
        QTest::mouseClick(v.ventana(), Qt::LeftButton, {},
                          EnVentana(f.TitleBand1, QPoint(600, 600)));
        // The active one alone stays, framed as always, and the keys still move it alone.
        QCOMPARE(Seleccionados(f), QStringList{"Shp_3"});
        QCOMPARE(f.Activo(), c[2]);
        QCOMPARE(Marcados(f), QStringList{});
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(c[2]->pos(), QPoint(301, 100));
        QCOMPARE(c[0]->pos(), QPoint(100, 100));
    }

    void seleccionarTodoConCtrlA() {
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        const QList<ControlElemento*> c = Cuadros(v, kTres);
        ControlEtiqueta* texto = v.AgregarTexto("Total");
        QTest::mouseClick(v.ventana(), Qt::LeftButton, {}, Centro(c[1]));
        QCOMPARE(f.cxTextEditFocus, QApplication::focusWidget());
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(Seleccionados(f), (QStringList{"Shp_1", "Shp_2", "Shp_3", texto->objectName()}));
        // The active element and its panel stay.
        QCOMPARE(f.Activo(), c[1]);
        // In a panel field Ctrl+A is the field's own.
        QTest::mouseClick(v.ventana(), Qt::LeftButton, {}, Centro(c[1]));
        f.SpnEditUbicacionHor->setFocus();
        QTest::keyClick(f.SpnEditUbicacionHor, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(Seleccionados(f), QStringList{"Shp_2"});
    }

    void suprimirPreguntaUnaVez() {
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        Cuadros(v, kTres);
        const QString texto = v.AgregarTexto("Total")->objectName();
        f.SetModificado(false);
        f.ReiniciarHistorial();
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_A, Qt::ControlModifier);

        // No: everything stays.
        v.guion.respuestasSiNo.enqueue(false);
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_Delete);
        QCOMPARE(v.guion.DelTipo("SiNo").size(), 1);
        QCOMPARE(v.guion.DelTipo("SiNo").last().texto,
                 QString("¿Eliminar los 4 elementos seleccionados?"));
        QCOMPARE(f.ElementosEnPagina().size(), 4);
        QVERIFY(!f.Modificado());

        v.guion.respuestasSiNo.enqueue(true);
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_Delete);
        QCOMPARE(v.guion.DelTipo("SiNo").size(), 2);
        QCOMPARE(f.ElementosEnPagina().size(), 0);
        QCOMPARE(Seleccionados(f), QStringList{});
        QVERIFY(f.Modificado());
        QCOMPARE(f.PilaDeshacer->count(), 1);
        VentanaPrueba::TerminarBorrados();

        // One undo brings all four back, in their slots.
        f.DeshacerClick();
        QCOMPARE(Nombres(f.ElementosEnPagina()), (QStringList{"Shp_1", "Shp_2", "Shp_3", texto}));
        QVERIFY(!f.Modificado());
    }

    void suprimirConUnoPreguntaComoSiempre() {
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        const QList<ControlElemento*> c = Cuadros(v, kTres);
        QTest::mouseClick(v.ventana(), Qt::LeftButton, {}, Centro(c[0]));
        v.guion.respuestasSiNo.enqueue(true);
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_Delete);
        QCOMPARE(v.guion.DelTipo("SiNo").last().texto, QString("Elimina Cuadro?"));
        QCOMPARE(Nombres(f.ElementosEnPagina()), (QStringList{"Shp_2", "Shp_3"}));
    }

    // Three selected boxes and an unselected label, dragged by the middle box.
    void arrastreMueveLosSeleccionados_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QPoint>("recorrido"); // screen pixels
        QTest::addColumn<QPoint>("esperado");  // stored pixels
        QTest::newRow("100 %") << 100 << QPoint(37, -21) << QPoint(37, -21);
        QTest::newRow("200 %") << 200 << QPoint(60, 46) << QPoint(30, 23);
    }
    void arrastreMueveLosSeleccionados() {
        QFETCH(int, zoom);
        QFETCH(QPoint, recorrido);
        QFETCH(QPoint, esperado);
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        ControlEtiqueta* ajena = v.AgregarTexto("Total");
        ajena->move(500, 300);
        const QList<ControlElemento*> c = Cuadros(v, kTres);
        QTemporaryDir dir;
        QVERIFY(f.GuardarFormulario(dir.filePath("antes.frm")));
        f.ReiniciarHistorial();
        f.EstablecerZoom(zoom);
        Goma(v, QPoint(90, 90), QPoint(310, 210));
        QCOMPARE(Seleccionados(f), (QStringList{"Shp_1", "Shp_2", "Shp_3"}));

        const QPoint inicio = Centro(c[1]);
        QTest::mousePress(v.ventana(), Qt::LeftButton, {}, inicio);
        for (int i = 1; i <= 5; ++i)
            QTest::mouseMove(v.ventana(), inicio + recorrido * i / 5);
        QTest::mouseRelease(v.ventana(), Qt::LeftButton, {}, inicio + recorrido);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(c[i]->geometry(), kTres[i].translated(esperado));
        QCOMPARE(ajena->pos(), QPoint(500, 300));
        // The selection stays, led by the element dragged, which the panel shows.
        QCOMPARE(Seleccionados(f), (QStringList{"Shp_1", "Shp_2", "Shp_3"}));
        QCOMPARE(f.Activo(), c[1]);
        QCOMPARE(f.SpnEditUbicacionHor->value(), c[1]->x());
        QVERIFY(f.Modificado());
        QCOMPARE(f.PilaDeshacer->count(), 1);

        f.DeshacerClick();
        QVERIFY(f.GuardarFormulario(dir.filePath("deshecho.frm")));
        QFile a(dir.filePath("antes.frm")), b(dir.filePath("deshecho.frm"));
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QVERIFY(a.readAll() == b.readAll());
    }

    void teclasSobreLaSeleccion_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<Qt::KeyboardModifiers>("mods");
        QTest::addColumn<QPoint>("movimiento");
        QTest::addColumn<QSize>("crecimiento"); // of boxes; the label keeps its size
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
        const Qt::KeyboardModifiers alt = Qt::AltModifier;
        QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << ctrl << QPoint(1, 0) << QSize(0, 0);
        QTest::newRow("Ctrl+Alt+Left")
            << int(Qt::Key_Left) << (ctrl | alt) << QPoint(-1, 0) << QSize(0, 0);
        QTest::newRow("Ctrl+Shift+Down")
            << int(Qt::Key_Down) << (ctrl | shift) << QPoint(0, 10) << QSize(0, 0);
        QTest::newRow("Shift+Right") << int(Qt::Key_Right) << shift << QPoint() << QSize(1, 0);
        QTest::newRow("Shift+Up") << int(Qt::Key_Up) << shift << QPoint() << QSize(0, -1);
        QTest::newRow("Alt+Shift+Down")
            << int(Qt::Key_Down) << (alt | shift) << QPoint() << QSize(0, 0);
        QTest::newRow("flecha sola")
            << int(Qt::Key_Down) << Qt::KeyboardModifiers() << QPoint() << QSize(0, 0);
    }
    void teclasSobreLaSeleccion() {
        QFETCH(int, tecla);
        QFETCH(Qt::KeyboardModifiers, mods);
        QFETCH(QPoint, movimiento);
        QFETCH(QSize, crecimiento);
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        ControlEtiqueta* etiqueta = v.AgregarTexto("Total");
        etiqueta->move(100, 300);
        const QList<ControlElemento*> c = Cuadros(v, kTres);
        const QRect etiquetaAntes = etiqueta->geometry();
        QTest::mouseClick(v.ventana(), Qt::LeftButton, {}, Centro(c[0]));
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_A, Qt::ControlModifier);
        f.SetModificado(false);
        f.ReiniciarHistorial();

        // Three presses, one step.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(f.cxTextEditFocus, Qt::Key(tecla), mods);
        for (int i = 0; i < 3; ++i) {
            const QRect esperado(kTres[i].topLeft() + movimiento * 3,
                                 kTres[i].size() + crecimiento * 3);
            QCOMPARE(c[i]->geometry(), esperado);
        }
        QCOMPARE(etiqueta->geometry(), etiquetaAntes.translated(movimiento * 3));
        const bool cambia = !movimiento.isNull() || !crecimiento.isNull();
        QCOMPARE(f.Modificado(), cambia);
        QCOMPARE(f.PilaDeshacer->count(), cambia ? 1 : 0);
        QCOMPARE(f.SpnEditUbicacionHor->value(), c[0]->x());
        QCOMPARE(f.SpnEditAnchoCuadro->value(), c[0]->width());
        f.DeshacerClick();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(c[i]->geometry(), kTres[i]);
        QCOMPARE(etiqueta->geometry(), etiquetaAntes);
    }

    void laSeleccionSeDetieneJuntaEnElLimite() {
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        const QList<ControlElemento*> c = Cuadros(v, kTres);
        c[2]->move(ControlElemento::kLimite - 5, 100);
        f.JvLblClick(c[0]);
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        // Only as far as the farthest one may go, and all of them together.
        QCOMPARE(c[2]->x(), ControlElemento::kLimite);
        QCOMPARE(c[0]->x(), 105);
        QCOMPARE(c[1]->x(), 105);
    }

    void formatoDesdeElMenu() {
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        const QList<ControlElemento*> c = Cuadros(v, kTres);
        QAction* izquierda = f.AccionFormato(TFormato::AlinearIzquierda);
        QAction* distribuir = f.AccionFormato(TFormato::DistribuirVertical);
        QTest::mouseClick(v.ventana(), Qt::LeftButton, {}, Centro(c[2]));
        QVERIFY(!izquierda->isEnabled());
        QVERIFY(f.AccionFormato(TFormato::CentrarEnPagina)->isEnabled());
        QTest::mouseClick(v.ventana(), Qt::LeftButton, Qt::ControlModifier, Centro(c[1]));
        QVERIFY(izquierda->isEnabled());
        QVERIFY(!distribuir->isEnabled());
        // The active one (the last clicked) stays; the other comes to its left edge.
        izquierda->trigger();
        QCOMPARE(c[1]->geometry(), kTres[1]);
        QCOMPARE(c[2]->geometry(), QRect(100, 100, 60, 20));
        QCOMPARE(c[0]->geometry(), kTres[0]);
        QVERIFY(f.Modificado());
        QCOMPARE(f.PilaDeshacer->count(), 1);
        f.DeshacerClick();
        QCOMPARE(c[2]->geometry(), kTres[2]);
    }

    // A drag with snapping takes the dragged corner to the grid, the others keep their
    // distance; Alt drags freely. The grid counts from the paper's corner, so a snapped box
    // measures whole steps on the paper, and its edge lies on a line drawn. The settings are
    // the user's, not the template's.
    void ajusteALaCuadricula_data() {
        QTest::addColumn<bool>("ajustar");
        QTest::addColumn<Qt::KeyboardModifiers>("mods");
        QTest::addColumn<QPoint>("esperado"); // where the dragged box lands
        QTest::addColumn<QPointF>("mm");      // what the panel shows, from the paper's corner
        QTest::addColumn<bool>("sobreLinea"); // its left edge on a line of the grid
        // The paper's corner lies where the printout puts it: 2 mm (7.56 px) left of the
        // band's and 5 mm (18.90 px) above it, not at the page's whole pixels 8 and 19. 123
        // prints 34.5 mm from the paper's left edge and goes to the 35 mm line (pixel 125);
        // 131 prints 39.7 mm from its top and goes to the 40 mm line (pixel 132).
        QTest::newRow("ajustando")
            << true << Qt::KeyboardModifiers() << QPoint(125, 132) << QPointF(35, 40) << true;
        QTest::newRow("con Alt") << true << Qt::KeyboardModifiers(Qt::AltModifier)
                                 << QPoint(123, 131) << QPointF(34.5, 39.7) << false;
        QTest::newRow("sin ajustar")
            << false << Qt::KeyboardModifiers() << QPoint(123, 131) << QPointF(34.5, 39.7) << false;
    }
    void ajusteALaCuadricula() {
        QFETCH(bool, ajustar);
        QFETCH(Qt::KeyboardModifiers, mods);
        QFETCH(QPoint, esperado);
        QFETCH(QPointF, mm);
        QFETCH(bool, sobreLinea);
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        if (f.AjustarCuadricula1->isChecked() != ajustar)
            f.AjustarCuadricula1->trigger();
        QCOMPARE(f.CuadriculaPagina->Ajustar(), ajustar);
        QCOMPARE(f.CuadriculaPagina->TamanoMm(), 5);
        const QList<ControlElemento*> c = Cuadros(v, kTres);
        Goma(v, QPoint(90, 90), QPoint(120, 210));
        const QPoint inicio = Centro(c[0]);
        QTest::mousePress(v.ventana(), Qt::LeftButton, {}, inicio);
        for (int i = 1; i <= 4; ++i)
            QTest::mouseEvent(QTest::MouseMove, v.ventana(), Qt::NoButton, mods,
                              inicio + QPoint(23, 31) * i / 4);
        QTest::mouseRelease(v.ventana(), Qt::LeftButton, mods, inicio + QPoint(23, 31));
        QCOMPARE(c[0]->pos(), esperado);
        QCOMPARE(c[1]->pos(), QPoint(100, 200) + esperado - QPoint(100, 100));
        QCOMPARE(c[2]->pos(), QPoint(300, 100));
        // The panel shows the millimetres from the paper's corner beside the pixels.
        QCOMPARE(f.SpnEditUbicacionHor->value(), esperado.x());
        QCOMPARE(f.LblUbicacionHorMm->text(), QLocale().toString(mm.x(), 'f', 1) + " mm");
        QCOMPARE(f.LblUbicacionVerMm->text(), QLocale().toString(mm.y(), 'f', 1) + " mm");
        // A line of the grid runs down the box's left edge, below the boxes.
        f.Cuadricula1->setChecked(true);
        QApplication::processEvents();
        const QImage banda = f.TitleBand1->grab().toImage();
        QCOMPARE(banda.pixelColor(esperado.x(), 300) != QColor(Qt::white), sobreLinea);
        // Nothing of it goes into the template.
        auto con = std::make_unique<TDatosFormulario>();
        auto sin = std::make_unique<TDatosFormulario>();
        f.LlenarRegistro(*con);
        f.AjustarCuadricula1->setChecked(!ajustar);
        f.Cuadricula1->setChecked(!f.Cuadricula1->isChecked());
        f.LlenarRegistro(*sin);
        QVERIFY(CodificarFormulario(*con) == CodificarFormulario(*sin));
        f.AjustarCuadricula1->setChecked(false);
        f.Cuadricula1->setChecked(false);
    }

    // The rulers count from the paper's corner wherever the page is scrolled or zoomed, and
    // the grid lies on the page where it says. Read from the pixels the user sees.
    void reglasYCuadriculaSiguenLaPagina() {
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        f.Reglas1->setChecked(true);
        f.Cuadricula1->setChecked(true);
        auto* area = f.findChild<QScrollArea*>(QStringLiteral("ScrlBoxPagina"));
        QVERIFY(area);
        auto marcasDiez = [&] { return MarcasDiez(f.ReglaSuperior); };
        auto esperadas = [&] {
            // Millimetre 0 is the paper's corner where the printout puts it: the printer
            // margin left of the band (which the page lays on whole pixels).
            const double origen =
                f.ReglaSuperior->mapFromGlobal(f.TitleBand1->mapToGlobal(QPoint(0, 0))).x() +
                PaginaReporte::EsquinaHoja().x() * f.Zoom() / 100.0;
            const double porDiez = 10 * 96.0 / 25.4 * f.Zoom() / 100.0;
            QList<int> r;
            for (int k = int(std::ceil(-origen / porDiez));
                 std::lround(origen + k * porDiez) < f.ReglaSuperior->width(); ++k)
                r << int(std::lround(origen + k * porDiez));
            return r;
        };
        for (const auto& [zoom, desplazado] : {std::pair{100, 0}, {200, 0}, {200, 137}}) {
            f.EstablecerZoom(zoom);
            area->horizontalScrollBar()->setValue(desplazado);
            QApplication::processEvents();
            QCOMPARE(area->horizontalScrollBar()->value(), desplazado);
            const QList<int> marcas = marcasDiez();
            QVERIFY(marcas.size() >= 3);
            QCOMPARE(marcas, esperadas());
        }
        area->horizontalScrollBar()->setValue(0);
        f.EstablecerZoom(100);
        QApplication::processEvents();
        // A 5 mm line of the grid (5 mm from the paper's edge, 8 px of it left of the band:
        // pixel 11 of the band) where no element lies; none beside, and none 5 mm from the
        // band's edge.
        const QImage banda = f.TitleBand1->grab().toImage();
        QCOMPARE(banda.pixelColor(11, 300), QColor(200, 215, 235));
        QCOMPARE(banda.pixelColor(13, 300), QColor(Qt::white));
        QCOMPARE(banda.pixelColor(19, 300), QColor(Qt::white));
        f.Reglas1->setChecked(false);
        f.Cuadricula1->setChecked(false);
    }

    // A box placed 10 mm from the paper's left and top edges, typed into the panel as a user
    // places it, reads 10,0 mm beside its position, and the rulers' 10 mm marks run along its
    // edges: the first marks after the paper's corner, at any zoom.
    void diezMilimetrosDeLaHoja_data() {
        QTest::addColumn<int>("zoom");
        QTest::newRow("100 %") << 100;
        QTest::newRow("150 %") << 150;
        QTest::newRow("200 %") << 200;
    }
    void diezMilimetrosDeLaHoja() {
        QFETCH(int, zoom);
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        f.Reglas1->setChecked(true);
        f.EstablecerZoom(zoom);
        const QList<ControlElemento*> c = Cuadros(v, {QRect(200, 200, 60, 20)});
        QTest::mouseClick(v.ventana(), Qt::LeftButton, {}, Centro(c[0]));
        QCOMPARE(f.Activo(), c[0]);

        // The pixel nearest to 10 mm from the paper's edge, counted from the band, which the
        // page draws inside the printer margins.
        const QPoint enBanda =
            QPoint(MmAPixeles(10), MmAPixeles(10)) - f.TitleBand1->pos() * 100 / zoom;
        for (QSpinBox* campo : {f.SpnEditUbicacionHor, f.SpnEditUbicacionVer}) {
            campo->setFocus();
            campo->selectAll();
            QTest::keyClicks(
                campo, QString::number(campo == f.SpnEditUbicacionHor ? enBanda.x() : enBanda.y()));
            QTest::keyClick(campo, Qt::Key_Tab);
        }
        QCOMPARE(c[0]->pos(), enBanda);
        const QString diez = QLocale().toString(10.0, 'f', 1) + " mm";
        QCOMPARE(f.LblUbicacionHorMm->text(), diez);
        QCOMPARE(f.LblUbicacionVerMm->text(), diez);

        QApplication::processEvents();
        for (Regla* regla : {f.ReglaSuperior, f.ReglaIzquierda}) {
            const bool horizontal = regla == f.ReglaSuperior;
            auto en = [&](const QWidget* w) {
                const QPoint p = regla->mapFromGlobal(w->mapToGlobal(QPoint(0, 0)));
                return horizontal ? p.x() : p.y();
            };
            const int hoja = en(f.QRFrm);
            const int borde = en(c[0]);
            // The mark at the box's edge (within a screen pixel: at a zoom that is not whole
            // the page rounds the band's place and the box's), and no other between it and
            // the paper's corner, which is millimetre 0.
            const QList<int> marcas = MarcasDiez(regla);
            const auto marca = std::find_if(marcas.begin(), marcas.end(),
                                            [&](int m) { return std::abs(m - borde) <= 1; });
            QVERIFY2(marca != marcas.end(), qPrintable(regla->objectName()));
            for (const int m : marcas)
                QVERIFY2(m <= hoja + 1 || m >= *marca, qPrintable(regla->objectName()));
        }
        f.EstablecerZoom(100);
        f.Reglas1->setChecked(false);
    }

    // The grid lies under every element, whether the box was there before the grid was shown,
    // was added after, or came back with undo.
    void cuadriculaDebajoDeTodo() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        f.NuevoClick();
        auto masBajo = [&f] {
            for (QObject* o : f.TitleBand1->children()) {
                if (auto* w = qobject_cast<QWidget*>(o))
                    return w;
            }
            return static_cast<QWidget*>(nullptr);
        };
        f.BitBtnCuadros->click();
        f.Cuadricula1->setChecked(true);
        QCOMPARE(masBajo(), f.CuadriculaPagina);
        f.BitBtnCuadros->click();
        QCOMPARE(f.UltimoCuadro(), 2);
        QCOMPARE(masBajo(), f.CuadriculaPagina);
        f.JvLblClick(f.AShp[2]);
        v.guion.respuestasSiNo << true;
        f.EliminarClick();
        QCOMPARE(f.UltimoCuadro(), 1);
        f.Deshacer->trigger();
        QCOMPARE(f.UltimoCuadro(), 2);
        QCOMPARE(masBajo(), f.CuadriculaPagina);
        f.Cuadricula1->setChecked(false);
    }
};

QTEST_MAIN(TestSeleccion)
#include "tst_seleccion.moc"
