// Bulk commands: shifting all fields, duplicating elements, giving the row fields the line
// of the active one.
#include "report/PaginaReporte.h"
#include "tests/designer/VentanaPrueba.h"

#include <QAction>
#include <QSpinBox>

namespace {

// Right click on the element and choose the menu entry, as the user does.
void Menu(VentanaPrueba& v, ControlElemento* e, const QString& entrada) {
    // The choice is queued before the click because the click is what opens the menu, and the
    // scripted answer has to be waiting by then.
    v.guion.elecciones << entrada;
    QTest::mouseClick(e, Qt::RightButton, {}, QPoint(2, 2));
}

// Gives null for an element that is not a label; copiarPropiedadesDeRenglon uses that null to skip
// the font comparison. Callers that use the result unchecked must pass a label.
ControlEtiqueta* Etiqueta(ControlElemento* e) {
    return qobject_cast<ControlEtiqueta*>(e);
}

// Moves a table's only element to its top slot, renamed as that slot, so that the next one
// of its kind has no slot left.
template <typename Tabla> void LlevarAlUltimoSlot(Tabla& tabla, const QString& prefijo) {
    // Elements are numbered from 1 and the number is the index in the table, so the last usable
    // number is size() - 1.
    const std::size_t ultimo = tabla.size() - 1;
    // The element must be in slot 1, which holds when it is the first of its kind added to a fresh
    // window.
    tabla[ultimo] = tabla[1];
    // Slot 1 is emptied so that the element is not listed twice. The lower slots are then free,
    // yet duplicarSinLugarLoDice expects a refusal: a gap below the highest number does not count
    // as room.
    tabla[1] = nullptr;
    // The name carries the slot number, as jvLbl_2 does for ALbl[2], so it has to move along with
    // the pointer.
    tabla[ultimo]->setObjectName(prefijo + QString::number(ultimo));
}

} // namespace

// Each test builds its own window, so nothing carries over from one to the next. Answers to
// dialogs and menus are queued in v.guion before the command runs, and what the command asked or
// said is read back afterwards with DelTipo. Where the modified flag is reset, that comes after
// the setup, so that the final check sees only what the command did.
class TestMasivo : public QObject {
    Q_OBJECT

private slots:
    void desplazarCampos_data() {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("pixeles"); // -1000 cancels
        // The offset expected for every label. A null point also means that the template must stay
        // unmodified.
        QTest::addColumn<QPoint>("movimiento");
        const QString subir = "Subir / Bajar todos los campos";
        const QString izq = "Izq / Der todos los campos";
        QTest::newRow("subir 15") << "SubirBajarCampos1" << subir << -15 << QPoint(0, -15);
        QTest::newRow("bajar 40") << "SubirBajarCampos1" << subir << 40 << QPoint(0, 40);
        // Moving up has no stop at the top of the band: the first label goes from y = 100 to -400.
        QTest::newRow("subir por encima de la banda")
            << "SubirBajarCampos1" << subir << -500 << QPoint(0, -500);
        QTest::newRow("cero") << "SubirBajarCampos1" << subir << 0 << QPoint();
        QTest::newRow("cancelado") << "SubirBajarCampos1" << subir << -1000 << QPoint();
        QTest::newRow("derecha 7") << "IzqDerCampos1" << izq << 7 << QPoint(7, 0);
        // The labels start at x = 30, 40 and 50, so the leftmost lands exactly on 20 and none is
        // cut short. A larger shift to the left would meet the margin tested in
        // izquierdaHastaElMargen.
        QTest::newRow("izquierda 10") << "IzqDerCampos1" << izq << -10 << QPoint(-10, 0);
        QTest::newRow("izquierda cero") << "IzqDerCampos1" << izq << 0 << QPoint();
        QTest::newRow("izquierda cancelado") << "IzqDerCampos1" << izq << -1000 << QPoint();
    }
    void desplazarCampos() {
        QFETCH(QString, entrada);
        QFETCH(QString, titulo);
        QFETCH(int, pixeles);
        QFETCH(QPoint, movimiento);
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        // One of each kind that the command moves: a fixed text, a field and a row field.
        QList<ControlElemento*> etiquetas = {v.AgregarTexto("Fijo"),
                                             v.AgregarCampo("Emisor", "NombreEmisor"),
                                             v.AgregarCampo("Renglones", "CantidadRn")};
        // These must stay where they are: a barcode, a box and an image.
        QList<ControlElemento*> quietos = {v.AgregarCampo("Comprobante", "CodBarrasIdComp"),
                                           f.AgregarCuadro({}), f.AgregarImagen({})};
        int i = 0;
        for (ControlElemento* e : etiquetas + quietos) {
            QVERIFY(e);
            // Every element gets its own x and y, (30, 100), (40, 140) and so on, so a position
            // given to the wrong element shows up.
            e->move(30 + 10 * i, 100 + 40 * i);
            ++i;
        }
        // One list for both groups, labels first; the element j of quietos is therefore at
        // etiquetas.size() + j.
        QList<QPoint> antes;
        for (ControlElemento* e : etiquetas + quietos)
            antes << e->pos();
        // The active element is one that moves, which gives the panel check at the end something
        // to follow. The click comes before the flag is reset, so it cannot affect the result.
        f.JvLblClick(etiquetas[1]);
        f.SetModificado(false);

        // An empty optional is the cancelled dialog, which is why -1000 cannot be used as a real
        // shift in the table.
        if (pixeles == -1000)
            v.guion.enteros << std::nullopt;
        else
            v.guion.enteros << pixeles;
        f.findChild<QAction*>(entrada)->trigger();

        // The number is asked for exactly once, also in the rows that end in zero or a cancel.
        const auto llamadas = v.guion.DelTipo("Entero");
        QCOMPARE(llamadas.size(), 1);
        QCOMPARE(llamadas[0].titulo, titulo);
        QCOMPARE(llamadas[0].texto, QString("0"));
        for (int j = 0; j < etiquetas.size(); ++j)
            QCOMPARE(etiquetas[j]->pos(), antes[j] + movimiento);
        for (int j = 0; j < quietos.size(); ++j)
            QCOMPARE(quietos[j]->pos(), antes[etiquetas.size() + j]);
        // Answering zero and cancelling both leave the flag off.
        QCOMPARE(f.Modificado(), !movimiento.isNull());
        // The panel shows where the active field is now.
        QCOMPARE(f.SpnEditUbicacionVer->value(), etiquetas[1]->y());
        QCOMPARE(f.SpnEditUbicacionHor->value(), etiquetas[1]->x());
    }

    void desplazarSinSalirseDeLoPosible() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        ControlEtiqueta* e = v.AgregarTexto("Fijo");
        e->move(5, 10);
        // The answers are used in order by the three triggers below. Adding INT_MAX to y = 10
        // would overflow an int, so the sum has to be limited without passing through one.
        v.guion.enteros << INT_MAX << INT_MIN << INT_MAX;
        f.SubirBajarCampos1->trigger();
        QCOMPARE(e->y(), QWIDGETSIZE_MAX);
        f.SubirBajarCampos1->trigger();
        // This shift starts from QWIDGETSIZE_MAX, where the previous one left the element, and has
        // to reach the opposite limit.
        QCOMPARE(e->y(), -QWIDGETSIZE_MAX);
        f.IzqDerCampos1->trigger();
        // The 20 pixel margin concerns only shifts to the left; to the right the limit is the
        // widget maximum.
        QCOMPARE(e->x(), QWIDGETSIZE_MAX);
    }

    // Shifting left stops each label element at 20 pixels from the edge, where the pointer
    // would put it back anyway and a column would go ragged; one already further left stays.
    // A notice says when some element stopped.
    void izquierdaHastaElMargen_data() {
        QTest::addColumn<QList<int>>("izquierdas"); // a fixed text, a field, a row field
        QTest::addColumn<int>("pixeles");
        QTest::addColumn<QList<int>>("esperadas");
        QTest::addColumn<bool>("aviso");
        using L = QList<int>;
        // 30 - 10 is exactly 20: the element reaches the margin without being cut short, so there
        // is no notice.
        QTest::newRow("justo hasta 20") << L{30, 40, 100} << -10 << L{20, 30, 90} << false;
        // 30 - 25 = 5 and 40 - 25 = 15 are both raised to 20, while 100 - 25 = 75 is applied in
        // full.
        QTest::newRow("se detienen en 20") << L{30, 40, 100} << -25 << L{20, 20, 75} << true;
        // The element at 5 is not pulled right to 20, and the one already at 20 does not move.
        // Only the third takes the shift, from 100 to 97.
        QTest::newRow("ya a la izquierda del margen")
            << L{5, 20, 100} << -3 << L{5, 20, 97} << true;
        // The notice appears even though nothing moved, and the template stays unmodified.
        QTest::newRow("ninguno se mueve") << L{5, 20, 20} << -1 << L{5, 20, 20} << true;
        QTest::newRow("lo más posible") << L{30, 40, 100} << INT_MIN << L{20, 20, 20} << true;
        // A shift to the right ignores the margin, even when it ends short of it: 5 + 10 = 15.
        QTest::newRow("a la derecha desde antes del margen")
            << L{5, 20, 100} << 10 << L{15, 30, 110} << false;
    }
    void izquierdaHastaElMargen() {
        QFETCH(QList<int>, izquierdas);
        QFETCH(int, pixeles);
        QFETCH(QList<int>, esperadas);
        QFETCH(bool, aviso);
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        const QList<ControlElemento*> etiquetas = {v.AgregarTexto("Fijo"),
                                                   v.AgregarCampo("Emisor", "NombreEmisor"),
                                                   v.AgregarCampo("Renglones", "CantidadRn")};
        ControlElemento* codigo = v.AgregarCampo("Comprobante", "CodBarrasIdComp");
        QVERIFY(codigo);
        // At x = 25 most of these shifts would change its place if the command took barcodes
        // along.
        codigo->move(25, 300);
        for (int i = 0; i < etiquetas.size(); ++i) {
            QVERIFY(etiquetas[i]);
            etiquetas[i]->move(izquierdas[i], 100 + 40 * i);
        }
        f.JvLblClick(etiquetas[1]);
        f.SetModificado(false);
        // The history restarts after the setup, so the single undo at the end can only take back
        // the shift.
        f.ReiniciarHistorial();

        v.guion.enteros << pixeles;
        f.IzqDerCampos1->trigger();
        QList<int> obtenidas;
        for (ControlElemento* e : etiquetas)
            obtenidas << e->x();
        QCOMPARE(obtenidas, esperadas);
        QCOMPARE(codigo->pos(), QPoint(25, 300));
        // The flag follows real movement and not the notice, since a shift can be refused for
        // every label.
        QCOMPARE(f.Modificado(), obtenidas != izquierdas);
        QCOMPARE(f.SpnEditUbicacionHor->value(), etiquetas[1]->x());
        const auto avisos = v.guion.DelTipo("Mensaje");
        QCOMPARE(avisos.size(), aviso ? 1 : 0);
        if (aviso) {
            // The notice has no icon and must name the margin, so its text has to change if the
            // margin does.
            QCOMPARE(avisos[0].icono, Presentador::Icono::Ninguno);
            QVERIFY2(avisos[0].texto.contains("20"), qPrintable(avisos[0].texto));
        }
        // Undone in one step, as any other command.
        if (obtenidas != izquierdas) {
            f.Deshacer->trigger();
            for (int i = 0; i < etiquetas.size(); ++i)
                QCOMPARE(etiquetas[i]->x(), izquierdas[i]);
        }
    }

    void duplicarTextoEncadena() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        ControlEtiqueta* original = v.AgregarTexto("Total a pagar");
        // Name, size, colour and style are all set, so the comparison with the copy covers each of
        // them.
        const TFuente fuente{"Arial", 12, clBlue, fsNegrita, 0};
        original->SetFuente(fuente);
        original->move(40, 100);
        Menu(v, original, "PegarObjeto1");
        // The original is the first label of the window and holds number 1, so the copy takes 2.
        ControlEtiqueta* copia = f.ALbl[2];
        QVERIFY(copia);
        QCOMPARE(copia->objectName(), QString("jvLbl_2"));
        QCOMPARE(copia->Texto(), QString("Total a pagar"));
        // The copy is placed 10 pixels right and down: (40, 100) gives (50, 110).
        QCOMPARE(copia->pos(), QPoint(50, 110));
        QCOMPARE(copia->Fuente(), fuente);
        QCOMPARE(copia->size(), original->size());
        QCOMPARE(f.Activo(), copia);
        QCOMPARE(v.Resaltados(), QStringList({"jvLbl_2"}));
        QCOMPARE(original->pos(), QPoint(40, 100)); // the original is not changed
        // The offset counts from the element that was clicked, not from the first original:
        // copying (50, 110) gives (60, 120).
        Menu(v, copia, "PegarObjeto1");
        QCOMPARE(f.ALbl[3]->pos(), QPoint(60, 120));
        QCOMPARE(f.Activo(), f.ALbl[3].data());
        QVERIFY(f.Modificado());
    }

    void duplicarCodigoDaUnaEtiqueta() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        ControlElemento* codigo = v.AgregarCampo("Comprobante", "CodBarrasIdComp");
        codigo->move(30, 60);
        Menu(v, codigo, "PegarObjeto1");
        // The barcode table does not grow. The copy goes to the label table, whose first slot is
        // free because no label was added.
        QCOMPARE(f.UltimoCodBarras(), 1);
        ControlEtiqueta* copia = f.ALbl[1];
        QVERIFY(copia);
        // The label shows the name of the barcode's field as its text.
        QCOMPARE(copia->Texto(), QString("CodBarrasIdComp"));
        QCOMPARE(copia->pos(), QPoint(40, 70));
        QCOMPARE(copia->Fuente(), Etiqueta(codigo)->Fuente());
        QVERIFY(copia->AutoTamano());
        QCOMPARE(f.Activo(), copia);
    }

    void duplicarRectangulo_data() {
        QTest::addColumn<bool>("imagen");
        QTest::newRow("cuadro") << false;
        QTest::newRow("imagen") << true;
    }
    void duplicarRectangulo() {
        QFETCH(bool, imagen);
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        // The label is added before the figures, so a copy simply appended to the band would cover
        // it; the order check at the end depends on this.
        ControlEtiqueta* encima = v.AgregarTexto("encima");
        f.AgregarCuadro({}); // Shp_1 is there already
        ControlFigura* original = imagen ? f.AgregarImagen({}) : f.AgregarCuadro({});
        original->setGeometry(40, 100, 120, 30);
        // Only a box gets its own pen and fill. The copy of an image is expected with pen width 1,
        // white fill and a dashed line.
        if (!imagen) {
            original->SetGrosorPluma(3);
            original->SetColorRelleno(clYellow);
            original->SetEstiloPluma(psDot);
        }
        f.JvLblClick(original);
        f.SetModificado(false);
        Menu(v, original, "PegarObjeto1");
        // Images are numbered in their own table. Copying one finds only Shp_1 taken and gives 2;
        // a copied box is itself Shp_2, so its copy is 3.
        const int numero = imagen ? 2 : 3;
        ControlFigura* copia = f.AShp[numero];
        QVERIFY(copia);
        QCOMPARE(copia->objectName(), QString("Shp_%1").arg(numero));
        QCOMPARE(copia->geometry(), QRect(50, 110, 120, 30));
        QCOMPARE(copia->GrosorPluma(), imagen ? 1 : 3);
        QCOMPARE(copia->ColorRelleno(), imagen ? clWhite : clYellow);
        QCOMPARE(copia->EstiloPluma(), imagen ? psDash : psDot);
        // An image comes back as a box: the image table has only the original.
        QCOMPARE(f.UltimaImagen(), imagen ? 1 : 0);
        // The copy is the active one, and the panel shows it whole: its place beside its size.
        QCOMPARE(f.Activo(), copia);
        QCOMPARE(v.Resaltados(), QStringList({copia->objectName()}));
        QCOMPARE(f.SpnEditUbicacionVer->value(), 110);
        QCOMPARE(f.SpnEditUbicacionHor->value(), 50);
        QCOMPARE(f.SpnEditAltoCuadro->value(), 30);
        QCOMPARE(f.SpnEditAnchoCuadro->value(), 120);
        QCOMPARE(f.SpnEditGrosorCuadro->value(), copia->GrosorPluma());
        // Qt keeps sibling widgets in children() from back to front, so a lower index is drawn
        // underneath.
        const auto hijos = f.TitleBand1->children();
        QVERIFY(hijos.indexOf(copia) < hijos.indexOf(encima)); // behind the labels
        QVERIFY(f.Modificado());
    }

    // A copy of an element in the sheet's far corner stays on the sheet, 10 px apart from the
    // original: up and left, where there is room.
    void duplicarEnLaEsquinaDeLaHoja_data() {
        QTest::addColumn<bool>("cuadro");
        QTest::newRow("texto") << false;
        QTest::newRow("cuadro") << true;
    }
    void duplicarEnLaEsquinaDeLaHoja() {
        QFETCH(bool, cuadro);
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        ControlElemento* original = nullptr;
        if (cuadro)
            original = f.AgregarCuadro({});
        else
            original = v.AgregarTexto("Total");
        const QRect hoja = f.QRFrm->HojaEnBanda();
        // bottomRight() is the last pixel inside the rectangle, hence the added (1, 1). On a sheet
        // covering 0 to 99, an element 30 wide goes to 99 - 30 + 1 = 70 and covers 70 to 99.
        original->move(hoja.bottomRight() - QPoint(original->width(), original->height()) +
                       QPoint(1, 1));
        Menu(v, original, "PegarObjeto1");
        // The two tables hold different pointer types, so both branches are cast to the common
        // base for the conditional to compile.
        ControlElemento* copia = cuadro ? static_cast<ControlElemento*>(f.AShp[2].data())
                                        : static_cast<ControlElemento*>(f.ALbl[2].data());
        QVERIFY(copia);
        QVERIFY2(hoja.contains(copia->geometry()),
                 qPrintable(QStringLiteral("%1,%2").arg(copia->x()).arg(copia->y())));
        // The usual offset of 10 is reversed on both axes, instead of being cut to zero, which
        // would hide the original under its copy.
        QCOMPARE(copia->pos(), original->pos() - QPoint(10, 10));
    }

    void duplicarSinLugarLoDice_data() {
        QTest::addColumn<bool>("cuadro");
        QTest::newRow("etiqueta") << false;
        QTest::newRow("cuadro") << true;
    }
    void duplicarSinLugarLoDice() {
        QFETCH(bool, cuadro);
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        ControlElemento* e = nullptr;
        if (cuadro) {
            e = f.AgregarCuadro({});
            LlevarAlUltimoSlot(f.AShp, "Shp_");
        } else {
            e = v.AgregarTexto("Total");
            LlevarAlUltimoSlot(f.ALbl, "jvLbl_");
        }
        // The command is triggered below as an action, without a click on the element, so the
        // element has to be made active first.
        f.JvLblClick(e);
        f.SetModificado(false);
        // Counting the children of the band also catches a copy that was created before the
        // refusal and left behind.
        const auto antes = f.TitleBand1->findChildren<ControlElemento*>().size();
        f.PegarObjeto1->trigger();
        QCOMPARE(f.TitleBand1->findChildren<ControlElemento*>().size(), antes);
        const auto mensajes = v.guion.DelTipo("Mensaje");
        QCOMPARE(mensajes.size(), 1);
        QVERIFY2(mensajes[0].texto.startsWith("No se puede duplicar"),
                 qPrintable(mensajes[0].texto));
        // The message has to tell the user the limit.
        QVERIFY(mensajes[0].texto.contains("512"));
        QCOMPARE(f.Activo(), e);
        QVERIFY(!f.Modificado());
    }

    void copiarPropiedadesDeRenglon_data() {
        QTest::addColumn<QString>("activo");
        QTest::addColumn<QStringList>("cambian");
        // These change whichever row field is active, even across categories: the salary field
        // follows a voucher field and the reverse.
        const QStringList comunes = {"CantidadRn", "DescripcionRn", "ValorUnitarioRnS"};
        // A generic field changes only if the active one is of the same group, so B1 and B10
        // follow B3 while A1 and C2 stay. B10 checks that a number of two digits is recognised
        // too.
        QTest::newRow("grupo B") << "RValorGenB3"
                                 << comunes + QStringList{"RValorGenB1", "RValorGenB10"};
        QTest::newRow("grupo A") << "RValorGenA7" << comunes + QStringList{"RValorGenA1"};
        // With an active field outside the generic groups, no generic field changes.
        QTest::newRow("renglon de comprobante") << "ImporteUnitRn" << comunes;
        QTest::newRow("renglon de sueldos") << "UnidadesConceptoRnS" << comunes;
    }
    void copiarPropiedadesDeRenglon() {
        QFETCH(QString, activo);
        QFETCH(QStringList, cambian);
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        struct Campo {
            const char* categoria;
            const char* nombre;
        };
        const Campo campos[] = {
            {"Renglones", "CantidadRn"},
            {"Renglones", "DescripcionRn"},
            {"Renglones Sueldos", "ValorUnitarioRnS"},
            {"Renglones GenericosA", "RValorGenA1"},
            {"Renglones GenericosB", "RValorGenB1"},
            {"Renglones GenericosB", "RValorGenB10"},
            {"Renglones GenericosC", "RValorGenC2"},
            {"Emisor", "NombreEmisor"},
            {"Renglones", "CodBarrasArticuloRn"}, // a barcode element
        };
        QMap<QString, ControlElemento*> elementos;
        int fila = 0;
        for (const Campo& c : campos) {
            ControlElemento* e = v.AgregarCampo(c.categoria, c.nombre);
            QVERIFY(e);
            // The rows end at y = 290, well away from the source's 700, so an element found at 700
            // was put there by the command.
            e->move(20 + 15 * fila, 50 + 30 * fila);
            elementos[c.nombre] = e;
            ++fila;
        }
        // Its text contains a group name, but it is a fixed text and must not be taken for a row
        // field.
        ControlEtiqueta* fijo = v.AgregarTexto("Observaciones GenB");
        fijo->move(300, 10);
        ControlFigura* cuadro = f.AgregarCuadro({});
        elementos["fijo"] = fijo;
        elementos["cuadro"] = cuadro;

        // The category has to be the one that lists the field, and it is derived from the name:
        // the generic prefixes first, then the RnS ending, and "Renglones" for the rest.
        const QString categoria = activo.startsWith("RValorGenB")   ? "Renglones GenericosB"
                                  : activo.startsWith("RValorGenA") ? "Renglones GenericosA"
                                  : activo.endsWith("RnS")          ? "Renglones Sueldos"
                                                                    : "Renglones";
        // The source is left out of elementos because it is in neither the changed nor the
        // unchanged group; its position is checked on its own at the end.
        ControlEtiqueta* origen = Etiqueta(v.AgregarCampo(categoria, activo));
        QVERIFY(origen);
        origen->move(400, 700);
        const TFuente fuente{"Draft 12Cpi", 10, clMaroon, fsNegrita, 0};
        origen->SetFuente(fuente);
        origen->resize(origen->width(), 23);

        // The state is recorded after all the setup and just before the command. Fonts are kept
        // only for labels.
        QMap<QString, QRect> geometrias;
        QMap<QString, TFuente> fuentes;
        for (auto it = elementos.cbegin(); it != elementos.cend(); ++it) {
            geometrias[it.key()] = it.value()->geometry();
            if (Etiqueta(it.value()))
                fuentes[it.key()] = Etiqueta(it.value())->Fuente();
        }
        f.SetModificado(false);
        Menu(v, origen, "CopiarPropRenglon");
        QVERIFY(f.CopiarPropRenglon->isVisible());

        for (auto it = elementos.cbegin(); it != elementos.cend(); ++it) {
            const QString& nombre = it.key();
            const QRect antes = geometrias[nombre];
            if (cambian.contains(nombre)) {
                auto* e = Etiqueta(it.value());
                // Only the vertical position is taken from the source; each field keeps its own x,
                // and with it its column.
                QVERIFY2(e->y() == 700 && e->x() == antes.x(), qPrintable(nombre));
                QVERIFY2(e->Fuente() == fuente, qPrintable(nombre));
                QVERIFY2(e->height() == 23, qPrintable(nombre));
            } else {
                QVERIFY2(it.value()->geometry() == antes, qPrintable(nombre));
                if (Etiqueta(it.value()))
                    QVERIFY2(Etiqueta(it.value())->Fuente() == fuentes[nombre], qPrintable(nombre));
            }
        }
        QCOMPARE(origen->pos(), QPoint(400, 700));
        QVERIFY(f.Modificado());
    }

    // With a box active there is no line or font to hand out, so the command must do nothing,
    // although a row field is present.
    void copiarPropiedadesSinOrigenDeTexto() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        ControlElemento* renglon = v.AgregarCampo("Renglones", "CantidadRn");
        renglon->move(10, 10);
        const TFuente antes = Etiqueta(renglon)->Fuente();
        ControlFigura* cuadro = f.AgregarCuadro({});
        cuadro->move(200, 300);
        f.JvLblClick(cuadro);
        f.SetModificado(false);
        f.CopiarPropRenglon->trigger();
        QCOMPARE(renglon->pos(), QPoint(10, 10));
        QCOMPARE(Etiqueta(renglon)->Fuente(), antes);
        QVERIFY(!f.Modificado());
    }
};

// The test class is declared in a .cpp file, so the moc output included below is what supplies the
// code that Q_OBJECT needs.
VELMO_GUI_TEST_MAIN(TestMasivo)
#include "tst_masivo.moc"
