// The element model: numbering, kinds, selection and highlight, the modified flag, deletion.
#include "dialogs/SelectorColor.h"
#include "report/PaginaReporte.h"
#include "tests/designer/VentanaPrueba.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Pairs each occupied slot's index with the object name found there, so one comparison checks both
// which slots are in use and that name and index agree. The walk starts at 1 because numbering
// does; whatever slot 0 holds is not reported.
QStringList Ocupados(const auto& tabla) {
    QStringList r;
    for (std::size_t i = 1; i < tabla.size(); ++i) {
        if (tabla[i])
            r << QString::number(i) + "=" + tabla[i]->objectName();
    }
    return r;
}

} // namespace

// Each test builds its own VentanaPrueba, so no numbering, selection or flag carries over from one
// to the next. Answers to confirmations are queued in guion before the deletion that asks for
// them, and the questions put are read back from guion.llamadas.
class TestElementos : public QObject {
    Q_OBJECT

private slots:
    void numeracion() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        QCOMPARE(f.UltimaEtiqueta(), 0);
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(v.AgregarTexto(QString("T%1").arg(i))->objectName(),
                     QString("jvLbl_%1").arg(i));
        // Leave 1, 2 and 5.
        v.guion.respuestasSiNo << true << true;
        // The deletion takes no argument and works on the active element, so each one needs a
        // click first. Each also uses up one of the queued answers.
        f.JvLblClick(f.ALbl[3]);
        f.EliminarEtiqueta();
        f.JvLblClick(f.ALbl[4]);
        f.EliminarEtiqueta();
        QCOMPARE(Ocupados(f.ALbl), QStringList({"1=jvLbl_1", "2=jvLbl_2", "5=jvLbl_5"}));
        // Slots 3 and 4 are free here, but the next number follows the highest in use: 5 gives 6.
        QCOMPARE(v.AgregarTexto("seis")->objectName(), QString("jvLbl_6"));
        // Deleting the highest gives its number back; a free slot below is not reused.
        v.guion.respuestasSiNo << true << true;
        f.JvLblClick(f.ALbl[6]);
        f.EliminarEtiqueta();
        f.JvLblClick(f.ALbl[5]);
        f.EliminarEtiqueta();
        // With 6 and 5 gone the highest in use is 2, so the next label is 3.
        QCOMPARE(v.AgregarTexto("tres")->objectName(), QString("jvLbl_3"));
        v.guion.respuestasSiNo << true;
        f.JvLblClick(f.ALbl[2]);
        f.EliminarEtiqueta();
        // Deleting 2 leaves a gap under 3, which is still the highest, so the new label is 4 and
        // slot 2 stays empty.
        QCOMPARE(v.AgregarTexto("cuatro")->objectName(), QString("jvLbl_4"));
        QCOMPARE(Ocupados(f.ALbl), QStringList({"1=jvLbl_1", "3=jvLbl_3", "4=jvLbl_4"}));
        // The band's children are counted only after this call; the three expected are the labels
        // in slots 1, 3 and 4.
        VentanaPrueba::TerminarBorrados();
        QCOMPARE(f.TitleBand1->findChildren<ControlEtiqueta*>().size(), 3);
    }

    // Each kind has its own table and its own count, so the same number can be in use in several
    // at once. The deletions here pick a number that another kind also holds: clearing the wrong
    // table would show up in the lists compared.
    void tiposNoSeConfunden() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        v.AgregarTexto("uno");
        v.AgregarTexto("dos");
        auto* cb1 = v.AgregarCampo("Comprobante", "CodBarrasIdComp");
        auto* cb2 = v.AgregarCampo("Comprobante", "CodBarrasIdComp");
        QVERIFY(cb1 && cb2);
        QCOMPARE(cb2->objectName(), QString("jvLblBarCod_2"));
        v.guion.respuestasSiNo << true;
        f.JvLblClick(cb2);
        // The same call deletes plain labels and bar codes. Number 2 is taken in both tables, and
        // only the bar code's slot may be emptied.
        f.EliminarEtiqueta();
        QCOMPARE(Ocupados(f.ALblBarCod), QStringList({"1=jvLblBarCod_1"}));
        QCOMPARE(Ocupados(f.ALbl), QStringList({"1=jvLbl_1", "2=jvLbl_2"}));
        QCOMPARE(v.guion.llamadas.last().texto, QString("Elimina Item : CodBarrasIdComp"));

        for (int i = 0; i < 3; ++i) {
            f.BitBtnCuadros->click();
            f.BitBtnAgregarImg->click();
        }
        v.guion.respuestasSiNo << true;
        f.JvLblClick(f.AShpImg[3]);
        // EliminarCuadro serves images as well as boxes: with image 3 active, ShpImg_3 goes and
        // Shp_3 stays.
        f.EliminarCuadro();
        QCOMPARE(v.guion.llamadas.last().texto, QString("Elimina Cuadro?"));
        QCOMPARE(Ocupados(f.AShpImg), QStringList({"1=ShpImg_1", "2=ShpImg_2"}));
        QCOMPARE(Ocupados(f.AShp), QStringList({"1=Shp_1", "2=Shp_2", "3=Shp_3"}));
        QVERIFY(f.Activo() == nullptr);
    }

    void unSoloResaltado() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        auto* etiqueta = v.AgregarTexto("uno");
        QCOMPARE(v.Resaltados(), QStringList({"jvLbl_1"}));
        // Each element made becomes the active one, alone highlighted.
        auto* codigo = v.AgregarCampo("Comprobante", "CodBarrasIdComp");
        QCOMPARE(v.Resaltados(), QStringList({"jvLblBarCod_1"}));
        f.BitBtnAgregarImg->click();
        QCOMPARE(v.Resaltados(), QStringList({"ShpImg_1"}));
        f.BitBtnCuadros->click();
        QCOMPARE(v.Resaltados(), QStringList({"Shp_1"}));
        QCOMPARE(f.Activo(), f.AShp[1].data());
        f.JvLblClick(codigo);
        QCOMPARE(v.Resaltados(), QStringList({"jvLblBarCod_1"}));
        f.JvLblClick(f.AShpImg[1]);
        QCOMPARE(v.Resaltados(), QStringList({"ShpImg_1"}));
        f.JvLblClick(f.AShp[1]);
        QCOMPARE(v.Resaltados(), QStringList({"Shp_1"}));
        f.JvLblClick(etiqueta);
        QCOMPARE(v.Resaltados(), QStringList({"jvLbl_1"}));
        // After a selection the window's focus rests on this edit, not on the element clicked.
        QCOMPARE(f.focusWidget(), f.cxTextEditFocus);
    }

    void seleccionMuestraValoresSinAplicarlos() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        TDatosCuadro datos;
        datos.Texto.AsignarTexto("Shp_9");
        datos.PosVertical = 100;
        datos.PosHorizontal = 40;
        datos.Alto = 20;
        datos.Ancho = 60;
        datos.GrosorTrazo = 2;
        datos.ColorFondo = clYellow;
        auto* cuadro = f.AgregarCuadro(datos);
        auto* etiqueta = v.AgregarTexto("texto");
        // Moved directly on the control, so the label's position (7, 9) differs from the box's
        // (40, 100) and a value written to the wrong element would be noticed.
        etiqueta->move(7, 9);
        f.JvLblClick(cuadro);
        QCOMPARE(f.SpnEditUbicacionVer->value(), 100);
        QCOMPARE(f.SpnEditUbicacionHor->value(), 40);
        QCOMPARE(f.SpnEditAltoCuadro->value(), 20);
        QCOMPARE(f.SpnEditAnchoCuadro->value(), 60);
        QCOMPARE(f.SpnEditGrosorCuadro->value(), 2);
        QCOMPARE(f.cxColorCboCuadro->Color(), clYellow);
        // Showing the box's values must not have moved the label, nor the label's the box.
        f.JvLblClick(etiqueta);
        // Vertical is y, hence 9. If filling the editors applied their values to the element
        // selected before, the box would have left y = 100.
        QCOMPARE(f.SpnEditUbicacionVer->value(), 9);
        QCOMPARE(cuadro->geometry(), QRect(40, 100, 60, 20));
        QCOMPARE(etiqueta->pos(), QPoint(7, 9));
    }

    void modificadoAlSeleccionarSalvoAlAbrir() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        f.BitBtnCuadros->click();
        // Cleared after the box is made, so that what follows shows the effect of the clicks
        // alone.
        f.SetModificado(false);
        f.EstoyAbriendoFrm = true;
        f.JvLblClick(f.AShp[1]);
        QVERIFY(!f.Modificado());
        QVERIFY(!f.Guardar->isEnabled());
        f.EstoyAbriendoFrm = false;
        // The box is already the active element; clicking it again still marks the document as
        // modified.
        f.JvLblClick(f.AShp[1]);
        QVERIFY(f.Modificado());
        QVERIFY(f.Guardar->isEnabled() && f.Guardarcomo->isEnabled());
        f.SetModificado(false);
        QVERIFY(!f.Guardar->isEnabled() && !f.Guardarcomo->isEnabled());
    }

    void responderNoNoCambiaNada() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        v.AgregarCampo("Emisor", "NombreEmisor");
        f.BitBtnCuadros->click();
        f.JvLblClick(f.ALbl[1]);
        // This has to come after the click, since selecting an element sets the flag by itself.
        f.SetModificado(false);
        v.guion.respuestasSiNo << false << false;
        f.EliminarEtiqueta();
        QCOMPARE(v.guion.llamadas.last().texto, QString("Elimina Item : NombreEmisor"));
        QCOMPARE(v.guion.llamadas.last().titulo, QString("Confirmar"));
        QVERIFY(f.ALbl[1]);
        f.EstoyAbriendoFrm = true; // select without touching the flag
        f.JvLblClick(f.AShp[1]);
        f.EstoyAbriendoFrm = false;
        f.EliminarCuadro();
        QVERIFY(f.AShp[1]);
        QVERIFY(!f.Modificado());
        // A refused deletion also keeps the selection: the box is still the active element.
        QCOMPARE(f.Activo(), f.AShp[1].data());
    }

    void eliminarSinActivoNoHaceNada() {
        VentanaPrueba v;
        v.f->EliminarEtiqueta();
        v.f->EliminarCuadro();
        // A box active: the label deletion does not apply, and the reverse.
        v.f->BitBtnCuadros->click();
        v.f->JvLblClick(v.f->AShp[1]);
        v.f->EliminarEtiqueta();
        // No answer was queued, and the empty list shows that none of the three calls got as far
        // as asking.
        QVERIFY(v.guion.llamadas.isEmpty());
        QVERIFY(v.f->AShp[1]);
    }

    void liberarElementos() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        v.AgregarTexto("a");
        v.AgregarCampo("Comprobante", "CodBarrasIdComp");
        f.BitBtnCuadros->click();
        f.BitBtnAgregarImg->click();
        // Set beforehand so that the check below can tell that freeing the elements leaves the
        // flag alone.
        f.SetModificado(true);
        f.LiberarElementos();
        // Searching by the common base type covers labels, bar codes, boxes and images together;
        // they must be gone from the band as soon as the call returns.
        QCOMPARE(f.TitleBand1->findChildren<ControlElemento*>().size(), 0);
        QVERIFY(f.UltimaEtiqueta() == 0 && f.UltimoCuadro() == 0 && f.UltimaImagen() == 0 &&
                f.UltimoCodBarras() == 0);
        QVERIFY(f.Activo() == nullptr);
        QVERIFY(f.Modificado());
        // With the tables empty, numbering starts again at 1.
        QCOMPARE(v.AgregarTexto("b")->objectName(), QString("jvLbl_1"));
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included here, after the class.
VELMO_GUI_TEST_MAIN(TestElementos)
#include "tst_elementos.moc"
