// Preview, metric display and PDF export from the designer window.
#include "designer/ValoresPagina.h"
#include "report/CapaReporte.h"
#include "report/CodBarras.h"
#include "report/DocumentoReporte.h"
#include "report/PaginaReporte.h"
#include "report/VentanaPreview.h"
#include "tests/designer/VentanaPrueba.h"
#include "tests/support/LimiteDeArchivos.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

namespace {

// Compared with the whole text of the recorded message, so it must match the designer's wording
// letter for letter, spelling included.
const QString kSinItems = QStringLiteral("No exite ningun Item.");

// Counts the pixels whose grey value is under 128. The zone is first clipped to the image, so no
// pixel outside it is read; a zone that lies wholly outside gives an empty rectangle and a count
// of 0. A 0 alone therefore doesn't show that the zone was on the image.
int Oscuros(const QImage& img, QRect zona) {
    int n = 0;
    zona = zona.intersected(img.rect());
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x)
            n += qGray(img.pixel(x, y)) < 128 ? 1 : 0;
    return n;
}

// Selects an element and places it through the panel, as a user types it.
void Ubicar(TFrmPrincipal& f, ControlElemento* e, int arriba, int izquierda) {
    // Selection must come first, since the two spin boxes act on the selected element. The
    // arguments run vertical then horizontal, the reverse of QPoint: placing at 40, 100 gives a
    // top left corner of QPoint(100, 40).
    f.JvLblClick(e);
    f.SpnEditUbicacionVer->setValue(arriba);
    f.SpnEditUbicacionHor->setValue(izquierda);
}

// Runs the external pdfinfo tool and returns its standard output. The result is empty when the
// tool doesn't finish within 30 seconds, and the caller's pattern checks then fail.
QString Pdfinfo(const QString& archivo) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {archivo});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Takes the top edge of each object in the order of the vector, so a comparison checks both the
// row positions and the order in which the rows were built.
std::vector<int> Arribas(const std::vector<TObjetoReporte>& t) {
    std::vector<int> r;
    for (const TObjetoReporte& o : t)
        r.push_back(o.Rect.top());
    return r;
}

} // namespace

// Drives the designer window through its own buttons, keys and actions, then reads what it built.
// Each test creates its own window v: v.f is the designer, and v.guion stands in for the user at
// the dialogs, taking file names queued in archivos beforehand and recording the calls made. The
// built report objects are read from the AQR vectors, which preview and metric display share; they
// stay filled while either is open and must be empty afterwards. That sharing is why several tests
// close a preview before asking for the next one.
class TestVista : public QObject {
    Q_OBJECT

private slots:
    // Without a label element neither the preview nor the metric display builds anything.
    void sinEtiquetas() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        f.BitBtnCuadros->click();
        f.BitBtnAgregarImg->click();
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_F9);
        // The window already holds a frame and an image here, so this also shows that neither of
        // them counts as the label element a preview needs.
        QCOMPARE(v.guion.Textos(), QStringList{kSinItems});
        QVERIFY(!f.Preview());
        QTest::mousePress(f.JvXPButton1, Qt::LeftButton);
        QTest::mouseRelease(f.JvXPButton1, Qt::LeftButton);
        // The press and release of the metric button together add two more messages, taking the
        // list from one to three.
        QCOMPARE(v.guion.Textos(), (QStringList{kSinItems, kSinItems, kSinItems}));
        QVERIFY(f.AQRShp.empty());
        // The layer may not exist yet or may exist hidden; both count as not shown, and the null
        // test has to come first.
        QVERIFY(!f.CapaMetrica || !f.CapaMetrica->isVisible());
    }

    // Each of the four commands opens the preview, maximised, without waiting for it; closing
    // it leaves no report object behind.
    void previewDesdeLosComandos_data() {
        QTest::addColumn<QString>("comando");
        QTest::newRow("F9") << "F9";
        QTest::newRow("botón") << "boton";
        QTest::newRow("menú") << "menu";
        QTest::newRow("barra") << "barra";
    }
    void previewDesdeLosComandos() {
        QFETCH(QString, comando);
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        v.AgregarTexto("Total:");
        Ubicar(f, v.AgregarCampo("Totales", "SubtotalComprobante"), 40, 100);
        // The last branch takes every value not named before it, so a new data row needs a branch
        // of its own or it would silently test the toolbar button.
        if (comando == "F9")
            QTest::keyClick(f.cxTextEditFocus, Qt::Key_F9);
        else if (comando == "boton")
            QTest::mouseClick(f.JvXPBtnPrev, Qt::LeftButton);
        else if (comando == "menu")
            f.Preview1->trigger();
        else
            QTest::mouseClick(f.ToolBar1->widgetForAction(f.Preview1), Qt::LeftButton);

        VentanaPreview* ventana = f.Preview();
        QVERIFY(ventana);
        QVERIFY(ventana->isVisible());
        QVERIFY(ventana->windowState() & Qt::WindowMaximized);
        QVERIFY(v.guion.llamadas.isEmpty());
        QCOMPARE(f.AQRLbl.size(), std::size_t(2));
        const TDocumentoReporte& d = ventana->Documento();
        QCOMPARE(d.Hojas.size(), std::size_t(1));
        QStringList textos;
        for (const TObjetoReporte& o : d.Objetos)
            textos << o.Texto;
        // The sample for this numeric field is sixteen X followed by "0.00", twenty characters in
        // all.
        QCOMPARE(textos, (QStringList{"Total:", QString(16, u'X') + "0.00"}));
        QCOMPARE(d.Objetos[1].Rect.topLeft(), QPoint(100, 40));

        ventana->AccionCerrar->trigger();
        // The pending deletions have to be carried out before the checks below, which expect the
        // window pointer, the child list and the report vectors to be cleared.
        VentanaPrueba::TerminarBorrados();
        QVERIFY(!f.Preview());
        QVERIFY(f.findChildren<VentanaPreview*>().isEmpty());
        QVERIFY(f.AQRLbl.empty() && f.AQRShp.empty() && f.AQRImg.empty() && f.AQRBarCod.empty());
    }

    // While the preview is open the designer stays usable, and new preview or metric
    // requests are ignored; after closing, a preview builds everything afresh.
    void segundaPeticionIgnorada() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        v.AgregarCampo("Emisor", "NombreEmisor");
        f.JvXPBtnPrevClick();
        VentanaPreview* primera = f.Preview();
        QVERIFY(primera);
        v.AgregarTexto("otro");
        // The count of 2 proves that the text was really added with the preview open; the single
        // report label checked below is therefore the old one, not a rebuilt set.
        QCOMPARE(f.UltimaEtiqueta(), 2);
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_F9);
        QCOMPARE(f.findChildren<VentanaPreview*>().size(), 1);
        QCOMPARE(f.AQRLbl.size(), std::size_t(1));
        QTest::mousePress(f.JvXPButton1, Qt::LeftButton);
        QVERIFY(!f.CapaMetrica || !f.CapaMetrica->isVisible());
        QTest::mouseRelease(f.JvXPButton1, Qt::LeftButton);
        // Releasing the metric button normally empties these vectors. Here they belong to the open
        // preview, so its label must survive the release.
        QCOMPARE(f.AQRLbl.size(), std::size_t(1));

        primera->close();
        VentanaPrueba::TerminarBorrados();
        QVERIFY(f.AQRLbl.empty());
        f.JvXPBtnPrevClick();
        QVERIFY(f.Preview());
        QCOMPARE(f.AQRLbl.size(), std::size_t(2));
        QVERIFY(v.guion.llamadas.isEmpty());
    }

    // The preview changes no element, no page setting, no record, not the modified flag.
    void previewNoCambiaNada() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        f.NuevoClick();
        v.AgregarCampo("Renglones", "CantidadRn");
        f.BitBtnCuadros->click();
        QTemporaryDir dir;
        // The name is queued before the command because the save dialog takes its answer from this
        // list. Saving leaves the modified flag clear, so a set flag at the end could only come
        // from the preview or the metric display.
        v.guion.archivos << dir.filePath("a.frm");
        f.GuardarcomoClick();
        QVERIFY(!f.Modificado());
        const auto elementos = InstantaneaElementos(f);
        const TPagina pagina = PaginaActual(f);
        // A separate copy of the record, so that the later comparison is with the values from
        // before the preview and not with the same object.
        auto registro = std::make_unique<TDatosFormulario>(DatosFormulario());

        QTest::keyClick(f.cxTextEditFocus, Qt::Key_F9);
        QVERIFY(f.Preview());
        f.Preview()->close();
        VentanaPrueba::TerminarBorrados();
        QTest::mousePress(f.ToolBtnMet, Qt::LeftButton);
        QTest::mouseRelease(f.ToolBtnMet, Qt::LeftButton);

        QVERIFY(!f.Modificado());
        QCOMPARE(InstantaneaElementos(f), elementos);
        QCOMPARE(PaginaActual(f), pagina);
        QVERIFY(DatosFormulario() == *registro);
    }

    // The row pitch follows the surface: before any save, and after a row field is resized.
    void pasoDeRenglonDeLaSuperficie() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        Ubicar(f, v.AgregarCampo("Renglones", "CantidadRn"), 300, 20);
        // The height applies to the row field, still selected since Ubicar. With three rows from
        // 300 the tops are 300, 300 + 17 = 317 and 300 + 34 = 334; with height 20 they become 300,
        // 320 and 340.
        f.SpnEditAltoCuadro->setValue(17);
        f.JvSpinEditCRenglones->setValue(3);
        f.JvXPBtnPrevClick();
        QCOMPARE(Arribas(f.AQRLbl), (std::vector<int>{300, 317, 334}));
        QCOMPARE(f.AQRLbl[2].Texto, QString(6, u'X') + "0.00");
        f.Preview()->close();
        // The first preview must be gone before the second request, because a request made while
        // one is open is ignored and the old tops would remain.
        VentanaPrueba::TerminarBorrados();

        f.SpnEditAltoCuadro->setValue(20);
        f.JvXPBtnPrevClick();
        QCOMPARE(Arribas(f.AQRLbl), (std::vector<int>{300, 320, 340}));
    }

    // Holding "&Métrica" or the tool button shows the samples over the fields; releasing
    // removes them.
    void metrica_data() {
        QTest::addColumn<bool>("herramienta");
        QTest::newRow("botón") << false;
        QTest::newRow("barra") << true;
    }
    void metrica() {
        QFETCH(bool, herramienta);
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        f.BitBtnCuadros->click();
        // The frame just added is at index 1. It is placed at 200, away from the strip beside the
        // field at 50, where dark pixels are counted.
        Ubicar(f, f.AShp[1], 200, 0);
        auto* campo = v.AgregarCampo("Emisor", "NombreEmisor");
        Ubicar(f, campo, 50, 10);
        // The two buttons have different pointer types, so one is cast to QWidget* to give the
        // conditional expression a common type.
        QWidget* boton = herramienta ? static_cast<QWidget*>(f.ToolBtnMet) : f.JvXPButton1;
        // Beyond the element's own text, where only the 40-character sample reaches.
        const QRect mas(campo->geometry().right() + 10, campo->y(), 150, campo->height());

        // The strip must start with no dark pixels; otherwise the count above 20 during the press
        // would not prove that the sample was drawn there.
        QVERIFY(Oscuros(f.TitleBand1->grab().toImage(), mas) == 0);
        QTest::mousePress(boton, Qt::LeftButton);
        QCOMPARE(f.AQRLbl.size(), std::size_t(1));
        QCOMPARE(f.AQRShp.size(), std::size_t(1));
        QVERIFY(f.CapaMetrica && f.CapaMetrica->isVisible());
        QVERIFY(Oscuros(f.TitleBand1->grab().toImage(), mas) > 20);
        QTest::mouseRelease(boton, Qt::LeftButton);
        QVERIFY(f.AQRLbl.empty() && f.AQRShp.empty());
        QVERIFY(!f.CapaMetrica->isVisible());
        QCOMPARE(Oscuros(f.TitleBand1->grab().toImage(), mas), 0);
        QVERIFY(v.guion.llamadas.isEmpty());
    }

    // The samples go whenever the button is up, also when it went up without a release (the
    // focus left it while it was held), and when a preview opens while it is held.
    void metricaSeVaSinSoltar_data() {
        QTest::addColumn<bool>("herramienta");
        QTest::addColumn<QString>("como");
        QTest::newRow("botón, Tab") << false << "Tab";
        QTest::newRow("botón, Alt+P") << false << "Alt+P";
        QTest::newRow("barra, Alt+P") << true << "Alt+P";
        QTest::newRow("barra, F9") << true << "F9";
    }
    void metricaSeVaSinSoltar() {
        QFETCH(bool, herramienta);
        QFETCH(QString, como);
        // Keyboard focus and shortcuts depend on an active window, so this test uses VentanaActiva
        // and stops at once if activation failed.
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        auto* campo = v.AgregarCampo("Emisor", "NombreEmisor");
        Ubicar(f, campo, 50, 10);
        QWidget* boton = herramienta ? static_cast<QWidget*>(f.ToolBtnMet) : f.JvXPButton1;
        const QRect mas(campo->geometry().right() + 10, campo->y(), 150, campo->height());

        QTest::mousePress(boton, Qt::LeftButton);
        QVERIFY(f.CapaMetrica && f.CapaMetrica->isVisible());
        if (como == "Tab") {
            // The button must hold the focus first, or the check after Tab would pass without the
            // focus ever having left it.
            QVERIFY(boton->hasFocus());
            QTest::keyClick(v.ventana(), Qt::Key_Tab);
            QVERIFY(!boton->hasFocus());
        } else {
            QTest::keyClick(v.ventana(), como == "F9" ? Qt::Key_F9 : Qt::Key_P,
                            como == "F9" ? Qt::NoModifier : Qt::AltModifier);
            // The preview may open only after events are processed, so this check retries instead
            // of testing once.
            QTRY_VERIFY(f.Preview());
        }
        QVERIFY(!f.CapaMetrica->isVisible());
        // The late release finds the samples already gone, and must not bring them back.
        QTest::mouseRelease(boton, Qt::LeftButton);
        QVERIFY(!f.CapaMetrica->isVisible());
        if (VentanaPreview* ventana = f.Preview()) {
            // The preview shows the report, not the samples.
            QCOMPARE(ventana->Documento().Objetos.size(), std::size_t(1));
            ventana->AccionCerrar->trigger();
            VentanaPrueba::TerminarBorrados();
        }
        QVERIFY(f.AQRLbl.empty() && f.AQRShp.empty());
        QCOMPARE(Oscuros(f.TitleBand1->grab().toImage(), mas), 0);
        QVERIFY(v.guion.llamadas.isEmpty());
    }

    // The barcode type and the tick are settings of the window: the preview uses them, the
    // template does not change.
    void ajustesDeCodigoDeBarras() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        v.AgregarTexto("x");
        v.AgregarCampo("Comprobante", "CodBarrasIdComp");
        // Adding the two elements may have marked the template as modified. Clearing the flag
        // makes the check below answer for the type and the tick alone.
        f.SetModificado(false);
        f.CboBxCodBar->setCurrentText("Code128");
        f.ChkMuestraValorCodBar->click();
        QVERIFY(!f.Modificado());
        f.JvXPBtnPrevClick();
        QCOMPARE(f.AQRBarCod.size(), std::size_t(1));
        QCOMPARE(f.AQRBarCod[0].TipoCodBarras, QStringLiteral("Code128"));
        QVERIFY(f.AQRBarCod[0].MuestraValor);
        QCOMPARE(f.AQRBarCod[0].Texto, QString(10, u'0'));
    }

    // With no type chosen the list names the type the preview draws, without choosing it.
    void tipoDeCodigoPorOmision() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        // Gives the window a plain label element, without which the preview would be refused.
        v.AgregarTexto("x");
        v.AgregarCampo("Comprobante", "CodBarrasIdComp");
        QCOMPARE(f.CboBxCodBar->currentText(), QString());
        QCOMPARE(f.CboBxCodBar->lineEdit()->placeholderText(),
                 QStringLiteral("Interleaved 2 of 5 (por omisión)"));
        f.JvXPBtnPrevClick();
        QCOMPARE(f.AQRBarCod.size(), std::size_t(1));
        const TObjetoReporte& o = f.AQRBarCod[0];
        QVERIFY(o.TipoCodBarras.isEmpty());
        const auto dibujado = CodificarCodBarras(o.TipoCodBarras, o.Texto);
        // Checked before the comparison, so that two failed encodings can't pass as equal. The
        // comparison with Code128 then shows that the type does change the drawing for this text.
        QVERIFY(dibujado);
        QCOMPARE(dibujado, CodificarCodBarras(QStringLiteral("25Interleaved"), o.Texto));
        QVERIFY(dibujado != CodificarCodBarras(QStringLiteral("Code128"), o.Texto));
    }

    // "Exportar PDF…" writes the previewed sheets; velmo-frm render draws the same sheets
    // from the saved template.
    void exportarPdfYLineaDeOrdenes() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        f.NuevoClick();
        Ubicar(f, v.AgregarTexto("Factura"), 5, 5);
        // The rows start near the foot of the sheet, so the eight of them run on to a second one;
        // the two sheets expected below depend on this position and count.
        Ubicar(f, v.AgregarCampo("Renglones", "CantidadRn"), 1060, 40);
        Ubicar(f, v.AgregarCampo("Comprobante", "CodBarrasIdComp"), 60, 300);
        f.BitBtnCuadros->click();
        Ubicar(f, f.AShp[1], 100, 100);
        f.JvSpinEditCRenglones->setValue(8);
        QTemporaryDir dir;
        const QString frm = dir.filePath("f.frm");
        v.guion.archivos << frm;
        f.GuardarcomoClick();
        // As the tool sees it: opened again, labels sized by their text.
        v.guion.archivos << frm;
        f.Abrir1Click();

        f.JvXPBtnPrevClick();
        VentanaPreview* ventana = f.Preview();
        QVERIFY(ventana);
        QCOMPARE(ventana->Documento().Hojas.size(), std::size_t(2));
        const QString pdf = dir.filePath("f.pdf");
        // The name is given without an extension, and the file is then looked for as f.pdf: the
        // export has to add the ending itself.
        v.guion.archivos << dir.filePath("f");
        ventana->AccionExportarPdf->trigger();
        // The last entry is read because the earlier save of the template may also have asked for
        // a file name.
        QCOMPARE(v.guion.DelTipo("GuardarArchivo").last().dialogo.titulo,
                 QStringLiteral("Exportar PDF"));
        const QString info = Pdfinfo(pdf);
        QVERIFY2(info.contains(QRegularExpression("Pages:\\s+2\\n")), qPrintable(info));
        // A4 is 210 x 297 mm, which at 72 points to 25.4 mm is about 595.3 x 841.9 points, shown
        // rounded.
        QVERIFY2(info.contains(QRegularExpression("Page size:\\s+595 x 842 pts \\(A4\\)")),
                 qPrintable(info));

        QProcess cli;
        // The resolution must equal the 96 passed to HojaComoImagen below, or the sizes would
        // differ. The tool numbers its images from 1, giving h-1.png and h-2.png, while the sheets
        // are indexed from 0.
        cli.start(QStringLiteral(VELMO_FRM),
                  {"render", frm, "--png", dir.filePath("h.png"), "--dpi", "96"});
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
        for (int i = 0; i < 2; ++i) {
            // Both images are brought to one format because QImage equality also compares the
            // format, which may change on the way through a PNG file.
            const QImage esperada =
                HojaComoImagen(ventana->Documento(), i, 96).convertToFormat(QImage::Format_RGB32);
            const QImage hecha = QImage(dir.filePath(QStringLiteral("h-%1.png").arg(i + 1)))
                                     .convertToFormat(QImage::Format_RGB32);
            QCOMPARE(hecha.size(), esperada.size());
            QVERIFY(hecha == esperada);
        }

        // A file that cannot be written: the error box, nothing else.
        v.guion.archivos << dir.filePath("no/existe/f.pdf");
        QVERIFY(!ventana->ExportarPdf());
        // Exactly one message in the whole test, so the successful export before it gave none.
        QCOMPARE(v.guion.DelTipo("Mensaje").size(), 1);
    }

    // An export that cannot be written whole (a full disk) says so and leaves the PDF that
    // was there as it was.
    void exportarPdfFallidoConservaElAnterior() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        f.NuevoClick();
        Ubicar(f, v.AgregarTexto("Factura"), 5, 5);
        f.JvXPBtnPrevClick();
        VentanaPreview* ventana = f.Preview();
        QVERIFY(ventana);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("f.pdf");
        // Only the bytes matter here, not a readable PDF: they are compared whole after the failed
        // export.
        const QByteArray anterior = QByteArrayLiteral("%PDF-1.4 el de antes");
        {
            // The block closes the file, so its contents are on disk before the export starts.
            QFile archivo(pdf);
            QVERIFY(archivo.open(QIODevice::WriteOnly));
            archivo.write(anterior);
        }
        v.guion.archivos << pdf;
        {
            // The limit object lives only for this block, so the export runs under it while the
            // checks that follow don't.
            const LimiteDeArchivos limite(2048);
            ventana->AccionExportarPdf->trigger();
        }
        QCOMPARE(v.guion.DelTipo("Mensaje").size(), 1);
        QCOMPARE(v.guion.DelTipo("Mensaje")[0].texto,
                 QStringLiteral("ERROR: Imposible guardar el archivo ") + pdf);
        QFile archivo(pdf);
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        QCOMPARE(archivo.readAll(), anterior);
        // The old file must be the only one listed, so a partial or temporary file left beside it
        // would fail the test.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"f.pdf"});
    }
};

QTEST_MAIN(TestVista)
#include "tst_vista.moc"
