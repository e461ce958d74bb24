// Element creation: the variable list, the adding paths and the four creation routines.
#include "designer/ValoresPagina.h"
#include "dialogs/SelectorColor.h"
#include "forms_lib/Catalogo.h"
#include "report/ObjetosReporte.h"
#include "report/PaginaReporte.h"
#include "tests/designer/VentanaPrueba.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProxyStyle>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// The style of a desktop that activates list items on a single click.
class ActivaConUnClic : public QProxyStyle {
public:
    // Answers one hint itself and hands the others to the base style, so the list keeps its normal
    // drawing and metrics. Returning 1 is how a style says yes to a hint that is read as a
    // boolean.
    int styleHint(StyleHint pista, const QStyleOption* opcion, const QWidget* w,
                  QStyleHintReturn* retorno) const override {
        if (pista == QStyle::SH_ItemView_ActivateItemOnSingleClick)
            return 1;
        return QProxyStyle::styleHint(pista, opcion, w, retorno);
    }
};

// The band's pixels on the outline of r (a box of pen 1) that lie inside dentro, and how
// many of them are not white.
std::pair<int, int> BordeVisible(const QImage& banda, const QRect& r, const QRect& dentro) {
    // The first loop walks the top and bottom rows with their corners. The second starts one row
    // lower and stops one row earlier, so no corner is counted twice. A box 4 wide and 3 high
    // gives 8 points from the first loop and 2 from the second, 10 in total.
    int puntos = 0;
    int vistos = 0;
    auto mirar = [&](QPoint p) {
        // Points outside dentro are dropped before they are counted, so the two totals speak of
        // the same pixels and the caller can demand that they be equal.
        if (!dentro.contains(p))
            return;
        ++puntos;
        if (banda.pixelColor(p) != QColor(Qt::white))
            ++vistos;
    };
    for (int x = r.left(); x <= r.right(); ++x) {
        mirar({x, r.top()});
        mirar({x, r.bottom()});
    }
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        mirar({r.left(), y});
        mirar({r.right(), y});
    }
    return {puntos, vistos};
}

// The values of the active element's fields, position, size, line and fill.
QList<int> CamposDelActivo(const TFrmPrincipal& f) {
    // Reads the panel's fields and not the element, so a value left behind by a removed element
    // shows up. Two results are compared place by place, which is why the colour is cast to int to
    // share the list with the spin boxes.
    return {f.SpnEditUbicacionVer->value(), f.SpnEditUbicacionHor->value(),
            f.SpnEditAltoCuadro->value(),   f.SpnEditAnchoCuadro->value(),
            f.SpnEditGrosorCuadro->value(), int(f.cxColorCboCuadro->Color())};
}

} // namespace

// Every test builds its own window, so the element tables start empty and the first element of a
// kind is expected in slot 1. Functions ending in _data supply the rows, and Qt Test runs the
// function of the same name once per row.
class TestCreacion : public QObject {
    Q_OBJECT

private slots:
    void listaDeVariables_data() {
        QTest::addColumn<QString>("categoria");
        QTest::addColumn<int>("cantidad");
        // An empty value here means that the first entry is not checked. The last row needs that,
        // because its list is expected to have no entries at all.
        QTest::addColumn<QString>("primero");
        QTest::newRow("emisor") << "Emisor" << 18 << "NombreEmisor";
        QTest::newRow("clientes") << "Clientes" << 29 << "CodigoCliente";
        QTest::newRow("comprobante") << "Comprobante" << 43 << "FechaComprobante";
        QTest::newRow("totales") << "Totales" << 48 << "SubtotalComprobante";
        QTest::newRow("divisas") << "Divisas" << 7 << "NombreSegundaDivisa";
        QTest::newRow("renglones") << "Renglones" << 33 << "CodigoArticuloRn";
        QTest::newRow("transporte") << "Transporte" << 21 << "ExpresoCliente";
        QTest::newRow("cartas") << "Cartas" << 18 << "CodigoClienteCarta";
        QTest::newRow("cheque") << "ChequePropio" << 10 << "";
        QTest::newRow("tarjeta") << "Tarjeta de Credito" << 6 << "";
        QTest::newRow("sueldos") << "Sueldos" << 32 << "";
        QTest::newRow("renglones sueldos") << "Renglones Sueldos" << 6 << "";
        QTest::newRow("genericos") << "Datos Genericos" << 20 << "";
        QTest::newRow("a") << "Renglones GenericosA" << 10 << "";
        QTest::newRow("b") << "Renglones GenericosB" << 10 << "";
        QTest::newRow("c") << "Renglones GenericosC" << 10 << "";
        QTest::newRow("empresas") << "EtiquetasEmpresas" << 288 << "";
        QTest::newRow("articulos") << "EtiquetasArticulos" << 266 << "";
        QTest::newRow("texto que no es una entrada") << "Proveedores" << 0 << "";
    }
    void listaDeVariables() {
        QFETCH(QString, categoria);
        QFETCH(int, cantidad);
        QFETCH(QString, primero);
        VentanaPrueba v;
        // No event loop runs between this call and the count below, so the list has to be refilled
        // synchronously, as a direct result of the combo's change.
        v.f->CboBoxTVar->setCurrentText(categoria);
        QCOMPARE(v.f->LstBoxVars->count(), cantidad);
        // The guard also protects the call below: item(0) on an empty list returns null.
        if (!primero.isEmpty())
            QCOMPARE(v.f->LstBoxVars->item(0)->text(), primero);
    }

    void listaEnOrdenDelCatalogoConDuplicado() {
        VentanaPrueba v;
        // Chosen by position, not by text. The comparison with NombresDeCategoria(Transporte)
        // therefore also ties entry 6 of the combo to that category; reordering the entries would
        // break it.
        v.f->CboBoxTVar->setCurrentIndex(6);
        QStringList nombres;
        for (int i = 0; i < v.f->LstBoxVars->count(); ++i)
            nombres << v.f->LstBoxVars->item(i)->text();
        // The name is expected twice. Removing duplicates while filling the list would fail here
        // and would also shift the rows after the second copy.
        QCOMPARE(nombres.count("LugarDeEntregaProvPais"), 2);
        QCOMPARE(nombres, NombresDeCategoria(Transporte));
        // Either copy adds the same field.
        v.f->LstBoxVars->setCurrentRow(nombres.lastIndexOf("LugarDeEntregaProvPais"));
        // lastIndexOf picked the second copy, so Enter is tried on the duplicate. As it is the
        // first label of a new window, it lands in slot 1.
        QTest::keyClick(v.f->LstBoxVars, Qt::Key_Return);
        QCOMPARE(v.f->ALbl[1]->Texto(), QString("LugarDeEntregaProvPais"));
    }

    void dobleClicEnUnCampoDeTexto() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        // Mouse events are sent to pixel positions, so the window has to be on screen and the
        // list's page in front before visualItemRect can give a place that a click will hit.
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.PageCtrl->setCurrentWidget(f.TabSheetDEmisor);
        f.CboBoxTVar->setCurrentText("Emisor");
        QListWidgetItem* item = f.LstBoxVars->item(0);
        f.LstBoxVars->setCurrentItem(item);
        // A real double click, as a user gives it.
        const QRect r = f.LstBoxVars->visualItemRect(item);
        // QTest's double click lacks the first click a real one starts with.
        QTest::mouseClick(f.LstBoxVars->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(f.LstBoxVars->viewport(), Qt::LeftButton, {}, r.center());
        ControlEtiqueta* e = f.ALbl[1];
        QVERIFY(e);
        QCOMPARE(e->Texto(), QString("NombreEmisor"));
        QCOMPARE(e->toolTip(), QString("NombreEmisor"));
        QCOMPARE(e->pos(), QPoint(0, 0));
        QCOMPARE(e->Fuente(), f.FuenteXDefecto());
        // A text field sizes itself, has a white background and takes the default font. Barcodes
        // differ in the first two points: they are created with a fixed size and a grey
        // background.
        QVERIFY(e->AutoTamano());
        QCOMPARE(e->ColorFondo(), clWhite);
        QCOMPARE(f.Activo(), e);
        // The teal frame is the visible mark of the active element, checked here beside the
        // pointer that Activo() returns.
        QCOMPARE(e->ColorMarco(), clTeal);
        QVERIFY(f.Modificado());
        // Adding moves the focus from the list to cxTextEditFocus, the widget that receives the
        // page's shortcuts. The window's own focusWidget() is asked because it answers even when
        // the window is not the active one on the desktop.
        QCOMPARE(f.focusWidget(), f.cxTextEditFocus);
    }

    // Where the desktop's style activates list items on one click, a click still only
    // selects: a field is added by a double click or by Enter, nothing else.
    void unClicSoloSelecciona() {
        // Declared before the window so that it is destroyed after it. QWidget::setStyle takes no
        // ownership, so the list would otherwise keep a pointer to a dead style while the window
        // is torn down.
        ActivaConUnClic estilo;
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        f.LstBoxVars->setStyle(&estilo);
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.PageCtrl->setCurrentWidget(f.TabSheetDEmisor);
        f.CboBoxTVar->setCurrentText("Emisor");
        QListWidgetItem* item = f.LstBoxVars->item(1);
        const QPoint centro = f.LstBoxVars->visualItemRect(item).center();
        QTest::mouseClick(f.LstBoxVars->viewport(), Qt::LeftButton, {}, centro);
        QCOMPARE(f.LstBoxVars->currentItem(), item);
        // Slots count from 1, so 0 means that no label exists yet. The click changed the current
        // item and added nothing.
        QCOMPARE(f.UltimaEtiqueta(), 0);

        // The click above serves as the first half of this gesture. It has to add exactly one
        // label: reacting to both the activation and the double click would give 2 here.
        QTest::mouseDClick(f.LstBoxVars->viewport(), Qt::LeftButton, {}, centro);
        QCOMPARE(f.UltimaEtiqueta(), 1);
        f.LstBoxVars->setFocus();
        QTest::keyClick(f.LstBoxVars, Qt::Key_Return);
        QCOMPARE(f.UltimaEtiqueta(), 2);
        QCOMPARE(f.ALbl[2]->Texto(), item->text());
        // Puts the list back on the application's style before estilo goes out of scope.
        f.LstBoxVars->setStyle(nullptr);
    }

    void dobleClicEnUnCodigoDeBarras() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        v.AgregarTexto("antes");
        // Adding the text has just set the flag. Clearing it makes the last check of this test
        // prove that the barcode sets it too.
        f.SetModificado(false);
        auto* cb = qobject_cast<ControlEtiqueta*>(v.AgregarCampo("Comprobante", "CodBarrasIdComp"));
        QVERIFY(cb);
        // The number is 1 although a label already exists, because barcodes have a table and a
        // count of their own.
        QCOMPARE(cb->objectName(), QString("jvLblBarCod_1"));
        QCOMPARE(cb->geometry(), QRect(0, 0, 308, 35));
        QCOMPARE(cb->ColorFondo(), clGray);
        QCOMPARE(cb->Alineacion(), Qt::AlignHCenter);
        // With automatic sizing off, the 308 by 35 box stays whatever the text measures, and the
        // panel below has to show those same two numbers.
        QVERIFY(!cb->AutoTamano());
        QCOMPARE(f.SpnEditAltoCuadro->value(), 35);
        QCOMPARE(f.SpnEditAnchoCuadro->value(), 308);
        QCOMPARE(f.Activo(), cb);
        QVERIFY(f.Modificado());
    }

    void textoFijo() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        f.EditDFijo->setText("Señor:");
        QTest::keyClick(f.EditDFijo, Qt::Key_Return);
        // The first Enter may have moved the focus away, as adding a field does, so the box gets
        // it back before the second. Its text survives the first Enter, which is why the same text
        // is added twice.
        f.EditDFijo->setFocus();
        QTest::keyClick(f.EditDFijo, Qt::Key_Return);
        QCOMPARE(f.ALbl[1]->Texto(), QString("Señor:"));
        QCOMPARE(f.ALbl[2]->Texto(), QString("Señor:"));
        QCOMPARE(f.ALbl[2]->objectName(), QString("jvLbl_2"));
        QCOMPARE(f.EditDFijo->text(), QString("Señor:"));
        // Empty: nothing.
        f.EditDFijo->clear();
        f.BitBtnDFijo->click();
        // The last used slot is still 2, so the click with an empty box made no label, not even a
        // blank one.
        QCOMPARE(f.UltimaEtiqueta(), 2);
        // Past 100 characters the text is cut; characters the file cannot hold become '?'.
        v.AgregarTexto(QString(150, u'x'));
        QCOMPARE(f.ALbl[3]->Texto(), QString(100, u'x'));
        v.AgregarTexto("Precio €5 ≈ 5");
        // The euro sign is kept and the other symbol is replaced one for one, so the text does not
        // change length.
        QCOMPARE(f.ALbl[4]->Texto(), QString("Precio €5 ? 5"));
    }

    void cuadrosEImagenes() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        auto* etiqueta = v.AgregarTexto("encima");
        f.SetModificado(false);
        f.BitBtnCuadros->click();
        f.BitBtnCuadros->click();
        // Both boxes get the same default geometry, so the second lies exactly over the first.
        // Nothing shifts a new box to keep it apart.
        for (int i : {1, 2}) {
            ControlFigura* c = f.AShp[i];
            QCOMPARE(c->objectName(), QString("Shp_%1").arg(i));
            QCOMPARE(c->geometry(), QRect(0, 0, 313, 50));
            QCOMPARE(c->GrosorPluma(), 1);
            QCOMPARE(c->EstiloPluma(), psSolid);
            QCOMPARE(c->ColorRelleno(), clWhite);
        }
        // The last one made is the active one.
        QVERIFY(f.Modificado());
        QCOMPARE(f.Activo(), f.AShp[2].data());
        // Qt keeps child widgets in stacking order, the rearmost first, so a lower index means
        // further back. The label was made before the boxes, so creation order alone would put
        // them in front of it.
        const auto hijos = f.TitleBand1->children();
        QVERIFY(hijos.indexOf(f.AShp[2]) < hijos.indexOf(etiqueta)); // behind the labels

        // Images are numbered apart from boxes: this one is ShpImg_1 although two boxes exist.
        f.BitBtnAgregarImg->click();
        ControlFigura* img = f.AShpImg[1];
        QCOMPARE(img->objectName(), QString("ShpImg_1"));
        QCOMPARE(img->geometry(), QRect(0, 0, 313, 50));
        QCOMPARE(img->EstiloPluma(), psDash);
        // In front of every element; only the form's outlines and their guide over it.
        QCOMPARE(f.TitleBand1->findChildren<ControlElemento*>(Qt::FindDirectChildrenOnly).last(),
                 img);
        QCOMPARE(f.SpnEditGrosorCuadro->value(), 1);
    }

    // A box added over a white-filled one shows on the page, as it shows in print: boxes stand
    // as the printout paints them, each later one in front of the earlier, and all of them
    // behind the other elements, however the box came.
    void cuadroNuevoSeVeSobreOtro_data() {
        QTest::addColumn<QString>("como");
        QTest::newRow("Agregar Cuadro") << "agregar";
        QTest::newRow("pegado") << "pegar";
        QTest::newRow("agregado, deshecho y rehecho") << "rehacer";
        QTest::newRow("eliminado y deshecho") << "eliminar";
    }
    void cuadroNuevoSeVeSobreOtro() {
        QFETCH(QString, como);
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        f.NuevoClick();
        ControlEtiqueta* etiqueta = v.AgregarTexto("encima");
        // Moved well away so that it cannot cover the outline whose pixels are counted later.
        etiqueta->move(600, 600);
        TDatosCuadro blanco;
        blanco.Texto.AsignarTexto("Shp_1");
        blanco.Alto = 200;
        blanco.Ancho = 400;
        blanco.GrosorTrazo = 1;
        blanco.ColorFondo = clWhite;
        ControlFigura* debajo = f.AgregarCuadro(blanco);
        // Leaves the new box as the first step of the history, so that one Ctrl+Z in the cases
        // below removes that box and not the white one.
        f.ReiniciarHistorial();
        auto tecla = [&f](Qt::Key k, Qt::KeyboardModifiers m = {}) {
            QTest::keyClick(f.cxTextEditFocus, k, m);
        };
        if (como == "pegar") {
            // The click selects the white box so that Ctrl+C has something to copy. The point (5,
            // 5) is given in the box's coordinates and mapped to the window, because the click is
            // sent to the window and not to the control.
            QTest::mouseClick(v.ventana(), Qt::LeftButton, {}, debajo->mapTo(&f, QPoint(5, 5)));
            tecla(Qt::Key_C, Qt::ControlModifier);
            tecla(Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::mouseClick(f.BitBtnCuadros, Qt::LeftButton);
        }
        QVERIFY(f.AShp[2]);
        if (como == "rehacer") {
            tecla(Qt::Key_Z, Qt::ControlModifier);
            // Pending deletions are completed first, since a removed control can outlive the
            // command that removed it and the slot is expected to be empty in the next check.
            VentanaPrueba::TerminarBorrados();
            QVERIFY(!f.AShp[2]);
            tecla(Qt::Key_Y, Qt::ControlModifier);
        } else if (como == "eliminar") {
            f.JvLblClick(f.AShp[2]);
            // The answer is queued before the key is sent, because the question comes up while
            // keyClick is still running.
            v.guion.respuestasSiNo << true;
            tecla(Qt::Key_Delete);
            VentanaPrueba::TerminarBorrados();
            QVERIFY(!f.AShp[2]);
            tecla(Qt::Key_Z, Qt::ControlModifier);
        }
        VentanaPrueba::TerminarBorrados();
        ControlFigura* nuevo = f.AShp[2];
        QVERIFY(nuevo);

        const QImage banda = f.TitleBand1->grab().toImage();
        const auto [puntos, vistos] =
            BordeVisible(banda, nuevo->geometry(), debajo->geometry().adjusted(2, 2, -2, -2));
        // The inner rectangle leaves out the lower box's own border, so a pixel counts only where
        // white fill lies beneath it. With both boxes at the corner, the new one being 313 by 50,
        // 311 points of the bottom edge and 47 of the right edge remain, 358 in all. The minimum
        // keeps the equality below from passing on two zeros.
        QVERIFY(puntos > 100);
        // A box hidden behind the white fill would leave these pixels white, so requiring all of
        // them to be visible also catches one that is partly covered.
        QCOMPARE(vistos, puntos);
        QCOMPARE(v.Apilado(), QStringList({"Shp_1", "Shp_2", "·"}));
        // The printout's order, which the page follows.
        TReporte reporte;
        // The print order is built from a snapshot of this same page, so the widgets' stacking and
        // the report's order are compared on the same elements.
        reporte.AQRShp = ArmarQRShp(InstantaneaElementos(f));
        QStringList impresos;
        for (const TObjetoReporte* o : reporte.EnOrden())
            impresos << QStringLiteral("Shp_%1").arg(o->Slot);
        QCOMPARE(impresos, QStringList({"Shp_1", "Shp_2"}));
    }

    // The element just made is the active one: the panel shows its place beside its size, and
    // a width typed there goes to it, not to the element active before.
    void elNuevoEsElActivo_data() {
        QTest::addColumn<QString>("como");
        QTest::addColumn<int>("fin"); // the key that ends the typed width
        // The text is either a button's object name, looked up later with findChild, or the
        // gesture used on the variable list.
        QTest::newRow("Agregar Cuadro, Enter") << "BitBtnCuadros" << int(Qt::Key_Return);
        QTest::newRow("Agregar Imagen, Tab") << "BitBtnAgregarImg" << int(Qt::Key_Tab);
        QTest::newRow("código de barras con doble clic") << "doble clic" << int(Qt::Key_Return);
        QTest::newRow("código de barras con Enter") << "Enter" << int(Qt::Key_Tab);
    }
    void elNuevoEsElActivo() {
        QFETCH(QString, como);
        QFETCH(int, fin);
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        f.NuevoClick();
        TDatosCuadro datos;
        datos.Texto.AsignarTexto("Shp_1");
        datos.PosVertical = 200;
        datos.PosHorizontal = 100;
        datos.Alto = 30;
        datos.Ancho = 120;
        // A pen of 3 and a size of 120 by 30 differ from a new box's pen of 1 and 313 by 50, so
        // values that leaked from one element to the other would be noticed.
        datos.GrosorTrazo = 3;
        datos.ColorFondo = clYellow;
        ControlFigura* viejo = f.AgregarCuadro(datos);
        f.JvLblClick(viejo);
        const QRect lugarViejo = viejo->geometry();

        ControlElemento* nuevo = nullptr;
        if (como.startsWith("BitBtn")) {
            QTest::mouseClick(f.findChild<QPushButton*>(como), Qt::LeftButton);
            // The old box holds slot 1 of its table, so the new one is in slot 2, while the image
            // table is still empty and gives slot 1. The cast gives both branches of the
            // conditional a common pointer type.
            nuevo =
                como == "BitBtnCuadros" ? static_cast<ControlElemento*>(f.AShp[2]) : f.AShpImg[1];
        } else {
            f.PageCtrl->setCurrentWidget(f.TabSheetDEmisor);
            f.CboBoxTVar->setCurrentText("Comprobante");
            QListWidgetItem* item = f.LstBoxVars->findItems("CodBarrasIdComp", Qt::MatchExactly)[0];
            // The list is long enough for the entry to lie outside the viewport. Its rectangle
            // would then be outside too, and the click would miss it.
            f.LstBoxVars->scrollToItem(item);
            const QPoint centro = f.LstBoxVars->visualItemRect(item).center();
            QTest::mouseClick(f.LstBoxVars->viewport(), Qt::LeftButton, {}, centro);
            if (como == "doble clic")
                QTest::mouseDClick(f.LstBoxVars->viewport(), Qt::LeftButton, {}, centro);
            else
                QTest::keyClick(f.LstBoxVars, Qt::Key_Return);
            nuevo = f.ALblBarCod[1];
        }
        QVERIFY(nuevo);
        QCOMPARE(f.Activo(), nuevo);
        // The active element, the highlighted ones and the selected ones are read separately and
        // have to agree. A stale highlight on the old box would add a second name here.
        QCOMPARE(v.Resaltados(), QStringList({nuevo->objectName()}));
        QCOMPARE(f.ElementosSeleccionados(), QList<ControlElemento*>({nuevo}));
        QCOMPARE(f.SpnEditUbicacionVer->value(), nuevo->y());
        QCOMPARE(f.SpnEditUbicacionHor->value(), nuevo->x());
        QCOMPARE(f.SpnEditAltoCuadro->value(), nuevo->height());
        QCOMPARE(f.SpnEditAnchoCuadro->value(), nuevo->width());

        QTest::mouseClick(f.SpnEditAnchoCuadro, Qt::LeftButton);
        // Without this the digits would be inserted into the present number and not replace it: a
        // width of 313 would not become 222.
        f.SpnEditAnchoCuadro->selectAll();
        QTest::keyClicks(f.SpnEditAnchoCuadro, "222");
        QTest::keyClick(f.SpnEditAnchoCuadro, Qt::Key(fin));
        QCOMPARE(nuevo->width(), 222);
        // The old box was active just before, so it is where a misdirected width would land. Its
        // whole rectangle and its pen must be as they were.
        QCOMPARE(viejo->geometry(), lugarViejo);
        QCOMPARE(viejo->GrosorPluma(), 3);
    }

    // With the active element gone and none in its place, the panel shows what it shows
    // before any element exists: no value of an element that is no longer there.
    void sinActivoElPanelNoGuardaValores_data() {
        QTest::addColumn<QString>("como");
        QTest::newRow("Supr con todo seleccionado") << "todos";
        QTest::newRow("Eliminar del menú, el único") << "menu";
        QTest::newRow("agregado y deshecho") << "deshacer";
        QTest::newRow("abierta otra plantilla, vacía") << "abrir";
    }
    void sinActivoElPanelNoGuardaValores() {
        QFETCH(QString, como);
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        f.NuevoClick();
        // Taken before any element exists, so it holds the panel's own empty values and the test
        // does not have to know them.
        const QList<int> vacio = CamposDelActivo(f);
        QTemporaryDir dir;
        const QString otra = dir.filePath("vacia.frm");
        // The form is still empty at this point. The file serves the case that opens another
        // template.
        QVERIFY(f.GuardarFormulario(otra));
        auto tecla = [&f](Qt::Key k, Qt::KeyboardModifiers m = {}) {
            QTest::keyClick(f.cxTextEditFocus, k, m);
        };
        if (como == "deshacer") {
            f.ReiniciarHistorial();
            QTest::mouseClick(f.BitBtnCuadros, Qt::LeftButton);
            // Its values in the panel, whichever way they came there.
            f.JvLblClick(f.AShp[1]);
        } else {
            TDatosCuadro datos;
            datos.Texto.AsignarTexto("Shp_1");
            datos.PosVertical = 200;
            datos.PosHorizontal = 100;
            datos.Alto = 30;
            datos.Ancho = 120;
            datos.GrosorTrazo = 3;
            datos.ColorFondo = clYellow;
            f.JvLblClick(f.AgregarCuadro(datos));
            if (como == "todos") {
                // The second element makes Ctrl+A select several at once, so this case removes a
                // group while the others remove a single element.
                v.AgregarTexto("Total")->move(300, 40);
                tecla(Qt::Key_A, Qt::ControlModifier);
            }
        }
        // Shows that the panel really took on the element's values. Without it the last comparison
        // could pass because the fields had never changed.
        QVERIFY(CamposDelActivo(f) != vacio);
        if (como == "todos") {
            // A single yes is queued for two elements, so deleting a group is expected to ask
            // once.
            v.guion.respuestasSiNo << true;
            tecla(Qt::Key_Delete);
        } else if (como == "menu") {
            v.guion.respuestasSiNo << true;
            f.Eliminar->trigger();
        } else if (como == "abrir") {
            QVERIFY(f.AbrirFormulario(otra));
        } else {
            tecla(Qt::Key_Z, Qt::ControlModifier);
        }
        VentanaPrueba::TerminarBorrados();
        QVERIFY(f.ElementosEnPagina().isEmpty());
        QVERIFY(!f.Activo());
        QCOMPARE(CamposDelActivo(f), vacio);
    }

    void registrosConDatos() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        TDatosCuadro c;
        c.Texto.AsignarTexto("Shp_77");
        c.PosVertical = 100;
        c.PosHorizontal = 40;
        c.Alto = 20;
        c.Ancho = 60;
        c.GrosorTrazo = 2;
        c.EstiloTrazo = psDot;
        c.ColorFondo = 0x00123456;
        ControlFigura* cuadro = f.AgregarCuadro(c);
        // The name in the record does not decide the slot: Shp_77 becomes Shp_1, the first place
        // in this window's table.
        QCOMPARE(cuadro->objectName(), QString("Shp_1"));
        // The record stores vertical before horizontal and height before width, while QRect takes
        // x, y, width, height. Hence 100, 40, 20, 60 are expected as (40, 100, 60, 20).
        QCOMPARE(cuadro->geometry(), QRect(40, 100, 60, 20));
        QCOMPARE(cuadro->GrosorPluma(), 2);
        QCOMPARE(cuadro->EstiloPluma(), psDot);
        QCOMPARE(cuadro->ColorRelleno(), TColor(0x00123456));

        TDatosImagen i;
        i.Texto.AsignarTexto("ShpImg_5");
        i.PosVertical = 7;
        i.PosHorizontal = 8;
        i.Alto = 9;
        i.Ancho = 10;
        QCOMPARE(f.AgregarImagen(i)->geometry(), QRect(8, 7, 10, 9));

        // Colours and character sets come back exactly, even unknown fonts and system colours.
        TDatosEtiqueta e;
        e.Texto.AsignarTexto("Fijo");
        e.PosVertical = 30;
        e.PosHorizontal = 50;
        e.Alto = 999; // a label sizes itself
        e.Ancho = 999;
        e.FuenteNombre.AsignarTexto("Fuente Que No Existe");
        e.FuenteTamano = 12;
        e.FuenteColor = 0xFF000008;
        e.FuenteEstilo = 0x0B;
        e.FuenteCharset = 0xEE;
        ControlEtiqueta* l = f.AgregarEtiqueta(e);
        QCOMPARE(l->pos(), QPoint(50, 30));
        QVERIFY(l->height() < 999);
        const TFuente esperada{"Fuente Que No Existe", 12, 0xFF000008, 0x0B, 0xEE};
        // Compared as a whole, so the face name has to stay as written and not turn into the
        // substitute that Qt draws with when the font is not installed.
        QCOMPARE(l->Fuente(), esperada);

        e.Texto.AsignarTexto("CodBarrasIdComp");
        e.Alto = 40;
        e.Ancho = 200;
        // The same record goes to the barcode routine, which does honour the size: 200 by 40 is
        // kept, whereas the label above ignored its 999 by 999.
        QCOMPARE(f.AgregarCodBarras(e)->geometry(), QRect(50, 30, 200, 40));
    }

    void avisoAlAbrir() {
        VentanaPrueba v;
        TDatosEtiqueta e;
        e.Texto.AsignarTexto("Revise el talonario");
        e.AvisoAlAbrir = 1;
        v.f->AgregarEtiqueta(e);
        e.AvisoAlAbrir = 0;
        v.f->AgregarEtiqueta(e);
        // Two labels with the same text are added, and the one with the flag at 0 stays silent.
        // The message is the label's own text.
        QCOMPARE(v.guion.Textos(), QStringList({"Revise el talonario"}));
        QCOMPARE(v.guion.llamadas[0].titulo, QString("Diseño de Formularios"));
    }

    void tablasLlenas_data() {
        QTest::addColumn<int>("tipo"); // 0 label, 1 box, 2 image, 3 barcode
        QTest::addColumn<int>("maximo");
        QTest::newRow("etiquetas") << 0 << 512;
        QTest::newRow("cuadros") << 1 << 512;
        QTest::newRow("imagenes") << 2 << 8;
        QTest::newRow("codigos") << 3 << 255;
    }
    void tablasLlenas() {
        QFETCH(int, tipo);
        QFETCH(int, maximo);
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        TDatosEtiqueta e;
        e.Texto.AsignarTexto("x");
        // The four routines return different pointer types, so the return type is written out to
        // convert them to QObject. The boxes and images are made from default records.
        auto agregar = [&]() -> QObject* {
            switch (tipo) {
            case 0:
                return f.AgregarEtiqueta(e);
            case 1:
                return f.AgregarCuadro({});
            case 2:
                return f.AgregarImagen({});
            default:
                return f.AgregarCodBarras(e);
            }
        };
        // The top slot taken is enough to fill a table, even with free slots below.
        QObject* primero = agregar();
        QVERIFY(primero);
        // Starts at 2 because primero is the first element. After the loop the last slot of the
        // table is in use.
        for (int i = 2; i <= maximo; ++i)
            QVERIFY(agregar());
        delete primero;
        QVERIFY(v.guion.llamadas.isEmpty());
        QVERIFY(agregar() == nullptr);
        // The refusal gives one message, which names the limit, and a null result that callers
        // have to check for.
        QCOMPARE(v.guion.llamadas.size(), 1);
        QCOMPARE(v.guion.llamadas[0].titulo, QString("Error"));
        QVERIFY(v.guion.llamadas[0].texto.contains(QString::number(maximo)));
        // One element was deleted and the refused one left no control on the band: for labels, 512
        // made less 1 gives 511.
        QCOMPARE(f.TitleBand1->findChildren<ControlElemento*>().size(), maximo - 1);
    }
};

// The class carries Q_OBJECT and is declared in this source file, so its generated meta-object
// code has to be included after the declaration. Without that include the program would not link.
VELMO_GUI_TEST_MAIN(TestCreacion)
#include "tst_creacion.moc"
