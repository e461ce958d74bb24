// Fonts: the default font with its display, the font dialog on an element, the matrix
// fonts, copying and pasting the default font, and fonts kept by save and open.
#include "dialogs/DialogoFuente.h"
#include "tests/designer/VentanaPrueba.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

using Respuesta = std::function<std::optional<DatosFuente>(const DatosFuente&)>;

// The user accepts the dialog with this font, whatever it offered.
Respuesta Elegir(const TFuente& fuente) {
    // The lambda keeps its own copy of the font, since it runs later, when the dialog would open,
    // and the caller's font may be gone by then.
    return [fuente](const DatosFuente&) { return std::optional(ADatosFuente(fuente)); };
}
// The user changes only what the function changes.
Respuesta Cambiar(std::function<void(DatosFuente&)> cambio) {
    // Works on a copy of the offered font, so attributes that "cambio" leaves alone come back
    // exactly as the dialog offered them.
    return [cambio](const DatosFuente& ofrecida) {
        DatosFuente f = ofrecida;
        cambio(f);
        return std::optional(f);
    };
}
// An empty optional stands for a cancelled dialog, as opposed to accepting the offered font
// unchanged.
Respuesta Cancelar() {
    return [](const DatosFuente&) { return std::optional<DatosFuente>(); };
}

// A font away from the default in every attribute.
const TFuente kRoja{"Times New Roman", 14, clRed, fsCursiva, 238};

// Right click on the element and choose the menu entry, as the user does.
void Menu(VentanaPrueba& v, ControlElemento* e, const QString& entrada) {
    // The choice is queued before the click, because the click itself opens the menu and the
    // script must already hold the answer.
    v.guion.elecciones << entrada;
    QTest::mouseClick(e, Qt::RightButton, {}, QPoint(2, 2));
}

} // namespace

// Each test builds its own window, so no font or selection passes from one test to the next. The
// pattern is the same throughout: queue the answers in v.guion, act on the window, then check the
// element's font, the default font and the fields that display it. Answers must be queued before
// the action that opens the dialog, in the order the dialogs will appear. DelTipo returns the
// dialogs of one kind recorded so far, which shows what was offered and how many opened.
class TestFuentes : public QObject {
    Q_OBJECT

private slots:
    // The style field names a style only when it is the sole flag set and is bold or italic. Any
    // combination reads "Normal": bold with underline does not show "Negrita", and neither does
    // bold with italic.
    void fuentePorDefectoMostrada_data() {
        QTest::addColumn<int>("estilo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("normal") << 0 << "Normal";
        // The casts to int are needed because QTest checks each value's type against that of its
        // column.
        QTest::newRow("negrita") << int(fsNegrita) << "Negrita";
        QTest::newRow("cursiva") << int(fsCursiva) << "Cursiva";
        QTest::newRow("negrita y cursiva") << int(fsNegrita | fsCursiva) << "Normal";
        QTest::newRow("solo subrayado") << int(fsSubrayado) << "Normal";
        QTest::newRow("solo tachado") << int(fsTachado) << "Normal";
        QTest::newRow("negrita subrayada") << int(fsNegrita | fsSubrayado) << "Normal";
        QTest::newRow("cursiva tachada") << int(fsCursiva | fsTachado) << "Normal";
    }
    void fuentePorDefectoMostrada() {
        QFETCH(int, estilo);
        QFETCH(QString, texto);
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        // Cleared first, so that the check at the end measures only the choice of the font.
        f.SetModificado(false);
        // The cast to uint8_t is required: narrowing a variable int inside braces does not
        // compile.
        const TFuente elegida{"Arial", 11, clNavy, std::uint8_t(estilo), 204};
        v.guion.fuentes << Elegir(elegida);
        f.BitBtn1->click();
        // The dialog starts from the default font of the moment.
        const auto llamadas = v.guion.DelTipo("Fuente");
        QCOMPARE(llamadas.size(), 1);
        QCOMPARE(llamadas[0].fuente, ADatosFuente(TFuente{}));
        QCOMPARE(f.FuenteXDefecto(), elegida);
        QCOMPARE(f.EditNameDef->text(), QString("Arial"));
        QCOMPARE(f.EditSizeDef->text(), QString("11"));
        QCOMPARE(f.EditStyleDef->text(), texto);
        // The colour is shown as the field's background, with no text. A palette keeps separate
        // colours for each state, and a disabled field paints with the Disabled group.
        QCOMPARE(f.EditColorDef->palette().color(QPalette::Disabled, QPalette::Base),
                 ColorQt(clNavy));
        QVERIFY(f.EditColorDef->text().isEmpty());
        // The default font is the window's, not the template's.
        QVERIFY(!f.Modificado());
    }

    void dialogoCanceladoNoCambiaNada() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        ControlEtiqueta* e = v.AgregarTexto("Total");
        const TFuente antes = e->Fuente();
        const QSize tamano = e->size();
        f.SetModificado(false);
        // One answer for the default font's button and one for the element's menu entry.
        v.guion.fuentes << Cancelar() << Cancelar();
        f.BitBtn1->click();
        Menu(v, e, "CambiarFuente");
        // Proves that both dialogs really opened; otherwise the unchanged fonts below would prove
        // nothing.
        QCOMPARE(v.guion.DelTipo("Fuente").size(), 2);
        QCOMPARE(f.FuenteXDefecto(), TFuente{});
        QCOMPARE(f.EditNameDef->text(), QString("MS Sans Serif"));
        QCOMPARE(e->Fuente(), antes);
        QCOMPARE(e->size(), tamano);
        // Cleared again, so that the last check concerns this third dialog alone and not the
        // clicks before it.
        f.SetModificado(false);
        v.guion.fuentes << Cancelar();
        // Triggered without a right click: the action works on the label left active by the menu
        // above.
        f.CambiarFuente->trigger();
        QCOMPARE(e->Fuente(), antes);
        QVERIFY(!f.Modificado());
    }

    void cambiarFuenteDelElemento() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        ControlEtiqueta* e = v.AgregarTexto("Total");
        const QSize antes = e->size();
        v.guion.fuentes << Elegir(kRoja);
        Menu(v, e, "CambiarFuente");
        // The dialog is offered the element's own font, which for a new label is the default of
        // the moment.
        QCOMPARE(v.guion.DelTipo("Fuente").last().fuente, ADatosFuente(TFuente{}));
        QCOMPARE(e->Fuente(), kRoja);
        // The label sizes itself to the new font, and the panel shows that size.
        QVERIFY(e->size() != antes);
        QCOMPARE(f.SpnEditAltoCuadro->value(), e->height());
        QCOMPARE(f.SpnEditAnchoCuadro->value(), e->width());
        // Neither accepted nor cancelled, an element's dialog leaves the default alone.
        QCOMPARE(f.FuenteXDefecto(), TFuente{});
    }

    // A name a template cannot keep is refused, for the default font and for an element's,
    // with an error box; a name of the code page beyond Latin-1 is taken.
    void nombreQueNoSeGuardaSeRechaza() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        ControlEtiqueta* e = v.AgregarTexto("Total");
        const TFuente antes = e->Fuente();
        TFuente lodz = kRoja;
        // Ł and ź do not exist in Windows-1252, so this name has no single-byte form there.
        lodz.Nombre = QStringLiteral("Łódź Sans");
        // Both routes are given the same name: the button first, the element's menu second.
        v.guion.fuentes << Elegir(lodz) << Elegir(lodz);
        f.BitBtn1->click();
        Menu(v, e, "CambiarFuente");
        const auto mensajes = v.guion.DelTipo("Mensaje");
        QCOMPARE(mensajes.size(), 2);
        for (const auto& m : mensajes)
            QVERIFY2(m.texto.contains(QStringLiteral("\"Łódź Sans\"")) &&
                         m.texto.contains(QStringLiteral("no puede guardar")),
                     qPrintable(m.texto));
        QCOMPARE(f.FuenteXDefecto(), TFuente{});
        QCOMPARE(f.EditNameDef->text(), QString("MS Sans Serif"));
        QCOMPARE(e->Fuente(), antes);

        TFuente oeuvre = kRoja;
        // Œ and € are in Windows-1252, at 0x8C and 0x80, but not in Latin-1, so a check against
        // Latin-1 would wrongly refuse this name.
        oeuvre.Nombre = QStringLiteral("Œuvre €");
        v.guion.fuentes << Elegir(oeuvre);
        f.BitBtn1->click();
        QCOMPARE(f.FuenteXDefecto(), oeuvre);
        // The count runs from the start of the test, so still 2 means that the accepted name
        // raised no error box.
        QCOMPARE(v.guion.DelTipo("Mensaje").size(), 2);
    }

    void copiaDeLaFuentePorDefectoEsPropia() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        ControlEtiqueta* e = v.AgregarTexto("Origen");
        v.guion.fuentes << Elegir(kRoja);
        Menu(v, e, "CambiarFuente");
        // Goes from the element to the default font, the reverse of "TomarFuenteXDefecto".
        Menu(v, e, "EstablecerFuenteXDefecto");
        QCOMPARE(f.FuenteXDefecto(), kRoja);
        QCOMPARE(f.EditNameDef->text(), QString("Times New Roman"));
        QCOMPARE(f.EditStyleDef->text(), QString("Cursiva"));

        // Changing the element's font afterwards, by the dialog or a matrix font, leaves the
        // default font and its display as they were.
        v.guion.fuentes << Cambiar([](DatosFuente& d) {
            d.tamano = 30;
            d.estilo = fsNegrita;
            d.color = clLime;
        });
        Menu(v, e, "CambiarFuente");
        Menu(v, e, "MDraft12");
        QCOMPARE(e->Fuente().Nombre, QString("Draft 12Cpi"));
        QCOMPARE(f.FuenteXDefecto(), kRoja);
        QCOMPARE(f.EditSizeDef->text(), QString("14"));
        QCOMPARE(f.EditStyleDef->text(), QString("Cursiva"));
        QCOMPARE(f.EditColorDef->palette().color(QPalette::Disabled, QPalette::Base),
                 ColorQt(clRed));

        // Deleting the element too.
        v.guion.respuestasSiNo << true;
        Menu(v, e, "Eliminar");
        // Pending deletions are completed here, so the default font is read once the label is
        // really gone.
        VentanaPrueba::TerminarBorrados();
        QCOMPARE(f.UltimaEtiqueta(), 0);
        QCOMPARE(f.FuenteXDefecto(), kRoja);
        QCOMPARE(f.EditNameDef->text(), QString("Times New Roman"));
    }

    // The default font is taken when an element is created. The field added before the change
    // keeps the old font, while a field, a barcode and a fixed text added after it take the new
    // one.
    void nuevosElementosTomanLaFuenteDelMomento() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        ControlElemento* antes = v.AgregarCampo("Emisor", "NombreEmisor");
        v.guion.fuentes << Elegir(kRoja);
        f.BitBtn1->click();
        ControlElemento* campo = v.AgregarCampo("Emisor", "NombreEmisor");
        ControlElemento* codigo = v.AgregarCampo("Comprobante", "CodBarrasIdComp");
        ControlEtiqueta* fijo = v.AgregarTexto("Fijo");
        // Checked before use, because the pointers are dereferenced below.
        QVERIFY(antes && campo && codigo && fijo);
        QCOMPARE(qobject_cast<ControlEtiqueta*>(antes)->Fuente(), TFuente{});
        // The static_cast gives the three pointers one type, without which the braced list could
        // not be deduced. Barcodes pass the cast in the loop too, as they are also
        // ControlEtiqueta.
        for (ControlElemento* e : {campo, codigo, static_cast<ControlElemento*>(fijo)})
            QCOMPARE(qobject_cast<ControlEtiqueta*>(e)->Fuente(), kRoja);
    }

    // "entrada" serves twice: as the entry chosen in the menu and as the object name by which the
    // test finds the action.
    void fuentesMatriz_data() {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("Draft10") << "MDraft10"
                                 << "Draft 10Cpi";
        QTest::newRow("Draft12") << "MDraft12"
                                 << "Draft 12Cpi";
    }
    void fuentesMatriz() {
        QFETCH(QString, entrada);
        QFETCH(QString, nombre);
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        ControlEtiqueta* e = v.AgregarTexto("Total");
        const TFuente negrita{"Arial", 12, clMaroon, fsNegrita, 0};
        v.guion.fuentes << Elegir(negrita);
        Menu(v, e, "CambiarFuente");
        // With Arial in use, no matrix font is marked.
        QCOMPARE(f.FuentesMatriz1->defaultAction(), nullptr);
        Menu(v, e, entrada);
        // Only the name changes.
        TFuente esperada = negrita;
        esperada.Nombre = nombre;
        QCOMPARE(e->Fuente(), esperada);
        // Opened again, the menu marks the matrix font in use as its default entry.
        Menu(v, e, "");
        QCOMPARE(f.FuentesMatriz1->defaultAction(), f.findChild<QAction*>(entrada));
    }

    void pegarFuentePorDefectoCopiaTodo() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        // The three colour bytes differ (0x33, 0x66, 0x99), so swapped channels would be noticed.
        const TFuente defecto{"Courier New", 10, 0x00336699, fsSubrayado | fsTachado, 161};
        v.guion.fuentes << Elegir(defecto);
        f.BitBtn1->click();
        ControlEtiqueta* e = v.AgregarTexto("Total");
        // The label was created with the default font already, so it first gets another one.
        // Otherwise pasting would change nothing and the test would pass without it.
        v.guion.fuentes << Elegir(kRoja);
        Menu(v, e, "CambiarFuente");
        QCOMPARE(e->Fuente(), kRoja);
        Menu(v, e, "TomarFuenteXDefecto");
        QCOMPARE(e->Fuente(), defecto);
        QCOMPARE(e->Fuente().Color, TColor(0x00336699));
        QCOMPARE(e->Fuente().Charset, 161);
        // Pasting can resize the label, and the panel has to follow.
        QCOMPARE(f.SpnEditAltoCuadro->value(), e->height());
    }

    void rectangulosYNadaActivoNoTienenFuente() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        // A default unlike the built-in one, so that a handler overwriting it would be noticed.
        v.guion.fuentes << Elegir(kRoja);
        f.BitBtn1->click();
        // Nothing active.
        f.CambiarFuenteClick();
        f.MDraft10Click();
        f.TomarFuenteXDefectoClick();
        f.EstablecerFuenteXDefectoClick();
        // A box active.
        ControlFigura* cuadro = f.AgregarCuadro({});
        // Makes the box the active element, so the handlers now meet an element that has no font.
        f.JvLblClick(cuadro);
        f.SetModificado(false);
        f.CambiarFuenteClick();
        f.MDraft12Click();
        f.TomarFuenteXDefectoClick();
        f.EstablecerFuenteXDefectoClick();
        // The single dialog is the one opened by the button above; none of the eight handler calls
        // opened another.
        QCOMPARE(v.guion.DelTipo("Fuente").size(), 1);
        QCOMPARE(f.FuenteXDefecto(), kRoja);
        QVERIFY(!f.Modificado());
    }

    void fuentesSeGuardanYAbrenIguales_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<int>("tamano");
        QTest::addColumn<uint>("color");
        QTest::addColumn<int>("estilo");
        QTest::addColumn<int>("charset");
        // 0x0B is 8 + 2 + 1, three of the four style bits; the other rows use none, all four
        // (0x0F) and one alone (0x04). The sizes run from 1 to 72.
        QTest::newRow("matriz") << "Draft 10Cpi" << 12 << 0x00123456u << 0x0B << 238;
        QTest::newRow("color del sistema") << "MS Sans Serif" << 8 << uint(clWindowText) << 0 << 1;
        QTest::newRow("todos los estilos") << "Arial" << 72 << uint(clWhite) << 0x0F << 0;
        QTest::newRow("desconocida") << "Fuente Que No Existe" << 1 << 0x00FF00FFu << 0x04 << 2;
    }
    void fuentesSeGuardanYAbrenIguales() {
        QFETCH(QString, nombre);
        QFETCH(int, tamano);
        QFETCH(uint, color);
        QFETCH(int, estilo);
        QFETCH(int, charset);
        const TFuente fuente{nombre, tamano, color, std::uint8_t(estilo), std::uint8_t(charset)};
        QTemporaryDir dir;
        const QString archivo = dir.filePath("fuentes.frm");
        {
            // This window lives only in the inner block, so it is gone before the file is read and
            // opened elsewhere.
            VentanaPrueba v;
            v.f->NuevoClick();
            ControlEtiqueta* e = v.AgregarTexto("Total");
            // Labels and barcodes are stored in separate arrays of the file, so each kind is
            // tested.
            ControlElemento* codigo = v.AgregarCampo("Comprobante", "CodBarrasIdComp");
            v.guion.fuentes << Elegir(fuente) << Elegir(fuente);
            Menu(v, e, "CambiarFuente");
            Menu(v, codigo, "CambiarFuente");
            // The new template has no file yet, so saving asks for one.
            v.guion.archivos << archivo;
            v.f->GuardarClick();
            QVERIFY(!v.f->Modificado());
        }
        TDatosFormulario d;
        // The file is read without the designer first, so that a fault in saving cannot be hidden
        // by a matching one in opening.
        QVERIFY(LeerArchivoFormulario(archivo, d).Leido);
        // The first entry is at index 0 in the file but at index 1 in the window's arrays, as in
        // ALbl[1] below.
        for (const TDatosEtiqueta& e : {d.Etiquetas[0], d.CodigosBarras[0]}) {
            QCOMPARE(e.FuenteNombre.Texto(), nombre);
            QCOMPARE(e.FuenteTamano, tamano);
            QCOMPARE(e.FuenteColor, color);
            QCOMPARE(e.FuenteEstilo, estilo);
            QCOMPARE(e.FuenteCharset, charset);
        }
        // A fresh window, so the fonts can come only from the file.
        VentanaPrueba otra;
        otra.guion.archivos << archivo;
        otra.f->Abrir1Click();
        QCOMPARE(otra.f->ALbl[1]->Fuente(), fuente);
        QCOMPARE(otra.f->ALblBarCod[1]->Fuente(), fuente);
        // Opening leaves the default font alone.
        QCOMPARE(otra.f->FuenteXDefecto(), TFuente{});
        const QString copia = dir.filePath("copia.frm");
        QVERIFY(otra.f->GuardarFormulario(copia));
        QFile a(archivo), b(copia);
        // Both must open: readAll on two closed files would give two empty arrays, which compare
        // equal.
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        // Opening and saving without a change reproduces the file byte for byte, even under
        // another name.
        QCOMPARE(b.readAll(), a.readAll());
    }
};

// The tests create widgets, which need a QApplication.
VELMO_GUI_TEST_MAIN(TestFuentes)
#include "tst_fuentes.moc"
