// Copy, cut and paste of elements through the system clipboard, between two windows.
#include "designer/ControlEtiqueta.h"
#include "designer/ControlFigura.h"
#include "designer/PanelPropiedades.h"
#include "designer/Seleccion.h"
#include "designer/ValoresPagina.h"
#include "report/PaginaReporte.h"
#include "report/ReglasEdicion.h"
#include "tests/designer/VentanaPrueba.h"
#include "json/PortapapelesElementos.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QSpinBox>
#include <QUndoStack>

namespace {

// A label in a font of its own, a box with a pen and a fill, and a barcode.
void Elementos(VentanaPrueba& v) {
    // Every element here is of a kind or style the others lack, so a paste that dropped a font, a
    // pen width, a fill or a field would show up when the values are compared.
    TFrmPrincipal& f = *v.f;
    ControlEtiqueta* e = v.AgregarTexto("Importe");
    TFuente fuente = e->Fuente();
    fuente.Nombre = QStringLiteral("Draft 12Cpi");
    fuente.Tamano = 14;
    fuente.Color = 0x000000FF;
    e->SetFuente(fuente);
    e->move(120, 40);
    ControlFigura* c = f.AgregarCuadro(TDatosCuadro{});
    c->setGeometry(30, 80, 200, 60);
    c->SetGrosorPluma(3);
    c->SetColorRelleno(0x00CCEEFF);
    ControlElemento* b = v.AgregarCampo("Comprobante", "CodBarrasIdComp");
    // Checked before the pointer is used below. On failure QVERIFY leaves the function it stands
    // in with a plain return, which is why this helper returns void.
    QVERIFY(b);
    b->setGeometry(300, 200, 150, 40);
}

// The values that a paste must keep: all but the slot.
std::vector<TElemento> SinSlot(std::vector<TElemento> v) {
    // The receiving window numbers what it is given, so slots differ between source and copy. The
    // vector comes by value, so clearing them leaves the caller's list alone.
    for (TElemento& e : v)
        e.Slot = 0;
    return v;
}

// Key shortcuts reach a window only while it is active. The wait gives up after a timeout and
// returns false, so callers wrap the call in QVERIFY.
bool Activar(VentanaPrueba& v) {
    v.f->activateWindow();
    return QTest::qWaitForWindowActive(v.f.get());
}

// A label of that text (a box when there is none) at x, y of that size.
TElemento Valor(const QString& texto, int x, int y, int ancho, int alto) {
    TElemento e;
    e.Tipo = texto.isEmpty() ? TTipoElemento::Cuadro : TTipoElemento::Etiqueta;
    // Values built here all claim slot 1, even 500 in one list; the tests that paste them expect
    // the window to give out slots of its own.
    e.Slot = 1;
    e.Texto = texto;
    e.Izquierda = x;
    e.Arriba = y;
    e.Ancho = ancho;
    e.Alto = alto;
    return e;
}
TElemento Valor(const QString& texto, QRect r) {
    return Valor(texto, r.x(), r.y(), r.width(), r.height());
}

// Puts the JSON on the clipboard under the elements' own format and no other, as if a copy had
// been made. The clipboard takes ownership of the QMimeData, so it must not be deleted here.
void Poner(const QByteArray& json) {
    auto* datos = new QMimeData;
    datos->setData(QLatin1String(kTipoPortapapelesElementos), json);
    QApplication::clipboard()->setMimeData(datos);
}

} // namespace

// The clipboard outlives each window and each test, so every test puts its own content there
// before it pastes. A function ending in _data supplies the rows for the test of the same name.
class TestPortapapeles : public QObject {
    Q_OBJECT

private slots:
    void deUnaVentanaAOtra() {
        VentanaPrueba a;
        Elementos(a);
        VentanaPrueba b;
        // b already has a label and a box: the pasted ones take the next slots.
        b.AgregarTexto("Otro");
        b.f->AgregarCuadro(TDatosCuadro{})->setGeometry(500, 500, 10, 10);
        // The undo count checked below has to be that of the paste alone, without the steps of
        // adding b's own two elements.
        b.f->ReiniciarHistorial();

        QVERIFY(Activar(a));
        QTest::keyClick(a.f->cxTextEditFocus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(a.f->cxTextEditFocus, Qt::Key_C, Qt::ControlModifier);
        const QMimeData* datos = QApplication::clipboard()->mimeData();
        QVERIFY(datos->hasFormat(QLatin1String(kTipoPortapapelesElementos)));
        // The plain text has one line per element: the label's text, the field's name, the kind of
        // the box. The order is not that of creation, since the box was added before the barcode.
        QCOMPARE(datos->text(), QString("Importe\nCodBarrasIdComp\nCuadro"));

        QVERIFY(Activar(b));
        // Cleared just before the paste, so that the modified mark checked further down can only
        // come from it.
        b.f->SetModificado(false);
        QTest::keyClick(b.f->cxTextEditFocus, Qt::Key_V, Qt::ControlModifier);
        const std::vector<TElemento> copiados = InstantaneaElementos(*a.f);
        std::vector<TElemento> pegados;
        for (const TElemento& e : InstantaneaElementos(*b.f)) {
            // The slot alone would not do: the pasted barcode is also in slot 1, the first of its
            // kind in b. Without the test on the kind it would be dropped and only two pasted
            // elements would be counted.
            const bool yaEstaba = e.Slot == 1 && (e.Tipo == TTipoElemento::Etiqueta ||
                                                  e.Tipo == TTipoElemento::Cuadro);
            if (!yaEstaba)
                pegados.push_back(e);
        }
        QCOMPARE(pegados.size(), std::size_t(3));
        // Vectors compare position by position, so this also asks that the copies come out in the
        // same order as their sources.
        QVERIFY(SinSlot(pegados) == SinSlot(copiados));
        // New names, the pasted ones selected, one step, a modified template.
        QStringList seleccionados;
        for (const ControlElemento* e : b.f->ElementosSeleccionados())
            seleccionados << e->objectName();
        // Sorted because the order of selection is not under test. The expected list follows
        // character codes: capital S before j, and then B before the underscore.
        seleccionados.sort();
        QCOMPARE(seleccionados, (QStringList{"Shp_2", "jvLblBarCod_1", "jvLbl_2"}));
        QVERIFY(b.f->Modificado());
        QCOMPARE(b.f->PilaDeshacer->count(), 1);
        b.f->DeshacerClick();
        QCOMPARE(InstantaneaElementos(*b.f).size(), std::size_t(2));
    }

    void sobreLosMismosSeCorre() {
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        ControlFigura* c = f.AgregarCuadro(TDatosCuadro{});
        c->setGeometry(30, 80, 200, 60);
        // The click goes to the window, so the point 5,5 inside the box is mapped to window
        // coordinates. It selects the box that Ctrl+C is to copy.
        QTest::mouseClick(v.ventana(), Qt::LeftButton, {}, c->mapTo(c->window(), QPoint(5, 5)));
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.AShp[2]->geometry(), QRect(40, 90, 200, 60));
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_V, Qt::ControlModifier);
        // The clipboard still holds the box at 30,80. The first paste went to 40,90, so the second
        // moves on to 50,100 instead of covering it.
        QCOMPARE(f.AShp[3]->geometry(), QRect(50, 100, 200, 60));
        QCOMPARE(f.Activo(), f.AShp[3].data());
    }

    // Content from a larger sheet comes onto this one keeping its layout, its labels no
    // further left than the margin.
    void pegadoEnLaHoja_data() {
        QTest::addColumn<QStringList>("textos"); // empty: a box
        QTest::addColumn<QList<QRect>>("lugares");
        // The box is too wide to fit, and the label at x 0 has to move right to the margin; the
        // box must move by the same amount.
        QTest::newRow("mas ancho que la hoja")
            << QStringList{"Total", ""}
            << QList<QRect>{QRect(0, 100, 30, 12), QRect(0, 50, 5000, 20)};
        QTest::newRow("lejos abajo a la derecha")
            << QStringList{"", "Total"}
            << QList<QRect>{QRect(3000, 4000, 100, 50), QRect(3010, 4060, 30, 12)};
        // The largest int is 2147483647, only 47 above this position. The label still ends within
        // range, at 2147483600 + 30 = 2147483630, so it must be accepted and brought onto the
        // sheet.
        QTest::newRow("al final del rango de int")
            << QStringList{"Total"} << QList<QRect>{QRect(2147483600, 2147483600, 30, 12)};
    }
    void pegadoEnLaHoja() {
        QFETCH(QStringList, textos);
        QFETCH(QList<QRect>, lugares);
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        std::vector<TElemento> valores;
        for (qsizetype i = 0; i < textos.size(); ++i)
            valores.push_back(Valor(textos[i], lugares[i]));
        Poner(ElementosAJson(valores));
        f.PegarClick();
        QCOMPARE(v.guion.DelTipo("Mensaje").size(), 0);
        const std::vector<TElemento> pegados = InstantaneaElementos(f);
        QCOMPARE(pegados.size(), valores.size());
        const QRect hoja = f.QRFrm->HojaEnBanda();
        QPoint corrido;
        // The snapshot need not follow the order of the row, so each element is found again by its
        // text. Texts within a row must therefore differ, with at most one box, whose text is
        // empty.
        for (const TElemento& e : pegados) {
            // The same element in the list given: each kind keeps its order.
            const auto i = textos.indexOf(e.Texto);
            const QPoint d = QPoint(e.Izquierda, e.Arriba) - lugares[i].topLeft();
            if (corrido.isNull())
                corrido = d;
            QCOMPARE(d, corrido);
            // Only the top left corner has to lie on the sheet: a box 5000 wide could not be asked
            // to fit whole.
            QVERIFY2(hoja.contains(QPoint(e.Izquierda, e.Arriba)),
                     qPrintable(QStringLiteral("%1,%2").arg(e.Izquierda).arg(e.Arriba)));
            if (e.EsTexto())
                QVERIFY2(e.Izquierda >= kMargenEtiquetas, qPrintable(QString::number(e.Izquierda)));
        }
    }

    // Pasted again where the sheet brought the first paste, the next one stands 10 px apart,
    // up and left where the sheet leaves no room down and right.
    void pegadosEnElBordeDeLaHoja() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        Poner(ElementosAJson({Valor("", QRect(3000, 4000, 100, 50))}));
        f.PegarClick();
        f.PegarClick();
        f.PegarClick();
        QVERIFY(f.AShp[3]);
        const QRect hoja = f.QRFrm->HojaEnBanda();
        // QRect's bottom right is the last pixel inside, so equality means the box ends flush with
        // the sheet's corner.
        QCOMPARE(f.AShp[1]->geometry().bottomRight(), hoja.bottomRight());
        QCOMPARE(f.AShp[2]->pos(), f.AShp[1]->pos() - QPoint(10, 10));
        QCOMPARE(f.AShp[3]->pos(), f.AShp[1]->pos() - QPoint(20, 20));
    }

    // However many elements a paste brings, the panel is written once, the template marked
    // modified once, and the paste is one step.
    void quinientosDeUnaVez() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        std::vector<TElemento> valores;
        // A grid of 20 columns, 30 px by 16 px apart, so that labels of 25 by 12 do not overlap.
        // The last one, i = 499, is in column 19 and row 24, at 600,404.
        for (int i = 0; i < 500; ++i)
            valores.push_back(Valor(QStringLiteral("T%1").arg(i),
                                    QRect(30 + (i % 20) * 30, 20 + (i / 20) * 16, 25, 12)));
        Poner(ElementosAJson(valores));
        f.ReiniciarHistorial();
        f.SetModificado(false);
        const int escrituras = f.Panel->Escrituras();
        // Created after the mark is cleared, so a signal from that reset is not counted with the
        // paste's.
        QSignalSpy modificado(&f, &TFrmPrincipal::ModificadoCambiado);
        f.PegarClick();
        QCOMPARE(f.UltimaEtiqueta(), 500);
        QCOMPARE(f.Panel->Escrituras() - escrituras, 1);
        QCOMPARE(modificado.size(), 1);
        QCOMPARE(f.PilaDeshacer->count(), 1);
        // The panel shows the active one, the first pasted.
        QCOMPARE(f.Activo(), f.ALbl[1].data());
        QCOMPARE(f.SpnEditUbicacionHor->value(), f.ALbl[1]->x());
        QCOMPARE(f.SpnEditUbicacionVer->value(), f.ALbl[1]->y());
        QCOMPARE(f.ElementosSeleccionados().size(), 500);
    }

    void cortarYPegar() {
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        Elementos(v);
        f.ReiniciarHistorial();
        const std::vector<TElemento> antes = InstantaneaElementos(f);
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_X, Qt::ControlModifier);
        // The cut must go through without putting a yes or no question to the user.
        QVERIFY(v.guion.DelTipo("SiNo").isEmpty());
        QCOMPARE(InstantaneaElementos(f).size(), std::size_t(0));
        QCOMPARE(f.PilaDeshacer->count(), 1);
        // Where nothing stands any more, the paste keeps the places.
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(SinSlot(InstantaneaElementos(f)) == SinSlot(antes));
        QCOMPARE(f.PilaDeshacer->count(), 2);
    }

    void tablaCasiLlena() {
        VentanaPrueba origen;
        for (const char* t : {"A", "B", "C"})
            origen.AgregarTexto(t);
        origen.f->AgregarCuadro(TDatosCuadro{});
        origen.f->SeleccionarTodoClick();
        origen.f->CopiarClick();

        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        TDatosEtiqueta datos;
        datos.Texto.AsignarTexto(QStringLiteral("X"));
        // Fills all label slots but one. The three copied labels would make 511 + 3 = 514, over
        // the limit of 512, while the box alone would have had room.
        for (int i = 0; i < TFrmPrincipal::kMaxEtiquetas - 1; ++i)
            QVERIFY(f.AgregarEtiqueta(datos));
        f.ReiniciarHistorial();
        f.SetModificado(false);
        // A paste that does not fit whole is refused whole: half a group is no copy of it.
        f.PegarClick();
        QCOMPARE(f.UltimaEtiqueta(), TFrmPrincipal::kMaxEtiquetas - 1);
        QCOMPARE(f.UltimoCuadro(), 0);
        QCOMPARE(v.guion.DelTipo("Mensaje").size(), 1);
        QVERIFY2(v.guion.DelTipo("Mensaje").last().texto.contains(
                     "la plantilla admite hasta 512 etiquetas y tendría 514"),
                 qPrintable(v.guion.DelTipo("Mensaje").last().texto));
        QCOMPARE(f.PilaDeshacer->count(), 0);
        QVERIFY(!f.Modificado());
    }

    void contenidoNoValido_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("motivo");
        // A valid box to start from. The rows that derive from it spoil one thing each, so the
        // reason reported belongs to that change.
        QByteArray bueno;
        {
            TElemento e;
            e.Tipo = TTipoElemento::Cuadro;
            e.Slot = 1;
            e.Ancho = 10;
            e.Alto = 10;
            bueno = ElementosAJson({e});
        }
        QTest::newRow("truncado") << bueno.left(bueno.size() / 2) << "no son válidos";
        QTest::newRow("otra versión")
            << QByteArray(bueno).replace("\"V21\"", "\"V3\"") << "otra versión (V3)";
        // The replacement matches the exact text the writer produces, including the space after
        // the colon. If that layout changes nothing is replaced, and the row would paste a valid
        // box. The new width is too large for a 32-bit int.
        QTest::newRow("fuera de rango")
            << QByteArray(bueno).replace("\"Ancho\": 10", "\"Ancho\": 99999999999")
            << "no son válidos";
        QTest::newRow("no es un objeto") << QByteArray("[1, 2]") << "no son válidos";
        // Its right edge would lie past any position a template holds.
        QTest::newRow("mas alla de las posiciones")
            << ElementosAJson({Valor("Total", 2147483600, 10, 100, 12)})
            << "más allá de las posiciones";
    }
    void contenidoNoValido() {
        QFETCH(QByteArray, json);
        QFETCH(QString, motivo);
        VentanaPrueba v;
        v.f->AgregarCuadro(TDatosCuadro{});
        v.f->ReiniciarHistorial();
        Poner(json);
        v.f->PegarClick();
        // The box added beforehand is the one element left: a refused paste adds nothing and
        // removes nothing.
        QCOMPARE(InstantaneaElementos(*v.f).size(), std::size_t(1));
        QCOMPARE(v.guion.DelTipo("Mensaje").size(), 1);
        const QString texto = v.guion.DelTipo("Mensaje").last().texto;
        QVERIFY2(texto.startsWith("No se puede pegar.") && texto.contains(motivo),
                 qPrintable(texto));
        QCOMPARE(v.f->PilaDeshacer->count(), 0);
    }
};

// The class with Q_OBJECT is declared in a source file, so its moc output has to be included here,
// after the class.
QTEST_MAIN(TestPortapapeles)
#include "tst_portapapeles.moc"
