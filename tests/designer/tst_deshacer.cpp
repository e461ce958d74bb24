// Undo and redo: every command is one step that gives back the template byte for byte,
// drags and runs of keys are one step each, and the modified flag follows the saved state.
#include "designer/ValoresPagina.h"
#include "dialogs/DialogoFuente.h"
#include "dialogs/SelectorColor.h"
#include "report/PaginaReporte.h"
#include "tests/designer/VentanaPrueba.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QWindow>

namespace {

// Mouse events in these tests go to the window, so positions have to be in its coordinates. The
// result is the centre at the time of the call and has to be asked for again once the element has
// moved.
QPoint Centro(const QWidget* w) {
    return w->mapTo(w->window(), QPoint(w->width() / 2, w->height() / 2));
}

// The template as the save writes it, through the window's own save.
struct Guardados {
    QTemporaryDir dir;
    // Raised before each save, so every call writes a new file, p1.frm, p2.frm and so on. After a
    // call n names the file just written, which one test uses to open it again.
    int n = 0;
    // Not a neutral look at the document: a successful save makes the present state the saved one,
    // so the modified flag is cleared. It adds no undo step and keeps the redo entry available.
    QByteArray Bytes(TFrmPrincipal& f) {
        const QString ruta = dir.filePath(QStringLiteral("p%1.frm").arg(++n));
        // An empty result means that the save or the read failed. Tests check for it at least
        // once, since two failures would compare as equal.
        if (!f.GuardarFormulario(ruta))
            return {};
        QFile a(ruta);
        return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray();
    }
};

// The element controls on the band by name, with their geometry: slots and names included.
QStringList Controles(const TFrmPrincipal& f) {
    // Joins two views of the page: the snapshot gives type, slot and geometry, and the band gives
    // the names of the visible controls. Shp_2 appears once as its type number followed by "/2
    // 40,400 100x60" and once by name.
    QStringList r;
    for (const TElemento& e : InstantaneaElementos(f))
        r << QStringLiteral("%1/%2 %3,%4 %5x%6")
                 .arg(int(e.Tipo))
                 .arg(e.Slot)
                 .arg(e.Izquierda)
                 .arg(e.Arriba)
                 .arg(e.Ancho)
                 .arg(e.Alto);
    for (const auto* c : f.TitleBand1->findChildren<ControlElemento*>())
        if (c->isVisible())
            r << c->objectName();
    // Undo may put a control back at another place among its siblings. Sorting keeps that from
    // counting as a difference; the order of the boxes is compared separately through Apilado().
    r.sort();
    return r;
}

// A document with one element of each kind, and the rows of a table: jvLbl_1 "Total",
// jvLbl_2 and jvLbl_3 row fields, jvLbl_4 "Neto", jvLblBarCod_1, Shp_1, Shp_2 and ShpImg_1.
struct Documento {
    // Plain pointers, good while these very controls exist. After a deletion or after opening a
    // file, the tests go by slot or by name.
    ControlEtiqueta* texto = nullptr;
    ControlElemento* renglon = nullptr;
    ControlElemento* otroRenglon = nullptr;
    ControlEtiqueta* ultimo = nullptr;
    ControlElemento* codigo = nullptr;
    ControlFigura* cuadro = nullptr;
    ControlFigura* imagen = nullptr;

    explicit Documento(VentanaPrueba& v) {
        TFrmPrincipal& f = *v.f;
        // Order matters from here on: texts and row fields share one label table, so the four
        // calls fill slots 1 to 4 in sequence. That leaves jvLbl_2 and jvLbl_3 in the middle, for
        // the case that deletes one of them.
        f.NuevoClick();
        texto = v.AgregarTexto("Total");
        renglon = v.AgregarCampo("Renglones", "CantidadRn");
        otroRenglon = v.AgregarCampo("Renglones", "DescripcionRn");
        ultimo = v.AgregarTexto("Neto");
        codigo = v.AgregarCampo("Comprobante", "CodBarrasIdComp");
        cuadro = f.AgregarCuadro({});
        f.AgregarCuadro({})->setGeometry(40, 400, 100, 60);
        imagen = f.AgregarImagen({});
        // New elements start at the band's corner, on top of one another. Spreading them out lets
        // a click at the centre of one reach that one.
        texto->move(30, 40);
        renglon->move(30, 200);
        otroRenglon->move(200, 230);
        ultimo->move(300, 40);
        codigo->move(40, 300);
        cuadro->setGeometry(20, 500, 200, 80);
        imagen->setGeometry(300, 500, 120, 90);
        // The moves above bypass the commands. Starting the history here makes this layout its
        // base, so the tests can expect step counts that begin at 0.
        f.ReiniciarHistorial();
    }
};

} // namespace

class TestDeshacer : public QObject {
    Q_OBJECT

private slots:
    void cadaComandoSeDeshace_data() {
        QTest::addColumn<QString>("activo"); // texto, renglon, ultimo, codigo, cuadro, nada
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QString>("paso"); // the undo entry's text afterwards
        // The step names hold accented letters, so they are converted as UTF-8. The other two
        // texts are plain keys that the test compares or looks up.
        auto fila = [](const char* nombre, const char* activo, const char* comando,
                       const char* paso) {
            QTest::newRow(nombre) << QString(activo) << QString(comando) << QString::fromUtf8(paso);
        };
        fila("agregar texto", "nada", "agregar texto", "Deshacer agregar texto");
        fila("agregar campo", "nada", "agregar campo", "Deshacer agregar campo");
        // A barcode comes from the variable list like any other field, so its step carries the
        // same text as one.
        fila("agregar codigo", "nada", "agregar codigo", "Deshacer agregar campo");
        fila("agregar cuadro", "nada", "BitBtnCuadros", "Deshacer agregar cuadro");
        fila("agregar imagen", "nada", "BitBtnAgregarImg", "Deshacer agregar imagen");
        // Slots: a deleted element in the middle of its table comes back in its own slot.
        fila("eliminar renglon del medio", "renglon", "Eliminar", "Deshacer eliminar");
        fila("eliminar el ultimo texto", "ultimo", "Eliminar", "Deshacer eliminar");
        fila("eliminar codigo", "codigo", "Eliminar", "Deshacer eliminar");
        fila("eliminar cuadro", "cuadro", "Eliminar", "Deshacer eliminar");
        fila("eliminar imagen", "imagen", "Eliminar", "Deshacer eliminar");
        fila("tecla suprimir", "texto", "Supr", "Deshacer eliminar");
        fila("panel vertical", "texto", "panel vertical", "Deshacer mover");
        fila("panel ancho de un campo", "renglon", "panel ancho", "Deshacer cambiar tamaño");
        fila("panel alto de un cuadro", "cuadro", "panel alto", "Deshacer cambiar tamaño");
        fila("panel grosor", "cuadro", "panel grosor", "Deshacer cambiar grosor");
        fila("panel color", "cuadro", "panel color", "Deshacer cambiar color");
        fila("fuente", "texto", "fuente", "Deshacer cambiar fuente");
        fila("Draft10", "texto", "MDraft10", "Deshacer cambiar fuente");
        fila("Draft12", "renglon", "MDraft12", "Deshacer cambiar fuente");
        fila("pegar fuente por defecto", "texto", "TomarFuenteXDefecto", "Deshacer cambiar fuente");
        // The number after the space is what the test answers when the command asks for a
        // distance; the word before it selects the action.
        fila("subir", "nada", "subir -15", "Deshacer subir / bajar campos");
        fila("derecha", "texto", "derecha 5", "Deshacer izq / der campos");
        fila("copiar renglon", "renglon", "CopiarPropRenglon", "Deshacer copiar prop. de renglón");
        fila("duplicar texto", "texto", "PegarObjeto1", "Deshacer duplicar");
        fila("duplicar cuadro", "cuadro", "PegarObjeto1", "Deshacer duplicar");
        fila("duplicar imagen", "imagen", "PegarObjeto1", "Deshacer duplicar");
        fila("papel", "nada", "papel", "Deshacer cambiar papel");
        fila("orientacion", "nada", "orientacion", "Deshacer cambiar papel");
        fila("ancho de pagina", "nada", "ancho", "Deshacer cambiar tamaño de página");
        fila("multi pagina", "nada", "multi", "Deshacer multi página");
        fila("cantidad de renglones", "nada", "renglones", "Deshacer cantidad de renglones");
        fila("largo de la descripcion", "nada", "descripcion", "Deshacer largo de descripción");
        fila("texto fijo reescrito", "texto", "doble clic", "Deshacer cambiar texto");
    }
    void cadaComandoSeDeshace() {
        QFETCH(QString, activo);
        QFETCH(QString, comando);
        QFETCH(QString, paso);
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        Documento d(v);
        // Looked up with at(), which throws on an unknown name, so a mistyped row stops the test
        // instead of passing a null element.
        const std::map<QString, ControlElemento*> elementos = {
            {"texto", d.texto},   {"renglon", d.renglon}, {"ultimo", d.ultimo},
            {"codigo", d.codigo}, {"cuadro", d.cuadro},   {"imagen", d.imagen}};
        if (activo != "nada")
            f.JvLblClick(elementos.at(activo));
        // The default font differs from the element's, so pasting it changes something.
        TFuente otra;
        otra.Color = clRed;
        // Done before the first save, so that whatever this call changes belongs to the starting
        // state and not to the command under test.
        f.MostrarFuenteXDefecto(otra);

        Guardados g;
        const QByteArray antes = g.Bytes(f);
        QVERIFY(!antes.isEmpty());
        const QStringList controlesAntes = Controles(f);
        const QStringList apiladoAntes = v.Apilado();
        // The check afterwards is for one step more than this, so earlier steps would not matter.
        const int pasos = f.PilaDeshacer->count();

        auto accion = [&f](const char* nombre) { f.findChild<QAction*>(nombre)->trigger(); };
        if (comando == "agregar texto") {
            v.AgregarTexto("Nuevo");
        } else if (comando == "agregar campo") {
            QVERIFY(v.AgregarCampo("Emisor", "NombreEmisor"));
        } else if (comando == "agregar codigo") {
            QVERIFY(v.AgregarCampo("Comprobante", "CodBarrasIdComp"));
        } else if (comando.startsWith("BitBtn")) {
            f.findChild<QPushButton*>(comando)->click();
        } else if (comando == "Eliminar") {
            // Deleting asks for confirmation, and the scripted answer has to be waiting when the
            // command runs.
            v.guion.respuestasSiNo << true;
            accion("Eliminar");
        } else if (comando == "Supr") {
            v.guion.respuestasSiNo << true;
            QTest::keyClick(f.cxTextEditFocus, Qt::Key_Delete);
        } else if (comando == "panel vertical") {
            // Values are set relative to the element's own, so they differ from what the field
            // shows. Setting a spin box to the value it already has emits no signal, and no step
            // would follow.
            f.SpnEditUbicacionVer->setValue(f.Activo()->y() + 3);
        } else if (comando == "panel ancho") {
            f.SpnEditAnchoCuadro->setValue(f.Activo()->width() + 40);
        } else if (comando == "panel alto") {
            f.SpnEditAltoCuadro->setValue(f.Activo()->height() - 30);
        } else if (comando == "panel grosor") {
            f.SpnEditGrosorCuadro->setValue(4);
        } else if (comando == "panel color") {
            f.cxColorCboCuadro->SetColor(clYellow);
        } else if (comando == "fuente") {
            // Stands in for the font dialog: it receives the present font and gives back a copy
            // with the size at 20. A filled optional is an accepted dialog.
            v.guion.fuentes << [](const DatosFuente& d) {
                DatosFuente otra = d;
                otra.tamano = 20;
                return std::optional(otra);
            };
            accion("CambiarFuente");
        } else if (comando.startsWith("subir") || comando.startsWith("derecha")) {
            // section(' ', 1) takes what follows the first space, so "subir -15" yields -15 and
            // "derecha 5" yields 5.
            v.guion.enteros << comando.section(' ', 1).toInt();
            accion(comando.startsWith("subir") ? "SubirBajarCampos1" : "IzqDerCampos1");
        } else if (comando == "papel") {
            // Picks whichever of entries 3 and 4 is not the current one, so the paper really
            // changes whatever the default is.
            f.PaperSize->setCurrentIndex(f.PaperSize->currentIndex() == 3 ? 4 : 3);
        } else if (comando == "orientacion") {
            f.OrientationCB->setCurrentIndex(1);
        } else if (comando == "ancho") {
            // The enter and exit handlers are called around the edit, as if the user had gone into
            // the field and left it. The number is written with the locale's decimal sign, for
            // instance 150,50 where that is a comma.
            f.PageWidthEnter(f.PageWidth);
            f.PageWidth->setText(QLocale().toString(150.5, 'f', 2));
            f.PageWidthExit(f.PageWidth);
        } else if (comando == "multi") {
            f.cxChkBxMultiPage->click();
        } else if (comando == "renglones") {
            f.JvSpinEditCRenglones->setValue(5);
        } else if (comando == "descripcion") {
            f.JvSpinEditCMaxDesc->setValue(40);
        } else if (comando == "doble clic") {
            v.guion.lineas << QString("Neto a pagar");
            f.JvLblDblClick(d.texto);
        } else {
            // The remaining commands are the object names of menu actions, such as PegarObjeto1,
            // and are triggered directly.
            accion(qPrintable(comando));
        }
        // A message here would mean that the command had been refused or had complained, so the
        // step would not be the one meant.
        QCOMPARE(v.guion.DelTipo("Mensaje").size(), 0);
        QCOMPARE(f.PilaDeshacer->count(), pasos + 1);
        QVERIFY(f.Deshacer->isEnabled());
        QCOMPARE(f.Deshacer->text(), paso);
        QVERIFY(!f.Rehacer->isEnabled());
        const QByteArray despues = g.Bytes(f);
        const QStringList controlesDespues = Controles(f);
        const QStringList apiladoDespues = v.Apilado();
        QVERIFY(!despues.isEmpty());
        // The command has to have changed something. Otherwise undo and redo would both pass by
        // comparing equal states.
        QVERIFY(despues != antes || controlesDespues != controlesAntes);

        f.Deshacer->trigger();
        // Controls removed by the undo may still be children of the band until pending deletions
        // are completed, and Controles() would then list them.
        VentanaPrueba::TerminarBorrados();
        QCOMPARE(g.Bytes(f), antes);
        QCOMPARE(Controles(f), controlesAntes);
        // The boxes stand again where they stood, among themselves and behind the rest.
        QCOMPARE(v.Apilado(), apiladoAntes);
        QVERIFY(f.Rehacer->isEnabled());
        // QString::replace changes paso itself. That does no harm because it is not read again
        // after this line.
        QCOMPARE(f.Rehacer->text(), paso.replace("Deshacer", "Rehacer"));

        f.Rehacer->trigger();
        VentanaPrueba::TerminarBorrados();
        // Redo has to give the same bytes and the same slots as the command did the first time,
        // not merely a similar element.
        QCOMPARE(g.Bytes(f), despues);
        QCOMPARE(Controles(f), controlesDespues);
        QCOMPARE(v.Apilado(), apiladoDespues);
        QCOMPARE(v.guion.DelTipo("Mensaje").size(), 0);
    }

    void sinPasosLasEntradasEstanApagadas() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        QVERIFY(!f.Deshacer->isEnabled());
        QVERIFY(!f.Rehacer->isEnabled());
        QCOMPARE(f.Deshacer->text(), QString("Deshacer"));
        QCOMPARE(f.Rehacer->text(), QString("Rehacer"));
        // A command that changes nothing leaves no step.
        f.NuevoClick();
        // A distance of 0 moves nothing. The command runs to its end but has no difference to
        // record.
        v.guion.enteros << 0;
        f.SubirBajarCampos1->trigger();
        f.JvSpinEditCRenglones->setValue(f.JvSpinEditCRenglones->value());
        QCOMPARE(f.PilaDeshacer->count(), 0);
        QVERIFY(!f.Deshacer->isEnabled());
        // Both entries sit in "Edición", before its bulk commands.
        const QList<QAction*> edicion = f.findChild<QMenu*>("Edicion1")->actions();
        // indexOf gives -1 for an action that is not in the menu. With this one known to be
        // present, the two comparisons below also prove that the others are.
        QVERIFY(edicion.indexOf(f.Deshacer) >= 0);
        QVERIFY(edicion.indexOf(f.Rehacer) > edicion.indexOf(f.Deshacer));
        QVERIFY(edicion.indexOf(f.SubirBajarCampos1) > edicion.indexOf(f.Rehacer));
    }

    void unArrastreEsUnPaso() {
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        Documento d(v);
        Guardados g;
        const QByteArray antes = g.Bytes(f);
        const QPoint inicio = d.cuadro->pos();

        QTest::mousePress(v.ventana(), Qt::LeftButton, {}, Centro(d.cuadro));
        // Taken after the press and before the first move, so that it stays the fixed origin of
        // the drag. Asking for the centre inside the loop would add the element's own travel to
        // each step.
        const QPoint desde = Centro(d.cuadro);
        for (int i = 1; i <= 6; ++i)
            QTest::mouseMove(v.ventana(), desde + QPoint(7, 5) * i);
        QTest::mouseRelease(v.ventana(), Qt::LeftButton, {}, desde + QPoint(42, 30));
        // The moves are offsets from one origin, not increments: the last is 6 times (7, 5), which
        // is (42, 30), and the release at that same point adds nothing.
        QCOMPARE(d.cuadro->pos(), inicio + QPoint(42, 30));
        QCOMPARE(f.PilaDeshacer->count(), 1);
        QCOMPARE(f.Deshacer->text(), QString("Deshacer mover"));

        // A second drag of the same element is a step of its own.
        QTest::mousePress(v.ventana(), Qt::LeftButton, {}, Centro(d.cuadro));
        QTest::mouseMove(v.ventana(), Centro(d.cuadro) + QPoint(0, 10));
        // By now the element has followed the pointer, so its centre is where the pointer already
        // is, and the release does not move it further.
        QTest::mouseRelease(v.ventana(), Qt::LeftButton, {}, Centro(d.cuadro));
        QCOMPARE(d.cuadro->pos(), inicio + QPoint(42, 40));
        QCOMPARE(f.PilaDeshacer->count(), 2);

        // Two undos walk back through 40, 30 and 0 pixels of vertical travel, so each drag comes
        // off separately.
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(d.cuadro->pos(), inicio + QPoint(42, 30));
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(d.cuadro->pos(), inicio);
        QCOMPARE(g.Bytes(f), antes);
        // The panel shows the element where it is again.
        QCOMPARE(f.Activo(), d.cuadro);
        QCOMPARE(f.SpnEditUbicacionHor->value(), inicio.x());
        QCOMPARE(f.SpnEditUbicacionVer->value(), inicio.y());
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(d.cuadro->pos(), inicio + QPoint(42, 30));
        // Ctrl+Shift+Z redoes as Ctrl+Y does. The two shortcuts are used in turn to bring back one
        // drag each.
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(d.cuadro->pos(), inicio + QPoint(42, 40));
    }

    void elMargenAlSalirEsDelMismoArrastre() {
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        Documento d(v);
        d.texto->move(60, 120);
        // The label's new place becomes the base of the history, so undoing the drag has to return
        // to x 60 and not to the document's original 30.
        f.ReiniciarHistorial();
        QTest::mousePress(v.ventana(), Qt::LeftButton, {}, Centro(d.texto));
        const QPoint desde = Centro(d.texto);
        QTest::mouseMove(v.ventana(), desde + QPoint(-25, 0));
        QTest::mouseMove(v.ventana(), desde + QPoint(-50, 0));
        QTest::mouseRelease(v.ventana(), Qt::LeftButton, {}, desde + QPoint(-50, 0));
        // During the drag the label may pass the margin: 60 less 50 leaves it at 10. The
        // correction to 20 comes later.
        QCOMPARE(d.texto->pos(), QPoint(10, 120));
        // The pointer leaves: the label goes back to the margin, within the same step.
        QTest::mouseMove(v.ventana(), f.TitleBand1->mapTo(&f, QPoint(600, 650)));
        QCOMPARE(d.texto->pos(), QPoint(20, 120));
        // The correction changed the position after the button was released, yet it joins the
        // drag's step. As a step of its own it would make the first undo stop at x 10.
        QCOMPARE(f.PilaDeshacer->count(), 1);
        f.Deshacer->trigger();
        QCOMPARE(d.texto->pos(), QPoint(60, 120));
        QVERIFY(!f.Deshacer->isEnabled());
    }

    void unaTandaDeTeclasEsUnPaso() {
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        Documento d(v);
        Guardados g;
        const QByteArray antes = g.Bytes(f);
        const QPoint inicioTexto = d.texto->pos();
        const QRect inicioCuadro = d.cuadro->geometry();

        QTest::mouseClick(v.ventana(), Qt::LeftButton, {}, Centro(d.texto));
        QCOMPARE(f.Activo(), d.texto);
        // The key events below are aimed at this widget directly. Checking the application's focus
        // shows that a real key press would arrive there too, which needs an active window.
        QCOMPARE(QApplication::focusWidget(), f.cxTextEditFocus);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(f.cxTextEditFocus, Qt::Key_Right, Qt::ControlModifier);
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
        // Ctrl with an arrow moves by 1 and adding Shift moves by 10, so four to the right and one
        // down give (4, 10). Different keys and distances still form one run.
        QCOMPARE(d.texto->pos(), inicioTexto + QPoint(4, 10));
        QCOMPARE(f.PilaDeshacer->count(), 1);
        QCOMPARE(f.Deshacer->text(), QString("Deshacer mover"));

        // Another element's nudges, and a run of resizes, are steps of their own.
        QTest::mouseClick(v.ventana(), Qt::LeftButton, {}, Centro(d.cuadro));
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_Left, Qt::ControlModifier);
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_Left, Qt::ControlModifier);
        // The earlier run belongs to the label, so two nudges of the box open a second step and
        // share it.
        QCOMPARE(f.PilaDeshacer->count(), 2);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(f.cxTextEditFocus, Qt::Key_Right, Qt::ShiftModifier);
        // Same element, but Shift with an arrow resizes it. A change of kind closes the run of
        // moves just as a change of element does.
        QCOMPARE(f.PilaDeshacer->count(), 3);
        QCOMPARE(f.Deshacer->text(), QString("Deshacer cambiar tamaño"));
        // The two nudges shift the box by 2 to the left and the three resizes widen it from 200 to
        // 203, its left edge staying put.
        QCOMPARE(d.cuadro->geometry(), inicioCuadro.translated(-2, 0).adjusted(0, 0, 3, 0));
        // A command between ends the run.
        f.SpnEditGrosorCuadro->setValue(3);
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_Left, Qt::ControlModifier);
        // The thickness is step 4 and this nudge is step 5. Joined to the earlier moves, it could
        // not be undone without taking back the resize and the thickness as well.
        QCOMPARE(f.PilaDeshacer->count(), 5);

        // Takes back steps 5, 4 and 3: the last nudge, the thickness and the resize. What is left
        // is the original size, still 2 pixels to the left.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(f.cxTextEditFocus, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(d.cuadro->geometry(), inicioCuadro.translated(-2, 0));
        f.Deshacer->trigger();
        QCOMPARE(d.cuadro->geometry(), inicioCuadro);
        QCOMPARE(d.texto->pos(), inicioTexto + QPoint(4, 10));
        f.Deshacer->trigger();
        QCOMPARE(d.texto->pos(), inicioTexto);
        QCOMPARE(g.Bytes(f), antes);
    }

    // A run of keys records only its own element; a change elsewhere that no step recorded
    // yet is not lost by it and is undone on its own.
    void unaTandaNoSeLlevaOtroCambioPendiente() {
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        Documento d(v);
        Guardados g;
        const QByteArray antes = g.Bytes(f);
        const QPoint inicioTexto = d.texto->pos();
        const QPoint inicioCuadro = d.cuadro->pos();

        QTest::mouseClick(v.ventana(), Qt::LeftButton, {}, Centro(d.texto));
        // Moved directly, with no command and therefore no step, to leave an unrecorded change on
        // the page while the label is the active element.
        d.cuadro->move(inicioCuadro + QPoint(7, 7));
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_Right, Qt::ControlModifier);
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_Right, Qt::ControlModifier);
        // The two key presses make one step, which holds the label alone. The box's change is
        // still waiting.
        QCOMPARE(f.PilaDeshacer->count(), 1);

        QTest::keyClick(f.cxTextEditFocus, Qt::Key_Z, Qt::ControlModifier);
        // The first undo takes back the box's change although the stack held just the run of keys.
        // It is recorded as a step before being undone, so the label stays where the keys left it.
        QCOMPARE(d.cuadro->pos(), inicioCuadro);
        QCOMPARE(d.texto->pos(), inicioTexto + QPoint(2, 0));
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(d.texto->pos(), inicioTexto);
        QCOMPARE(g.Bytes(f), antes);
    }

    void unaTandaQueVuelveAlPrincipioNoDejaPaso() {
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        Documento d(v);
        QTest::mouseClick(v.ventana(), Qt::LeftButton, {}, Centro(d.texto));
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_Right, Qt::ControlModifier);
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_Left, Qt::ControlModifier);
        // One pixel right and one left cancel out, so the run's step is withdrawn rather than kept
        // as an undo that would do nothing visible.
        QCOMPARE(f.PilaDeshacer->count(), 0);
        QVERIFY(!f.Deshacer->isEnabled());
    }

    void ctrlZEnUnCampoDelPanelEsDelCampo() {
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        Documento d(v);
        QTest::mouseClick(v.ventana(), Qt::LeftButton, {}, Centro(d.texto));
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(f.PilaDeshacer->count(), 1);
        // Typed text in a panel field is that field's to undo; the document keeps its step.
        f.EditDFijo->setFocus();
        // The box may already hold text, so what was there is remembered and has to be what
        // remains.
        const QString escrito = f.EditDFijo->text();
        QTest::keyClicks(f.EditDFijo, "abc");
        QCOMPARE(f.EditDFijo->text(), escrito + "abc");
        QTest::keyClick(f.EditDFijo, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.EditDFijo->text(), escrito);
        // index() tells how many steps are applied, and count() would still be 1 if the move had
        // been undone. The label's step is therefore shown to be untouched.
        QCOMPARE(f.PilaDeshacer->index(), 1);
    }

    void elModificadoSigueAlEstadoGuardado() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        Documento d(v);
        Guardados g;
        QVERIFY(!g.Bytes(f).isEmpty());
        QVERIFY(!f.Modificado());

        f.JvLblClick(d.cuadro);
        f.SpnEditGrosorCuadro->setValue(5);
        QVERIFY(f.Modificado());
        f.Deshacer->trigger();
        // Undoing back to the saved point clears the flag without another save, and the save entry
        // is disabled along with it.
        QVERIFY(!f.Modificado());
        QVERIFY(!f.Guardar->isEnabled());
        f.Rehacer->trigger();
        QVERIFY(f.Modificado());
        QVERIFY(f.Guardar->isEnabled());

        // Saved after the change: undoing it leaves the saved state, redoing comes back.
        QVERIFY(!g.Bytes(f).isEmpty());
        // The save moves the reference point to after the change. From here undo leaves it and
        // redo returns to it, the reverse of what happened above.
        QVERIFY(!f.Modificado());
        f.Deshacer->trigger();
        QVERIFY(f.Modificado());
        f.Rehacer->trigger();
        QVERIFY(!f.Modificado());

        // Undone and then replaced by another change: the saved state is gone for good.
        f.Deshacer->trigger();
        // A new command after an undo discards the undone step, and the saved state, a thickness
        // of 5, was reachable solely through that step.
        f.SpnEditAltoCuadro->setValue(10);
        QVERIFY(f.Modificado());
        // This returns to the state before both changes, which differs from the file on disk. The
        // flag therefore has to stay set even at the bottom of the history.
        f.Deshacer->trigger();
        QVERIFY(f.Modificado());
    }

    void nuevoYAbrirEmpiezanOtraHistoria() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        Documento d(v);
        Guardados g;
        const QByteArray guardado = g.Bytes(f);
        // g.n still holds the number of the save just made, so this rebuilds that file's path.
        const QString archivo = g.dir.filePath(QStringLiteral("p%1.frm").arg(g.n));
        f.JvLblClick(d.cuadro);
        f.SpnEditGrosorCuadro->setValue(5);
        QVERIFY(f.Deshacer->isEnabled());

        // Opening replaces the elements, so the pointers kept in d are not used past this point
        // and the box is reached through its slot.
        QVERIFY(f.AbrirFormulario(archivo));
        QCOMPARE(f.PilaDeshacer->count(), 0);
        QVERIFY(!f.Deshacer->isEnabled());
        QVERIFY(!f.Modificado());
        f.JvLblClick(f.AShp[1]);
        f.SpnEditGrosorCuadro->setValue(7);
        f.Deshacer->trigger();
        QVERIFY(!f.Modificado());
        // The undo returns exactly to the opened file, with nothing carried over from the history
        // before it. This call also saves, so the state it reads becomes the saved one.
        QCOMPARE(g.Bytes(f), guardado);

        // "Nuevo" over changed work keeps the work and its modified flag, not its history;
        // undoing what comes after it never reaches a saved state.
        f.SpnEditGrosorCuadro->setValue(8);
        QVERIFY(f.Modificado());
        f.NuevoClick();
        QVERIFY(!f.Deshacer->isEnabled());
        QVERIFY(!f.Rehacer->isEnabled());
        // With the history emptied, the stack alone would look unchanged. The flag has to remember
        // that the thickness of 8 was not saved.
        QVERIFY(f.Modificado());
        f.SpnEditGrosorCuadro->setValue(2);
        f.Deshacer->trigger();
        QVERIFY(f.Modificado());
        // The box goes from 8 to 2 and back to 8, the unsaved value it had when the history was
        // restarted, so undo stops there and does not reach the saved thickness.
        QCOMPARE(f.AShp[1]->GrosorPluma(), 8);
    }
};

VELMO_GUI_TEST_MAIN(TestDeshacer)
#include "tst_deshacer.moc"
