// Editing elements with the pointer and the keyboard, and the element menu.
#include "report/PaginaReporte.h"
#include "tests/designer/VentanaPrueba.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

namespace {

// A point of a widget in the coordinates of its window, which the window-level mouse
// functions take.
QPoint EnVentana(const QWidget* w, QPoint p) {
    // The result is relative to the top-level window's top-left corner, whatever the nesting, so
    // points taken from the band, the panel or the tool bar can go to the same mouse function.
    return w->mapTo(w->window(), p);
}
// The centre is worked out at the moment of the call. After an element moves, an earlier result no
// longer points at it and has to be asked for again.
QPoint Centro(const QWidget* w) {
    return EnVentana(w, QPoint(w->width() / 2, w->height() / 2));
}

// Press on the element and move in steps with the left button held; the point reached.
QPoint Llevar(VentanaActiva& v, const QWidget* elemento, QPoint recorrido, int pasos) {
    // The start is taken once, before the press. The element follows the pointer, so asking for
    // its centre again inside the loop would add the distance already travelled to the next
    // target.
    const QPoint inicio = Centro(elemento);
    // Only the press and the moves are sent here: the button is still down on return, and the
    // caller has to release it at the returned point.
    QTest::mousePress(v.ventana(), Qt::LeftButton, {}, inicio);
    // Multiplying before dividing makes the last step land exactly on the full distance. For (37,
    // 21) in 5 steps the offsets are rounded to (7, 4), (15, 8), (22, 13), (30, 17) and then (37,
    // 21). With zero steps no move would be sent at all.
    for (int i = 1; i <= pasos; ++i)
        QTest::mouseMove(v.ventana(), inicio + recorrido * i / pasos);
    return inicio + recorrido;
}

void Arrastrar(VentanaActiva& v, const QWidget* elemento, QPoint recorrido, int pasos) {
    // The arguments are evaluated before the call, so Llevar has sent the press and the moves by
    // the time the release goes out, at the point it returned.
    QTest::mouseRelease(v.ventana(), Qt::LeftButton, {}, Llevar(v, elemento, recorrido, pasos));
}

// One element of the named kind at the given place ("etiqueta", "codigo", "cuadro",
// "imagen"), selected, in a document that counts as unmodified.
ControlElemento* Crear(VentanaPrueba& v, const QString& tipo, QRect geometria) {
    // Adding goes through the same window methods for fixed texts, catalogue fields and figures
    // that the tests call directly. The kind decides which one, and so also which of the window's
    // tables holds the element.
    TFrmPrincipal& f = *v.f;
    ControlElemento* e = nullptr;
    if (tipo == "etiqueta")
        e = v.AgregarTexto("Total");
    else if (tipo == "codigo")
        e = v.AgregarCampo("Comprobante", "CodBarrasIdComp");
    else if (tipo == "cuadro")
        e = f.AgregarCuadro(TDatosCuadro{});
    else if (tipo == "imagen")
        e = f.AgregarImagen(TDatosImagen{});
    // Reached with null when the kind is none of the four or when adding failed. Callers check the
    // result before they use it.
    if (!e)
        return nullptr;
    // Labels size themselves to their text.
    if (tipo == "etiqueta")
        e->move(geometria.topLeft());
    else
        e->setGeometry(geometria);
    // Clicking selects the element, which also marks the document modified. The flag therefore has
    // to be cleared after the click, or the tests that check for an edit would find it already
    // set.
    f.JvLblClick(e);
    f.SetModificado(false);
    return e;
}

// The panel shows exactly the element's geometry.
bool PanelMuestra(const TFrmPrincipal& f, const QWidget* e) {
    // "Ver" is the vertical position, y, and "Hor" the horizontal one, x. The comparison is exact,
    // so a panel that lags one step behind the element fails.
    return f.SpnEditUbicacionVer->value() == e->y() && f.SpnEditUbicacionHor->value() == e->x() &&
           f.SpnEditAltoCuadro->value() == e->height() &&
           f.SpnEditAnchoCuadro->value() == e->width();
}

// Counts the close requests the window receives.
struct ContadorCierres : QObject {
    // Counts requests, not successful closings: a close that the user then cancels is included.
    int cierres = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        // The filter sees the event before the window does, so the count does not depend on
        // whether the window accepts or refuses it.
        if (e->type() == QEvent::Close)
            ++cierres;
        // Returning false lets the event go on to the window, which still has to ask its question
        // and decide. Returning true would swallow the close.
        return false;
    }
};

} // namespace

// Qt Test runs the private slots as tests, once per row where a slot with the same name plus
// "_data" supplies rows. The tests build their own window, so none depends on what another left
// behind. Answers to menus and dialogs are queued in the window's script, guion, before the input
// that opens them; afterwards the calls it recorded show what was asked and how often.
class TestEdicion : public QObject {
    Q_OBJECT

private slots:
    // The distances cover both signs on both axes and different step counts, since the final place
    // must depend on the total distance and not on how many moves it took.
    void arrastre_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QPoint>("recorrido");
        QTest::addColumn<int>("pasos");
        QTest::newRow("etiqueta") << "etiqueta" << QPoint(37, 21) << 5;
        QTest::newRow("etiqueta hacia arriba a la izquierda")
            << "etiqueta" << QPoint(-90, -30) << 3;
        QTest::newRow("codigo") << "codigo" << QPoint(12, 40) << 4;
        QTest::newRow("cuadro") << "cuadro" << QPoint(-25, 60) << 6;
        // No bounds: off the band's top-left corner is allowed.
        QTest::newRow("imagen fuera de la banda") << "imagen" << QPoint(-130, -70) << 2;
    }
    // Checks the element three times: after moves without a button, during the drag with the
    // button still held, and after the release.
    void arrastre() {
        QFETCH(QString, tipo);
        QFETCH(QPoint, recorrido);
        QFETCH(int, pasos);
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        ControlElemento* e = Crear(v, tipo, QRect(100, 60, 90, 30));
        QVERIFY(e);
        // Read back from the element instead of repeating the requested rectangle, because a label
        // has the size of its text and not 90 by 30.
        const QRect antes = e->geometry();

        // Moving over it without a button held changes nothing.
        QTest::mouseMove(v.ventana(), Centro(e));
        // The second position differs by (3, 2), so a handler that ignored the button state would
        // shift the element by that much.
        QTest::mouseMove(v.ventana(), Centro(e) + QPoint(3, 2));
        QCOMPARE(e->geometry(), antes);
        QVERIFY(!f.Modificado());

        // The button is still down for the next checks: the geometry, the panel and the modified
        // flag have to follow the pointer during the drag, not only at its end.
        const QPoint fin = Llevar(v, e, recorrido, pasos);
        QCOMPARE(e->geometry(), antes.translated(recorrido));
        QVERIFY(PanelMuestra(f, e));
        QVERIFY(f.Modificado());
        // The drag began at the element's centre and the element moved with the pointer, so its
        // centre in screen coordinates is the last pointer position. The stored position has to
        // equal it, as the next move is measured from there.
        QCOMPARE(f.PunteroElementos.oldPos,
                 e->mapToGlobal(QPoint(e->width() / 2, e->height() / 2)));
        // Released where the last move ended, so the release adds no distance and must leave the
        // geometry as it was.
        QTest::mouseRelease(v.ventana(), Qt::LeftButton, {}, fin);
        QCOMPARE(e->geometry(), antes.translated(recorrido));
        QCOMPARE(f.Activo(), e);
    }

    // Calls the mouse handlers directly with chosen screen positions, which allows a move of zero
    // length that does not depend on where the window is.
    void arrastreMarcaModificadoSinMoverse() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        ControlElemento* e = Crear(v, "cuadro", QRect(10, 20, 30, 40));
        // The press records (500, 500) as the starting position. It comes before the flag is
        // cleared, so whatever the press does to the flag cannot decide the result.
        f.JvLblMouseDown(e, Qt::LeftButton, QPoint(500, 500));
        f.SetModificado(false);
        // Same position as the press: the distance is (0, 0), the rectangle stays, and the
        // document still counts as modified. The left button being held is what matters, not the
        // distance.
        f.JvLblMouseMove(e, Qt::LeftButton, QPoint(500, 500));
        QVERIFY(f.Modificado());
        QCOMPARE(e->geometry(), QRect(10, 20, 30, 40));
        // Another button alone does not drag.
        f.SetModificado(false);
        // If this button dragged, the box would shift by (20, 30) from the recorded press.
        f.JvLblMouseMove(e, Qt::RightButton, QPoint(520, 530));
        QVERIFY(!f.Modificado());
        QCOMPARE(e->geometry(), QRect(10, 20, 30, 40));
    }

    // Labels and bar codes left of 20 are put back at 20 when the pointer leaves them; boxes and
    // images stay where they were dropped. The values 19 and 20 test both sides of the limit.
    void alSalirLasEtiquetasVuelvenAlMargen_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("izquierda");
        QTest::addColumn<int>("esperada");
        QTest::newRow("etiqueta en 5") << "etiqueta" << 5 << 20;
        QTest::newRow("etiqueta en 0") << "etiqueta" << 0 << 20;
        QTest::newRow("etiqueta en 19") << "etiqueta" << 19 << 20;
        QTest::newRow("etiqueta en 20") << "etiqueta" << 20 << 20;
        QTest::newRow("codigo en 5") << "codigo" << 5 << 20;
        QTest::newRow("cuadro en 5") << "cuadro" << 5 << 5;
        QTest::newRow("imagen en 5") << "imagen" << 5 << 5;
    }
    // The correction belongs to leaving the element, not to the drag, so the position is checked
    // before and after the pointer goes away.
    void alSalirLasEtiquetasVuelvenAlMargen() {
        QFETCH(QString, tipo);
        QFETCH(int, izquierda);
        QFETCH(int, esperada);
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        // Starts well to the right of the margin, so that the drag itself is what takes the
        // element to the left position under test.
        ControlElemento* e = Crear(v, tipo, QRect(100, 200, 60, 25));
        QVERIFY(e);
        // The distance is the target minus the start: for 5 it is 5 - 100 = -95 across and 10
        // down, which takes the element from (100, 200) to (5, 210).
        Arrastrar(v, e, QPoint(izquierda - 100, 10), 4);
        // After the release the element is still at the dropped position, even inside the margin.
        QCOMPARE(e->x(), izquierda);
        // The drag has set the flag. Clearing it here means that only the correction on leaving
        // can set it again.
        f.SetModificado(false);

        // The pointer goes elsewhere on the band.
        QTest::mouseMove(v.ventana(), EnVentana(f.TitleBand1, QPoint(400, 600)));
        // Only x is corrected; y keeps the 210 that the drag gave it.
        QCOMPARE(e->pos(), QPoint(esperada, 210));
        // Leaving counts as an edit only if it moved something: 5 to 20 sets the flag, while 20 to
        // 20, or a box that stays at 5, does not.
        QCOMPARE(f.Modificado(), esperada != izquierda);
        // The panel keeps what the drag showed.
        QCOMPARE(f.SpnEditUbicacionHor->value(), izquierda);
    }

    // Ctrl with an arrow moves by one pixel and Ctrl+Shift by ten, for the four kinds alike. Shift
    // alone resizes boxes and images by one pixel and does nothing to labels and bar codes. The
    // rows check these rules together with the modified flag.
    void teclas_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QRect>("inicial"); // a label's size is its text's
        QTest::addColumn<int>("tecla");
        QTest::addColumn<Qt::KeyboardModifiers>("modificadores");
        QTest::addColumn<QRect>("esperado");
        QTest::addColumn<bool>("modificado");

        const Qt::KeyboardModifiers ninguno;
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
        const Qt::KeyboardModifiers alt = Qt::AltModifier;
        // The zero size is a placeholder that teclas() replaces with the label's real size;
        // translating a rectangle leaves its size alone, so only the position in these rows
        // counts.
        const QRect etiqueta(100, 80, 0, 0);
        const QRect cuadro(100, 80, 313, 50);
        // Converts the name of the kind and the key to the types declared for the columns, QString
        // and int, since QFETCH reads them back as exactly those types.
        auto fila = [](const char* nombre, const char* tipo, QRect inicial, Qt::Key tecla,
                       Qt::KeyboardModifiers modificadores, QRect esperado, bool modificado) {
            QTest::newRow(nombre) << QString(tipo) << inicial << int(tecla) << modificadores
                                  << esperado << modificado;
        };
        fila("etiqueta Ctrl+Right", "etiqueta", etiqueta, Qt::Key_Right, ctrl,
             etiqueta.translated(1, 0), true);
        fila("etiqueta Ctrl+Shift+Right", "etiqueta", etiqueta, Qt::Key_Right, ctrl | shift,
             etiqueta.translated(10, 0), true);
        // Alt makes no difference once Ctrl is held: the step is still one, or ten with Shift as
        // in the next row.
        fila("etiqueta Ctrl+Alt+Left", "etiqueta", etiqueta, Qt::Key_Left, ctrl | alt,
             etiqueta.translated(-1, 0), true);
        fila("etiqueta Ctrl+Shift+Alt+Up", "etiqueta", etiqueta, Qt::Key_Up, ctrl | shift | alt,
             etiqueta.translated(0, -10), true);
        // Shift alone is the resizing key, and a label's size comes from its text, so neither the
        // geometry nor the flag changes.
        fila("etiqueta Shift+Down", "etiqueta", etiqueta, Qt::Key_Down, shift, etiqueta, false);
        fila("codigo Shift+Right", "codigo", cuadro, Qt::Key_Right, shift, cuadro, false);
        fila("codigo Ctrl+Down", "codigo", cuadro, Qt::Key_Down, ctrl, cuadro.translated(0, 1),
             true);
        // Adjusting the last coordinate moves the bottom edge only: the height goes from 50 to 51
        // while the top-left corner stays at (100, 80).
        fila("cuadro Shift+Down", "cuadro", cuadro, Qt::Key_Down, shift,
             cuadro.adjusted(0, 0, 0, 1), true);
        fila("cuadro Shift+Up", "cuadro", cuadro, Qt::Key_Up, shift, cuadro.adjusted(0, 0, 0, -1),
             true);
        fila("cuadro Shift+Left", "cuadro", cuadro, Qt::Key_Left, shift,
             cuadro.adjusted(0, 0, -1, 0), true);
        fila("imagen Shift+Right", "imagen", cuadro, Qt::Key_Right, shift,
             cuadro.adjusted(0, 0, 1, 0), true);
        // Unlike with Ctrl, here Alt does matter: Shift+Alt does not resize, so the flag stays
        // clear.
        fila("cuadro Alt+Shift+Down", "cuadro", cuadro, Qt::Key_Down, alt | shift, cuadro, false);
        // With Ctrl the same keys move by ten instead.
        fila("cuadro Ctrl+Shift+Down", "cuadro", cuadro, Qt::Key_Down, ctrl | shift,
             cuadro.translated(0, 10), true);
        fila("imagen Ctrl+Left", "imagen", cuadro, Qt::Key_Left, ctrl, cuadro.translated(-1, 0),
             true);
        // A bare arrow is no command, and in the next row Ctrl with a key that is not an arrow is
        // none either.
        fila("cuadro Down", "cuadro", cuadro, Qt::Key_Down, ninguno, cuadro, false);
        fila("cuadro Ctrl+A", "cuadro", cuadro, Qt::Key_A, ctrl, cuadro, false);
        // Never thinner or lower than one pixel; the key still counts as an edit.
        fila("cuadro de ancho 1 Shift+Left", "cuadro", QRect(100, 80, 1, 50), Qt::Key_Left, shift,
             QRect(100, 80, 1, 50), true);
        fila("imagen de alto 1 Shift+Up", "imagen", QRect(100, 80, 40, 1), Qt::Key_Up, shift,
             QRect(100, 80, 40, 1), true);
        // Height 2 is the smallest that can still shrink. It becomes 1, and the row before shows
        // that 1 then stays.
        fila("cuadro de alto 2 Shift+Up", "cuadro", QRect(100, 80, 40, 2), Qt::Key_Up, shift,
             QRect(100, 80, 40, 1), true);
    }
    // Sends one key to a freshly selected element and compares the geometry, the panel and the
    // modified flag. Crear has cleared the flag, so a true value can only come from the key.
    void teclas() {
        QFETCH(QString, tipo);
        QFETCH(QRect, inicial);
        QFETCH(int, tecla);
        QFETCH(Qt::KeyboardModifiers, modificadores);
        QFETCH(QRect, esperado);
        QFETCH(bool, modificado);
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        ControlElemento* e = Crear(v, tipo, inicial);
        QVERIFY(e);
        // The real size of a label is known only once it exists, so it is filled in on both the
        // starting and the expected rectangle.
        if (tipo == "etiqueta") {
            inicial.setSize(e->size());
            esperado.setSize(e->size());
        }
        QCOMPARE(e->geometry(), inicial);
        // Selection put the focus where keys reach the window's commands.
        QCOMPARE(QApplication::focusWidget(), f.cxTextEditFocus);

        QTest::keyClick(f.cxTextEditFocus, Qt::Key(tecla), modificadores);
        QCOMPARE(e->geometry(), esperado);
        // Checked for rows without an edit too: the panel must show the element from the selection
        // on, not just after a change.
        QVERIFY(PanelMuestra(f, e));
        QCOMPARE(f.Modificado(), modificado);
        // Moving and resizing ask the user nothing, so no menu or dialog may have been recorded.
        QVERIFY(v.guion.llamadas.isEmpty());
    }

    // With nothing selected the moving, resizing and deleting keys must do nothing: no edit, no
    // question and no closed window.
    void teclasSinElementoActivo() {
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        // No selection has been made that would bring the focus here, so it is set by hand for the
        // keys to take their normal route.
        f.cxTextEditFocus->setFocus();
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_Right, Qt::ControlModifier);
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_Delete);
        QVERIFY(!f.Modificado());
        QVERIFY(v.guion.llamadas.isEmpty());
        QVERIFY(f.isVisible());
    }

    // Whether the menu offers the copying of row properties and the font commands depends on the
    // element clicked. The right clicks follow each other in one window, so a command left visible
    // or hidden from the previous element shows up as a failure.
    void menuDelElemento() {
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        // Each element on its own row of the band, so that a click hits only it.
        int fila = 0;
        // Rows are 60 pixels apart: the first element lies at y = 40 and the ninth at 40 + 60 * 8
        // = 520. A null element is passed through untouched for the check below to catch, and
        // still uses up its row.
        auto ubicar = [&fila](ControlElemento* e) {
            if (e)
                e->move(60, 40 + 60 * fila);
            ++fila;
            return e;
        };
        auto* renglon = ubicar(v.AgregarCampo("Renglones", "DescripcionRn"));
        auto* cuadro = ubicar(f.AgregarCuadro(TDatosCuadro{}));
        auto* fijo = ubicar(v.AgregarTexto("descripcionrn")); // a row field's name, other case
        auto* sueldo = ubicar(v.AgregarCampo("Renglones Sueldos", "ValorUnitarioRnS"));
        auto* imagen = ubicar(f.AgregarImagen(TDatosImagen{}));
        auto* emisor = ubicar(v.AgregarCampo("Emisor", "NombreEmisor"));
        auto* genericoC = ubicar(v.AgregarCampo("Renglones GenericosC", "RValorGenC1"));
        auto* codigoRenglon = ubicar(v.AgregarCampo("Renglones", "CodBarrasArticuloRn"));
        auto* codigo = ubicar(v.AgregarCampo("Comprobante", "CodBarrasIdComp"));
        for (const ControlElemento* e : QList<ControlElemento*>{
                 renglon, cuadro, fijo, sueldo, imagen, emisor, genericoC, codigoRenglon, codigo})
            QVERIFY(e);
        // The height of 30 keeps both figures inside their 60-pixel rows; a taller one could cover
        // the next element and take its click.
        cuadro->resize(100, 30);
        imagen->resize(100, 30);

        struct Paso {
            ControlElemento* elemento;
            bool copiarRenglon;
            bool fuentes;
        };
        // Consecutive right clicks: each one sets what the menu offers for its element.
        const Paso pasos[] = {
            {renglon, true, true}, {cuadro, false, false},      {fijo, false, true},
            {sueldo, true, true},  {imagen, false, false},      {genericoC, true, true},
            {emisor, false, true}, {codigoRenglon, true, true}, {codigo, false, true},
        };
        // Row fields offer the copying command, be they text or bar code. A fixed text does not,
        // even when it spells a row field's name. Fonts are offered for everything here except the
        // box and the image.
        for (const Paso& p : pasos) {
            const QString nombre = p.elemento->objectName();
            // Counted before the click so that the check afterwards means one new menu for this
            // element, and not just that some menu has been opened.
            const int menus = v.guion.DelTipo("Menu").size();
            // One answer is queued for the one menu this click opens, so the queue stays in step
            // with the clicks.
            v.guion.elecciones << "";
            QTest::mouseClick(v.ventana(), Qt::RightButton, {}, Centro(p.elemento));
            QVERIFY2(v.guion.DelTipo("Menu").size() == menus + 1, qPrintable(nombre));
            QVERIFY2(f.Activo() == p.elemento, qPrintable(nombre));
            // The visibility is read after the menu has closed: the actions keep the state they
            // were given for this element until the next right click.
            QVERIFY2(f.CopiarPropRenglon->isVisible() == p.copiarRenglon, qPrintable(nombre));
            QVERIFY2(f.CambiarFuente->isVisible() == p.fuentes, qPrintable(nombre));
            QVERIFY2(f.FuentesMatriz1->menuAction()->isVisible() == p.fuentes, qPrintable(nombre));
            // The rest of the menu is always offered.
            QVERIFY(f.Eliminar->isVisible() && f.PegarObjeto1->isVisible() &&
                    f.TomarFuenteXDefecto->isVisible() && f.EstablecerFuenteXDefecto->isVisible());
        }
        // A left click selects without any menu.
        QTest::mouseClick(v.ventana(), Qt::LeftButton, {}, Centro(renglon));
        // Nine right clicks gave nine menus. The same total after the left click shows that it
        // opened none.
        QCOMPARE(v.guion.DelTipo("Menu").size(), int(std::size(pasos)));
        QCOMPARE(f.Activo(), renglon);
    }

    // The submenu of matrix fonts marks as default the action that matches the label's current
    // font, and has no default when none matches.
    void fuenteMatrizPorDefecto() {
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        // The font is read into a local copy, changed and handed back with SetFuente. Changing
        // only the name leaves its other properties as the label had them.
        auto conFuente = [&v](const QString& nombre, int fila) {
            ControlEtiqueta* e = v.AgregarTexto("Texto " + nombre);
            TFuente fuente = e->Fuente();
            fuente.Nombre = nombre;
            e->SetFuente(fuente);
            e->move(60, 40 + 60 * fila);
            return e;
        };
        // The order matters: Arial follows a matrix font, so a default left over from the click
        // before would be noticed. The last case differs from a known name only in its capitals
        // and must give no default, so the match is case-sensitive.
        const QList<std::pair<ControlEtiqueta*, QAction*>> casos = {
            {conFuente("Draft 12Cpi", 0), f.MDraft12}, {conFuente("Arial", 1), nullptr},
            {conFuente("Draft 10Cpi", 2), f.MDraft10}, {conFuente("Draft 12Cpi", 3), f.MDraft12},
            {conFuente("draft 10cpi", 4), nullptr},
        };
        for (const auto& [etiqueta, porDefecto] : casos) {
            v.guion.elecciones << "";
            QTest::mouseClick(v.ventana(), Qt::RightButton, {}, Centro(etiqueta));
            // A null default action is an expected value here and means that no entry is marked.
            QVERIFY2(f.FuentesMatriz1->defaultAction() == porDefecto,
                     qPrintable(etiqueta->Fuente().Nombre));
        }
        QCOMPARE(v.guion.DelTipo("Menu").size(), int(casos.size()));
    }

    // The rows cover an accepted text, one with outer blanks, which have to survive untrimmed, a
    // cancelled dialog that keeps "Total", and a catalogue field, which opens no dialog.
    void dobleClic_data() {
        QTest::addColumn<QString>("campo"); // empty for a fixed text
        QTest::addColumn<bool>("acepta");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("texto fijo aceptado") << QString() << true << "Nuevo texto"
                                             << "Nuevo texto";
        QTest::newRow("texto fijo con blancos") << QString() << true << "  Total  "
                                                << "  Total  ";
        QTest::newRow("texto fijo cancelado") << QString() << false << QString() << "Total";
        QTest::newRow("campo del catalogo")
            << "NombreEmisor" << false << QString() << "NombreEmisor";
    }
    // A double click on a fixed text asks for a new text in a line dialog. On a catalogue field it
    // only selects, and its text stays the field's name.
    void dobleClic() {
        QFETCH(QString, campo);
        QFETCH(bool, acepta);
        QFETCH(QString, escrito);
        QFETCH(QString, esperado);
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        // Both branches have to give a label. The cast yields null if the field had become some
        // other kind of element, and the next check stops there.
        auto* e = campo.isEmpty() ? v.AgregarTexto("Total")
                                  : qobject_cast<ControlEtiqueta*>(v.AgregarCampo("Emisor", campo));
        QVERIFY(e);
        e->move(80, 90);
        const QString original = e->Texto();
        // Only a fixed text gets a queued answer: the typed text, or an empty optional for a
        // cancelled dialog. For a field nothing is queued because no dialog is expected.
        if (campo.isEmpty())
            v.guion.lineas << (acepta ? std::optional<QString>(escrito) : std::nullopt);

        QTest::mouseDClick(v.ventana(), Qt::LeftButton, {}, Centro(e));
        const auto lineas = v.guion.DelTipo("Linea");
        if (campo.isEmpty()) {
            QCOMPARE(lineas.size(), 1);
            QCOMPARE(lineas[0].titulo, QString("Dato Fijo"));
            // The dialog has to start from the text the label already has, so that accepting it
            // unchanged loses nothing.
            QCOMPARE(lineas[0].texto, original);
            QVERIFY(lineas[0].obligatorio);
        } else {
            QVERIFY(lineas.isEmpty());
        }
        QCOMPARE(e->Texto(), esperado);
        // The tooltip keeps the text the element was created with, even after the visible text has
        // been replaced.
        QCOMPARE(e->toolTip(), original);
        QCOMPARE(f.Activo(), e);
    }

    // Bar codes and boxes have no text to edit. The double clicks still select, so the one clicked
    // last ends up active.
    void dobleClicSoloEnEtiquetas() {
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        auto* codigo = v.AgregarCampo("Comprobante", "CodBarrasIdComp");
        codigo->move(60, 40);
        auto* cuadro = f.AgregarCuadro(TDatosCuadro{});
        cuadro->setGeometry(60, 120, 80, 30);
        QTest::mouseDClick(v.ventana(), Qt::LeftButton, {}, Centro(codigo));
        QTest::mouseDClick(v.ventana(), Qt::LeftButton, {}, Centro(cuadro));
        QVERIFY(v.guion.DelTipo("Linea").isEmpty());
        QCOMPARE(f.Activo(), cuadro);
    }

    // The question depends on the kind: labels and bar codes are named in it, while boxes and
    // images share one fixed wording. Yes and no are tried both through the key and through the
    // menu.
    void eliminar_data() {
        QTest::addColumn<bool>("conTecla"); // else from the element menu
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("respuesta");
        QTest::addColumn<QString>("pregunta");
        QTest::newRow("tecla etiqueta si") << true << "etiqueta" << true << "Elimina Item : Total";
        QTest::newRow("tecla etiqueta no") << true << "etiqueta" << false << "Elimina Item : Total";
        QTest::newRow("tecla codigo si")
            << true << "codigo" << true << "Elimina Item : CodBarrasIdComp";
        QTest::newRow("tecla cuadro si") << true << "cuadro" << true << "Elimina Cuadro?";
        QTest::newRow("tecla imagen no") << true << "imagen" << false << "Elimina Cuadro?";
        QTest::newRow("menu etiqueta si") << false << "etiqueta" << true << "Elimina Item : Total";
        QTest::newRow("menu imagen si") << false << "imagen" << true << "Elimina Cuadro?";
        QTest::newRow("menu cuadro no") << false << "cuadro" << false << "Elimina Cuadro?";
    }
    // Deletes, or declines to delete, the only element in the document, then checks the object,
    // the selection, the modified flag and the window's tables together.
    void eliminar() {
        QFETCH(bool, conTecla);
        QFETCH(QString, tipo);
        QFETCH(bool, respuesta);
        QFETCH(QString, pregunta);
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        // A guarded pointer turns null when the object is destroyed, so the test can ask whether
        // the element still exists without touching a deleted one.
        QPointer<ControlElemento> e = Crear(v, tipo, QRect(100, 80, 60, 30));
        QVERIFY(e);
        // Queued before the input, because the question is asked while the key or the click is
        // still being handled.
        v.guion.respuestasSiNo << respuesta;
        if (conTecla) {
            QTest::keyClick(f.cxTextEditFocus, Qt::Key_Delete);
        } else {
            // From the element's own menu: it is deleted while its right click is handled.
            v.guion.elecciones << "Eliminar";
            QTest::mouseClick(v.ventana(), Qt::RightButton, {}, Centro(e));
        }
        // Has to come before the checks: the element may only be marked for deletion at this
        // point, and the guarded pointer turns null when it is really destroyed.
        VentanaPrueba::TerminarBorrados();
        QCOMPARE(v.guion.DelTipo("SiNo").size(), 1);
        // The question is the last thing recorded. With the menu, the menu itself comes before it.
        QCOMPARE(v.guion.llamadas.last().texto, pregunta);
        QCOMPARE(e.isNull(), respuesta);
        // The right click itself selects, and selecting marks the document modified.
        QCOMPARE(f.Modificado(), respuesta || !conTecla);
        QCOMPARE(f.Activo() == nullptr, respuesta);
        // Adding the counts of the four kinds makes one check serve for any of them: the document
        // holds a single element, so the sum is 1 while it is kept and 0 once it is gone.
        const int enTablas =
            f.UltimaEtiqueta() + f.UltimoCodBarras() + f.UltimoCuadro() + f.UltimaImagen();
        QCOMPARE(enTablas, respuesta ? 0 : 1);
    }

    void escapeCierraLaVentana_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("modificado");
        QTest::addColumn<Presentador::Respuesta>("respuesta"); // to the closing question
        QTest::addColumn<bool>("sigueAbierta");
        using R = Presentador::Respuesta;
        // Seven places for the focus with three cases for each, 21 rows. The last name is that of
        // the window itself and stands for no control having the focus.
        for (const char* control : {"SpnEditUbicacionVer", "cxTextEditFocus", "LstBoxVars",
                                    "PageWidth", "PaperSize", "JvXPBtnPrev", "FrmPrincipal"}) {
            QTest::addRow("%s sin cambios", control) << control << false << R::No << false;
            QTest::addRow("%s no guarda", control) << control << true << R::No << false;
            // Cancelling is the only answer that keeps the window open; answering no closes it
            // without saving.
            QTest::addRow("%s cancelado", control) << control << true << R::Cancelar << true;
        }
    }
    // Escape asks the window to close, whichever of the listed controls has the focus. Only a
    // modified document leads to a question.
    void escapeCierraLaVentana() {
        QFETCH(QString, control);
        QFETCH(bool, modificado);
        QFETCH(Presentador::Respuesta, respuesta);
        QFETCH(bool, sigueAbierta);
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        Crear(v, "etiqueta", QRect(100, 80, 0, 0));
        // Set after the element is created, because Crear clears the flag at its end.
        f.SetModificado(modificado);
        if (modificado)
            v.guion.respuestasSiNoCancelar << respuesta;
        ContadorCierres contador;
        // The counter is declared after the window and so is destroyed before it; Qt drops a
        // destroyed filter object by itself, which leaves no dangling filter during the window's
        // own destruction.
        f.installEventFilter(&contador);
        // The window itself: no control has the focus.
        QWidget* foco = control == f.objectName() ? &f : f.findChild<QWidget*>(control);
        QVERIFY(foco);
        // Creating the element gave the focus to a control, so there is one to clear. Without this
        // step the case would test that control instead of the bare window.
        if (foco == &f) {
            QApplication::focusWidget()->clearFocus();
            QVERIFY(!QApplication::focusWidget());
        } else {
            foco->setFocus();
            QCOMPARE(QApplication::focusWidget(), foco);
        }

        QTest::keyClick(foco, Qt::Key_Escape);
        // One request and at most one question, also when the user stays.
        QCOMPARE(contador.cierres, 1);
        QCOMPARE(v.guion.DelTipo("SiNoCancelar").size(), modificado ? 1 : 0);
        // Comparing the total as well as the closing questions shows that Escape opened no dialog
        // of another kind.
        QCOMPARE(v.guion.llamadas.size(), modificado ? 1 : 0);
        QCOMPARE(f.isVisible(), sigueAbierta);
    }

    // Only the routed controls take keys to the window's commands: every other control keeps
    // its keys, also those it has no use for and Qt hands on to the window.
    void otrosControlesSeQuedanSusTeclas_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("tecla");
        // Eleven controls with two keys each, 22 rows. Escape and Delete are the telling keys
        // because, used by the window, they would close it or ask to delete the element.
        for (const char* control : {"EditDFijo", "CboBoxTVar", "CboBxCodBar", "BitBtnDFijo",
                                    "BitBtnCuadros", "BitBtnAgregarImg", "BitBtn1", "JvXPButton1",
                                    "cxChkBxMultiPage", "ChkMuestraValorCodBar", "PageCtrl"}) {
            QTest::addRow("%s Escape", control) << control << int(Qt::Key_Escape);
            QTest::addRow("%s Delete", control) << control << int(Qt::Key_Delete);
        }
    }
    // The state is set up so that a key that wrongly reaches the window's commands leaves a trace:
    // a close request, a question or a lost selection.
    void otrosControlesSeQuedanSusTeclas() {
        QFETCH(QString, control);
        QFETCH(int, tecla);
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        // An active element, so that Delete would ask to delete it, in a modified document,
        // so that closing would ask too.
        ControlElemento* e = Crear(v, "etiqueta", QRect(100, 80, 0, 0));
        f.SetModificado(true);
        ContadorCierres contador;
        f.installEventFilter(&contador);
        // A tab widget's focus is held by its tab bar, so that is the widget to give the focus to;
        // the other controls are found by their object name.
        QWidget* foco =
            control == "PageCtrl" ? f.PageCtrl->tabBar() : f.findChild<QWidget*>(control);
        QVERIFY(foco);
        foco->setFocus();
        QCOMPARE(QApplication::focusWidget(), foco);

        QTest::keyClick(foco, Qt::Key(tecla));
        // Looked at separately from the dialogs: a close request counts as a failure even if no
        // question followed it.
        QCOMPARE(contador.cierres, 0);
        QVERIFY(v.guion.llamadas.isEmpty());
        QVERIFY(f.isVisible());
        QCOMPARE(f.Activo(), e);
    }

    // Keys the window acts on still reach the control that has the focus, and act once.
    void laTeclaLlegaAlControl() {
        // Three controls take keys that are also commands. For the number and text fields, both
        // the command's effect and the control's own are checked.
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        ControlElemento* e = Crear(v, "etiqueta", QRect(100, 80, 0, 0));
        f.SpnEditUbicacionHor->setFocus();
        // With the whole number selected, Delete empties the field, which proves that the key
        // arrived there as well as at the delete command.
        f.SpnEditUbicacionHor->selectAll();
        // Answering no keeps the element alive for the steps that follow.
        v.guion.respuestasSiNo << false;
        QTest::keyClick(f.SpnEditUbicacionHor, Qt::Key_Delete);
        QCOMPARE(v.guion.DelTipo("SiNo").size(), 1);
        QCOMPARE(f.SpnEditUbicacionHor->text(), QString());
        QCOMPARE(f.Activo(), e);

        f.PageLength->setFocus();
        // From the start of the text, Ctrl+Right can move the cursor, so a position above zero
        // shows that the field received the key. The element moves from 100 to 101 by the same
        // key.
        f.PageLength->setCursorPosition(0);
        QTest::keyClick(f.PageLength, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(e->x(), 101);
        QVERIFY(f.PageLength->cursorPosition() > 0);

        f.cxTextEditFocus->setFocus();
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(e->y(), 81);

        // A key the list has no use for is still asked about only once.
        f.LstBoxVars->setFocus();
        v.guion.respuestasSiNo << false;
        QTest::keyClick(f.LstBoxVars, Qt::Key_Delete);
        // The count is cumulative: one question from the number field and one from the list. A key
        // handled twice would give three.
        QCOMPARE(v.guion.DelTipo("SiNo").size(), 2);
        QCOMPARE(f.Activo(), e);
    }

    // A key the window's commands used is not used again by the number field it was typed in:
    // Qt's spin boxes step by ten while Ctrl is held, by one with a bare arrow. A key the
    // commands leave alone still steps the field.
    void camposNumericosNoRepitenLaTecla_data() {
        // A field that also stepped would spoil the result. Ctrl+Up in the vertical field takes
        // the label from y = 100 to 99; a further step of ten would put 109 in the field and move
        // the label with it.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<Qt::KeyboardModifiers>("modificadores");
        QTest::addColumn<QRect>("esperado"); // a label's size is its text's
        QTest::addColumn<int>("pasoCampo");  // of a field that is not the element's geometry

        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
        const QRect etiqueta(100, 100, 0, 0);
        const QRect cuadro(100, 100, 313, 50);
        // The field's own change defaults to zero, since most rows are about a key that the
        // commands use up.
        auto fila = [](const char* nombre, const char* campo, const char* tipo, Qt::Key tecla,
                       Qt::KeyboardModifiers modificadores, QRect esperado, int pasoCampo = 0) {
            QTest::newRow(nombre) << QString(campo) << QString(tipo) << int(tecla) << modificadores
                                  << esperado << pasoCampo;
        };
        fila("Vertical Ctrl+Up", "SpnEditUbicacionVer", "etiqueta", Qt::Key_Up, ctrl,
             etiqueta.translated(0, -1));
        fila("Vertical Ctrl+Shift+Down", "SpnEditUbicacionVer", "etiqueta", Qt::Key_Down,
             ctrl | shift, etiqueta.translated(0, 10));
        // The arrow decides the direction, not the field: in the horizontal field Ctrl+Up still
        // moves the label vertically.
        fila("Horizontal Ctrl+Up", "SpnEditUbicacionHor", "etiqueta", Qt::Key_Up, ctrl,
             etiqueta.translated(0, -1));
        fila("Horizontal Ctrl+Down en un cuadro", "SpnEditUbicacionHor", "cuadro", Qt::Key_Down,
             ctrl, cuadro.translated(0, 1));
        // The box shrinks from 50 to 49. If the height field then stepped up by one, the height
        // would return to 50 and the key would seem to do nothing.
        fila("Alto Shift+Up", "SpnEditAltoCuadro", "cuadro", Qt::Key_Up, shift,
             cuadro.adjusted(0, 0, 0, -1));
        fila("Ancho Shift+Down", "SpnEditAnchoCuadro", "imagen", Qt::Key_Down, shift,
             cuadro.adjusted(0, 0, 0, 1));
        fila("Grosor Trazo Ctrl+Up", "SpnEditGrosorCuadro", "cuadro", Qt::Key_Up, ctrl,
             cuadro.translated(0, -1));
        fila("Cantidad Renglones Ctrl+Up", "JvSpinEditCRenglones", "etiqueta", Qt::Key_Up, ctrl,
             etiqueta.translated(0, -1));
        fila("Largo Max. Ctrl+Down", "JvSpinEditCMaxDesc", "cuadro", Qt::Key_Down, ctrl,
             cuadro.translated(0, 1));
        // Keys the commands do not use are the field's.
        fila("Vertical Up", "SpnEditUbicacionVer", "etiqueta", Qt::Key_Up, {},
             etiqueta.translated(0, 1));
        // A bare arrow belongs to the field: the line thickness rises by one and the box keeps its
        // geometry.
        fila("Grosor Trazo Up", "SpnEditGrosorCuadro", "cuadro", Qt::Key_Up, {}, cuadro, 1);
        // Without an active element the commands have nothing to act on and leave the key alone,
        // so the field takes its Ctrl step of ten.
        fila("Cantidad Renglones Ctrl+Up sin elemento", "JvSpinEditCRenglones", "", Qt::Key_Up,
             ctrl, QRect(), 10);
    }
    void camposNumericosNoRepitenLaTecla() {
        QFETCH(QString, campo);
        QFETCH(QString, tipo);
        QFETCH(int, tecla);
        QFETCH(Qt::KeyboardModifiers, modificadores);
        QFETCH(QRect, esperado);
        QFETCH(int, pasoCampo);
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        ControlElemento* e = nullptr;
        // An empty kind means no element at all; the geometry checks are then skipped and only the
        // field's value counts.
        if (!tipo.isEmpty()) {
            e = Crear(v, tipo,
                      tipo == "etiqueta" ? QRect(100, 100, 0, 0) : QRect(100, 100, 313, 50));
            QVERIFY(e);
            if (tipo == "etiqueta")
                esperado.setSize(e->size());
        }
        auto* spin = f.findChild<QSpinBox*>(campo);
        QVERIFY(spin);
        // Both values are read after the element is selected, because selecting fills the panel
        // from the element and would make earlier readings stale.
        const int antes = spin->value();
        const int grosor = f.SpnEditGrosorCuadro->value();
        spin->setFocus();
        QCOMPARE(QApplication::focusWidget(), spin);

        QTest::keyClick(spin, Qt::Key(tecla), modificadores);
        if (e) {
            QCOMPARE(e->geometry(), esperado);
            QVERIFY(PanelMuestra(f, e));
        }
        // The four geometry fields change together with the element and were compared with it
        // above. For the remaining ones the value must differ from the earlier one by exactly the
        // row's step.
        if (spin != f.SpnEditUbicacionVer && spin != f.SpnEditUbicacionHor &&
            spin != f.SpnEditAltoCuadro && spin != f.SpnEditAnchoCuadro)
            QCOMPARE(spin->value(), antes + pasoCampo);
        // The cast gives null for labels and for a missing element, so only figures are compared:
        // their pen has to match the thickness field, whether or not the key changed it.
        if (auto* figura = qobject_cast<ControlFigura*>(e))
            QCOMPARE(figura->GrosorPluma(), f.SpnEditGrosorCuadro->value());
        // A key typed in another field must not reach the thickness either.
        if (spin != f.SpnEditGrosorCuadro)
            QCOMPARE(f.SpnEditGrosorCuadro->value(), grosor);
    }

    // Shift+arrows size the active box from a list too, and the list stays where it was: the
    // paper or orientation of the template does not change with the box. A key the commands
    // leave alone is still the list's.
    void listasNoRepitenLaTecla_data() {
        // In the Shift+Down rows the box grows from 50 to 51 and the list stays put; in the bare
        // Down row it is the other way round.
        QTest::addColumn<QString>("lista");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<Qt::KeyboardModifiers>("modificadores");
        QTest::addColumn<QSize>("tamano"); // the box's after the key
        QTest::addColumn<bool>("seMueve"); // the list's current entry
        const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
        QTest::newRow("papel Shift+Down")
            << "PaperSize" << int(Qt::Key_Down) << shift << QSize(313, 51) << false;
        QTest::newRow("orientación Shift+Down")
            << "OrientationCB" << int(Qt::Key_Down) << shift << QSize(313, 51) << false;
        QTest::newRow("campos Shift+Down")
            << "LstBoxVars" << int(Qt::Key_Down) << shift << QSize(313, 51) << false;
        QTest::newRow("papel Down") << "PaperSize" << int(Qt::Key_Down) << Qt::KeyboardModifiers()
                                    << QSize(313, 50) << true;
    }
    // The box's size and the list's current entry are compared after one key, so that a key used
    // by both or by neither is noticed.
    void listasNoRepitenLaTecla() {
        QFETCH(QString, lista);
        QFETCH(int, tecla);
        QFETCH(Qt::KeyboardModifiers, modificadores);
        QFETCH(QSize, tamano);
        QFETCH(bool, seMueve);
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        ControlElemento* cuadro = Crear(v, "cuadro", QRect(100, 100, 313, 50));
        QVERIFY(cuadro);
        auto* control = f.findChild<QWidget*>(lista);
        QVERIFY(control);
        // Reads the current entry from either kind of control: a combo box by its index, otherwise
        // the row of the field list, the only list in the data that is not a combo box.
        auto actual = [&] {
            if (auto* combo = qobject_cast<QComboBox*>(control))
                return combo->currentIndex();
            return f.LstBoxVars->currentRow();
        };
        // The field list gets a definite current row first, so that a Down key taken by it would
        // have an entry to move away from.
        if (control == f.LstBoxVars)
            f.LstBoxVars->setCurrentRow(0);
        const int antes = actual();
        control->setFocus();
        QCOMPARE(QApplication::focusWidget(), control);
        QTest::keyClick(control, Qt::Key(tecla), modificadores);
        QCOMPARE(cuadro->size(), tamano);
        QCOMPARE(actual() != antes, seMueve);
    }

    // Tab walks the panel's controls and never stops on a tool-bar button, where the
    // window's keys would not reach; the bar's commands have their menus and keys.
    void tabNoPasaPorLaBarra() {
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        QVERIFY(Crear(v, "etiqueta", QRect(100, 80, 0, 0)));
        QCOMPARE(QApplication::focusWidget(), f.cxTextEditFocus);
        QSet<QWidget*> visitados;
        // The key goes to whichever control has the focus at that moment, so the walk continues
        // from where the previous step ended. The claim reaches as far as these 60 steps.
        for (int i = 0; i < 60; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* foco = QApplication::focusWidget();
            QVERIFY(foco);
            QVERIFY2(!f.ToolBar1->isAncestorOf(foco), qPrintable(foco->objectName()));
            visitados << foco;
        }
        // Shows that the walk really got to the panel. Focus stuck on a single control would also
        // pass the check on the tool bar.
        QVERIFY(visitados.contains(f.SpnEditUbicacionVer));
    }

    // The page, the panel and the tool bar are no controls: a click on an empty part of them,
    // or on a tool-bar button, leaves the keys with the element just selected.
    void clicEnLoVacioNoSeLlevaLasTeclas_data() {
        QTest::addColumn<QString>("donde");
        QTest::newRow("página") << "pagina";
        QTest::newRow("alrededor de la página") << "area";
        QTest::newRow("panel") << "panel";
        QTest::newRow("barra de herramientas") << "barra";
    }
    // After the click, the keys are sent to the window and not to a chosen control, so Qt delivers
    // them to whatever holds the focus. Taking the focus away would break the key checks as well.
    void clicEnLoVacioNoSeLlevaLasTeclas() {
        QFETCH(QString, donde);
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        // Small enough for the page to scroll, where Ctrl+arrows would scroll it.
        f.resize(900, 500);
        ControlElemento* e = Crear(v, "etiqueta", QRect(100, 80, 0, 0));
        QVERIFY(e);
        auto* barra = f.findChild<QScrollArea*>("ScrlBoxPagina")->verticalScrollBar();
        // Without a range to scroll, the check further down that the page stayed at 0 would prove
        // nothing.
        QVERIFY(barra->maximum() > 0);
        QPoint punto;
        if (donde == "pagina")
            punto = EnVentana(f.QRFrm, QPoint(300, 250));
        else if (donde == "area")
            punto = EnVentana(f.findChild<QWidget*>("AreaCliente"), QPoint(3, 3));
        else if (donde == "barra")
            punto = EnVentana(f.ToolBtnMet, f.ToolBtnMet->rect().center());
        else
            punto = EnVentana(f.PnlRight, QPoint(1, 1));
        // The window was made smaller, so the point is checked to be still inside it; outside, the
        // click would miss its target.
        QVERIFY(f.rect().contains(punto));
        // The element's geometry is relative to its parent, so the point is converted to the
        // parent's coordinates first. A click on the element would select it again and hide a lost
        // focus.
        QVERIFY(!e->geometry().contains(e->parentWidget()->mapFrom(&f, punto)));

        QTest::mouseClick(v.ventana(), Qt::LeftButton, {}, punto);
        QCOMPARE(QApplication::focusWidget(), f.cxTextEditFocus);
        QCOMPARE(f.Activo(), e);
        QTest::keyClick(v.ventana(), Qt::Key_Down, Qt::ControlModifier);
        QTest::keyClick(v.ventana(), Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
        // From y = 80, one pixel for Ctrl and ten for Ctrl+Shift give 91.
        QCOMPARE(e->pos(), QPoint(100, 91));
        QCOMPARE(barra->value(), 0);
        // Delete has to reach the command too: exactly one question, answered no.
        v.guion.respuestasSiNo << false;
        QTest::keyClick(v.ventana(), Qt::Key_Delete);
        QCOMPARE(v.guion.DelTipo("SiNo").size(), 1);
    }

    // Arrow keys after a selection edit the element; they never scroll the page as well.
    void flechasNoDesplazanLaPagina() {
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        f.resize(900, 500);
        ControlElemento* cuadro = Crear(v, "cuadro", QRect(10, 10, 60, 30));
        // Selects the element a second time, so the keys are also tried after a click on one that
        // is already active.
        f.JvLblClick(cuadro);
        auto* barra = f.findChild<QScrollArea*>("ScrlBoxPagina")->verticalScrollBar();
        QVERIFY(barra->maximum() > 0);
        // The two keys alternate, so either one scrolling the page would show up. Five rounds take
        // the height from 30 to 35 and y from 10 to 15.
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(f.cxTextEditFocus, Qt::Key_Down, Qt::ShiftModifier);
            QTest::keyClick(f.cxTextEditFocus, Qt::Key_Down, Qt::ControlModifier);
        }
        QCOMPARE(cuadro->geometry(), QRect(10, 15, 60, 35));
        QCOMPARE(barra->value(), 0);
        // Paging still scrolls.
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_PageDown);
        QVERIFY(barra->value() > 0);
    }
};

// The class is declared in a source file and not in a header, so the moc output has to be included
// below for its signals and slots machinery to be compiled in.
VELMO_GUI_TEST_MAIN(TestEdicion)
#include "tst_edicion.moc"
