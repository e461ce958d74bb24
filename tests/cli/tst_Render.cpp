// velmo-frm render, run as a whole process as scripts run it.
#include "ArchivoFormulario.h"
#include "LimiteDeArchivos.h"
#include "Muestras.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct TProceso {
    int Estado = -1;
    QString Salida;
    QString Errores;
};

TProceso Correr(const QStringList& argumentos) {
    QProcess p;
    p.start(QStringLiteral(VELMO_FRM), argumentos);
    TProceso r;
    if (!p.waitForFinished(60000))
        return r;
    r.Estado = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.Salida = QString::fromUtf8(p.readAllStandardOutput());
    r.Errores = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString Pdfinfo(const QString& archivo) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {archivo});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The page size in whole points (pdfinfo shows what the file says).
QSizeF TamanoPagina(const QString& info) {
    const auto m =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    return m.hasMatch() ? QSizeF(qRound(m.captured(1).toDouble()), qRound(m.captured(2).toDouble()))
                        : QSizeF();
}

int Paginas(const QString& info) {
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

class TstRender : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString Ruta(const QString& nombre) const { return dir_.filePath(nombre); }

    // The sample template with one more label far down the band: two A4 sheets.
    QString DosHojas() {
        auto d = FormularioEjemplo();
        d->Etiquetas[10].Texto.AsignarTexto(QStringLiteral("NombreEmisor"));
        d->Etiquetas[10].PosVertical = 1500;
        d->Etiquetas[10].FuenteNombre.AsignarTexto(QStringLiteral("Arial"));
        d->Etiquetas[10].FuenteTamano = 10;
        const QString f = Ruta(QStringLiteral("dos.frm"));
        if (!EscribirFormulario(f, *d, TMostrarMensaje()))
            return {};
        return f;
    }

private slots:
    void initTestCase() {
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
        QCOMPARE(r.Salida, pdf + u'\n');
        const QString info = Pdfinfo(pdf);
        QCOMPARE(Paginas(info), 2);
        QVERIFY2(TamanoPagina(info) == QSizeF(595, 842), qPrintable(info));

        auto d = FormularioEjemplo();
        d->TamanoPapel = 69;
        d->Orientacion = 1;
        d->AnchoPagina = 567; // 150 x 100 mm
        d->AltoPagina = 378;
        const QString apaisado = Ruta(QStringLiteral("apaisado.frm"));
        QVERIFY(EscribirFormulario(apaisado, *d, TMostrarMensaje()));
        QCOMPARE(Correr({"render", apaisado, "--pdf", pdf}).Estado, 0);
        QVERIFY2(TamanoPagina(Pdfinfo(pdf)) == QSizeF(425, 283), qPrintable(Pdfinfo(pdf)));
    }

    // A paper too short to print on (a length of 0 in the file) prints on A4 in the
    // template's orientation, cut into A4 sheets: the same PDF as the template on A4.
    void papelInutilizable_data() {
        QTest::addColumn<int>("orientacion");
        QTest::addColumn<int>("ancho");
        QTest::addColumn<int>("alto");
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
        auto pdfDe = [&](std::uint8_t papel, int anchoPagina, int altoPagina) {
            auto d = FormularioEjemplo();
            d->Etiquetas[10].Texto.AsignarTexto(QStringLiteral("NombreEmisor"));
            d->Etiquetas[10].PosVertical = 1500;
            d->TamanoPapel = papel;
            d->Orientacion = std::uint8_t(orientacion);
            d->AnchoPagina = std::uint16_t(anchoPagina);
            d->AltoPagina = std::uint16_t(altoPagina);
            const QString nombre = QStringLiteral("papel-%1").arg(papel);
            if (!EscribirFormulario(Ruta(nombre + ".frm"), *d, TMostrarMensaje()) ||
                Correr({"render", Ruta(nombre + ".frm"), "--pdf", Ruta(nombre + ".pdf")}).Estado !=
                    0)
                return QString();
            return Pdfinfo(Ruta(nombre + ".pdf"));
        };
        const QString a4 = orientacion == 1 ? pdfDe(9, 1123, 794) : pdfDe(9, 794, 1123);
        const QString inutil = pdfDe(69, ancho, alto);
        QVERIFY2(Paginas(a4) >= 2, qPrintable(a4));
        QCOMPARE(Paginas(inutil), Paginas(a4));
        QCOMPARE(TamanoPagina(inutil), orientacion == 1 ? QSizeF(842, 595) : QSizeF(595, 842));
    }

    // One PNG per sheet, numbered from 1, of the page's size at the resolution asked.
    void png() {
        const QString frm = DosHojas();
        const TProceso r = Correr({"render", frm, "--png", Ruta("hoja.png"), "--dpi", "48"});
        QCOMPARE(r.Estado, 0);
        QCOMPARE(r.Salida, Ruta("hoja-1.png") + u'\n' + Ruta("hoja-2.png") + u'\n');
        const QImage primera(Ruta("hoja-1.png"));
        QCOMPARE(primera.size(), QSize(397, 562));
        QVERIFY(QImage(Ruta("hoja-2.png")).size() == primera.size());
        QVERIFY(!QFile::exists(Ruta("hoja-3.png")));
    }

    // --rows replaces the template's row count: more rows, more ink.
    void renglones() {
        const QString frm = DosHojas();
        auto tinta = [&](const char* renglones) {
            const TProceso r = Correr({"render", frm, "--png", Ruta("r.png"), "--rows", renglones});
            if (r.Estado != 0)
                return -1;
            const QImage img = QImage(Ruta("r-1.png")).convertToFormat(QImage::Format_Grayscale8);
            int n = 0;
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
        QTest::newRow("renglones") << QStringList{"render", "@frm", "--png", "a", "--rows", "65"}
                                   << 1 << "--rows: valor no válido";
        QTest::newRow("no existe")
            << QStringList{"render", "@falta", "--pdf", "@pdf"} << 1 << "Imposible acceder";
        QTest::newRow("corto") << QStringList{"render", "@corto", "--pdf", "@pdf"} << 1
                               << "corrupto";
        QTest::newRow("no se escribe") << QStringList{"render", "@frm", "--pdf", "@no/existe.pdf"}
                                       << 1 << "no se puede escribir";
    }
    void errores() {
        QFETCH(QStringList, argumentos);
        QFETCH(int, estado);
        QFETCH(QString, mensaje);
        const QString frm = DosHojas();
        EscribirBytes(Ruta("corto.frm"), QByteArray(100, 'x'));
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
        const TProceso r = Correr(argumentos);
        QCOMPARE(r.Estado, estado);
        QVERIFY2(r.Errores.contains(mensaje), qPrintable(r.Errores));
        QVERIFY(r.Salida.isEmpty());
    }

    // A PDF that cannot be written whole (a full disk) leaves the file that was there as it
    // was, and nothing of the attempt beside it.
    void pdfQueNoCabeConservaElAnterior() {
        const QString frm = DosHojas();
        QVERIFY(!frm.isEmpty());
        QDir carpeta(dir_.path());
        QVERIFY(carpeta.mkdir(QStringLiteral("lleno")) && carpeta.cd(QStringLiteral("lleno")));
        const QString pdf = carpeta.filePath(QStringLiteral("anterior.pdf"));
        const QByteArray anterior = QByteArrayLiteral("%PDF-1.4 el de antes");
        EscribirBytes(pdf, anterior);
        TProceso r;
        {
            const LimiteDeArchivos limite(2048);
            r = Correr({"render", frm, "--pdf", pdf});
        }
        QCOMPARE(r.Estado, 1);
        QVERIFY2(r.Errores.contains(pdf + ": no se puede escribir"), qPrintable(r.Errores));
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), anterior);
        QCOMPARE(carpeta.entryList(QDir::Files), QStringList{"anterior.pdf"});
        // Without the limit the same command replaces it.
        QCOMPARE(Correr({"render", frm, "--pdf", pdf}).Estado, 0);
        QCOMPARE(Paginas(Pdfinfo(pdf)), 2);
    }

    void ayuda() {
        const TProceso r = Correr({"render", "--help"});
        QCOMPARE(r.Estado, 0);
        QVERIFY(r.Salida.contains("--png SALIDA"));
        QVERIFY(Correr({"--help"}).Salida.contains("render ARCHIVO"));
    }
};

QTEST_MAIN(TstRender)
#include "tst_Render.moc"
