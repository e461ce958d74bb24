// The form's scan under the page: chosen through the presenter, drawn under the elements,
// kept beside the template and never in it, never printed nor exported.
#include "designer/FormaPagina.h"
#include "dialogs/IntDlg.h"
#include "dialogs/Linea.h"
#include "report/DocumentoReporte.h"
#include "report/Fondo.h"
#include "report/PaginaReporte.h"
#include "report/VentanaPreview.h"
#include "tests/designer/VentanaPrueba.h"
#include "tests/support/EscaneoSintetico.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QThreadPool>
#include <cmath>

namespace {

const QColor kAzul(0, 0, 255);

// A scan of 96 x 192 pixels, blue, at the given place: at 96 dpi it covers one inch by two.
QString Escaneo(const QString& archivo, const char* formato = "png", int dpi = 96) {
    QImage imagen(96, 192, QImage::Format_RGB32);
    imagen.fill(kAzul);
    const int puntos = qRound(dpi / 0.0254);
    imagen.setDotsPerMeterX(puntos);
    imagen.setDotsPerMeterY(puntos);
    QImageWriter escritor(archivo, formato);
    return escritor.write(imagen) ? archivo : QString();
}

QByteArray Leer(const QString& archivo) {
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool Azul(QRgb c) {
    return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60;
}

int Azules(const QImage& imagen) {
    int n = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            n += Azul(imagen.pixel(x, y)) ? 1 : 0;
    return n;
}

// A command on the scan goes on once the page has read it, in a worker thread.
void Esperar(TFrmPrincipal& f) {
    QTRY_VERIFY_WITH_TIMEOUT(!f.Forma->Leyendo(), 60000);
}

// "Fondo…" answered: the file, the resolution and the two offsets in millimetres.
void ElegirFondo(VentanaPrueba& v, const QString& archivo, int dpi, const QString& x,
                 const QString& y) {
    v.guion.archivos << archivo;
    v.guion.enteros << dpi;
    v.guion.lineas << x << y;
    v.f->Fondo1->trigger();
    Esperar(*v.f);
}

// A document with one fixed text, so the preview has something to show.
void ConTexto(VentanaPrueba& v) {
    v.f->NuevoClick();
    v.AgregarTexto("Total")->move(300, 300);
}

bool TieneImagen(const QByteArray& pdf) {
    return pdf.contains("/Subtype /Image");
}

// A scan of the boxed A4 form at 150 dpi (recorded in the file), turned clockwise on a bed
// larger than the sheet and moved from its middle, a little noisy.
TEscaneo EscaneoTorcido(const QString& archivo, double grados, QPointF desplazamientoMm,
                        double escala = 1, QSizeF camaMm = QSizeF(250, 340)) {
    TEscaneoSintetico e;
    e.Dpi = 150;
    e.CamaMm = camaMm;
    e.GiroGrados = grados;
    e.DesplazamientoMm = desplazamientoMm;
    e.Escala = escala;
    e.Ruido = 8;
    TEscaneo escaneo = Escanear(FormularioConCasillas(), e);
    if (!escaneo.Imagen.save(archivo, "PNG"))
        escaneo.Imagen = QImage();
    return escaneo;
}

// A sheet with nothing on it filling the whole scan: no edge, nothing to straighten by.
QString EscaneoEnBlanco(const QString& archivo) {
    TFormularioSintetico vacio;
    TEscaneoSintetico e;
    e.Dpi = 150;
    e.GrisCama = 255;
    e.Ruido = 10;
    return Escanear(vacio, e).Imagen.save(archivo, "PNG") ? archivo : QString();
}

// How far from the paper's point (in millimetres) the scan, as laid, puts the form's point.
double ErrorMm(const TFondo& fondo, const TEscaneo& escaneo, QPointF mm) {
    const QPointF enPapel = ImagenAPapel(fondo).map(escaneo.PaginaAEscaneo.map(mm)) * 25.4 / 96;
    return QLineF(enPapel, mm).length();
}

// Every scan the page is given, in order.
struct Colocaciones {
    explicit Colocaciones(PaginaReporte* pagina) {
        QObject::connect(pagina, &PaginaReporte::FondoCambiado, &contexto,
                         [this, pagina] { lista << pagina->Fondo(); });
    }
    QObject contexto;
    QList<TFondo> lista;
};

bool MismaColocacion(const TFondo& a, const TFondo& b) {
    return a.Archivo == b.Archivo && a.Dpi == b.Dpi && a.IzquierdaMm == b.IzquierdaMm &&
           a.ArribaMm == b.ArribaMm && a.RotacionGrados == b.RotacionGrados && a.Imagen == b.Imagen;
}

} // namespace

class TestFondo : public QObject {
    Q_OBJECT

private slots:
    // Every format Qt can read here; TIFF needs Qt's extra image-format plugins.
    void formatos_data() {
        QTest::addColumn<QByteArray>("formato");
        QTest::newRow("png") << QByteArray("png");
        QTest::newRow("jpeg") << QByteArray("jpg");
        QTest::newRow("tiff") << QByteArray("tiff");
    }
    void formatos() {
        QFETCH(QByteArray, formato);
        if (!QImageWriter::supportedImageFormats().contains(formato))
            QSKIP("Qt cannot write this format here");
        QTemporaryDir dir;
        VentanaPrueba v;
        ConTexto(v);
        const QString archivo = Escaneo(dir.filePath("escaneo." + formato), formato, 150);
        QVERIFY(!archivo.isEmpty());
        ElegirFondo(v, archivo, 150, "0", "0");
        const TFondo& fondo = v.f->QRFrm->Fondo();
        QVERIFY(!fondo.Vacio());
        // The resolution the file records is the one offered.
        QCOMPARE(v.guion.DelTipo("Entero").constFirst().texto, QString("150"));
        QVERIFY(v.guion.DelTipo("AbrirArchivo")
                    .constFirst()
                    .dialogo.filtro.contains("*." + QString::fromLatin1(formato)));
        QCOMPARE(RectFondo(fondo), QRectF(0, 0, 96 * 96 / 150.0, 192 * 96 / 150.0));
        QVERIFY(v.f->Modificado());
    }

    // The surface draws the scan, scaled by its resolution and the zoom and moved by its
    // offset, under the elements.
    void seVeBajoLosElementos() {
        QTemporaryDir dir;
        VentanaPrueba v;
        ConTexto(v);
        // 48 dpi: 96 image pixels are two inches, 192 pixels of the page.
        ElegirFondo(v, Escaneo(dir.filePath("f.png")), 48, "25,4", "12.7");
        QVERIFY(v.guion.DelTipo("Mensaje").isEmpty());
        const TFondo& fondo = v.f->QRFrm->Fondo();
        QCOMPARE(fondo.IzquierdaMm, 25.4);
        QCOMPARE(fondo.ArribaMm, 12.7);
        QCOMPARE(RectFondo(fondo), QRectF(96, 48, 192, 384));
        ControlFigura* cuadro = v.f->AgregarCuadro(TDatosCuadro{});
        // Band pixels are page pixels less the margins.
        const QPoint banda = v.f->TitleBand1->pos();
        cuadro->setGeometry(QRect(QPoint(150, 200) - banda, QSize(40, 40)));

        for (int zoom : {100, 200, 50}) {
            v.f->EstablecerZoom(zoom);
            const double z = zoom / 100.0;
            const QImage pagina = v.f->QRFrm->grab().toImage();
            auto en = [&](int x, int y) { return pagina.pixel(qRound(x * z), qRound(y * z)); };
            QVERIFY2(Azul(en(100, 60)), qPrintable(QString::number(zoom)));
            QVERIFY(Azul(en(280, 420)));
            QVERIFY(!Azul(en(90, 60)));
            QVERIFY(!Azul(en(100, 40)));
            QVERIFY(!Azul(en(300, 420)));
            // The box is drawn over it.
            QCOMPARE(QColor(en(170, 220)), QColor(Qt::white));
            // The band's own drawing carries it too.
            const QImage enBanda = v.f->TitleBand1->grab().toImage();
            QVERIFY(
                Azul(enBanda.pixel(qRound((100 - banda.x()) * z), qRound((60 - banda.y()) * z))));
        }
        v.f->QuitarFondo1->trigger();
        QCOMPARE(Azules(v.f->QRFrm->grab().toImage()), 0);
    }

    // Saved beside the template, the path relative when the scan lies in the template's
    // folder, and read again when it is opened; the template's bytes are those without it.
    // The scan's file cannot be written (a folder stands at its name): the template is saved,
    // the user is told, and the scan stays a change to save, so that closing asks and the
    // next save, once the way is clear, writes it.
    void archivoAlLadoNoSeEscribe() {
        QTemporaryDir dir;
        const QString escaneo = dir.filePath("hoja.png");
        QVERIFY(!Escaneo(escaneo).isEmpty());
        const QString frm = dir.filePath("factura.frm");
        const QString lateral = frm + ".fondo.ini";
        QVERIFY(QDir(dir.path()).mkpath("factura.frm.fondo.ini"));
        VentanaPrueba v;
        ConTexto(v);
        ElegirFondo(v, escaneo, 200, "0", "0");
        v.guion.llamadas.clear();
        v.guion.archivos << frm;
        v.f->Guardar->trigger();
        QCOMPARE(v.f->AAbierto, frm);
        QVERIFY(QFileInfo(frm).isFile());
        const QList<LlamadaPresentador> mensajes = v.guion.DelTipo(QStringLiteral("Mensaje"));
        QCOMPARE(mensajes.size(), 1);
        QVERIFY2(mensajes.front().texto.contains(QStringLiteral("no el fondo")),
                 qPrintable(mensajes.front().texto));
        QVERIFY(v.f->Modificado());

        QVERIFY(QDir(lateral).removeRecursively());
        v.f->Guardar->trigger();
        QVERIFY(QFileInfo(lateral).isFile());
        QVERIFY(!v.f->Modificado());
    }

    void archivoAlLado_data() {
        QTest::addColumn<bool>("alLado");
        QTest::newRow("en la carpeta del formulario") << true;
        QTest::newRow("en otra carpeta") << false;
    }
    void archivoAlLado() {
        QFETCH(bool, alLado);
        QTemporaryDir dir, otra;
        const QString escaneo =
            alLado ? dir.filePath("escaneos/hoja 1.png") : otra.filePath("hoja.png");
        QVERIFY(QDir(dir.path()).mkpath("escaneos"));
        QVERIFY(!Escaneo(escaneo).isEmpty());
        const QString frm = dir.filePath("factura.frm");
        const QString sinFondo = dir.filePath("sinfondo.frm");
        {
            VentanaPrueba v;
            ConTexto(v);
            QVERIFY(v.f->GuardarFormulario(sinFondo));
            QVERIFY(!QFile::exists(sinFondo + ".fondo.ini"));
        }
        {
            VentanaPrueba v;
            ConTexto(v);
            // Untitled: the scan waits in memory for the first save.
            ElegirFondo(v, escaneo, 200, "-3,5", "7");
            v.guion.archivos << frm;
            v.f->Guardar->trigger();
            QCOMPARE(v.f->AAbierto, frm);
        }
        QCOMPARE(Leer(frm), Leer(sinFondo));
        const QString lateral = frm + ".fondo.ini";
        QVERIFY(QFile::exists(lateral));
        QSettings ini(lateral, QSettings::IniFormat);
        QCOMPARE(ini.value("Fondo/Imagen").toString(),
                 alLado ? QString("escaneos/hoja 1.png") : escaneo);
        QCOMPARE(ini.value("Fondo/Dpi").toInt(), 200);
        QCOMPARE(ini.value("Fondo/IzquierdaMm").toDouble(), -3.5);
        QCOMPARE(ini.value("Fondo/ArribaMm").toDouble(), 7.0);

        VentanaPrueba otraVentana;
        QVERIFY(otraVentana.f->AbrirFormulario(frm));
        const TFondo& fondo = otraVentana.f->QRFrm->Fondo();
        QVERIFY(!fondo.Vacio());
        QCOMPARE(fondo.Archivo, escaneo);
        QCOMPARE(fondo.Dpi, 200);
        QCOMPARE(fondo.IzquierdaMm, -3.5);
        QCOMPARE(fondo.ArribaMm, 7.0);
        QVERIFY(otraVentana.f->QuitarFondo1->isEnabled());
        QVERIFY(otraVentana.f->AjustarFondo1->isEnabled());
        QVERIFY(!otraVentana.f->Modificado());

        // "Quitar fondo" takes it away at the next save; the template stays as it was.
        otraVentana.f->QuitarFondo1->trigger();
        QVERIFY(otraVentana.f->QRFrm->Fondo().Vacio());
        QVERIFY(!otraVentana.f->AjustarFondo1->isEnabled());
        QVERIFY(otraVentana.f->Modificado());
        QVERIFY(QFile::exists(lateral));
        otraVentana.f->Guardar->trigger();
        QVERIFY(!QFile::exists(lateral));
        QCOMPARE(Leer(frm), Leer(sinFondo));
        QVERIFY(otraVentana.guion.DelTipo("Mensaje").isEmpty());

        // "Nuevo" starts without a scan.
        VentanaPrueba tercera;
        ElegirFondo(tercera, escaneo, 200, "0", "0");
        tercera.f->NuevoClick();
        QVERIFY(tercera.f->QRFrm->Fondo().Vacio());
    }

    // Choosing or removing the scan is a step of the history: undone, the scan there was
    // comes back and the template is as saved; redone, it goes again; a save after keeps
    // what the history left, the settings file written or removed accordingly.
    void fondoEnElHistorial_data() {
        QTest::addColumn<bool>("quitar");
        QTest::newRow("Fondo…") << false;
        QTest::newRow("Quitar fondo") << true;
    }
    void fondoEnElHistorial() {
        QFETCH(bool, quitar);
        QTemporaryDir dir;
        const QString escaneo = Escaneo(dir.filePath("hoja.png"));
        QVERIFY(!escaneo.isEmpty());
        const QString frm = dir.filePath("factura.frm");
        const QString lateral = frm + ".fondo.ini";
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        ConTexto(v);
        if (quitar)
            ElegirFondo(v, escaneo, 200, "0", "0");
        v.guion.archivos << frm;
        f.Guardar->trigger();
        QVERIFY(!f.Modificado());
        QCOMPARE(QFile::exists(lateral), quitar);
        const TFondo guardado = f.QRFrm->Fondo();

        if (quitar)
            f.QuitarFondo1->trigger();
        else
            ElegirFondo(v, escaneo, 200, "3", "4");
        const TFondo cambiado = f.QRFrm->Fondo();
        QCOMPARE(cambiado.Vacio(), quitar);
        QVERIFY(f.Modificado());
        // A move after it is a step of its own.
        f.JvLblClick(f.ALbl[1]);
        f.SpnEditUbicacionVer->setValue(320);
        f.Deshacer->trigger();
        QCOMPARE(f.ALbl[1]->y(), 300);
        QVERIFY(MismaColocacion(f.QRFrm->Fondo(), cambiado));

        f.Deshacer->trigger();
        QVERIFY(MismaColocacion(f.QRFrm->Fondo(), guardado));
        QCOMPARE(f.QuitarFondo1->isEnabled(), quitar);
        QCOMPARE(f.AjustarFondo1->isEnabled(), quitar);
        QVERIFY(!f.Modificado());
        f.Rehacer->trigger();
        QVERIFY(MismaColocacion(f.QRFrm->Fondo(), cambiado));
        QCOMPARE(f.QuitarFondo1->isEnabled(), !quitar);
        QVERIFY(f.Modificado());

        v.guion.respuestasSiNoCancelar << Presentador::Respuesta::Si;
        QVERIFY(f.close());
        QCOMPARE(v.guion.DelTipo("SiNoCancelar").size(), 1);
        QCOMPARE(QFile::exists(lateral), !quitar);
        // And back to where it was saved, saved again.
        VentanaPrueba otra;
        QVERIFY(otra.f->AbrirFormulario(frm));
        QCOMPARE(otra.f->QRFrm->Fondo().Vacio(), quitar);
        otra.f->Deshacer->trigger();
        QCOMPARE(otra.f->QRFrm->Fondo().Vacio(), quitar);
        QVERIFY(!otra.f->Modificado());
        if (!quitar) {
            otra.f->QuitarFondo1->trigger();
            otra.f->Guardar->trigger();
            QVERIFY(!QFile::exists(lateral));
            // Undone and saved: the scan's file comes back.
            otra.f->Deshacer->trigger();
            otra.f->Guardar->trigger();
            QVERIFY(QFile::exists(lateral));
        }
    }

    // The scan commands are document commands: none before there is a document.
    void sinDocumentoNoHayFondo() {
        VentanaPrueba v(false);
        TFrmPrincipal& f = *v.f;
        QVERIFY(!f.Fondo1->isEnabled());
        QVERIFY(!f.QuitarFondo1->isEnabled());
        QVERIFY(!f.AjustarFondo1->isEnabled());
        f.Fondo1->trigger();
        Esperar(f);
        f.AjustarFondo1->trigger();
        Esperar(f);
        QVERIFY(v.guion.llamadas.isEmpty());
        QVERIFY(!f.Modificado());

        f.NuevoClick();
        QVERIFY(f.Fondo1->isEnabled());
        // Nothing to remove nor to lay straight yet.
        QVERIFY(!f.QuitarFondo1->isEnabled());
        QVERIFY(!f.AjustarFondo1->isEnabled());
    }

    // What cannot be used is refused with a message and changes nothing.
    void rechazos_data() {
        QTest::addColumn<QString>("contenido");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("no es una imagen") << "basura" << 0 << ""
                                          << "No se pudo abrir la imagen";
        QTest::newRow("resolución cero") << "" << 0 << ""
                                         << "La resolución debe estar";
        QTest::newRow("resolución enorme") << "" << 100000 << ""
                                           << "La resolución debe estar";
        QTest::newRow("desplazamiento no numérico") << "" << 300 << "diez"
                                                    << "no es un desplazamiento válido";
        QTest::newRow("desplazamiento fuera de la hoja") << "" << 300 << "5000"
                                                         << "no es un desplazamiento válido";
    }
    void rechazos() {
        QFETCH(QString, contenido);
        QFETCH(int, dpi);
        QFETCH(QString, x);
        QFETCH(QString, mensaje);
        QTemporaryDir dir;
        VentanaPrueba v;
        ConTexto(v);
        v.f->SetModificado(false);
        QString archivo = dir.filePath("f.png");
        if (contenido.isEmpty()) {
            QVERIFY(!Escaneo(archivo).isEmpty());
        } else {
            QFile f(archivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(contenido.toUtf8());
        }
        v.guion.archivos << archivo;
        if (contenido.isEmpty())
            v.guion.enteros << dpi;
        if (!x.isEmpty())
            v.guion.lineas << x;
        v.f->Fondo1->trigger();
        Esperar(*v.f);
        QVERIFY(v.f->QRFrm->Fondo().Vacio());
        QVERIFY(!v.f->Modificado());
        const auto mensajes = v.guion.DelTipo("Mensaje");
        QCOMPARE(mensajes.size(), 1);
        QVERIFY2(mensajes.constFirst().texto.contains(mensaje),
                 qPrintable(mensajes.constFirst().texto));
    }

    // A file beside the template that cannot be used: the template opens, the user is told,
    // and the file is left alone by a save.
    void archivoAlLadoInutilizable_data() {
        QTest::addColumn<QString>("imagen");
        QTest::addColumn<QString>("giro"); // null: not written
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("imagen que no existe") << "no-existe.png" << QString() << "no-existe.png";
        QTest::newRow("más de media vuelta") << "hoja.png"
                                             << "270"
                                             << "no describe un fondo válido";
        QTest::newRow("giro que no es un número") << "hoja.png"
                                                  << "nan"
                                                  << "no describe un fondo válido";
    }
    void archivoAlLadoInutilizable() {
        QFETCH(QString, imagen);
        QFETCH(QString, giro);
        QFETCH(QString, mensaje);
        QTemporaryDir dir;
        QVERIFY(!Escaneo(dir.filePath("hoja.png")).isEmpty());
        const QString frm = dir.filePath("f.frm");
        {
            VentanaPrueba v;
            ConTexto(v);
            QVERIFY(v.f->GuardarFormulario(frm));
        }
        const QString lateral = frm + ".fondo.ini";
        {
            QSettings ini(lateral, QSettings::IniFormat);
            ini.setValue("Fondo/Imagen", imagen);
            ini.setValue("Fondo/Dpi", "300");
            if (!giro.isNull())
                ini.setValue("Fondo/RotacionGrados", giro);
        }
        const QByteArray antes = Leer(lateral);
        VentanaPrueba v;
        QVERIFY(v.f->AbrirFormulario(frm));
        QVERIFY(v.f->QRFrm->Fondo().Vacio());
        QVERIFY(!v.f->AjustarFondo1->isEnabled());
        QCOMPARE(v.guion.DelTipo("Mensaje").size(), 1);
        QVERIFY2(v.guion.DelTipo("Mensaje").constFirst().texto.contains(mensaje),
                 qPrintable(v.guion.DelTipo("Mensaje").constFirst().texto));
        v.f->SetModificado(true);
        v.f->Guardar->trigger();
        QCOMPARE(Leer(lateral), antes);
    }

    // The preview shows the scan only while asked; the printout and the PDF export never
    // carry it.
    void vistaPreviaImpresionYPdf() {
        QTemporaryDir dir;
        VentanaPrueba v;
        ConTexto(v);
        ElegirFondo(v, Escaneo(dir.filePath("f.png")), 24, "20", "20");
        v.f->JvXPBtnPrevClick();
        VentanaPreview* vista = v.f->Preview();
        QVERIFY(vista);
        QVERIFY(vista->AccionMostrarFondo->isVisible());
        QVERIFY(!vista->AccionMostrarFondo->isChecked());
        QApplication::processEvents();
        QCOMPARE(Azules(vista->Vista()->grab().toImage()), 0);
        vista->AccionMostrarFondo->setChecked(true);
        QApplication::processEvents();
        QVERIFY(Azules(vista->Vista()->grab().toImage()) > 500);

        // Printing while it is shown: the printed sheets have no image.
        const QString impreso = dir.filePath("impreso.pdf");
        vista->PedirImpresora = [&](QPrinter& impresora, QWidget*) {
            impresora.setOutputFormat(QPrinter::PdfFormat);
            impresora.setOutputFileName(impreso);
            return true;
        };
        vista->AccionImprimir->trigger();
        QVERIFY(QFile::exists(impreso));
        QVERIFY(!TieneImagen(Leer(impreso)));
        // Nor the export.
        const QString exportado = dir.filePath("exportado.pdf");
        v.guion.archivos << exportado;
        vista->AccionExportarPdf->trigger();
        QVERIFY(QFile::exists(exportado));
        QVERIFY(!TieneImagen(Leer(exportado)));
        // The same sheets with the scan would show it: the check above can tell.
        const QString conFondo = dir.filePath("confondo.pdf");
        {
            QPdfWriter pdf(conFondo);
            pdf.setPageLayout(DisposicionDePagina(vista->Documento().Pagina));
            QVERIFY(PintarDocumento(pdf, vista->Documento(), &v.f->QRFrm->Fondo()));
        }
        QVERIFY(TieneImagen(Leer(conFondo)));
        vista->close();
        QApplication::processEvents();

        // "Mostrar fondo en la vista previa" opens the preview with it shown.
        v.f->MostrarFondoPreview1->setChecked(true);
        v.f->JvXPBtnPrevClick();
        QVERIFY(v.f->Preview() && v.f->Preview()->MuestraFondo());
        // And unchecking it hides it in the open preview.
        v.f->MostrarFondoPreview1->setChecked(false);
        QVERIFY(!v.f->Preview()->MuestraFondo());
        v.f->Preview()->close();
        QApplication::processEvents();

        // Without a scan there is nothing to show.
        v.f->QuitarFondo1->trigger();
        v.f->JvXPBtnPrevClick();
        QVERIFY(v.f->Preview());
        QVERIFY(!v.f->Preview()->AccionMostrarFondo->isVisible());
        QVERIFY(!v.f->Preview()->MuestraFondo());
        v.f->Preview()->close();
    }

    // A scan fed askew and off its place: once its resolution is confirmed, the page shows it
    // straightened with its sheet on the paper, and the user keeps that. The placement goes
    // into the settings file and comes back with the template.
    void propuestaAceptada_data() {
        QTest::addColumn<double>("giro");
        QTest::addColumn<QPointF>("desplazamiento");
        QTest::addColumn<double>("escala");
        QTest::addColumn<QSizeF>("cama");
        const QSizeF cama(250, 340);
        QTest::newRow("+1.2 grados, desplazada") << 1.2 << QPointF(6, -9) << 1.0 << cama;
        QTest::newRow("-0.7 grados, en una esquina de la cama")
            << -0.7 << QPointF(-14, 18) << 1.0 << cama;
        // The resolution found lies halfway between two whole ones, and the sheet far from
        // the scan's corner: the offset follows the rounded resolution, so the sheet's corner
        // stays on the paper's.
        QTest::newRow("+0.5 grados, el escáner agranda, lejos del rincón")
            << 0.5 << QPointF(90, 70) << 150.5 / 150 << QSizeF(400, 450);
    }
    void propuestaAceptada() {
        QFETCH(double, giro);
        QFETCH(QPointF, desplazamiento);
        QFETCH(double, escala);
        QFETCH(QSizeF, cama);
        QTemporaryDir dir;
        const QString archivo = dir.filePath("torcido.png");
        const TEscaneo escaneo = EscaneoTorcido(archivo, giro, desplazamiento, escala, cama);
        QVERIFY(!escaneo.Imagen.isNull());
        const QLocale antes;
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        VentanaPrueba v;
        ConTexto(v);
        v.f->SetModificado(false);
        v.guion.archivos << archivo;
        v.guion.enteros << 150;
        v.guion.respuestasSiNo << true;
        v.f->Fondo1->trigger();
        Esperar(*v.f);
        QLocale::setDefault(antes);

        QCOMPARE(v.guion.DelTipo("Entero").constFirst().texto, QString("150"));
        QVERIFY(v.guion.DelTipo("Linea").isEmpty());
        QVERIFY(v.guion.DelTipo("Mensaje").isEmpty());
        const TFondo fondo = v.f->QRFrm->Fondo();
        QCOMPARE(fondo.Archivo, archivo);
        QVERIFY2(std::abs(fondo.RotacionGrados + giro) < 0.1,
                 qPrintable(QString::number(fondo.RotacionGrados)));
        const double esquina = ErrorMm(fondo, escaneo, QPointF(0, 0));
        QVERIFY2(esquina < 0.5, qPrintable(QString::number(esquina)));
        if (escala == 1) {
            // At the resolution of the scan, the whole sheet is on the paper.
            QCOMPARE(fondo.Dpi, 150);
            const double opuesta = ErrorMm(fondo, escaneo, QPointF(210, 297));
            QVERIFY2(opuesta < 0.5, qPrintable(QString::number(opuesta)));
        } else {
            QVERIFY2(fondo.Dpi == 150 || fondo.Dpi == 151, qPrintable(QString::number(fondo.Dpi)));
        }

        const auto preguntas = v.guion.DelTipo("SiNo");
        QCOMPARE(preguntas.size(), 1);
        QCOMPARE(preguntas.constFirst().titulo, QString("Diseño de Formularios"));
        const QString texto = preguntas.constFirst().texto;
        // What it says is what was laid, in the user's own numbers.
        const QRegularExpression dice(
            QStringLiteral("^Se enderezó el fondo (-?\\d+,\\d\\d)° y se colocó la hoja sobre el "
                           "papel: (\\d+) dpi, (\\d+,\\d) mm a la (derecha|izquierda) y "
                           "(\\d+,\\d) mm hacia (abajo|arriba)\\. ¿Conservar esta colocación\\?$"));
        const QRegularExpressionMatch m = dice.match(texto);
        QVERIFY2(m.hasMatch(), qPrintable(texto));
        const QLocale es(QLocale::Spanish, QLocale::Spain);
        QCOMPARE(es.toDouble(m.captured(1)), std::round(fondo.RotacionGrados * 100) / 100);
        QCOMPARE(m.captured(2).toInt(), fondo.Dpi);
        const double x = es.toDouble(m.captured(3)) * (m.captured(4) == "derecha" ? 1 : -1);
        const double y = es.toDouble(m.captured(5)) * (m.captured(6) == "abajo" ? 1 : -1);
        QVERIFY(std::abs(x - fondo.IzquierdaMm) <= 0.05 + 1e-9);
        QVERIFY(std::abs(y - fondo.ArribaMm) <= 0.05 + 1e-9);

        QVERIFY(v.f->Modificado());
        QVERIFY(v.f->QuitarFondo1->isEnabled());
        QVERIFY(v.f->AjustarFondo1->isEnabled());

        const QString frm = dir.filePath("f.frm");
        QVERIFY(v.f->GuardarFormulario(frm));
        VentanaPrueba otra;
        QVERIFY(otra.f->AbrirFormulario(frm));
        const TFondo leido = otra.f->QRFrm->Fondo();
        QVERIFY(MismaColocacion(leido, fondo));
    }

    // Refused, the proposal goes and the offsets are asked as before a scan could be read,
    // from those of the scan there was: straight, at the resolution confirmed. Cancelled
    // there, the scan there was stays as it was.
    void propuestaRechazada_data() {
        QTest::addColumn<bool>("cancelar");
        QTest::newRow("colocada a mano") << false;
        QTest::newRow("cancelada") << true;
    }
    void propuestaRechazada() {
        QFETCH(bool, cancelar);
        QTemporaryDir dir;
        const QString azul = Escaneo(dir.filePath("azul.png"));
        const QString torcido = dir.filePath("torcido.png");
        QVERIFY(!EscaneoTorcido(torcido, 1.2, QPointF(6, -9)).Imagen.isNull());
        VentanaPrueba v;
        ConTexto(v);
        ElegirFondo(v, azul, 200, "3", "4");
        QVERIFY(v.guion.DelTipo("SiNo").isEmpty());
        const TFondo previo = v.f->QRFrm->Fondo();
        v.f->SetModificado(false);
        v.guion.llamadas.clear();
        Colocaciones colocaciones(v.f->QRFrm);

        v.guion.archivos << torcido;
        v.guion.enteros << 150;
        v.guion.respuestasSiNo << false;
        if (cancelar)
            v.guion.lineas << std::nullopt;
        else
            v.guion.lineas << "5"
                           << "-7,5";
        v.f->Fondo1->trigger();
        Esperar(*v.f);

        QCOMPARE(v.guion.DelTipo("SiNo").size(), 1);
        QVERIFY(v.guion.DelTipo("Mensaje").isEmpty());
        // The offset offered is the one of the scan there was.
        QCOMPARE(v.guion.DelTipo("Linea").constFirst().texto, QLocale().toString(3.0, 'f', 1));
        // The proposal was on the page while it was asked.
        QVERIFY(colocaciones.lista.size() >= 2);
        QVERIFY(std::abs(colocaciones.lista[0].RotacionGrados + 1.2) < 0.1);
        QVERIFY(MismaColocacion(colocaciones.lista[1], previo));
        const TFondo fondo = v.f->QRFrm->Fondo();
        if (cancelar) {
            QVERIFY(MismaColocacion(fondo, previo));
            QVERIFY(!v.f->Modificado());
            return;
        }
        QCOMPARE(fondo.Archivo, torcido);
        QCOMPARE(fondo.Dpi, 150);
        QCOMPARE(fondo.IzquierdaMm, 5.0);
        QCOMPARE(fondo.ArribaMm, -7.5);
        QCOMPARE(fondo.RotacionGrados, 0.0);
        QVERIFY(v.f->Modificado());
    }

    // "Ajustar fondo al papel" lays the scan there is by its own sheet while it asks; kept,
    // the template has a change to save; refused, the scan goes back exactly where it was.
    void ajustarAlPapel_data() {
        QTest::addColumn<bool>("conservar");
        QTest::newRow("conservada") << true;
        QTest::newRow("rechazada") << false;
    }
    void ajustarAlPapel() {
        QFETCH(bool, conservar);
        QTemporaryDir dir;
        const QString archivo = dir.filePath("torcido.png");
        const TEscaneo escaneo = EscaneoTorcido(archivo, -1.2, QPointF(-8, 5));
        QVERIFY(!escaneo.Imagen.isNull());
        VentanaPrueba v;
        ConTexto(v);
        QVERIFY(!v.f->AjustarFondo1->isEnabled());
        v.guion.respuestasSiNo << false;
        ElegirFondo(v, archivo, 150, "1,5", "-2");
        QVERIFY(v.f->AjustarFondo1->isEnabled());
        const TFondo previo = v.f->QRFrm->Fondo();
        QCOMPARE(previo.RotacionGrados, 0.0);
        v.f->SetModificado(false);
        v.guion.llamadas.clear();
        Colocaciones colocaciones(v.f->QRFrm);

        v.guion.respuestasSiNo << conservar;
        v.f->AjustarFondo1->trigger();
        Esperar(*v.f);

        QCOMPARE(v.guion.DelTipo("SiNo").size(), 1);
        QCOMPARE(v.guion.llamadas.size(), 1);
        QVERIFY(!colocaciones.lista.isEmpty());
        const TFondo propuesto = colocaciones.lista.constFirst();
        QVERIFY(std::abs(propuesto.RotacionGrados - 1.2) < 0.1);
        const double esquina = ErrorMm(propuesto, escaneo, QPointF(0, 0));
        QVERIFY2(esquina < 0.5, qPrintable(QString::number(esquina)));
        QVERIFY2(ErrorMm(propuesto, escaneo, QPointF(210, 297)) < 0.5,
                 qPrintable(QString::number(ErrorMm(propuesto, escaneo, QPointF(210, 297)))));
        const TFondo fondo = v.f->QRFrm->Fondo();
        if (conservar) {
            QVERIFY(MismaColocacion(fondo, propuesto));
            QVERIFY(v.f->Modificado());
        } else {
            QVERIFY(MismaColocacion(fondo, previo));
            QVERIFY(!v.f->Modificado());
        }
    }

    // The scan is read in a worker thread: "Fondo…" returns at once, the window paints (the
    // outlines' paint draws what has been read, and reads nothing), a busy cursor shows, and
    // the proposal is asked once the reading ends.
    void leidoFueraDeLaVentana() {
        QTemporaryDir dir;
        const QString torcido = dir.filePath("torcido.png");
        QVERIFY(!EscaneoTorcido(torcido, 1.2, QPointF(6, -9)).Imagen.isNull());
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        ConTexto(v);
        f.Forma->SetMostrada(true);
        v.guion.archivos << torcido;
        v.guion.enteros << 150;
        v.guion.respuestasSiNo << true;
        f.Fondo1->trigger();
        QVERIFY(f.Forma->Leyendo());
        QVERIFY(v.guion.DelTipo("SiNo").isEmpty());
        QVERIFY(f.QRFrm->Fondo().Vacio());
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        QVERIFY(!f.QRFrm->grab().isNull());
        QVERIFY(!f.Forma->grab().isNull());
        QVERIFY(f.Forma->Leyendo());
        QTRY_COMPARE_WITH_TIMEOUT(v.guion.DelTipo("SiNo").size(), 1, 60000);
        QVERIFY(!f.Forma->Leyendo());
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(f.QRFrm->Fondo().Archivo, torcido);
        QVERIFY(std::abs(f.QRFrm->Fondo().RotacionGrados + 1.2) < 0.1);
        f.Forma->SetMostrada(false);
    }

    // What comes of a reading once the page's scan has changed, another scan has been chosen
    // or the window is gone is dropped: nothing stale is applied, nothing breaks.
    void lecturaAbandonada_data() {
        QTest::addColumn<QString>("que");
        QTest::newRow("otro fondo elegido") << "otro";
        QTest::newRow("fondo quitado") << "quitar";
        QTest::newRow("ventana cerrada") << "cerrar";
    }
    void lecturaAbandonada() {
        QFETCH(QString, que);
        QTemporaryDir dir;
        const QString torcido = dir.filePath("torcido.png");
        QVERIFY(!EscaneoTorcido(torcido, 1.2, QPointF(6, -9)).Imagen.isNull());
        const QString azul = Escaneo(dir.filePath("azul.png"));
        auto v = std::make_unique<VentanaPrueba>();
        TFrmPrincipal& f = *v->f;
        ConTexto(*v);
        if (que == "quitar")
            ElegirFondo(*v, azul, 200, "0", "0");
        v->guion.llamadas.clear();
        v->guion.archivos << torcido;
        v->guion.enteros << 150;
        v->guion.respuestasSiNo << true;
        f.Fondo1->trigger();
        QVERIFY(f.Forma->Leyendo());
        if (que == "cerrar") {
            v.reset();
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::processEvents();
            QVERIFY(!QApplication::overrideCursor());
            return;
        }
        if (que == "otro") {
            v->guion.respuestasSiNo.clear();
            ElegirFondo(*v, azul, 200, "3", "4");
        } else {
            f.QuitarFondo1->trigger();
        }
        QThreadPool::globalInstance()->waitForDone();
        QTest::qWait(50);
        QVERIFY(!f.Forma->Leyendo());
        QVERIFY(v->guion.DelTipo("SiNo").isEmpty());
        QVERIFY(!QApplication::overrideCursor());
        if (que == "otro") {
            QCOMPARE(f.QRFrm->Fondo().Archivo, azul);
            QCOMPARE(f.QRFrm->Fondo().IzquierdaMm, 3.0);
        } else {
            QVERIFY(f.QRFrm->Fondo().Vacio());
        }
    }

    // A sheet of another shape than the paper (a portrait scan for a landscape page): no size
    // of it fits, so nothing is proposed; the user is told, and places it by hand ("Fondo…")
    // or keeps it as it was ("Ajustar fondo al papel").
    void hojaDeOtraForma() {
        QTemporaryDir dir;
        const QString archivo = dir.filePath("vertical.png");
        QVERIFY(!EscaneoTorcido(archivo, 0.8, QPointF(3, -4)).Imagen.isNull());
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        ConTexto(v);
        f.OrientationCB->setCurrentIndex(1);
        QVERIFY(f.QRFrm->AnchoMm() > f.QRFrm->LargoMm());
        ElegirFondo(v, archivo, 150, "2", "3");
        QVERIFY(v.guion.DelTipo("SiNo").isEmpty());
        const auto avisos = v.guion.DelTipo("Mensaje");
        QCOMPARE(avisos.size(), 1);
        QVERIFY2(avisos.constFirst().texto.contains(QStringLiteral("no tienen la misma forma")) &&
                     avisos.constFirst().texto.contains(
                         QStringLiteral("la hoja está vertical y el papel apaisado")),
                 qPrintable(avisos.constFirst().texto));
        const TFondo fondo = f.QRFrm->Fondo();
        QCOMPARE(fondo.Dpi, 150);
        QCOMPARE(fondo.IzquierdaMm, 2.0);
        QCOMPARE(fondo.RotacionGrados, 0.0);

        v.guion.llamadas.clear();
        f.SetModificado(false);
        f.AjustarFondo1->trigger();
        Esperar(f);
        QCOMPARE(v.guion.llamadas.size(), 1);
        QVERIFY(v.guion.llamadas.constFirst().texto.contains(
            QStringLiteral("no tienen la misma forma")));
        QVERIFY(MismaColocacion(f.QRFrm->Fondo(), fondo));
        QVERIFY(!f.Modificado());
    }

    // The offsets are asked with a way out ("Cancelar"), and the resolution under a title the
    // dialog's title bar has room for beside the window's own buttons.
    void dialogosDelFondo() {
        QTemporaryDir dir;
        VentanaPrueba v;
        ConTexto(v);
        ElegirFondo(v, Escaneo(dir.filePath("f.png")), 48, "1", "2");
        const auto lineas = v.guion.DelTipo("Linea");
        QCOMPARE(lineas.size(), 2);
        for (const LlamadaPresentador& l : lineas) {
            QVERIFY(!l.obligatorio);
            const auto dialogo = PrepararLinea(l.titulo, l.texto, l.obligatorio);
            QVERIFY(dialogo->cxBtnCancel->isVisibleTo(dialogo.get()));
            QCOMPARE(dialogo->cxBtnCancel->text(), QString("&Cancelar"));
        }
        const QString titulo = v.guion.DelTipo("Entero").constFirst().titulo;
        const auto entero = PrepararEntero(titulo, 300);
        constexpr int kBotonesDeLaVentana = 64;
        QVERIFY2(QFontMetrics(QApplication::font()).horizontalAdvance(titulo) +
                         kBotonesDeLaVentana <=
                     entero->width(),
                 qPrintable(titulo));
    }

    // A scan that shows no edge of its sheet and no skew: "Fondo…" asks the offsets as before,
    // and "Ajustar fondo al papel" says it found nothing and changes nothing.
    void nadaQueProponer() {
        QTemporaryDir dir;
        const QString blanco = EscaneoEnBlanco(dir.filePath("blanco.png"));
        QVERIFY(!blanco.isEmpty());
        VentanaPrueba v;
        ConTexto(v);
        ElegirFondo(v, blanco, 150, "2", "3");
        QVERIFY(v.guion.DelTipo("SiNo").isEmpty());
        QCOMPARE(v.guion.DelTipo("Linea").size(), 2);
        const TFondo previo = v.f->QRFrm->Fondo();
        QCOMPARE(previo.IzquierdaMm, 2.0);
        QCOMPARE(previo.RotacionGrados, 0.0);
        v.f->SetModificado(false);
        v.guion.llamadas.clear();

        v.f->AjustarFondo1->trigger();
        Esperar(*v.f);
        QCOMPARE(v.guion.llamadas.size(), 1);
        QCOMPARE(v.guion.llamadas.constFirst().tipo, QString("Mensaje"));
        QCOMPARE(v.guion.llamadas.constFirst().texto,
                 QString("No se encontraron los bordes ni la inclinación de la hoja en el fondo."));
        QVERIFY(MismaColocacion(v.f->QRFrm->Fondo(), previo));
        QVERIFY(!v.f->Modificado());
    }
};

VELMO_GUI_TEST_MAIN(TestFondo)
#include "tst_fondo.moc"
