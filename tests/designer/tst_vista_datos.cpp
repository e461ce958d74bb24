// "Vista previa con datos…": a data file fills the preview, a batch is stepped through and
// exported whole, the file is remembered per template, bad files are refused, a long build
// can be cancelled; "Nuevo desde ejemplo" opens an untitled copy of an example.
#include "report/ProgresoLote.h"
#include "report/VentanaPreview.h"
#include "tests/designer/VentanaPrueba.h"

#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QPageRanges>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextDocument>

namespace {

bool Escribir(const QString& archivo, const QByteArray& bytes) {
    QFile f(archivo);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The captions of the document shown, in painting order.
QStringList Textos(const TDocumentoReporte& d) {
    QStringList l;
    for (const TObjetoReporte& o : d.Objetos)
        if (o.Clase == TClaseObjeto::Rotulo)
            l << o.Texto;
    return l;
}

// A window with the field "NombreCliente" and its preview filled from the data file, through
// the command itself; null when no preview opened.
VentanaPreview* ConDatos(VentanaPrueba& v, const QString& archivo) {
    if (!v.AgregarCampo("Clientes", "NombreCliente"))
        return nullptr;
    v.guion.archivos.enqueue(archivo);
    v.f->VistaPreviaConDatosClick();
    return v.f->Preview();
}

// A batch of documents of two sheets each: "DnH1" at the band's top and "DnH2" far below.
TLoteVista LoteDeDosHojas(int documentos) {
    TLoteVista lote;
    lote.Documentos = documentos;
    lote.Armar = [](int indice, const TOpcionesDatos&, TDocumentoReporte& documento, QString&) {
        TReporte r;
        for (int h = 0; h < 2; ++h) {
            TObjetoReporte o;
            o.Rect = QRect(10, 10 + h * 1500, 200, 20);
            o.Texto = QStringLiteral("D%1H%2").arg(indice + 1).arg(h + 1);
            o.Fuente = TFuente{QStringLiteral("Arial"), 10, clBlack, 0, 0};
            o.Slot = h + 1;
            r.AQRLbl.push_back(o);
        }
        documento = ArmarDocumento(TPagina{}, std::move(r));
        return true;
    };
    return lote;
}

// The text of each sheet of a PDF, blank sheets left out.
QStringList HojasDePdf(const QString& pdf) {
    QProcess pdftotext;
    pdftotext.start("pdftotext", {pdf, "-"});
    if (!pdftotext.waitForFinished(30000))
        return {};
    QStringList hojas =
        QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
    for (QString& h : hojas)
        h = h.simplified();
    hojas.removeAll(QString());
    return hojas;
}

QByteArray LeerTodo(const QString& archivo) {
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QByteArray kTres = R"([{"NombreCliente": "Ana Pérez"}, {"NombreCliente": "Luis Gómez"},
                             {"NombreCliente": "Eva Ruiz"}])";

} // namespace

class TstVistaDatos : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString Ruta(const QString& nombre) const { return dir_.filePath(nombre); }

private slots:
    void cleanup() { ProgresoLote::AlAvanzar = {}; }

    // Through the menu "Ver": the batch's first document shows, "Siguiente" shows the second,
    // and "Exportar PDF…" writes all three.
    void loteYSiguiente() {
        VentanaPrueba v;
        QVERIFY(v.AgregarCampo("Clientes", "NombreCliente"));
        QVERIFY(Escribir(Ruta("tres.json"), kTres));
        v.guion.archivos.enqueue(Ruta("tres.json"));
        v.f->VistaPreviaDatos1->trigger();
        VentanaPreview* p = v.f->Preview();
        QVERIFY(p);
        QCOMPARE(p->Documentos(), 3);
        QCOMPARE(Textos(p->Documento()), QStringList{"Ana Pérez"});
        QVERIFY(!p->AccionDocumentoAnterior->isEnabled());
        QVERIFY(p->AccionDocumentoSiguiente->isVisible());

        p->AccionDocumentoSiguiente->trigger();
        QCOMPARE(p->DocumentoActual(), 1);
        QCOMPARE(Textos(p->Documento()), QStringList{"Luis Gómez"});
        QCOMPARE(p->NumeroDocumento->value(), 2);
        QCOMPARE(p->NumeroDocumento->text(), QStringLiteral("Documento 2 de 3"));
        p->NumeroDocumento->setValue(3);
        QCOMPARE(Textos(p->Documento()), QStringList{"Eva Ruiz"});
        QVERIFY(!p->AccionDocumentoSiguiente->isEnabled());

        v.guion.documentos.enqueue(std::pair{1, 3});
        v.guion.archivos.enqueue(Ruta("lote.pdf"));
        p->AccionExportarPdf->trigger();
        QCOMPARE(v.guion.DelTipo("Documentos").at(0).texto, QStringLiteral("3/3"));
        QProcess pdftotext;
        pdftotext.start("pdftotext", {Ruta("lote.pdf"), "-"});
        QVERIFY(pdftotext.waitForFinished(30000));
        const QString texto = QString::fromUtf8(pdftotext.readAllStandardOutput());
        QCOMPARE(texto.split(u'\f', Qt::SkipEmptyParts).size(), 3);
        QVERIFY2(texto.contains("Ana Pérez") && texto.contains("Luis Gómez") &&
                     texto.contains("Eva Ruiz"),
                 qPrintable(texto));
        QCOMPARE(v.guion.DelTipo("Mensaje").size(), 0);
        p->close();
    }

    // The preview window's own button fills the open preview; warnings are told once.
    void desdeLaVentana() {
        VentanaPrueba v;
        QVERIFY(v.AgregarCampo("Clientes", "NombreCliente"));
        v.f->JvXPBtnPrevClick();
        VentanaPreview* p = v.f->Preview();
        QVERIFY(p);
        QVERIFY(!p->AccionDocumentoSiguiente->isVisible());
        QVERIFY(Escribir(Ruta("uno.json"), R"({"NombreCliente": "Ana", "Foo": 1})"));
        v.guion.archivos.enqueue(Ruta("uno.json"));
        p->AccionConDatos->trigger();
        QCOMPARE(v.f->Preview(), p);
        QCOMPARE(Textos(p->Documento()), QStringList{"Ana"});
        const auto mensajes = v.guion.DelTipo("Mensaje");
        QCOMPARE(mensajes.size(), 1);
        QVERIFY2(mensajes[0].texto.contains("\"Foo\" no es un campo del catálogo"),
                 qPrintable(mensajes[0].texto));
        p->close();
    }

    // Read from the preview's own button, the batch shows in front: its progress goes over
    // the preview, not over the designer, and the preview is the active window after.
    void desdeLaVentanaQuedaDelante() {
        VentanaActiva v;
        QVERIFY(v.activa);
        QVERIFY(v.AgregarCampo("Clientes", "NombreCliente"));
        v.f->JvXPBtnPrevClick();
        VentanaPreview* p = v.f->Preview();
        QVERIFY(p);
        QVERIFY(QTest::qWaitForWindowActive(p));
        QVERIFY(Escribir(Ruta("tres.json"), kTres));
        QPointer<QWidget> sobre;
        // A long read: its progress shows.
        ProgresoLote::AlAvanzar = [&](QProgressDialog& d, int) {
            sobre = d.parentWidget();
            d.show();
        };
        v.guion.archivos.enqueue(Ruta("tres.json"));
        p->AccionConDatos->trigger();
        QCOMPARE(p->Documentos(), 3);
        QCOMPARE(sobre.data(), p);
        QTRY_COMPARE(QApplication::activeWindow(), p);
        p->close();
    }

    // The warnings of a batch: one line each with the documents that gave it, the one that
    // changes what prints first; the notice lists the first ones and the preview's list holds
    // them all, scrolls and saves them.
    void avisosDelLote() {
        QByteArray lineas;
        for (int i = 1; i <= 300; ++i)
            lineas += i == 250
                          ? QByteArray("{\"NombreCliente\": true, \"Foo\": 1}\n")
                          : "{\"NombreCliente\": \"N" + QByteArray::number(i) + "\", \"Foo\": 1}\n";
        QVERIFY(Escribir(Ruta("avisos.jsonl"), lineas));
        VentanaPrueba v;
        VentanaPreview* p = ConDatos(v, Ruta("avisos.jsonl"));
        QVERIFY(p);
        const QStringList esperados{
            "documento 250: \"NombreCliente\": se espera un texto o un número",
            "en 300 documentos: \"Foo\" no es un campo del catálogo"};
        auto mensajes = v.guion.DelTipo("Mensaje");
        QCOMPARE(mensajes.size(), 1);
        QCOMPARE(mensajes[0].texto,
                 "Los datos no se imprimen tal como dicen:\n\n• " + esperados.join("\n• "));
        QCOMPARE(p->Avisos(), esperados);
        QVERIFY(p->PanelAvisos->isVisible());
        QCOMPARE(p->ListaAvisos->toPlainText(), esperados.join(u'\n'));

        v.guion.archivos.enqueue(Ruta("avisos"));
        QTest::mouseClick(p->BotonGuardarAvisos, Qt::LeftButton);
        QCOMPARE(v.guion.DelTipo("GuardarArchivo").size(), 1);
        QCOMPARE(LeerTodo(Ruta("avisos.txt")), (esperados.join(u'\n') + u'\n').toUtf8());
        v.guion.archivos.enqueue(Ruta("no-existe/avisos.txt"));
        QTest::mouseClick(p->BotonGuardarAvisos, Qt::LeftButton);
        mensajes = v.guion.DelTipo("Mensaje");
        QCOMPARE(mensajes.size(), 2);
        QVERIFY2(mensajes[1].texto.startsWith("ERROR: Imposible guardar el archivo "),
                 qPrintable(mensajes[1].texto));

        // More than the notice lists: all of them in the list.
        QByteArray distintos = "[";
        for (int i = 1; i <= 30; ++i)
            distintos += QByteArray(i > 1 ? "," : "") + "{\"Clave" + QByteArray::number(i) +
                         "\": 1, \"NombreCliente\": \"A\"}";
        QVERIFY(Escribir(Ruta("distintos.json"), distintos + "]"));
        v.guion.archivos.enqueue(Ruta("distintos.json"));
        p->AccionConDatos->trigger();
        mensajes = v.guion.DelTipo("Mensaje");
        QCOMPARE(mensajes.size(), 3);
        QVERIFY2(mensajes[2].texto.endsWith("• documento 20: \"Clave20\" no es un campo del "
                                            "catálogo\n… y 10 más en la lista «Avisos» de la "
                                            "vista previa, que se puede guardar."),
                 qPrintable(mensajes[2].texto));
        QCOMPARE(p->Avisos().size(), 30);
        QCOMPARE(p->ListaAvisos->document()->blockCount(), 30);

        // A batch without warnings leaves no list.
        QVERIFY(Escribir(Ruta("tres.json"), kTres));
        v.guion.archivos.enqueue(Ruta("tres.json"));
        p->AccionConDatos->trigger();
        QCOMPARE(v.guion.DelTipo("Mensaje").size(), 3);
        QVERIFY(p->Avisos().isEmpty());
        QVERIFY(!p->PanelAvisos->isVisible());
        QVERIFY(!p->AccionAvisos->isVisible());
        p->close();
    }

    // The page range of the print dialog takes those sheets of each document of a batch.
    void imprimirHojasDeCadaDocumento() {
        PresentadorGuion guion;
        auto* p = new VentanaPreview(TDocumentoReporte{});
        QVERIFY(p->SetLote(LoteDeDosHojas(3)));
        QCOMPARE(p->Documento().Hojas.size(), std::size_t(2));
        const QString pdf = Ruta("hojas.pdf");
        p->PedirImpresora = [&](QPrinter& impresora, QWidget*) {
            impresora.setOutputFormat(QPrinter::PdfFormat);
            impresora.setOutputFileName(pdf);
            impresora.setPrintRange(QPrinter::PageRange);
            QPageRanges rango;
            rango.addPage(2);
            impresora.setPageRanges(rango);
            return true;
        };
        guion.documentos.enqueue(std::pair{1, 3});
        p->AccionImprimir->trigger();
        QCOMPARE(HojasDePdf(pdf), (QStringList{"D1H2", "D2H2", "D3H2"}));
        QCOMPARE(guion.DelTipo("Mensaje").size(), 0);
        p->close();
    }

    // The data file last chosen for a named template is offered again, also after the
    // program starts anew.
    void recordado() {
        QVERIFY(Escribir(Ruta("tres.json"), kTres));
        {
            VentanaPrueba v;
            QVERIFY(v.AgregarCampo("Clientes", "NombreCliente"));
            QVERIFY(v.f->GuardarFormulario(Ruta("clientes.frm")));
            v.guion.archivos.enqueue(Ruta("tres.json"));
            v.f->VistaPreviaConDatosClick();
            QVERIFY(v.f->Preview());
            v.f->Preview()->close();
        }
        VentanaPrueba v;
        QVERIFY(v.f->AbrirFormulario(Ruta("clientes.frm")));
        v.guion.archivos.enqueue(QString());
        v.f->VistaPreviaConDatosClick();
        const auto abrir = v.guion.DelTipo("AbrirArchivo");
        QCOMPARE(abrir.size(), 1);
        QCOMPARE(abrir[0].dialogo.nombre, QStringLiteral("tres.json"));
        QCOMPARE(QDir(abrir[0].dialogo.carpeta), QDir(dir_.path()));
        QVERIFY(!v.f->Preview());
    }

    void rechazado_data() {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<qint64>("tamano");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("no es JSON")
            << QByteArray("{\"NombreCliente\": \"Ana\",\n}") << qint64(0) << "línea 2, columna 1";
        QTest::newRow("una línea mala de JSON Lines")
            << QByteArray("{\"NombreCliente\": \"Ana\"}\n{\"NombreCliente\" \"Luis\"}\n")
            << qint64(0) << "línea 2, columna 18";
        QTest::newRow("un número") << QByteArray("12") << qint64(0) << "línea 1";
    }
    // Refused with a message, and the preview shown stays as it was.
    void rechazado() {
        QFETCH(QByteArray, contenido);
        QFETCH(qint64, tamano);
        QFETCH(QString, mensaje);
        QVERIFY(Escribir(Ruta("tres.json"), kTres));
        VentanaPrueba v;
        VentanaPreview* p = ConDatos(v, Ruta("tres.json"));
        QVERIFY(p);
        p->IrADocumento(1);

        QFile malo(Ruta("malo.json"));
        QVERIFY(malo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        malo.write(contenido);
        if (tamano > 0)
            QVERIFY(malo.resize(tamano));
        malo.close();
        v.guion.archivos.enqueue(malo.fileName());
        p->AccionConDatos->trigger();
        const auto mensajes = v.guion.DelTipo("Mensaje");
        QCOMPARE(mensajes.size(), 1);
        QVERIFY2(mensajes[0].texto.startsWith("ERROR: Archivo de datos no válido: ") &&
                     mensajes[0].texto.contains(mensaje),
                 qPrintable(mensajes[0].texto));
        QCOMPARE(p->Documentos(), 3);
        QCOMPARE(p->DocumentoActual(), 1);
        QFile::remove(malo.fileName());
        p->close();
    }

    // Cancelling the progress of a long batch builds nothing and opens nothing.
    void cancelar() {
        VentanaPrueba v;
        QVERIFY(v.AgregarCampo("Clientes", "NombreCliente"));
        QByteArray lote = "[";
        for (int i = 0; i < 3000; ++i)
            lote += QByteArray(i ? "," : "") + "{\"NombreCliente\": \"N" + QByteArray::number(i) +
                    "\"}";
        QVERIFY(Escribir(Ruta("largo.json"), lote + "]"));
        int vistos = 0;
        ProgresoLote::AlAvanzar = [&](QProgressDialog& d, int) {
            ++vistos;
            d.cancel();
        };
        v.guion.archivos.enqueue(Ruta("largo.json"));
        v.f->VistaPreviaConDatosClick();
        QCOMPARE(vistos, 1);
        QVERIFY(!v.f->Preview());
        QCOMPARE(v.guion.DelTipo("Mensaje").size(), 0);
    }

    // Documents 3 to 5 of a batch of seven, two collated copies, to a PDF printer: exactly
    // their sheets, each document's copies together; the choice of documents comes first.
    void imprimirParteDelLote() {
        QByteArray lote = "";
        for (int i = 1; i <= 7; ++i)
            lote += "{\"NombreCliente\": \"Cliente" + QByteArray::number(i) + "\"}\n";
        QVERIFY(Escribir(Ruta("siete.jsonl"), lote));
        VentanaPrueba v;
        VentanaPreview* p = ConDatos(v, Ruta("siete.jsonl"));
        QVERIFY(p);
        QCOMPARE(p->Documentos(), 7);
        p->IrADocumento(3);
        const QString pdf = Ruta("impreso.pdf");
        p->PedirImpresora = [&](QPrinter& impresora, QWidget*) {
            impresora.setOutputFormat(QPrinter::PdfFormat);
            impresora.setOutputFileName(pdf);
            impresora.setCopyCount(2);
            impresora.setCollateCopies(true);
            return true;
        };
        v.guion.documentos.enqueue(std::pair{3, 5});
        p->AccionImprimir->trigger();
        QCOMPARE(v.guion.DelTipo("Documentos").at(0).texto, QStringLiteral("7/4"));
        QProcess pdftotext;
        pdftotext.start("pdftotext", {pdf, "-"});
        QVERIFY(pdftotext.waitForFinished(30000));
        QStringList hojas =
            QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
        for (QString& h : hojas)
            h = h.simplified();
        hojas.removeAll(QString());
        QCOMPARE(hojas, (QStringList{"Cliente3", "Cliente3", "Cliente4", "Cliente4", "Cliente5",
                                     "Cliente5"}));
        QCOMPARE(v.guion.DelTipo("Mensaje").size(), 0);

        // A file that cannot be written is told, not taken for a printout.
        const QString imposible = Ruta("no-existe/impreso.pdf");
        p->PedirImpresora = [&](QPrinter& impresora, QWidget*) {
            impresora.setOutputFormat(QPrinter::PdfFormat);
            impresora.setOutputFileName(imposible);
            return true;
        };
        v.guion.documentos.enqueue(std::pair{1, 2});
        p->AccionImprimir->trigger();
        const auto mensajes = v.guion.DelTipo("Mensaje");
        QCOMPARE(mensajes.size(), 1);
        QCOMPARE(mensajes[0].texto, QStringLiteral("ERROR: No se pueden imprimir los documentos."));
        QVERIFY(!QFile::exists(imposible));
        p->close();
    }

    // "Solo datos": a field the data lacks shows blank instead of its sample; the choice is
    // kept with the data file and comes back when it is chosen again.
    void soloDatos() {
        QVERIFY(Escribir(Ruta("parcial.json"), R"([{"NombreCliente": "Ana"}, {}])"));
        {
            VentanaPrueba v;
            VentanaPreview* p = ConDatos(v, Ruta("parcial.json"));
            QVERIFY(p);
            QVERIFY(p->AccionSoloDatos->isVisible());
            QVERIFY(!p->AccionSoloDatos->isChecked());
            p->IrADocumento(1);
            QCOMPARE(Textos(p->Documento()).size(), 1); // the sample
            p->AccionSoloDatos->trigger();
            QCOMPARE(Textos(p->Documento()), QStringList{});
            p->IrADocumento(0);
            QCOMPARE(Textos(p->Documento()), QStringList{"Ana"});
            p->close();
        }
        VentanaPrueba v;
        VentanaPreview* p = ConDatos(v, Ruta("parcial.json"));
        QVERIFY(p);
        QVERIFY(p->AccionSoloDatos->isChecked());
        p->IrADocumento(1);
        QCOMPARE(Textos(p->Documento()), QStringList{});
        p->close();
    }

    // The preview reads each document again from the file: a file rewritten meanwhile is
    // told, not shown as another batch.
    void archivoCambiado() {
        QVERIFY(Escribir(Ruta("cambia.json"), kTres));
        VentanaPrueba v;
        VentanaPreview* p = ConDatos(v, Ruta("cambia.json"));
        QVERIFY(p);
        QVERIFY(Escribir(Ruta("cambia.json"), "[{\"NombreCliente\": \"Otro\"}]"));
        p->IrADocumento(1);
        QCOMPARE(p->DocumentoActual(), 0);
        QCOMPARE(Textos(p->Documento()), QStringList{"Ana Pérez"});
        const auto mensajes = v.guion.DelTipo("Mensaje");
        QCOMPARE(mensajes.size(), 1);
        QVERIFY2(mensajes[0].texto.contains("cambió"), qPrintable(mensajes[0].texto));
        p->close();
    }

    // An example opens as an untitled copy; its data file is offered for it and fills it.
    void nuevoDesdeEjemplo() {
        VentanaPrueba v;
        QVERIFY2(!TFrmPrincipal::CarpetaEjemplos().isEmpty(), "the examples are not built");
        // The entries are read when the submenu opens.
        QVERIFY(v.f->NuevoDesdeEjemplo1->actions().isEmpty());
        emit v.f->NuevoDesdeEjemplo1->aboutToShow();
        QAction* factura = v.f->NuevoDesdeEjemplo1->findChild<QAction*>("Ejemplo_factura");
        QVERIFY(factura);
        QCOMPARE(v.f->NuevoDesdeEjemplo1->actions().size(), 6);
        factura->trigger();
        QVERIFY(v.f->windowTitle().endsWith("Sin Nombre"));
        QVERIFY(v.f->UltimaEtiqueta() > 20);
        QVERIFY(v.f->Modificado());

        const QString datos = QDir(TFrmPrincipal::CarpetaEjemplos()).filePath("factura.datos.json");
        v.guion.archivos.enqueue(datos);
        v.f->VistaPreviaDatos1->trigger();
        QCOMPARE(v.guion.DelTipo("AbrirArchivo").at(0).dialogo.nombre,
                 QStringLiteral("factura.datos.json"));
        QVERIFY(v.f->Preview());
        QVERIFY(Textos(v.f->Preview()->Documento()).contains("Ferretería El Tornillo S.R.L."));
        QCOMPARE(v.guion.DelTipo("Mensaje").size(), 0);
        v.f->Preview()->close();

        // Untitled: saving asks for a name.
        v.guion.archivos.enqueue(QString());
        v.f->Guardar->trigger();
        QCOMPARE(v.guion.DelTipo("GuardarArchivo").size(), 1);

        // Saved under a name, the copy keeps the example's data file; no other document is
        // offered it.
        QVERIFY(v.f->GuardarFormulario(Ruta("mi-factura.frm")));
        v.guion.archivos.enqueue(QString());
        v.f->VistaPreviaConDatosClick();
        QCOMPARE(v.guion.DelTipo("AbrirArchivo").last().dialogo.nombre,
                 QStringLiteral("factura.datos.json"));
        v.f->NuevoClick();
        QVERIFY(v.AgregarCampo("Clientes", "NombreCliente"));
        v.guion.archivos.enqueue(QString());
        v.f->VistaPreviaConDatosClick();
        QCOMPARE(v.guion.DelTipo("AbrirArchivo").size(), 3);
        QCOMPARE(v.guion.DelTipo("AbrirArchivo").last().dialogo.nombre, QString());
    }
};

VELMO_GUI_TEST_MAIN(TstVistaDatos)
#include "tst_vista_datos.moc"
