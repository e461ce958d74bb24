// velmo-frm render, run as a whole process as scripts run it.
#include "forms_lib/ArchivoFormulario.h"
#include "tests/forms_lib/Muestras.h"
#include "tests/support/LimiteDeArchivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Runs the render command as a separate process against templates and data written to a temporary
// directory, then judges the result from outside: exit status, both output streams, and the files
// it leaves. The helpers start the program and the external readers pdfinfo, pdftotext and
// zbarimg, and turn their output into numbers or strings a test can compare. Test functions with a
// _data partner run once per row of its table. They share one directory for the whole run, so
// files from an earlier row or test are still there when a later one starts.
struct TProceso {
    // Stays -1 when the process did not start or did not finish in time; Correr sets -2 for a
    // crash. Neither can match the statuses 0, 1 and 2 that the tests expect.
    int Estado = -1;
    QString Salida;
    QString Errores;
};

// Blocks until the program ends or the time runs out. On a timeout the early return destroys the
// QProcess, which kills the child, so a hung render does not outlive its test.
TProceso Correr(const QStringList& argumentos, int milisegundos = 60000) {
    QProcess p;
    p.start(QStringLiteral(VELMO_FRM), argumentos);
    TProceso r;
    if (!p.waitForFinished(milisegundos))
        return r;
    // exitCode() means nothing after a crash, so it is read only when the exit was normal.
    r.Estado = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.Salida = QString::fromUtf8(p.readAllStandardOutput());
    r.Errores = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// An empty string stands for a pdfinfo that failed to start or timed out. Its exit status is not
// looked at: for a file it cannot read, the standard output simply has no "Pages:" or "Page size:"
// line, and the two parsers below report that.
QString Pdfinfo(const QString& archivo) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {archivo});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The page size in whole points (pdfinfo shows what the file says).
QSizeF TamanoPagina(const QString& info) {
    // Rounding hides the decimals that pdfinfo prints: "595.276 x 841.89 pts" gives 595 x 842.
    // With no match the result is an invalid QSizeF, which equals no real page size.
    const auto m =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    return m.hasMatch() ? QSizeF(qRound(m.captured(1).toDouble()), qRound(m.captured(2).toDouble()))
                        : QSizeF();
}

// Page 0 means the whole document; any positive number is passed as both first and last page, so
// the text is of that page alone.
QString Pdftotext(const QString& archivo, int pagina = 0) {
    QStringList argumentos{QStringLiteral("-layout")};
    if (pagina > 0)
        argumentos << "-f" << QString::number(pagina) << "-l" << QString::number(pagina);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), argumentos << archivo << QStringLiteral("-"));
    if (!p.waitForFinished(30000))
        return {};
    // simplified() folds the column padding of -layout, the line ends and the form feed after the
    // page into single spaces, so expected texts can be written on one line, in reading order from
    // the top.
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// What zbarimg reads in an image: "TYPE:data" lines, sorted.
QStringList Zbarimg(const QString& imagen) {
    // The list is empty both when no symbol is found and when zbarimg does not run, which is why
    // datosCodBarras first checks that the tool is installed.
    QProcess p;
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), imagen});
    if (!p.waitForFinished(30000))
        return {};
    QStringList l = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // Sorted so that a comparison does not depend on the order in which the symbols were found in
    // the image.
    l.sort();
    return l;
}

// Replaces what the file held. The file is closed, and its buffer flushed, when f goes out of
// scope, so a process started after the call reads the full content.
bool Escribir(const QString& archivo, const QByteArray& bytes) {
    QFile f(archivo);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Gives -1 when there is no page count, including for the empty string of a failed Pdfinfo.
// Comparing two results is only meaningful once one of them is known to be positive, as
// papelInutilizable makes sure.
int Paginas(const QString& info) {
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

// Every file goes through Ruta into dir_, which is removed with the object. Since the directory is
// not emptied between tests, a test that needs a file to be absent must use a name of its own or
// delete it first.
class TstRender : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString Ruta(const QString& nombre) const { return dir_.filePath(nombre); }

    // The sample template with one more label far down the band: two A4 sheets.
    QString DosHojas() {
        auto d = FormularioEjemplo();
        d->Etiquetas[10].Texto.AsignarTexto(QStringLiteral("NombreEmisor"));
        // Positions and page sizes are in units of 1/96 inch, where A4 is 794 x 1123. At 1500 the
        // label is past the end of the first sheet and falls on the second.
        d->Etiquetas[10].PosVertical = 1500;
        d->Etiquetas[10].FuenteNombre.AsignarTexto(QStringLiteral("Arial"));
        d->Etiquetas[10].FuenteTamano = 10;
        const QString f = Ruta(QStringLiteral("dos.frm"));
        // The empty path tells the caller that the template was not written; given to render as it
        // is, it would only show up as a failed run.
        if (!EscribirFormulario(f, *d, TMostrarMensaje()))
            return {};
        return f;
    }

private slots:
    void initTestCase() {
        // A failure here makes Qt Test skip all the test functions, so a missing tool is reported
        // once instead of as many wrong page counts. pdftotext comes in the same package.
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty(),
                 "pdfinfo is missing: scripts/setup installs poppler-utils");
    }

    // The PDF has the page's paper size and one page per sheet; landscape pages too.
    void pdf() {
        const QString frm = DosHojas();
        QVERIFY(!frm.isEmpty());
        const QString pdf = Ruta(QStringLiteral("dos.pdf"));
        const TProceso r = Correr({"render", frm, "--pdf", pdf});
        QCOMPARE(r.Estado, 0);
        // The standard output holds the path of the written file and nothing else, so a script can
        // read it directly.
        QCOMPARE(r.Salida, pdf + u'\n');
        const QString info = Pdfinfo(pdf);
        QCOMPARE(Paginas(info), 2);
        QVERIFY2(TamanoPagina(info) == QSizeF(595, 842), qPrintable(info));

        // A page with its own measures, wider than high. The expected size follows from the
        // millimetres: 150 mm is 425.2 points and 100 mm is 283.46, which round to 425 x 283.
        auto d = FormularioEjemplo();
        d->TamanoPapel = 69;
        d->Orientacion = 1;
        d->AnchoPagina = 567; // 150 x 100 mm
        d->AltoPagina = 378;
        const QString apaisado = Ruta(QStringLiteral("apaisado.frm"));
        QVERIFY(EscribirFormulario(apaisado, *d, TMostrarMensaje()));
        // Written over the portrait PDF from above, so the size checked next also shows that an
        // existing file is replaced.
        QCOMPARE(Correr({"render", apaisado, "--pdf", pdf}).Estado, 0);
        QVERIFY2(TamanoPagina(Pdfinfo(pdf)) == QSizeF(425, 283), qPrintable(Pdfinfo(pdf)));
    }

    // A paper too short to print on (a length of 0 in the file) prints on A4 in the
    // template's orientation, cut into A4 sheets: the same PDF as the template on A4.
    void papelInutilizable_data() {
        QTest::addColumn<int>("orientacion");
        QTest::addColumn<int>("ancho");
        QTest::addColumn<int>("alto");
        // The unit is 1/96 inch, so a length of 4 is about 1 mm and one of 40 about 10.6 mm. The
        // last row turns the case round: the length is good and the width is 0.
        QTest::newRow("largo 0") << 0 << 794 << 0;
        QTest::newRow("largo de 1 mm") << 0 << 794 << 4;
        QTest::newRow("largo menor que los márgenes") << 0 << 794 << 40;
        QTest::newRow("apaisado de largo 0") << 1 << 1123 << 0;
        QTest::newRow("sin ancho") << 0 << 0 << 1123;
    }
    void papelInutilizable() {
        QFETCH(int, orientacion);
        QFETCH(int, ancho);
        QFETCH(int, alto);
        // Renders the sample with the given paper and returns what pdfinfo says, or an empty
        // string if either step fails. The label at 1500 makes the content longer than one A4
        // sheet, so the cutting into sheets is tested as well.
        auto pdfDe = [&](std::uint8_t papel, int anchoPagina, int altoPagina) {
            auto d = FormularioEjemplo();
            d->Etiquetas[10].Texto.AsignarTexto(QStringLiteral("NombreEmisor"));
            d->Etiquetas[10].PosVertical = 1500;
            d->TamanoPapel = papel;
            d->Orientacion = std::uint8_t(orientacion);
            d->AnchoPagina = std::uint16_t(anchoPagina);
            d->AltoPagina = std::uint16_t(altoPagina);
            // The paper number is part of the name, so the A4 run and the unusable one do not
            // write over each other within a row.
            const QString nombre = QStringLiteral("papel-%1").arg(papel);
            if (!EscribirFormulario(Ruta(nombre + ".frm"), *d, TMostrarMensaje()) ||
                Correr({"render", Ruta(nombre + ".frm"), "--pdf", Ruta(nombre + ".pdf")}).Estado !=
                    0)
                return QString();
            return Pdfinfo(Ruta(nombre + ".pdf"));
        };
        // The reference must have the same orientation as the unusable paper, hence the exchanged
        // width and height for landscape.
        const QString a4 = orientacion == 1 ? pdfDe(9, 1123, 794) : pdfDe(9, 794, 1123);
        const QString inutil = pdfDe(69, ancho, alto);
        // This comes before the comparison on purpose: if both renders failed, both counts would
        // be -1 and would agree. It also proves that the content really was cut into sheets.
        QVERIFY2(Paginas(a4) >= 2, qPrintable(a4));
        QCOMPARE(Paginas(inutil), Paginas(a4));
        QCOMPARE(TamanoPagina(inutil), orientacion == 1 ? QSizeF(842, 595) : QSizeF(595, 842));
    }

    // One PNG per sheet, numbered from 1, of the page's size at the resolution asked.
    void png() {
        const QString frm = DosHojas();
        // The sheet number goes before the extension: hoja.png becomes hoja-1.png and hoja-2.png,
        // and hoja.png itself is not among the paths printed.
        const TProceso r = Correr({"render", frm, "--png", Ruta("hoja.png"), "--dpi", "48"});
        QCOMPARE(r.Estado, 0);
        QCOMPARE(r.Salida, Ruta("hoja-1.png") + u'\n' + Ruta("hoja-2.png") + u'\n');
        const QImage primera(Ruta("hoja-1.png"));
        // At 48 dpi a page of 794 x 1123 units of 1/96 inch is halved: 397 x 561.5, and the half
        // pixel is rounded up to 562.
        QCOMPARE(primera.size(), QSize(397, 562));
        QVERIFY(QImage(Ruta("hoja-2.png")).size() == primera.size());
        // The template fills two sheets, so a third file would mean an empty sheet was written.
        QVERIFY(!QFile::exists(Ruta("hoja-3.png")));
    }

    // --rows replaces the template's row count: more rows, more ink.
    void renglones() {
        const QString frm = DosHojas();
        // Counts the dark pixels of the first sheet drawn with that many rows. A failed run gives
        // -1 and an image that cannot be loaded gives 0, and the check that uno is positive
        // rejects both.
        auto tinta = [&](const char* renglones) {
            const TProceso r = Correr({"render", frm, "--png", Ruta("r.png"), "--rows", renglones});
            if (r.Estado != 0)
                return -1;
            const QImage img = QImage(Ruta("r-1.png")).convertToFormat(QImage::Format_Grayscale8);
            int n = 0;
            // In a grayscale image value() is the gray level, so 128 splits the scale in half and
            // the faint pixels of smoothed edges are not counted.
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    n += img.pixelColor(x, y).value() < 128 ? 1 : 0;
            return n;
        };
        const int uno = tinta("1");
        const int diez = tinta("10");
        QVERIFY(uno > 0);
        QVERIFY(diez > uno);
    }

    // Words starting with "@" stand for paths that errores() fills in, because the temporary
    // directory is not known to the table. The status is 2 when the options are missing,
    // incomplete, unknown or do not go together, and 1 when a value or a file is refused.
    void errores_data() {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("sin salida") << QStringList{"render", "@frm"} << 2 << "--pdf o --png";
        QTest::newRow("las dos") << QStringList{"render", "@frm", "--pdf", "a", "--png", "b"} << 2
                                 << "--pdf o --png";
        QTest::newRow("sin valor")
            << QStringList{"render", "@frm", "--pdf"} << 2 << "falta el valor";
        QTest::newRow("opción") << QStringList{"render", "@frm", "--pdf", "a", "--zoom", "2"} << 2
                                << "opción desconocida";
        QTest::newRow("dpi") << QStringList{"render", "@frm", "--png", "a", "--dpi", "cien"} << 1
                             << "--dpi: valor no válido";
        QTest::newRow("dpi alto") << QStringList{"render", "@frm", "--png", "a", "--dpi", "5000"}
                                  << 1 << "--dpi: valor no válido";
        // A sheet drawn whole at 1200 dpi takes more memory than an image may: PNG offers 600.
        QTest::newRow("dpi alto para PNG")
            << QStringList{"render", "@frm", "--png", "a", "--dpi", "1200"} << 1
            << "--dpi: valor no válido: 1200 (con --png, un entero de 24 a 600)";
        QTest::newRow("renglones") << QStringList{"render", "@frm", "--png", "a", "--rows", "65"}
                                   << 1 << "--rows: valor no válido";
        QTest::newRow("no existe")
            << QStringList{"render", "@falta", "--pdf", "@pdf"} << 1 << "Imposible acceder";
        QTest::newRow("corto") << QStringList{"render", "@corto", "--pdf", "@pdf"} << 1
                               << "corrupto";
        // The directory "no" is never created, so the output has nowhere to go even though the
        // template is good.
        QTest::newRow("no se escribe") << QStringList{"render", "@frm", "--pdf", "@no/existe.pdf"}
                                       << 1 << "no se puede escribir";
        // What is not a regular file is never replaced by one, nor written into.
        QTest::newRow("pdf sobre una tubería")
            << QStringList{"render", "@frm", "--pdf", "@tuberia.pdf"} << 1
            << "tuberia.pdf: no es un archivo común";
        QTest::newRow("pdf sobre una carpeta")
            << QStringList{"render", "@frm", "--pdf", "@carpeta.pdf"} << 1
            << "carpeta.pdf: no es un archivo común";
        // Render numbers the PNG sheets, so the pipe in the way has to carry the name of the first
        // sheet, tubo-1.png, and not the name given on the command line.
        QTest::newRow("png sobre una tubería")
            << QStringList{"render", "@frm", "--png", "@tubo.png"} << 1
            << "tubo-1.png: no es un archivo común";
    }
    void errores() {
        QFETCH(QStringList, argumentos);
        QFETCH(int, estado);
        QFETCH(QString, mensaje);
        const QString frm = DosHojas();
        // One hundred equal bytes: a file that exists and can be read but is no template. It
        // separates the "corrupto" message from the one for a file that is not there.
        EscribirBytes(Ruta("corto.frm"), QByteArray(100, 'x'));
        const QStringList especiales{Ruta("tuberia.pdf"), Ruta("tubo-1.png")};
        // The pipes remain from one row to the next and mkfifo fails on a name that exists, so
        // they are made only if missing. mkpath needs no such check, as it succeeds for a
        // directory already present.
        for (const QString& tuberia : especiales)
            QVERIFY(QFileInfo::exists(tuberia) || ::mkfifo(QFile::encodeName(tuberia), 0600) == 0);
        QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("carpeta.pdf")));
        // QFETCH gives a local copy, so changing the arguments in place leaves the table alone.
        // The general "@" case must come last, since the named ones start with the same character
        // and map to different file names.
        for (QString& a : argumentos) {
            if (a == "@frm")
                a = frm;
            else if (a == "@falta")
                a = Ruta("falta.frm");
            else if (a == "@corto")
                a = Ruta("corto.frm");
            else if (a.startsWith(u'@'))
                a = Ruta(a.mid(1));
        }
        // Opening a pipe for writing blocks while nobody reads it. A render that tried it would
        // hang until Correr gives up and would show here as status -1.
        const TProceso r = Correr(argumentos);
        QCOMPARE(r.Estado, estado);
        QVERIFY2(r.Errores.contains(mensaje), qPrintable(r.Errores));
        // A refused run announces no file, so a script that reads paths from the standard output
        // gets none.
        QVERIFY(r.Salida.isEmpty());
        // The pipes and the folder are checked in every row, not only in the rows that aim at
        // them.
        for (const QString& tuberia : especiales)
            QVERIFY(QFileInfo(tuberia).exists() && !QFileInfo(tuberia).isFile());
        QVERIFY(QFileInfo(Ruta("carpeta.pdf")).isDir());
    }

    // A PDF that cannot be written whole (a full disk) leaves the file that was there as it
    // was, and nothing of the attempt beside it.
    void pdfQueNoCabeConservaElAnterior() {
        const QString frm = DosHojas();
        QVERIFY(!frm.isEmpty());
        QDir carpeta(dir_.path());
        // A directory of its own, so that the listing at the end shows only what this render left
        // and not the files of other tests.
        QVERIFY(carpeta.mkdir(QStringLiteral("lleno")) && carpeta.cd(QStringLiteral("lleno")));
        const QString pdf = carpeta.filePath(QStringLiteral("anterior.pdf"));
        const QByteArray anterior = QByteArrayLiteral("%PDF-1.4 el de antes");
        EscribirBytes(pdf, anterior);
        TProceso r;
        {
            // The limit holds only while this object lives. The inner scope ends it before the
            // checks and before the last render, which has to write a complete PDF.
            const LimiteDeArchivos limite(2048);
            r = Correr({"render", frm, "--pdf", pdf});
        }
        QCOMPARE(r.Estado, 1);
        QVERIFY2(r.Errores.contains(pdf + ": no se puede escribir"), qPrintable(r.Errores));
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), anterior);
        // The exact list also catches a partial or temporary file left next to the old one under
        // another name.
        QCOMPARE(carpeta.entryList(QDir::Files), QStringList{"anterior.pdf"});
        // Without the limit the same command replaces it.
        QCOMPARE(Correr({"render", frm, "--pdf", pdf}).Estado, 0);
        // Two pages prove that the file is now the new PDF: the earlier content was only a header
        // with some text.
        QCOMPARE(Paginas(Pdfinfo(pdf)), 2);
    }

    // A small invoice built by velmo-frm build: a fixed text, a name, an amount, two rows and
    // the AFIP barcode.
    QString Factura(bool multiPagina = false) {
        // The vertical positions set the order of the texts that pdftotext returns: title at 10,
        // name at 40, rows from 100, total at 400. The expected strings in the tests below follow
        // it. CantRenglones is 2, so a third row does not fit on a sheet.
        const QByteArray json = QStringLiteral(R"({
            "TamanoPapel": 9, "AnchoPagina": 794, "AltoPagina": 1123, "CantRenglones": 2,
            "MultiPagina": %1,
            "Etiquetas": [
              {"Texto": "Factura", "PosVertical": 10, "PosHorizontal": 10,
               "FuenteNombre": "Arial", "FuenteTamano": 10},
              {"Texto": "NombreCliente", "PosVertical": 40, "PosHorizontal": 10,
               "FuenteNombre": "Arial", "FuenteTamano": 10},
              {"Texto": "TotalComprobante", "PosVertical": 400, "PosHorizontal": 300,
               "FuenteNombre": "Arial", "FuenteTamano": 10},
              {"Texto": "DescripcionRn", "PosVertical": 100, "PosHorizontal": 10, "Alto": 20,
               "FuenteNombre": "Arial", "FuenteTamano": 10}],
            "CodigosBarras": [
              {"Texto": "CodBarrasAFIP", "PosVertical": 500, "PosHorizontal": 100,
               "Alto": 60, "Ancho": 500, "FuenteNombre": "Arial", "FuenteTamano": 10}]})")
                                    .arg(multiPagina ? 1 : 0)
                                    .toUtf8();
        const QString fuente = Ruta(QStringLiteral("factura.json"));
        // The two variants share the JSON source, which is rewritten on each call, but not the
        // built template, so datosLote can go on using the plain one after building the other.
        const QString frm = Ruta(multiPagina ? "factura-multi.frm" : "factura.frm");
        // Build runs only if the source was written; either failure gives an empty path.
        if (!Escribir(fuente, json) || Correr({"build", fuente, frm}).Estado != 0)
            return {};
        return frm;
    }

    // A batch of three: one PDF with a page per document, each with its own values, and
    // warnings on the error stream without changing the exit status.
    void datosLote() {
        const QString frm = Factura();
        QVERIFY(!frm.isEmpty());
        const QString datos = Ruta("lote.json");
        // Each document tries something different. The first is complete. The second has its
        // amount as text, an odd number of barcode digits and no rows. The third lacks the total,
        // has a field unknown to the catalogue and one row more than the template holds.
        QVERIFY(Escribir(datos, R"([
            {"NombreCliente": "Ana Pérez", "TotalComprobante": 1234.5,
             "CodBarrasAFIP": "0123456789",
             "Renglones": [{"DescripcionRn": "Martillo"}, {"DescripcionRn": "Clavos"}]},
            {"NombreCliente": "Luis Gómez", "TotalComprobante": "99,90",
             "CodBarrasAFIP": "123", "Renglones": []},
            {"NombreCliente": "Sin total", "Color": "rojo", "CodBarrasAFIP": "22",
             "Renglones": [{"DescripcionRn": "a"}, {"DescripcionRn": "b"},
                           {"DescripcionRn": "c"}]}])"));
        const QString pdf = Ruta("lote.pdf");
        const TProceso r = Correr({"render", frm, "--datos", datos, "--pdf", pdf});
        QCOMPARE(r.Estado, 0);
        QCOMPARE(r.Salida, pdf + u'\n');
        QCOMPARE(Paginas(Pdfinfo(pdf)), 3);
        // A number is printed with two decimals, 1234.5 as 1234.50, while the text "99,90" of the
        // second document is printed exactly as given.
        QCOMPARE(Pdftotext(pdf, 1), QStringLiteral("Factura Ana Pérez Martillo Clavos 1234.50"));
        QCOMPARE(Pdftotext(pdf, 2), QStringLiteral("Factura Luis Gómez 99,90"));
        // The missing total prints the field's sample mask, and row c is dropped because this
        // template has two rows and is not multi-page.
        QCOMPARE(Pdftotext(pdf, 3), QStringLiteral("Factura Sin total a b XXXXXXXXXXXXXXXX0.00"));
        // At the end, those that change what prints first.
        QCOMPARE(
            r.Errores.split(u'\n', Qt::SkipEmptyParts),
            (QStringList{"velmo-frm: aviso: documento 2: \"CodBarrasAFIP\": el valor \"123\" no se "
                         "puede codificar como 25Interleaved",
                         "velmo-frm: aviso: documento 3: no se imprimen 1 de los 3 renglones: la "
                         "plantilla tiene 2 y no es \"Multi página\"",
                         "velmo-frm: aviso: documento 3: \"Color\" no es un campo del catálogo",
                         "velmo-frm: aviso: documento 3: \"TotalComprobante\" sin valor"}));

        // Only data: the field without a value stays blank. "Multi página": the third row
        // goes on a second sheet of the same document.
        const QString multi = Factura(true);
        QCOMPARE(Correr({"render", multi, "--datos", datos, "--pdf", pdf, "--solo-datos"}).Estado,
                 0);
        // One sheet for each of the first two documents and two for the third, whose three rows
        // are split as two and one.
        QCOMPARE(Paginas(Pdfinfo(pdf)), 4);
        QCOMPARE(Pdftotext(pdf, 3), QStringLiteral("Factura Sin total a b"));
        // The second sheet repeats the title and the name and carries only the row that was left
        // over.
        QCOMPARE(Pdftotext(pdf, 4), QStringLiteral("Factura Sin total c"));

        // PNG sheets are numbered on through the batch.
        const TProceso png = Correr({"render", frm, "--datos", datos, "--png", Ruta("f.png")});
        // This uses the template without multi-page again, so the three documents give three
        // sheets and the numbers do not restart at each document.
        QCOMPARE(png.Estado, 0);
        QCOMPARE(png.Salida.split(u'\n', Qt::SkipEmptyParts),
                 (QStringList{Ruta("f-1.png"), Ruta("f-2.png"), Ruta("f-3.png")}));
    }

    // The barcode drawn from the data scans as the data, in the type asked; --codbarras also
    // serves a run without data, and --mostrar-valor writes the digits under the bars.
    void datosCodBarras() {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty(),
                 "zbarimg is missing: scripts/setup installs zbar-tools");
        const QString frm = Factura();
        const QString datos = Ruta("uno.json");
        // Interleaved 2 of 5 encodes digits in pairs, so a value with an odd number of digits
        // cannot be drawn. The render still ends with 0 and the image has no symbol to scan.
        QVERIFY(Escribir(datos, R"({"CodBarrasAFIP": "30712345678001000120000000000000123"})"));
        QCOMPARE(Correr({"render", frm, "--datos", datos, "--png", Ruta("c.png"), "--dpi", "200"})
                     .Estado,
                 0);
        QCOMPARE(Zbarimg(Ruta("c-1.png")), QStringList{});
        // The same value with one more digit, which makes the count even, so now it can be
        // encoded.
        QVERIFY(Escribir(datos, R"({"CodBarrasAFIP": "307123456780010001200000000000001234"})"));
        QCOMPARE(Correr({"render", frm, "--datos", datos, "--png", Ruta("c.png"), "--dpi", "200"})
                     .Estado,
                 0);
        // zbarimg puts the symbol type before the data, so this checks both the type drawn and the
        // digits.
        QCOMPARE(Zbarimg(Ruta("c-1.png")),
                 QStringList{"I2/5:307123456780010001200000000000001234"});
        QCOMPARE(Correr({"render", frm, "--png", Ruta("s.png"), "--dpi", "200", "--codbarras",
                         "Code128"})
                     .Estado,
                 0);
        // Without --datos the barcode is drawn from a sample value of sixty zeros, here in the
        // type given with --codbarras instead of the template's.
        QCOMPARE(Zbarimg(Ruta("s-1.png")), QStringList{"CODE-128:" + QString(60, u'0')});

        const QString pdf = Ruta("v.pdf");
        QCOMPARE(Correr({"render", frm, "--datos", datos, "--pdf", pdf, "--mostrar-valor"}).Estado,
                 0);
        QVERIFY2(Pdftotext(pdf).contains("307123456780010001200000000000001234"),
                 qPrintable(Pdftotext(pdf)));
        QCOMPARE(Correr({"render", frm, "--datos", datos, "--pdf", pdf}).Estado, 0);
        // The same data and the same output without --mostrar-valor: the digits are gone from the
        // text, so those found above came from that option and not from the bars.
        QVERIFY(!Pdftotext(pdf).contains("3071234"));
    }

    // A warning many documents give is one line with their count, after the batch; the one
    // that changes what prints comes first. --avisos todos gives every line as each document
    // is built; with --solo-datos a field without a value is no warning.
    void avisosRepetidos_data() {
        QTest::addColumn<QStringList>("opciones");
        QTest::addColumn<QStringList>("avisos");
        // The amount has 21 digits, 24 characters with ".00", for a field of 20. It is also more
        // than a double or a 64-bit integer can hold exactly, so seeing every digit in the message
        // shows that none was lost on the way.
        const QString noCabe = QStringLiteral(
            "\"TotalComprobante\": el valor 123456789012345678901.00 no cabe en 20 caracteres: "
            "se imprime \"####################\"");
        const QString sinValor = QStringLiteral("\"TotalComprobante\" sin valor");
        // Only document 30 of the 1200 has a total, which leaves 1199 without one. This row and
        // the next expect the same lines, which fixes the summary as the default.
        QTest::newRow("resumidos")
            << QStringList{}
            << QStringList{"velmo-frm: aviso: documento 30: " + noCabe,
                           "velmo-frm: aviso: en 1199 documentos: " + sinValor};
        QTest::newRow("resumidos pedidos")
            << QStringList{"--avisos", "resumen"}
            << QStringList{"velmo-frm: aviso: documento 30: " + noCabe,
                           "velmo-frm: aviso: en 1199 documentos: " + sinValor};
        // One warning for each document, in document order: number 30 complains of the amount that
        // does not fit, and the others of the missing value.
        QStringList todos;
        for (int i = 1; i <= 1200; ++i)
            todos << QStringLiteral("velmo-frm: aviso: documento %1: ").arg(i) +
                         (i == 30 ? noCabe : sinValor);
        QTest::newRow("todos") << QStringList{"--avisos", "todos"} << todos;
        QTest::newRow("solo datos") << QStringList{"--solo-datos"}
                                    << QStringList{"velmo-frm: aviso: documento 30: " + noCabe};
    }
    void avisosRepetidos() {
        QFETCH(QStringList, opciones);
        QFETCH(QStringList, avisos);
        // One JSON object per line. The barcode has ten digits, an even count, so it adds no
        // warning of its own to those the table expects.
        QByteArray lineas;
        for (int i = 1; i <= 1200; ++i)
            lineas += "{\"NombreCliente\": \"Cliente " + QByteArray::number(i) +
                      "\", \"CodBarrasAFIP\": \"0123456789\"" +
                      (i == 30 ? ", \"TotalComprobante\": 123456789012345678901" : "") +
                      ", \"Renglones\": []}\n";
        const QString datos = Ruta("repetidos.jsonl");
        QVERIFY(Escribir(datos, lineas));
        const TProceso r = Correr(QStringList{"render", Factura(), "--datos", datos, "--pdf",
                                              Ruta("a.pdf"), "--dpi", "24"} +
                                  opciones);
        QCOMPARE(r.Estado, 0);
        // The whole list is compared, so an extra line or a different order fails as well.
        QCOMPARE(r.Errores.split(u'\n', Qt::SkipEmptyParts), avisos);
    }

    // "@datos" stands for the path of the data file. An empty content means the file is not
    // created at all, which the row "no existe" needs.
    void datosErrores_data() {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QStringList>("opciones");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("JSON no válido")
            << QByteArray("{\n  \"NombreCliente\": \"Ana\",\n  \"TotalComprobante\" 3\n}")
            << QStringList{"--datos", "@datos"} << 1
            << "datos.json: línea 3, columna 22: falta \":\"";
        // A list is a batch, so the list itself is accepted; the fault is its first element, which
        // is a number.
        QTest::newRow("no es un objeto") << QByteArray("[1]") << QStringList{"--datos", "@datos"}
                                         << 1 << "documento 1: se espera un objeto";
        // The fault is found after documents were drawn: the run still fails whole.
        QTest::newRow("una línea mala de JSON Lines")
            << QByteArray("{\"NombreCliente\": \"Ana\"}\n{\"NombreCliente\": \"Luis\"}\n"
                          "{\"NombreCliente\": Eva}\n")
            << QStringList{"--datos", "@datos"} << 1
            << "datos.json: línea 3, columna 19: número no válido";
        QTest::newRow("no existe")
            << QByteArray() << QStringList{"--datos", "@datos"} << 1 << "no se puede leer";
        QTest::newRow("solo datos sin datos") << QByteArray("{}") << QStringList{"--solo-datos"}
                                              << 2 << "--solo-datos va con --datos";
        QTest::newRow("documentos sin datos")
            << QByteArray("{}") << QStringList{"--documentos", "1-2"} << 2
            << "--documentos va con --datos";
        QTest::newRow("documentos al revés")
            << QByteArray("{}") << QStringList{"--datos", "@datos", "--documentos", "3-1"} << 1
            << "--documentos: valor no válido: 3-1";
        QTest::newRow("documentos desde cero")
            << QByteArray("{}") << QStringList{"--datos", "@datos", "--documentos", "0-1"} << 1
            << "--documentos: valor no válido: 0-1";
        // The range is well formed, so unlike the two before it, it can only be refused once the
        // number of documents in the batch is known.
        QTest::newRow("documentos que no hay")
            << QByteArray("[{}, {}]") << QStringList{"--datos", "@datos", "--documentos", "3-"} << 1
            << "--documentos: el lote tiene 2 documentos";
        QTest::newRow("avisos sin datos") << QByteArray("{}") << QStringList{"--avisos", "todos"}
                                          << 2 << "--avisos va con --datos";
        QTest::newRow("avisos de otro modo")
            << QByteArray("{}") << QStringList{"--datos", "@datos", "--avisos", "algunos"} << 1
            << "--avisos: valor no válido: algunos (todos o resumen)";
        QTest::newRow("tipo desconocido")
            << QByteArray("{}") << QStringList{"--datos", "@datos", "--codbarras", "QR"} << 1
            << "--codbarras: tipo desconocido: QR";
    }
    // Refused with its reason, and nothing written.
    void datosErrores() {
        QFETCH(QByteArray, contenido);
        QFETCH(QStringList, opciones);
        QFETCH(int, estado);
        QFETCH(QString, mensaje);
        const QString frm = Factura();
        const QString datos = Ruta("datos.json");
        // The file of the previous row is still there; without this the row "no existe" would read
        // old data.
        QFile::remove(datos);
        if (!contenido.isEmpty())
            QVERIFY(Escribir(datos, contenido));
        opciones.replaceInStrings(QStringLiteral("@datos"), datos);
        const TProceso r = Correr(QStringList{"render", frm, "--pdf", Ruta("e.pdf")} + opciones);
        QCOMPARE(r.Estado, estado);
        QVERIFY2(r.Errores.contains(mensaje), qPrintable(r.Errores));
        QVERIFY(r.Salida.isEmpty());
        // This holds also for the rows whose fault appears after some documents were drawn: no
        // partial PDF is left under the name asked for. No other test uses this name, so its
        // absence tells something.
        QVERIFY(!QFile::exists(Ruta("e.pdf")));
    }

    // Part of a batch, from JSON Lines: only the documents asked for, warnings numbered as in
    // the whole batch; an amount too wide prints as "#" and is told.
    void datosRango() {
        const QString frm = Factura();
        QByteArray lineas;
        // Document 3 gets an amount of 24 characters with its decimals, for a field of 20; the
        // others get their own number, so a page shows which document it came from.
        for (int i = 1; i <= 6; ++i)
            lineas += "{\"NombreCliente\": \"Cliente " + QByteArray::number(i) +
                      "\", \"TotalComprobante\": " +
                      (i == 3 ? QByteArray("123456789012345678901") : QByteArray::number(i)) +
                      ", \"Renglones\": []}\n";
        const QString datos = Ruta("seis.jsonl");
        QVERIFY(Escribir(datos, lineas));
        const QString pdf = Ruta("rango.pdf");
        const TProceso r =
            Correr({"render", frm, "--datos", datos, "--pdf", pdf, "--documentos", "2-4"});
        QCOMPARE(r.Estado, 0);
        // Both ends of the range are included: 2-4 gives documents 2, 3 and 4, as pages 1 to 3 of
        // the PDF.
        QCOMPARE(Paginas(Pdfinfo(pdf)), 3);
        QCOMPARE(Pdftotext(pdf, 1), QStringLiteral("Factura Cliente 2 2.00"));
        QCOMPARE(Pdftotext(pdf, 2), QStringLiteral("Factura Cliente 3 ") + QString(20, u'#'));
        QCOMPARE(Pdftotext(pdf, 3), QStringLiteral("Factura Cliente 4 4.00"));
        QVERIFY2(r.Errores.contains("velmo-frm: aviso: documento 3: \"TotalComprobante\": el valor "
                                    "123456789012345678901.00 no cabe en 20 caracteres"),
                 qPrintable(r.Errores));
        // Documents 1 and 5 are just outside the range, so no warning may name them.
        QVERIFY2(!r.Errores.contains("documento 1:") && !r.Errores.contains("documento 5:"),
                 qPrintable(r.Errores));
        const TProceso hastaElFinal =
            Correr({"render", frm, "--datos", datos, "--png", Ruta("r.png"), "--documentos", "5-"});
        QCOMPARE(hastaElFinal.Estado, 0);
        // An open range runs to the last document, here 5 and 6. The sheets are numbered from 1
        // within the run, not after the document.
        QCOMPARE(hastaElFinal.Salida.split(u'\n', Qt::SkipEmptyParts),
                 (QStringList{Ruta("r-1.png"), Ruta("r-2.png")}));
    }

    // A batch far larger than any other test's, as JSON array and as JSON Lines: one page per
    // document, the first and the last with their own values.
    void loteGrande_data() {
        QTest::addColumn<QString>("nombre");
        QTest::newRow("lista") << "grande.json";
        QTest::newRow("JSON Lines") << "grande.jsonl";
    }
    void loteGrande() {
        // Minutes under the sanitizers: CTest runs it as a test of its own, beside the rest.
        if (!qEnvironmentVariableIsSet("VELMO_LOTE_GRANDE"))
            QSKIP("run by the tests cli_render_lote_grande_*");
        QFETCH(QString, nombre);
        constexpr int kDocumentos = 20000;
        // Only "grande.jsonl" ends in "l", so the name alone chooses both the format written here
        // and the extension render sees.
        const bool lineas = nombre.endsWith("l");
        const QString datos = Ruta(nombre);
        {
            // The block closes the file, which flushes its buffer, before render reads it.
            QFile f(datos);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(lineas ? "" : "[\n");
            for (int i = 1; i <= kDocumentos; ++i) {
                const QByteArray n = QByteArray::number(i);
                // JSON allows no comma after the last element, so in the list the comma goes
                // before each document except the first. In JSON Lines each object ends with a
                // newline instead.
                f.write(QByteArray(lineas || i == 1 ? "" : ",\n") +
                        "{\"NombreCliente\": \"Cliente " + n + "\", \"TotalComprobante\": " + n +
                        ".25, \"Renglones\": [" + "{\"DescripcionRn\": \"Primero " + n + "\"}, " +
                        "{\"DescripcionRn\": \"Segundo " + n + "\"}], " + "\"CodBarrasAFIP\": \"" +
                        QByteArray::number(1000000000 + i) + "\"}" + (lineas ? "\n" : ""));
            }
            f.write(lineas ? "" : "\n]\n");
        }
        const QString pdf = Ruta("grande.pdf");
        // Twenty minutes instead of the usual one, as the default limit of Correr would cut off a
        // slow run.
        const TProceso r = Correr({"render", Factura(), "--datos", datos, "--pdf", pdf}, 1200000);
        QCOMPARE(r.Estado, 0);
        // The message is cut at 2000 characters because a fault common to the batch could repeat
        // for thousands of documents.
        QVERIFY2(r.Errores.isEmpty(), qPrintable(r.Errores.left(2000)));
        QCOMPARE(Paginas(Pdfinfo(pdf)), kDocumentos);
        QCOMPARE(Pdftotext(pdf, 1), QStringLiteral("Factura Cliente 1 Primero 1 Segundo 1 1.25"));
        QCOMPARE(Pdftotext(pdf, kDocumentos),
                 QStringLiteral("Factura Cliente 20000 Primero 20000 Segundo 20000 20000.25"));
        // Frees the space before the next row. A failed check returns earlier and leaves both
        // files until the temporary directory is removed.
        QFile::remove(pdf);
        QFile::remove(datos);
    }

    // Help is a success: status 0 and text on the standard output, not on the error stream. The
    // general help must list render too.
    void ayuda() {
        const TProceso r = Correr({"render", "--help"});
        QCOMPARE(r.Estado, 0);
        QVERIFY(r.Salida.contains("--png SALIDA"));
        QVERIFY(r.Salida.contains("--datos DATOS.json"));
        QVERIFY(r.Salida.contains("25Interleaved, 25Matrix"));
        QVERIFY(Correr({"--help"}).Salida.contains("render ARCHIVO"));
    }
};

// The class with Q_OBJECT is defined in this source and not in a header, so the moc output has to
// be included here, after the class it refers to.
QTEST_MAIN(TstRender)
#include "tst_Render.moc"
