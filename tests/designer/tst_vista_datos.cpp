// "Vista previa con datos…": a data file fills the preview, a batch is stepped through and
// exported whole, the file is remembered per template, bad files are refused, a long build
// can be cancelled; "Nuevo desde ejemplo" opens an untitled copy of an example.
#include "report/ProgresoLote.h"
#include "report/VentanaPreview.h"
#include "tests/designer/VentanaPrueba.h"

#include <QAction>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QSpinBox>
#include <QTemporaryDir>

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
