// The designer window as it opens: controls, start-up values, geometry, accessibility.
#include "dialogs/DialogoFuente.h"
#include "dialogs/SelectorColor.h"
#include "report/AnalisisFondo.h"
#include "report/Fuente.h"
#include "report/PaginaReporte.h"
#include "report/TablaPapeles.h"
#include "tests/designer/VentanaPrueba.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace {

// What a screen reader hears of a drop-down list: its label through the buddy relation,
// and the entry shown as its name and its value.
void AnunciaRotuloYValor(QComboBox* lista, const QString& rotulo) {
    // QVERIFY and QCOMPARE return from this helper, not from the test that called it. A failure
    // here is recorded against the running test, but the caller goes on with its next line.
    QAccessibleInterface* accesible = QAccessible::queryAccessibleInterface(lista);
    QVERIFY(accesible);
    QCOMPARE(accesible->role(), QAccessible::ComboBox);
    // The name is expected to be the chosen entry, not the label. The label is looked for further
    // down, among the relations.
    QCOMPARE(accesible->text(QAccessible::Name), lista->currentText());
    QCOMPARE(accesible->text(QAccessible::Value), lista->currentText());
    QStringList rotulos;
    // relations() gives pairs of an interface and a relation type, and the label's own accessible
    // name is what gets compared. The list may have more than one label, so it is enough that the
    // wanted one is among them; the names found are joined into the failure message.
    for (const auto& relacion : accesible->relations(QAccessible::Label))
        rotulos << relacion.first->text(QAccessible::Name);
    QVERIFY2(rotulos.contains(rotulo), qPrintable(rotulos.join(" | ")));
}

} // namespace

// Checks the main window through its public members and object names, and the fonts and colours
// through free functions. A slot ending in _data supplies the rows for the slot of the same name,
// which runs once per row and reads the row with QFETCH. Window tests build their own
// VentanaPrueba as a local, so an edit made in one test does not reach the next. Process-wide
// state is different: the default locale has to be put back by cleanup().
class TestVentana : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after every test function and every data row, failed ones included.
    // Without it the Argentine locale set by arranque() would stay in force for the tests that
    // follow.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // The rows differ in the decimal separator alone: the same A4 sheet must read 210.00 x 297.00
    // under the C locale and 210,00 x 297,00 under the Argentine one.
    void arranque_data() {
        QTest::addColumn<bool>("coma");
        QTest::addColumn<QString>("ancho");
        QTest::addColumn<QString>("alto");
        QTest::newRow("punto") << false << "210.00"
                               << "297.00";
        QTest::newRow("coma") << true << "210,00"
                              << "297,00";
    }
    void arranque() {
        QFETCH(bool, coma);
        QFETCH(QString, ancho);
        QFETCH(QString, alto);
        // The locale has to be set before the window is built, because the texts compared are
        // those the window already shows on opening.
        QLocale::setDefault(coma ? QLocale(QLocale::Spanish, QLocale::Argentina) : QLocale::c());
        // Built with false, the window is expected to have no changes, no elements and its
        // document controls disabled. The tests that add elements or edit values use the default
        // argument instead.
        VentanaPrueba v(false);
        TFrmPrincipal& f = *v.f;
        QCOMPARE(f.windowTitle(), QString("Editor de Formularios Version 2 - v16.0.0.7"));
        // These positions depend on the sorted order of the list. A paper added with a name that
        // sorts before "A4" moves the 11 and the 25 as well as the count.
        QCOMPARE(f.PaperSize->count(), 70);
        QCOMPARE(f.PaperSize->currentText(), QString("A4 210 x 297 mm"));
        QCOMPARE(f.PaperSize->currentIndex(), 11);
        QCOMPARE(f.PaperSize->itemText(25), QString("Custom Size"));
        QCOMPARE(f.PageWidth->text(), ancho);
        QCOMPARE(f.PageLength->text(), alto);
        QCOMPARE(f.OrientationCB->currentText(), QString("Portrait"));
        QCOMPARE(f.PageCtrl->currentWidget(), f.TabSheetForm);
        QCOMPARE(f.PageCtrl->tabText(0), QString("Formulario"));
        QCOMPARE(f.PageCtrl->tabText(1), QString("Variables"));
        // Filling in the start-up values must not count as an edit, so both save actions stay
        // disabled.
        QVERIFY(!f.Modificado());
        QVERIFY(!f.Guardar->isEnabled() && !f.Guardarcomo->isEnabled());
        QVERIFY(f.Activo() == nullptr);
        QCOMPARE(f.TitleBand1->findChildren<ControlElemento*>().size(), 0);
        // Default font shown.
        QCOMPARE(f.EditNameDef->text(), QString("MS Sans Serif"));
        QCOMPARE(f.EditSizeDef->text(), QString("8"));
        QCOMPARE(f.EditStyleDef->text(), QString("Normal"));
        // The default colour is kept as the system colour constant, not as the RGB value it
        // resolves to. ColorQt() does that translation, as coloresDeSistemaYPlanos() checks.
        QCOMPARE(f.FuenteXDefecto().Color, clWindowText);
        // Every document control disabled; the menus and the font button are not.
        for (const char* nombre : {"PaperSize",
                                   "PageWidth",
                                   "PageLength",
                                   "OrientationCB",
                                   "JvXPBtnPrev",
                                   "SpnEditUbicacionVer",
                                   "SpnEditUbicacionHor",
                                   "EditDFijo",
                                   "BitBtnDFijo",
                                   "BitBtnCuadros",
                                   "BitBtnAgregarImg",
                                   "SpnEditAltoCuadro",
                                   "SpnEditAnchoCuadro",
                                   "SpnEditGrosorCuadro",
                                   "cxColorCboCuadro",
                                   "cxChkBxMultiPage",
                                   "JvSpinEditCRenglones",
                                   "JvSpinEditCMaxDesc",
                                   "CboBoxTVar",
                                   "LstBoxVars",
                                   "CboBxCodBar",
                                   "ChkMuestraValorCodBar"}) {
            // The lookup goes by objectName, so renaming a widget there breaks this list even if
            // the C++ member keeps its name. The null check comes first because QVERIFY2 leaves
            // the test on failure, before isEnabled() could be called on a null pointer.
            auto* w = f.findChild<QWidget*>(nombre);
            QVERIFY2(w, nombre);
            QVERIFY2(!w->isEnabled(), nombre);
        }
        QVERIFY(f.BitBtn1->isEnabled());
        QVERIFY(f.Nuevo->isEnabled() && f.Abrir1->isEnabled());
        // The variable list already shows the first category.
        QCOMPARE(f.CboBoxTVar->currentText(), QString("Emisor"));
        // The variables are loaded although the list was just found disabled; being disabled stops
        // the user's choice, not the filling.
        QCOMPARE(f.LstBoxVars->count(), 18);
        // 33 entries means indexes 0 to 32, so the two checks that follow look at both ends of the
        // list. No type is shown as chosen yet.
        QCOMPARE(f.CboBxCodBar->count(), 33);
        QCOMPARE(f.CboBxCodBar->itemText(0), QString("Ean8"));
        QCOMPARE(f.CboBxCodBar->itemText(32), QString("PDF417"));
        QCOMPARE(f.CboBxCodBar->currentText(), QString());
    }

    // "Ayuda > Acerca de Velmo…" names the version, the licence and each component with its
    // own licence and version.
    void acercaDe() {
        VentanaPrueba v;
        auto* accion = v.f->findChild<QAction*>(QStringLiteral("AcercaDe1"));
        QVERIFY(accion);
        // Finding the action by name proves that it exists, not that a user can reach it, so its
        // presence in the help menu is checked as well.
        QVERIFY(v.f->menuBar()
                    ->findChild<QMenu*>(QStringLiteral("Ayuda1"))
                    ->actions()
                    .contains(accion));
        // trigger() runs the connected code before returning, so the message can be read back from
        // v.guion straight away.
        accion->trigger();
        const auto mensajes = v.guion.DelTipo("Mensaje");
        QCOMPARE(mensajes.size(), 1);
        QCOMPARE(mensajes[0].titulo, QStringLiteral("Acerca de Velmo"));
        const QString& t = mensajes[0].texto;
        for (const QString& parte :
             {QStringLiteral("Velmo 16.0.0.7"), QStringLiteral("licencia MIT"),
              QStringLiteral("Qt ") + qVersion() + QStringLiteral(": LGPL-3.0"),
              QStringLiteral("zint "), QStringLiteral("BSD-3-Clause"),
              QStringLiteral("Leptonica ") + VersionLeptonica() + QStringLiteral(": BSD-2-Clause"),
              QStringLiteral("SIL Open Font License 1.1")})
            QVERIFY2(t.contains(parte), qPrintable(parte + u'\n' + t));
    }

    void listaDePapelesOrdenada() {
        VentanaPrueba v(false);
        // The order is by text, not by size: "10 x 11 in" comes before "9 x 11 in" because the
        // character 1 sorts before 9. The first seven entries are enough to show it, as they run
        // from the digits into the letters.
        QStringList primeros;
        for (int i = 0; i < 7; ++i)
            primeros << v.f->PaperSize->itemText(i);
        QCOMPARE(primeros,
                 QStringList({"10 x 11 in", "10 x 14 in", "11 x 17 in", "15 x 11 in",
                              "6 3/4 Envelope 3 5/8 x 6 1/2 in", "9 x 11 in", "A2 420 x 594 mm"}));
    }

    void geometriaDeLaPagina() {
        VentanaPrueba v;
        // The page is A4 at 96 pixels per inch, rounded: 210 / 25.4 x 96 = 793.7 gives 794, and
        // 297 / 25.4 x 96 = 1122.5 gives 1123. MmAPixeles(25.4) == 96 below pins the same scale.
        QCOMPARE(v.f->QRFrm->size(), QSize(794, 1123));
        QCOMPARE(v.f->QRFrm->objectName(), QString("QRFrm"));
        QCOMPARE(v.f->TitleBand1->objectName(), QString("TitleBand1"));
        QCOMPARE(v.f->TitleBand1->width(), 786);
        // The band is 8 pixels narrower than the page but more than twice as tall as its 1123, so
        // an element's vertical position may lie beyond the height of one page.
        QCOMPARE(v.f->TitleBand1->height(), 2347);
        QCOMPARE(v.f->QRFrm->TamanoPapel(), 10);
        QCOMPARE(MmAPixeles(25.4), 96);
        // Elements sit on the band, positions relative to it.
        auto* e = v.AgregarTexto("Hola");
        QVERIFY(e);
        // pos() is relative to the parent widget, so the parent is checked first; (0, 0) then
        // means the corner of the band, not of the page or the window.
        QCOMPARE(e->parentWidget(), v.f->TitleBand1);
        QCOMPARE(e->pos(), QPoint(0, 0));
    }

    // Each row pairs a control's object name with the exact name a screen reader must get.
    // Covering another control takes a new row and no new code.
    void controlesConNombreYRotulo_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("nombreAccesible");
        QTest::newRow("alto") << "PageLength"
                              << "Alto en MM";
        QTest::newRow("ancho") << "PageWidth"
                               << "Ancho en MM";
        QTest::newRow("renglones") << "JvSpinEditCRenglones"
                                   << "Cantidad Renglones";
        QTest::newRow("vertical") << "SpnEditUbicacionVer"
                                  << "Vertical";
        QTest::newRow("horizontal") << "SpnEditUbicacionHor"
                                    << "Horizontal";
        QTest::newRow("grosor") << "SpnEditGrosorCuadro"
                                << "Grosor Trazo";
        QTest::newRow("texto fijo") << "EditDFijo"
                                    << "Texto fijo";
        QTest::newRow("codigos") << "CboBxCodBar"
                                 << "Tipo Cod.Barras";
    }
    void controlesConNombreYRotulo() {
        QFETCH(QString, control);
        QFETCH(QString, nombreAccesible);
        VentanaPrueba v;
        auto* w = v.f->findChild<QWidget*>(control);
        QVERIFY(w);
        // What a screen reader is told, not only what the widget holds.
        QAccessibleInterface* accesible = QAccessible::queryAccessibleInterface(w);
        QVERIFY(accesible);
        QCOMPARE(accesible->text(QAccessible::Name), nombreAccesible);
    }

    // A drop-down list is heard as its label and its current entry: the label through the
    // "labelled by" relation, the entry as the list's name (all a closed list passes on to
    // Linux screen readers) and as its value. The entry heard follows the choice.
    void listasConRotuloYValor_data() {
        // valor must be the entry shown when the window opens and otroValor a different one from
        // the same list. The labels are compared exactly, including the space before the colon. Qt
        // Test reads these literals as UTF-8, so the file must be saved in that encoding for the
        // accented ones to match.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("otroValor");
        QTest::newRow("papel") << "PaperSize"
                               << "Tamaño papel :"
                               << "A4 210 x 297 mm"
                               << "Letter 8 1/2 x 11 in";
        QTest::newRow("orientacion") << "OrientationCB"
                                     << "Orientación :"
                                     << "Portrait"
                                     << "Landscape";
        QTest::newRow("categoria") << "CboBoxTVar"
                                   << "Categoría :"
                                   << "Emisor"
                                   << "Totales";
        QTest::newRow("color de relleno") << "cxColorCboCuadro"
                                          << "Color de relleno :"
                                          << "Blanco"
                                          << "Amarillo";
    }
    void listasConRotuloYValor() {
        QFETCH(QString, control);
        QFETCH(QString, rotulo);
        QFETCH(QString, valor);
        QFETCH(QString, otroValor);
        VentanaPrueba v;
        auto* lista = v.f->findChild<QComboBox*>(control);
        QVERIFY(lista);
        QCOMPARE(lista->currentText(), valor);
        // A titled group box labels its lists too.
        AnunciaRotuloYValor(lista, rotulo);
        // findText() gives -1 when the entry is missing. Passing that on would clear the choice,
        // and the helper would then compare empty texts with each other and pass.
        const int otro = lista->findText(otroValor);
        QVERIFY(otro >= 0);
        lista->setCurrentIndex(otro);
        AnunciaRotuloYValor(lista, rotulo);
    }

    // The font dialog's lists too, as the program shows the dialog: by label and value.
    void listasDelDialogoDeFuente_data() {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("rotulo");
        QTest::newRow("fuente") << "CboNombre"
                                << "Fuente:";
        QTest::newRow("estilo") << "CboEstilo"
                                << "Estilo de fuente:";
        QTest::newRow("tamaño") << "CboTamano"
                                << "Tamaño:";
        QTest::newRow("color") << "CboColor"
                               << "Color:";
        QTest::newRow("alfabeto") << "CboAlfabeto"
                                  << "Alfabeto:";
    }
    void listasDelDialogoDeFuente() {
        QFETCH(QString, lista);
        QFETCH(QString, rotulo);
        VentanaPrueba v; // the program's description of lists is in force from here
        // The dialog is prepared but not run here, so its lists can be examined without anybody
        // closing it.
        auto d = PrepararFuente(DatosFuente{"Arial", 10, 0, fsNegrita, 0});
        auto* combo = d->findChild<QComboBox*>(lista);
        QVERIFY(combo);
        // The helper compares the accessible texts with currentText(), so an empty list would
        // match itself. This check rules that out.
        QVERIFY(!combo->currentText().isEmpty());
        AnunciaRotuloYValor(combo, rotulo);
        // Picks an entry that differs from the current one: from index 3 it goes to 0, from 0 to
        // 1. This needs a list with at least two entries.
        combo->setCurrentIndex(combo->currentIndex() == 0 ? 1 : 0);
        AnunciaRotuloYValor(combo, rotulo);
    }

    // Every element has a name a user can tell apart, kept current with its text.
    void elementosConNombre() {
        // Numbers run separately for each kind of element. Two texts and then a field make the
        // field "Etiqueta 3", while the bar code, though added fourth, is number 1 of its own
        // kind.
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        v.AgregarTexto("uno");
        v.AgregarTexto("dos");
        ControlElemento* total = v.AgregarCampo("Totales", "SubtotalComprobante");
        ControlElemento* codigo = v.AgregarCampo("Comprobante", "CodBarrasAFIP");
        // The first frame is added just so that the next one gets number 2.
        f.AgregarCuadro({});
        ControlElemento* cuadro = f.AgregarCuadro({});
        ControlElemento* imagen = f.AgregarImagen({});
        // The name is asked for again on every call, so the last check sees the text as it stands
        // after the edit.
        auto nombre = [](QWidget* w) {
            return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
        };
        QCOMPARE(nombre(total), QString("Etiqueta 3: SubtotalComprobante"));
        QCOMPARE(nombre(codigo), QString("Código de barras 1: CodBarrasAFIP"));
        QCOMPARE(nombre(cuadro), QString("Cuadro 2"));
        QCOMPARE(nombre(imagen), QString("Imagen 1"));

        // A fixed text edited by a double click is announced by its new text.
        ControlEtiqueta* dos = f.ALbl[2];
        // The answer has to be queued before the double click, whose handler takes the new text
        // from it. The label comes from ALbl[2] and is announced as "Etiqueta 2", so here the
        // index equals the number heard.
        v.guion.lineas << QString("Señor:");
        f.JvLblDblClick(dos);
        // Editing changes the text after the colon; the number stays the same.
        QCOMPARE(nombre(dos), QString("Etiqueta 2: Señor:"));
    }

    // On a 1366 x 768 screen, maximised (about 700 pixels left under the title, the task bar
    // and the window's bars), the active element's fields are in sight without scrolling the
    // panel; the template's groups scroll above them.
    void propiedadesALaVistaEnPantallaChica() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        f.resize(1366, 700);
        // Lets pending events run so that the layout has taken the new size before anything is
        // measured.
        QTest::qWait(0);
        const QRect ventana = f.rect();
        // The element type is spelled out because the members are pointers to different widget
        // classes, from which the compiler could not deduce a common type.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 f.SpnEditUbicacionVer, f.SpnEditUbicacionHor, f.SpnEditAltoCuadro,
                 f.SpnEditAnchoCuadro, f.SpnEditGrosorCuadro, f.cxColorCboCuadro, f.CboBxCodBar,
                 f.JvXPBtnPrev}) {
            // Positions are relative to each widget's own parent, so they are converted to window
            // coordinates before being compared with the window's rectangle.
            const QRect r(w->mapTo(&f, QPoint(0, 0)), w->size());
            QVERIFY2(ventana.contains(r), qPrintable(w->objectName()));
            // Lying inside the window is not enough: a scroll area can clip a widget whose
            // rectangle still falls within it. The visible part must therefore span the whole
            // widget.
            QVERIFY2(w->visibleRegion().boundingRect() == w->rect(), qPrintable(w->objectName()));
        }
        // The paper list is on the scrolling part: reachable, but not necessarily in sight.
        QVERIFY(f.PnlRight->isAncestorOf(f.PaperSize));
        // No label of the panel is cut or squeezed away to make room, also once the position
        // fields show long values.
        f.SpnEditUbicacionVer->setValue(-3000);
        f.SpnEditUbicacionHor->setValue(4000);
        // The new values may change the width the fields ask for, so the layout needs another turn
        // before the labels are measured.
        QTest::qWait(0);
        for (QLabel* l : f.PnlRight->findChildren<QLabel*>()) {
            // isVisibleTo() leaves out labels hidden within the window, which have no meaningful
            // size to check.
            if (!l->isVisibleTo(&f) || l->text().isEmpty())
                continue;
            // A label that wraps can be wide enough and still lose its last lines, so its height
            // is also compared with what its text needs at the present width.
            QVERIFY2(l->width() >= l->minimumSizeHint().width(), qPrintable(l->text()));
            if (l->wordWrap())
                QVERIFY2(l->height() >= l->heightForWidth(l->width()), qPrintable(l->text()));
        }
    }

    void tabulacionDeArribaAbajo() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        // This is the expected order of the Tab key. Moving a control on the panel means updating
        // both the window's tab order and this list.
        const QList<QWidget*> esperado = {
            f.PaperSize,           f.PageLength,        f.PageWidth,
            f.OrientationCB,       f.cxChkBxMultiPage,  f.JvSpinEditCRenglones,
            f.JvSpinEditCMaxDesc,  f.BitBtn1,           f.CboBoxTVar,
            f.LstBoxVars,          f.EditDFijo,         f.BitBtnDFijo,
            f.BitBtnCuadros,       f.BitBtnAgregarImg,  f.SpnEditUbicacionVer,
            f.SpnEditUbicacionHor, f.SpnEditAltoCuadro, f.SpnEditAnchoCuadro,
            f.SpnEditGrosorCuadro, f.JvXPButton1,       f.JvXPBtnPrev};
        // The chain holds inner widgets too (a spin box's edit): keep only the panel's own.
        QList<QWidget*> recorrido;
        // The focus chain is a ring, so the walk starts at the paper list and ends on coming back
        // to it. The condition is tested at the end because start and stop are the same widget.
        QWidget* w = f.PaperSize;
        do {
            // The chain also holds widgets that are disabled or take no focus, so disabled
            // controls would not drop out of the comparison. A widget is noted on its first visit.
            if (esperado.contains(w) && !recorrido.contains(w))
                recorrido << w;
            w = w->nextInFocusChain();
        } while (w != f.PaperSize);
        QStringList nombres;
        for (QWidget* x : recorrido)
            nombres << x->objectName();
        QStringList esperados;
        for (QWidget* x : esperado)
            esperados << x->objectName();
        // Names are compared as one string so that a failure prints both orders in readable form
        // instead of pointers.
        QCOMPARE(nombres.join(","), esperados.join(","));
    }

    void menus() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        QCOMPARE(f.Guardarcomo->text(), QString("Guardar co&mo..."));
        QCOMPARE(f.Salir1->text(), QString("Sali&r"));
        QVERIFY(!f.CopiarPropRenglon->isVisible());
        QStringList elemento;
        // actions() returns hidden entries too, so the expected list is the menu's full content in
        // order, whatever is visible at the moment. The & in the texts marks the shortcut letter
        // and is part of what is compared.
        for (QAction* a : f.PopupMenu->actions()) {
            if (!a->isSeparator())
                elemento << a->text();
        }
        QCOMPARE(elemento, QStringList({"&Eliminar", "Duplicar Objeto", "Cambiar &Fuente",
                                        "Fuentes Matriz", "Pegar Fuente por Defecto",
                                        "Copiar Fuente por &Defecto", "Copiar Prop.de Renglon"}));
        QCOMPARE(f.JvXPBtnPrev->text(), QString("&Preview [F9]"));
        // The buttons must carry the very same action objects as the menu, not copies. That way
        // disabling Guardar also disables its button.
        QCOMPARE(f.findChild<QToolButton*>("ToolButton1")->defaultAction(), f.Nuevo);
        QCOMPARE(f.findChild<QToolButton*>("ToolButton2")->defaultAction(), f.Guardar);
        QCOMPARE(f.findChild<QToolButton*>("ToolButton3")->defaultAction(), f.Abrir1);
        QCOMPARE(f.cxTextEditFocus->text(), QString("SoloUsadoParaFocus"));
    }

    // "courier new" is in lower case on purpose of the lookup: letter case must not matter. A name
    // with no known replacement comes back unchanged.
    void fuentesDeWindows_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("familia");
        QTest::newRow("ms sans serif") << "MS Sans Serif"
                                       << "Liberation Sans";
        QTest::newRow("arial") << "Arial"
                               << "Liberation Sans";
        QTest::newRow("times") << "Times New Roman"
                               << "Liberation Serif";
        QTest::newRow("courier") << "courier new"
                                 << "Liberation Mono";
        QTest::newRow("desconocida") << "Fuente Rara"
                                     << "Fuente Rara";
    }
    void fuentesDeWindows() {
        QFETCH(QString, nombre);
        QFETCH(QString, familia);
        QCOMPARE(FamiliaParaDibujar(nombre), familia);
        // Widgets given the Windows face by name draw with the same one.
        InstalarSustitucionesDeFuentes();
        // The unknown font maps to itself, so there is no substitution to look for in that row.
        // The substitutions belong to the whole process and stay in place for later tests.
        if (familia != nombre)
            QVERIFY(QFont::substitutes(nombre).contains(familia, Qt::CaseInsensitive));
    }

    void fuentesDeMatriz_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<int>("tamano");
        QTest::addColumn<double>("diezCaracteres");
        // At 96 pixels per inch, ten characters at 10 per inch take 96 pixels, and at 12 per inch
        // 10 / 12 x 96 = 80. The last row asks for size 14 and still expects 80: the width follows
        // the pitch in the font's name, not its size.
        QTest::newRow("10cpi") << "Draft 10Cpi" << 10 << 96.0;
        QTest::newRow("12cpi") << "Draft 12Cpi" << 10 << 80.0;
        QTest::newRow("12cpi grande") << "Draft 12Cpi" << 14 << 80.0;
    }
    void fuentesDeMatriz() {
        QFETCH(QString, nombre);
        QFETCH(int, tamano);
        QFETCH(double, diezCaracteres);
        TFuente f;
        f.Nombre = nombre;
        f.Tamano = tamano;
        // Ten characters are measured together, so the tolerance of one pixel amounts to a tenth
        // of a pixel per character.
        const qreal ancho = QFontMetricsF(FuenteQt(f)).horizontalAdvance(QString(10, u'W'));
        QVERIFY2(qAbs(ancho - diezCaracteres) < 1.0, qPrintable(QString::number(ancho)));
    }

    void coloresDeSistemaYPlanos() {
        // Red sits in the lowest byte of these colour values, the reverse of the usual RRGGBB
        // notation: 0x000000FF is pure red, not blue.
        QCOMPARE(ColorQt(0x000000FF), QColor(255, 0, 0));
        QCOMPARE(ColorQt(clTeal), QColor(0, 128, 128));
        QCOMPARE(ColorDeQt(QColor(0, 128, 128)), clTeal);
        QVERIFY(EsColorSistema(clWindowText));
        // A system colour has no fixed RGB value, so it is compared with the application's current
        // palette.
        QCOMPARE(ColorQt(clWindowText), QGuiApplication::palette().color(QPalette::WindowText));
        // clNone is told apart by its alpha of 0, fully transparent, so code that drops the alpha
        // channel would turn it into an ordinary colour.
        QCOMPARE(ColorQt(clNone).alpha(), 0);
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the generated moc code has to be included
// after it; without that include the program would not link.
VELMO_GUI_TEST_MAIN(TestVentana)
#include "tst_ventana.moc"
