// Printer calibration: the offsets and the scale on the printed page, the settings kept per
// printer, the commands of the preview window and the test page.
#include "report/AjustesUsuario.h"
#include "report/Calibracion.h"
#include "report/DocumentoReporte.h"
#include "report/VentanaPreview.h"
#include "tests/support/EntornoPrueba.h"
#include "tests/support/PresentadorGuion.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

Q_DECLARE_METATYPE(TCalibracion)

namespace {

constexpr double kPxPorMm = 96.0 / 25.4;

// One box of 50 x 30 pixels at band pixel (100, 100) of an A4 page.
TDocumentoReporte DocumentoConCuadro() {
    TElemento e;
    e.Tipo = TTipoElemento::Cuadro;
    e.Slot = 1;
    e.Izquierda = 100;
    e.Arriba = 100;
    e.Ancho = 50;
    e.Alto = 30;
    e.GrosorPluma = 2;
    TReporte r;
    r.AQRShp = ArmarQRShp({e});
    return ArmarDocumento(TPagina{}, r);
}

QImage ImagenDe(int ancho, int alto, int dpi) {
    QImage img(ancho, alto, QImage::Format_RGB32);
    const int puntosPorMetro = qRound(dpi / 0.0254);
    img.setDotsPerMeterX(puntosPorMetro);
    img.setDotsPerMeterY(puntosPorMetro);
    img.fill(Qt::white);
    return img;
}

// The dark pixels' bounding box.
QRect Oscuro(const QImage& img) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128)
                r |= QRect(x, y, 1, 1);
    return r;
}

// The sheet painted as a printer of that resolution would get it.
QRect CuadroImpreso(const TCalibracion& c, int dpi) {
    QImage img = ImagenDe(int(215 / 25.4 * dpi), int(80 / 25.4 * dpi), dpi);
    QPainter p(&img);
    PintarHojaEnDispositivo(p, DocumentoConCuadro(), 0, c);
    p.end();
    return Oscuro(img);
}

// Three sheets, each with its box further right: box i at band pixel (100 + 200 i, top of
// sheet i + 100).
TDocumentoReporte DocumentoDeTresHojas() {
    std::vector<TElemento> cuadros;
    for (int i = 0; i < 3; ++i) {
        TElemento e;
        e.Tipo = TTipoElemento::Cuadro;
        e.Slot = i + 1;
        e.Izquierda = 100 + 200 * i;
        e.Arriba = 100 + 1100 * i;
        e.Ancho = 50;
        e.Alto = 30;
        e.GrosorPluma = 2;
        cuadros.push_back(e);
    }
    TReporte r;
    r.AQRShp = ArmarQRShp(cuadros);
    return ArmarDocumento(TPagina{}, r);
}

QImage Rasterizar(const QString& pdf, int dpi) {
    QProcess p;
    const QString salida = pdf + QStringLiteral("-r");
    p.start(QStringLiteral("pdftoppm"),
            {"-r", QString::number(dpi), "-png", "-singlefile", pdf, salida});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QImage(salida + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// Every page of a PDF as an image, in order.
QList<QImage> RasterizarPaginas(const QString& pdf, int dpi) {
    QProcess p;
    const QString prefijo = pdf + QStringLiteral("-p");
    p.start(QStringLiteral("pdftoppm"), {"-r", QString::number(dpi), "-png", pdf, prefijo});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    const QFileInfo info(prefijo);
    QStringList nombres =
        QDir(info.path()).entryList({info.fileName() + QStringLiteral("-*.png")}, QDir::Files);
    // pdftoppm pads the numbers to one width, so the names sort as the pages.
    nombres.sort();
    QList<QImage> paginas;
    for (const QString& n : nombres)
        paginas.append(QImage(info.path() + u'/' + n).convertToFormat(QImage::Format_RGB32));
    return paginas;
}

int Oscuros(const QImage& img, QRect zona) {
    int n = 0;
    zona = zona.intersected(img.rect());
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x)
            n += qGray(img.pixel(x, y)) < 128 ? 1 : 0;
    return n;
}

} // namespace

class TstCalibracion : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString Ruta(const QString& nombre) const { return dir_.filePath(nombre); }

private slots:
    void initTestCase() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Ruta("ajustes"));
    }

    // The offsets move the page's objects by their millimetres in the device's pixels; the
    // scale grows them and their distance from the paper's corner.
    void desplazamientoYEscala_data() {
        QTest::addColumn<TCalibracion>("calibracion");
        QTest::addColumn<int>("dpi");
        QTest::newRow("a la derecha, 300 ppp") << TCalibracion{2.0, 0.0, 100.0} << 300;
        QTest::newRow("hacia arriba, 300 ppp") << TCalibracion{0.0, -1.5, 100.0} << 300;
        QTest::newRow("ambos, 600 ppp") << TCalibracion{-3.0, 4.5, 100.0} << 600;
        QTest::newRow("escala 110 %") << TCalibracion{0.0, 0.0, 110.0} << 300;
        QTest::newRow("escala 95 % y desplazada") << TCalibracion{1.0, 1.0, 95.0} << 300;
    }
    void desplazamientoYEscala() {
        QFETCH(TCalibracion, calibracion);
        QFETCH(int, dpi);
        const QRect sin = CuadroImpreso({}, dpi);
        const QRect con = CuadroImpreso(calibracion, dpi);
        QVERIFY(!sin.isEmpty());
        // Without a calibration: the margins and the box's place, in device pixels.
        QVERIFY(std::abs(sin.left() - (100 + MargenIzquierdoMm * kPxPorMm) * dpi / 96.0) <= 1);
        QVERIFY(std::abs(sin.top() - (100 + MargenSuperiorMm * kPxPorMm) * dpi / 96.0) <= 1);
        const double s = calibracion.EscalaPorCiento / 100.0;
        const double x = sin.left() * s + calibracion.HorizontalMm * dpi / 25.4;
        const double y = sin.top() * s + calibracion.VerticalMm * dpi / 25.4;
        QVERIFY2(std::abs(con.left() - x) <= 1.5,
                 qPrintable(QStringLiteral("%1 en lugar de %2").arg(con.left()).arg(x)));
        QVERIFY2(std::abs(con.top() - y) <= 1.5,
                 qPrintable(QStringLiteral("%1 en lugar de %2").arg(con.top()).arg(y)));
        QVERIFY(std::abs(con.width() - sin.width() * s) <= 2);
        QVERIFY(std::abs(con.height() - sin.height() * s) <= 2);
    }

    // A calibration out of its ranges (a settings file edited by hand) moves nothing.
    void transformacion() {
        QCOMPARE(TransformacionCalibracion({}, 300, 300), QTransform());
        const QTransform t = TransformacionCalibracion({25.4, -25.4, 200}, 300, 600);
        QCOMPARE(t.map(QPointF(10, 10)), QPointF(320, -580));
        QCOMPARE(TransformacionCalibracion({51, 0, 100}, 300, 300), QTransform());
        QCOMPARE(TransformacionCalibracion({0, 0, 49}, 300, 300), QTransform());
        QCOMPARE(TransformacionCalibracion({0, std::nan(""), 100}, 300, 300), QTransform());
    }

    // A PDF writer takes a calibration when given one; the export never gives it.
    void pdfConYSinCalibracion() {
        const TDocumentoReporte d = DocumentoConCuadro();
        {
            QPdfWriter pdf(Ruta("calibrado.pdf"));
            pdf.setResolution(300);
            QVERIFY(pdf.setPageLayout(DisposicionDePagina(d.Pagina)));
            QVERIFY(PintarDocumento(pdf, d, {10.0, 5.0, 100.0}));
        }
        QVERIFY(EscribirPdf(Ruta("exportado.pdf"), d, 300));
        const QImage calibrado = Rasterizar(Ruta("calibrado.pdf"), 96);
        const QImage exportado = Rasterizar(Ruta("exportado.pdf"), 96);
        QVERIFY(!calibrado.isNull() && !exportado.isNull());
        const QRect a = Oscuro(exportado);
        const QRect b = Oscuro(calibrado);
        QVERIFY(std::abs(a.left() - (100 + 2 * kPxPorMm)) <= 1);
        QVERIFY(std::abs(b.left() - a.left() - 10 * kPxPorMm) <= 1);
        QVERIFY(std::abs(b.top() - a.top() - 5 * kPxPorMm) <= 1);
    }

    // Each printer keeps its own; names with slashes and spaces too. What is not valid reads
    // as no calibration.
    void ajustesPorImpresora() {
        QSettings ajustes(Ruta("por-impresora.conf"), QSettings::IniFormat);
        GuardarCalibracion(ajustes, "HP LaserJet/1", {1.5, -2.0, 101.0});
        GuardarCalibracion(ajustes, "Epson", {0.0, 3.0, 100.0});
        GuardarCalibracion(ajustes, "", {9.0, 9.0, 100.0});
        ajustes.sync();
        QSettings leidos(Ruta("por-impresora.conf"), QSettings::IniFormat);
        QCOMPARE(LeerCalibracion(leidos, "HP LaserJet/1"), (TCalibracion{1.5, -2.0, 101.0}));
        QCOMPARE(LeerCalibracion(leidos, "Epson"), (TCalibracion{0.0, 3.0, 100.0}));
        QCOMPARE(LeerCalibracion(leidos, "HP LaserJet"), TCalibracion{});
        QCOMPARE(LeerCalibracion(leidos, ""), TCalibracion{});
        QVERIFY(!leidos.allKeys().join(' ').contains("9"));

        leidos.setValue("Calibracion/Epson/VerticalMm", "abc");
        QCOMPARE(LeerCalibracion(leidos, "Epson"), TCalibracion{});
        leidos.setValue("Calibracion/Epson/VerticalMm", 3);
        leidos.setValue("Calibracion/Epson/EscalaPorCiento", 500);
        QCOMPARE(LeerCalibracion(leidos, "Epson"), TCalibracion{});
    }

    // "Calibrar impresora…": the printer from a menu, then the three values, offered as
    // kept; decimal comma or point, with or without the unit.
    void calibrarDesdeLaVistaPrevia() {
        PresentadorGuion guion;
        VentanaPreview ventana(DocumentoConCuadro());
        ventana.Impresoras = [] { return QStringList{"Epson", "HP"}; };
        guion.elecciones << "HP";
        guion.lineas << QString("1,5") << QString(" -2 mm") << QString("101%");
        ventana.AccionCalibrar->trigger();
        QCOMPARE(guion.DelTipo("Menu").size(), 1);
        const auto lineas = guion.DelTipo("Linea");
        QCOMPARE(lineas.size(), 3);
        QVERIFY(lineas[0].titulo.startsWith("HP: desplazamiento horizontal en mm"));
        QCOMPARE(lineas[0].texto, QStringLiteral("0"));
        QCOMPARE(lineas[2].texto, QStringLiteral("100"));
        QCOMPARE(LeerCalibracion(*AjustesUsuario(), "HP"), (TCalibracion{1.5, -2.0, 101.0}));
        QCOMPARE(LeerCalibracion(*AjustesUsuario(), "Epson"), TCalibracion{});

        // Cancelled halfway: nothing changes; the values offered are the kept ones.
        guion.llamadas.clear();
        guion.lineas << QString("7") << std::nullopt;
        QVERIFY(!ventana.CalibrarImpresora("HP"));
        QCOMPARE(guion.DelTipo("Linea")[0].texto, QStringLiteral("1,5"));
        QCOMPARE(guion.DelTipo("Linea")[1].texto, QStringLiteral("-2"));
        QCOMPARE(LeerCalibracion(*AjustesUsuario(), "HP"), (TCalibracion{1.5, -2.0, 101.0}));

        // Not a number, or out of range: an error box, nothing kept.
        guion.llamadas.clear();
        guion.lineas << QString("uno");
        QVERIFY(!ventana.CalibrarImpresora("HP"));
        guion.lineas << QString("0") << QString("0") << QString("300");
        QVERIFY(!ventana.CalibrarImpresora("HP"));
        QCOMPARE(guion.DelTipo("Mensaje").size(), 2);
        QVERIFY(guion.DelTipo("Mensaje")[0].texto.contains("\"uno\" no es un número"));
        QCOMPARE(LeerCalibracion(*AjustesUsuario(), "HP"), (TCalibracion{1.5, -2.0, 101.0}));

        // One printer: no menu. None: a message.
        guion.llamadas.clear();
        ventana.Impresoras = [] { return QStringList{"Epson"}; };
        guion.lineas << QString("0.5") << QString("0") << QString("100");
        ventana.AccionCalibrar->trigger();
        QVERIFY(guion.DelTipo("Menu").isEmpty());
        QCOMPARE(LeerCalibracion(*AjustesUsuario(), "Epson"), (TCalibracion{0.5, 0.0, 100.0}));
        ventana.Impresoras = [] { return QStringList{}; };
        ventana.AccionCalibrar->trigger();
        QCOMPARE(guion.DelTipo("Mensaje").size(), 1);
        QVERIFY(guion.DelTipo("Linea").size() == 3);
    }

    // Printing to a file from the preview is a PDF like the export: the template's own
    // geometry, whatever calibrations are kept.
    void imprimirAArchivoSinCalibrar() {
        PresentadorGuion guion;
        VentanaPreview ventana(DocumentoConCuadro());
        QCOMPARE(ventana.NombreImpresora().isEmpty(),
                 ventana.Impresora()->outputFormat() != QPrinter::NativeFormat);
        const QString archivo = Ruta("impreso.pdf");
        ventana.PedirImpresora = [&](QPrinter& impresora, QWidget*) {
            impresora.setOutputFormat(QPrinter::PdfFormat);
            impresora.setOutputFileName(archivo);
            return true;
        };
        ventana.AccionImprimir->trigger();
        QVERIFY(ventana.NombreImpresora().isEmpty());
        const QImage impreso = Rasterizar(archivo, 96);
        QVERIFY(!impreso.isNull());
        const QRect r = Oscuro(impreso);
        QVERIFY(std::abs(r.left() - (100 + 2 * kPxPorMm)) <= 1);
        QVERIFY(std::abs(r.top() - (100 + 5 * kPxPorMm)) <= 1);
    }

    // A printout carries the pages of the range chosen in the print dialog, as many copies
    // as asked, collated or not, whatever the printer makes of copies itself.
    void imprimirRangoYCopias_data() {
        QTest::addColumn<int>("desde");
        QTest::addColumn<int>("hasta");
        QTest::addColumn<int>("copias");
        QTest::addColumn<bool>("intercaladas");
        QTest::addColumn<QList<int>>("hojas");
        QTest::newRow("todas") << 0 << 0 << 1 << false << QList<int>{0, 1, 2};
        QTest::newRow("de 2 a 3") << 2 << 3 << 1 << false << QList<int>{1, 2};
        QTest::newRow("sólo la 3") << 3 << 3 << 1 << false << QList<int>{2};
        QTest::newRow("2 copias intercaladas de 2 a 3")
            << 2 << 3 << 2 << true << QList<int>{1, 2, 1, 2};
        QTest::newRow("2 copias sin intercalar de 1 a 2")
            << 1 << 2 << 2 << false << QList<int>{0, 0, 1, 1};
        QTest::newRow("3 copias de todas")
            << 0 << 0 << 3 << true << QList<int>{0, 1, 2, 0, 1, 2, 0, 1, 2};
    }
    void imprimirRangoYCopias() {
        QFETCH(int, desde);
        QFETCH(int, hasta);
        QFETCH(int, copias);
        QFETCH(bool, intercaladas);
        QFETCH(QList<int>, hojas);
        PresentadorGuion guion;
        VentanaPreview ventana(DocumentoDeTresHojas());
        QCOMPARE(ventana.Documento().Hojas.size(), std::size_t(3));
        QTemporaryDir carpeta;
        const QString archivo = carpeta.filePath("rango.pdf");
        // What the print dialog leaves in the printer when the user accepts it.
        ventana.PedirImpresora = [&](QPrinter& impresora, QWidget*) {
            impresora.setOutputFormat(QPrinter::PdfFormat);
            impresora.setOutputFileName(archivo);
            impresora.setPrintRange(desde > 0 ? QPrinter::PageRange : QPrinter::AllPages);
            impresora.setFromTo(desde, hasta);
            impresora.setCopyCount(copias);
            impresora.setCollateCopies(intercaladas);
            return true;
        };
        ventana.AccionImprimir->trigger();
        // Each page told by where its box lies across the sheet.
        constexpr int kDpi = 24;
        QList<int> impresas;
        for (const QImage& pagina : RasterizarPaginas(archivo, kDpi)) {
            const QRect r = Oscuro(pagina);
            QVERIFY(!r.isEmpty());
            impresas.append(qRound((r.left() * 96.0 / kDpi - 2 * kPxPorMm - 100) / 200));
        }
        QCOMPARE(impresas, hojas);
        QVERIFY(guion.llamadas.isEmpty());
    }

    // The ruler page: ticks every millimetre and lines every 10 mm from the paper's corner,
    // on both axes, with their numbers.
    void paginaDePrueba() {
        const int dpi = 254; // 10 pixels a millimetre
        QImage img = ImagenDe(2100, 2970, dpi);
        QPainter p(&img);
        p.scale(dpi / 96.0, dpi / 96.0);
        PintarPaginaPrueba(p, QSizeF(210, 297));
        p.end();
        for (const bool vertical : {false, true}) {
            // Along the top edge (x, y) and along the left edge (y, x).
            auto pixel = [&](int a, int b) {
                return vertical ? QRect(b - 1, a - 1, 3, 3) : QRect(a - 1, b - 1, 3, 3);
            };
            for (int mm = 1; mm <= 200; ++mm) {
                QVERIFY2(Oscuros(img, pixel(mm * 10, 15)) > 0, qPrintable(QString::number(mm)));
                QCOMPARE(Oscuros(img, pixel(mm * 10 + 5, 15)), 0);
            }
            // Only the 10 mm ticks reach 4 mm from the edge.
            QVERIFY(Oscuros(img, pixel(100, 40)) > 0);
            QCOMPARE(Oscuros(img, pixel(50, 40)), 0);
            QCOMPARE(Oscuros(img, pixel(30, 40)), 0);
            // The 10 mm line runs across the sheet.
            QVERIFY(Oscuros(img, pixel(100, 1500)) > 0);
            QVERIFY(Oscuros(img, pixel(200, 2000)) > 0);
        }
        // "10" beside its line, below the ticks; nothing beside the 5 mm tick.
        QVERIFY(Oscuros(img, QRect(106, 55, 30, 40)) > 0);
        QCOMPARE(Oscuros(img, QRect(56, 55, 38, 40)), 0);
        QVERIFY(Oscuros(img, QRect(55, 106, 40, 100)) > 0);
    }

    // "Página de prueba" asks for the printer and prints one page.
    void imprimirPaginaDePrueba() {
        PresentadorGuion guion;
        VentanaPreview ventana(DocumentoConCuadro());
        const QString archivo = Ruta("prueba.pdf");
        bool pedida = false;
        ventana.PedirImpresora = [&](QPrinter& impresora, QWidget*) {
            pedida = true;
            impresora.setOutputFormat(QPrinter::PdfFormat);
            impresora.setOutputFileName(archivo);
            return true;
        };
        ventana.AccionPaginaPrueba->trigger();
        QVERIFY(pedida);
        const QImage hoja = Rasterizar(archivo, 254);
        QCOMPARE(hoja.width(), 2100);
        QVERIFY(std::abs(hoja.height() - 2970) <= 1);
        QVERIFY(Oscuros(hoja, QRect(99, 9, 3, 3)) > 0);

        ventana.PedirImpresora = [](QPrinter&, QWidget*) { return false; };
        QVERIFY(!ventana.ImprimirPaginaPrueba());
        QVERIFY(guion.llamadas.isEmpty());
    }
};

VELMO_GUI_TEST_MAIN(TstCalibracion)
#include "tst_Calibracion.moc"
