// Element creation: the variable list, the adding paths and the four creation routines.
#include "forms_lib/Catalogo.h"
#include "report/PaginaReporte.h"
#include "tests/designer/VentanaPrueba.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProxyStyle>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// The style of a desktop that activates list items on a single click.
class ActivaConUnClic : public QProxyStyle {
public:
    int styleHint(StyleHint pista, const QStyleOption* opcion, const QWidget* w,
                  QStyleHintReturn* retorno) const override {
        if (pista == QStyle::SH_ItemView_ActivateItemOnSingleClick)
            return 1;
        return QProxyStyle::styleHint(pista, opcion, w, retorno);
    }
};

} // namespace

class TestCreacion : public QObject {
    Q_OBJECT

private slots:
    void listaDeVariables_data() {
        QTest::addColumn<QString>("categoria");
        QTest::addColumn<int>("cantidad");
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
        v.f->CboBoxTVar->setCurrentText(categoria);
        QCOMPARE(v.f->LstBoxVars->count(), cantidad);
        if (!primero.isEmpty())
            QCOMPARE(v.f->LstBoxVars->item(0)->text(), primero);
    }

    void listaEnOrdenDelCatalogoConDuplicado() {
        VentanaPrueba v;
        v.f->CboBoxTVar->setCurrentIndex(6);
        QStringList nombres;
        for (int i = 0; i < v.f->LstBoxVars->count(); ++i)
            nombres << v.f->LstBoxVars->item(i)->text();
        QCOMPARE(nombres.count("LugarDeEntregaProvPais"), 2);
        QCOMPARE(nombres, NombresDeCategoria(Transporte));
        // Either copy adds the same field.
        v.f->LstBoxVars->setCurrentRow(nombres.lastIndexOf("LugarDeEntregaProvPais"));
        QTest::keyClick(v.f->LstBoxVars, Qt::Key_Return);
        QCOMPARE(v.f->ALbl[1]->Texto(), QString("LugarDeEntregaProvPais"));
    }

    void dobleClicEnUnCampoDeTexto() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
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
        QVERIFY(e->AutoTamano());
        QCOMPARE(e->ColorFondo(), clWhite);
        QCOMPARE(f.Activo(), e);
        QCOMPARE(e->ColorMarco(), clTeal);
        QVERIFY(f.Modificado());
        QCOMPARE(f.focusWidget(), f.cxTextEditFocus);
    }

    // Where the desktop's style activates list items on one click, a click still only
    // selects: a field is added by a double click or by Enter, nothing else.
    void unClicSoloSelecciona() {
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
        QCOMPARE(f.UltimaEtiqueta(), 0);

        QTest::mouseDClick(f.LstBoxVars->viewport(), Qt::LeftButton, {}, centro);
        QCOMPARE(f.UltimaEtiqueta(), 1);
        f.LstBoxVars->setFocus();
        QTest::keyClick(f.LstBoxVars, Qt::Key_Return);
        QCOMPARE(f.UltimaEtiqueta(), 2);
        QCOMPARE(f.ALbl[2]->Texto(), item->text());
        f.LstBoxVars->setStyle(nullptr);
    }

    void dobleClicEnUnCodigoDeBarras() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        auto* texto = v.AgregarTexto("antes");
        f.SetModificado(false);
        auto* cb = qobject_cast<ControlEtiqueta*>(v.AgregarCampo("Comprobante", "CodBarrasIdComp"));
        QVERIFY(cb);
        QCOMPARE(cb->objectName(), QString("jvLblBarCod_1"));
        QCOMPARE(cb->geometry(), QRect(0, 0, 308, 35));
        QCOMPARE(cb->ColorFondo(), clGray);
        QCOMPARE(cb->Alineacion(), Qt::AlignHCenter);
        QVERIFY(!cb->AutoTamano());
        QCOMPARE(f.SpnEditAltoCuadro->value(), 35);
        QCOMPARE(f.SpnEditAnchoCuadro->value(), 308);
        QCOMPARE(f.Activo(), texto); // not selected
        QVERIFY(f.Modificado());
    }

    void textoFijo() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        f.EditDFijo->setText("Señor:");
        QTest::keyClick(f.EditDFijo, Qt::Key_Return);
        f.EditDFijo->setFocus();
        QTest::keyClick(f.EditDFijo, Qt::Key_Return);
        QCOMPARE(f.ALbl[1]->Texto(), QString("Señor:"));
        QCOMPARE(f.ALbl[2]->Texto(), QString("Señor:"));
        QCOMPARE(f.ALbl[2]->objectName(), QString("jvLbl_2"));
        QCOMPARE(f.EditDFijo->text(), QString("Señor:"));
        // Empty: nothing.
        f.EditDFijo->clear();
        f.BitBtnDFijo->click();
        QCOMPARE(f.UltimaEtiqueta(), 2);
        // Past 100 characters the text is cut; characters the file cannot hold become '?'.
        v.AgregarTexto(QString(150, u'x'));
        QCOMPARE(f.ALbl[3]->Texto(), QString(100, u'x'));
        v.AgregarTexto("Precio €5 ≈ 5");
        QCOMPARE(f.ALbl[4]->Texto(), QString("Precio €5 ? 5"));
    }

    void cuadrosEImagenes() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        auto* etiqueta = v.AgregarTexto("encima");
        f.SetModificado(false);
        f.BitBtnCuadros->click();
        f.BitBtnCuadros->click();
        for (int i : {1, 2}) {
            ControlFigura* c = f.AShp[i];
            QCOMPARE(c->objectName(), QString("Shp_%1").arg(i));
            QCOMPARE(c->geometry(), QRect(0, 0, 313, 50));
            QCOMPARE(c->GrosorPluma(), 1);
            QCOMPARE(c->EstiloPluma(), psSolid);
            QCOMPARE(c->ColorRelleno(), clWhite);
        }
        // Not selected, but a change to save all the same.
        QVERIFY(f.Modificado());
        QCOMPARE(f.Activo(), etiqueta);
        const auto hijos = f.TitleBand1->children();
        QVERIFY(hijos.indexOf(f.AShp[2]) < hijos.indexOf(etiqueta)); // behind the labels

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
        QCOMPARE(cuadro->objectName(), QString("Shp_1"));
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
        QCOMPARE(l->Fuente(), esperada);

        e.Texto.AsignarTexto("CodBarrasIdComp");
        e.Alto = 40;
        e.Ancho = 200;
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
        for (int i = 2; i <= maximo; ++i)
            QVERIFY(agregar());
        delete primero;
        QVERIFY(v.guion.llamadas.isEmpty());
        QVERIFY(agregar() == nullptr);
        QCOMPARE(v.guion.llamadas.size(), 1);
        QCOMPARE(v.guion.llamadas[0].titulo, QString("Error"));
        QVERIFY(v.guion.llamadas[0].texto.contains(QString::number(maximo)));
        QCOMPARE(f.TitleBand1->findChildren<ControlElemento*>().size(), maximo - 1);
    }
};

VELMO_GUI_TEST_MAIN(TestCreacion)
#include "tst_creacion.moc"
