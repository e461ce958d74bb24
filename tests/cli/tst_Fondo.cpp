// velmo-frm fondo: what a form's scan shows, as JSON in millimetres from the sheet's corner,
// and its errors; in-process, and once as the real executable.
#include "cli/Comandos.h"
#include "tests/cli/Corrida.h"

#include "tests/support/EntornoPrueba.h"
#include "tests/support/EscaneoSintetico.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace {

QRectF Rectangulo(const QJsonValue& v) {
    const QJsonObject o = v.toObject();
    return {o["Izquierda"].toDouble(), o["Arriba"].toDouble(), o["Ancho"].toDouble(),
            o["Alto"].toDouble()};
}

double Distancia(const QRectF& a, const QRectF& b) {
    return std::max({std::abs(a.left() - b.left()), std::abs(a.top() - b.top()),
                     std::abs(a.right() - b.right()), std::abs(a.bottom() - b.bottom())});
}

// Every number of the output in hundredths.
bool EnCentesimas(const QJsonValue& v) {
    if (v.isDouble())
        return std::abs(v.toDouble() * 100 - std::round(v.toDouble() * 100)) < 1e-6;
    if (v.isArray()) {
        const QJsonArray a = v.toArray();
        return std::all_of(a.begin(), a.end(), [](const QJsonValue& e) { return EnCentesimas(e); });
    }
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        return std::all_of(o.begin(), o.end(), [](const QJsonValue& e) { return EnCentesimas(e); });
    }
    return false;
}

constexpr double kGiro = 0.6;

} // namespace

class TstFondo : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    TFormularioSintetico formulario_ = FormularioConCasillas();
    QString escaneo_;      // 150 dpi, recorded in the file
    QString sinDpi_;       // the same, with no resolution recorded
    QByteArray salida150_; // what fondo writes for the first

private slots:
    void initTestCase() {
        TEscaneoSintetico e;
        e.Dpi = 150;
        e.CamaMm = QSizeF(225, 310);
        e.GiroGrados = kGiro;
        e.Ruido = 10;
        QImage imagen = Escanear(formulario_, e).Imagen;
        escaneo_ = dir_.filePath(QStringLiteral("escaneo.png"));
        QVERIFY(imagen.save(escaneo_, "PNG"));
        // A portable graymap records no resolution.
        sinDpi_ = dir_.filePath(QStringLiteral("sin resolución.pgm"));
        QVERIFY(imagen.save(sinDpi_, "PGM"));
        const TCorrida r = Correr({"fondo", escaneo_});
        QCOMPARE(r.Estado, 0);
        salida150_ = r.Salida;
    }

    // The keys in their order, the skew, the sheet, every box of the form in millimetres
    // from the sheet's corner, the signature rule among the lines, all in hundredths.
    void json() {
        const TCorrida r = Correr({"fondo", escaneo_});
        QCOMPARE(r.Estado, 0);
        QCOMPARE(r.ErroresTexto(), QString());
        QVERIFY(r.Salida.endsWith("}\n"));
        QVERIFY(r.Salida.indexOf("\"InclinacionGrados\"") < r.Salida.indexOf("\"Hoja\""));
        QVERIFY(r.Salida.indexOf("\"Hoja\"") < r.Salida.indexOf("\"Lineas\""));
        QVERIFY(r.Salida.indexOf("\"Lineas\"") < r.Salida.indexOf("\"Casillas\""));
        const QJsonObject o = Json(r.Salida);
        QCOMPARE(o.keys().size(), 4);
        QVERIFY(EnCentesimas(o));
        QVERIFY(std::abs(o["InclinacionGrados"].toDouble() - kGiro) <= 0.1);
        const QRectF hoja = Rectangulo(o["Hoja"]);
        QVERIFY2(std::abs(hoja.width() - 210) <= 0.5 && std::abs(hoja.height() - 297) <= 0.5,
                 r.Salida.constData());

        const QJsonArray casillas = o["Casillas"].toArray();
        QCOMPARE(casillas.size(), formulario_.CasillasMm.size());
        for (const QRectF& verdad : formulario_.CasillasMm) {
            const bool hallada = std::any_of(casillas.begin(), casillas.end(), [&](auto c) {
                return Distancia(Rectangulo(c), verdad) <= 0.5;
            });
            QVERIFY2(hallada,
                     qPrintable(QStringLiteral("%1, %2").arg(verdad.left()).arg(verdad.top())));
        }
        const QLineF firma = formulario_.ReglasMm.constFirst();
        const QJsonArray lineas = o["Lineas"].toArray();
        QVERIFY(std::any_of(lineas.begin(), lineas.end(), [&](const QJsonValue& v) {
            const QJsonObject l = v.toObject();
            return std::abs(l["Y1"].toDouble() - firma.y1()) <= 0.5 &&
                   std::abs(l["Y2"].toDouble() - firma.y2()) <= 0.5 &&
                   std::abs(l["X1"].toDouble() - firma.x1()) <= 1 &&
                   std::abs(l["X2"].toDouble() - firma.x2()) <= 1;
        }));
    }

    // --dpi wins over the file's resolution, and a file that records none is taken at 300
    // dpi, which is said: at twice the resolution every length is half (give or take what
    // working at another resolution changes).
    void resolucion_data() {
        QTest::addColumn<bool>("sinResolucion");
        QTest::addColumn<QStringList>("opciones");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("--dpi") << false << QStringList{"--dpi", "300"} << QString();
        QTest::newRow("sin resolución en el archivo")
            << true << QStringList()
            << QStringLiteral("velmo-frm: aviso: @ no indica su resolución; se toma 300 dpi "
                              "(--dpi da otra)\n");
        QTest::newRow("--dpi y sin resolución") << true << QStringList{"--dpi", "300"} << QString();
    }
    void resolucion() {
        QFETCH(bool, sinResolucion);
        QFETCH(QStringList, opciones);
        QFETCH(QString, aviso);
        const QString archivo = sinResolucion ? sinDpi_ : escaneo_;
        const TCorrida r = Correr(QStringList{"fondo", archivo} + opciones);
        QCOMPARE(r.Estado, 0);
        QCOMPARE(r.ErroresTexto(), aviso.replace(u'@', QDir::toNativeSeparators(archivo)));
        const QJsonObject a150 = Json(salida150_);
        const QJsonObject a300 = Json(r.Salida);
        QVERIFY(std::abs(a300["InclinacionGrados"].toDouble() -
                         a150["InclinacionGrados"].toDouble()) <= 0.05);
        QVERIFY(Distancia(Rectangulo(a300["Hoja"]), QRectF(Rectangulo(a150["Hoja"]).topLeft() / 2,
                                                           Rectangulo(a150["Hoja"]).size() / 2)) <=
                0.1);
        // Each box found at 300 is one found at 150, halved; at half their size the check
        // boxes are too small to be boxes, the others are all there.
        QVector<QRectF> mitades;
        for (const QJsonValue& c : a150["Casillas"].toArray())
            mitades.append(QRectF(Rectangulo(c).topLeft() / 2, Rectangulo(c).size() / 2));
        QVector<QRectF> c300;
        for (const QJsonValue& c : a300["Casillas"].toArray())
            c300.append(Rectangulo(c));
        auto en = [](const QVector<QRectF>& lista, const QRectF& r) {
            return std::any_of(lista.begin(), lista.end(),
                               [&](const QRectF& c) { return Distancia(c, r) <= 0.1; });
        };
        for (const QRectF& c : c300)
            QVERIFY(en(mitades, c));
        for (const QRectF& m : mitades)
            QVERIFY(std::min(m.width(), m.height()) < 2.5 || en(c300, m));
        QCOMPARE(c300.size(), mitades.size() - 2);
    }

    // Exit status 1 with one line naming the file or the option for what cannot be used,
    // 2 with the usage for bad arguments; nothing on the output.
    void errores_data() {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("linea");
        QTest::newRow("no existe") << QStringList{"fondo", "@/no existe.png"} << 1
                                   << "velmo-frm: @/no existe.png: no se puede leer\n";
        QTest::newRow("carpeta") << QStringList{"fondo", "@"} << 1
                                 << "velmo-frm: @: no se puede leer\n";
        QTest::newRow("no es una imagen")
            << QStringList{"fondo", "@/texto.png"} << 1
            << "velmo-frm: @/texto.png: no es una imagen que se pueda leer\n";
        QTest::newRow("--dpi no numérico")
            << QStringList{"fondo", "@/escaneo.png", "--dpi", "alto"} << 1
            << "velmo-frm: --dpi: valor no válido: alto (un entero de 20 a 4800)\n";
        QTest::newRow("--dpi bajo") << QStringList{"fondo", "@/escaneo.png", "--dpi", "19"} << 1
                                    << "velmo-frm: --dpi: valor no válido: 19 (un entero de 20 "
                                       "a 4800)\n";
        QTest::newRow("--dpi alto") << QStringList{"fondo", "--dpi", "4801", "@/escaneo.png"} << 1
                                    << "velmo-frm: --dpi: valor no válido: 4801 (un entero de "
                                       "20 a 4800)\n";
        QTest::newRow("--dpi sin valor")
            << QStringList{"fondo", "@/escaneo.png", "--dpi"} << 2 << QString();
        QTest::newRow("--dpi dos veces")
            << QStringList{"fondo", "@/escaneo.png", "--dpi", "150", "--dpi", "300"} << 2
            << QString();
        QTest::newRow("sin escaneo") << QStringList{"fondo"} << 2 << QString();
        QTest::newRow("dos escaneos")
            << QStringList{"fondo", "@/escaneo.png", "@/escaneo.png"} << 2 << QString();
        QTest::newRow("opción de render")
            << QStringList{"fondo", "@/escaneo.png", "--rows", "3"} << 2 << QString();
    }
    void errores() {
        QFETCH(QStringList, argumentos);
        QFETCH(int, estado);
        QFETCH(QString, linea);
        QFile texto(dir_.filePath(QStringLiteral("texto.png")));
        QVERIFY(texto.open(QIODevice::WriteOnly));
        texto.write("no soy una imagen");
        texto.close();
        const QString carpeta = QDir::toNativeSeparators(dir_.path());
        for (QString& a : argumentos)
            a.replace(u'@', dir_.path());
        const TCorrida r = Correr(argumentos);
        QCOMPARE(r.Estado, estado);
        QVERIFY(r.Salida.isEmpty());
        if (estado == 1) {
            QCOMPARE(r.ErroresTexto(), linea.replace(u'@', carpeta));
        } else {
            QVERIFY(r.ErroresTexto().startsWith(QStringLiteral("velmo-frm: ")));
            QVERIFY(r.ErroresTexto().contains(
                QStringLiteral("Uso: velmo-frm fondo ESCANEO [--dpi N]")));
        }
    }

    // The real program, without a graphical platform, writes what the command writes here.
    void ejecutable() {
        QProcess p;
        p.start(QStringLiteral(VELMO_FRM), {"fondo", escaneo_});
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(p.readAllStandardError(), QByteArray());
        QCOMPARE(p.readAllStandardOutput(), salida150_);
    }

    // The command is listed in the usage and has its own help.
    void ayuda() {
        QVERIFY(Correr({"--help"}).Salida.contains("  fondo ESCANEO [--dpi N]"));
        const TCorrida r = Correr({"fondo", "--help"});
        QCOMPARE(r.Estado, 0);
        QVERIFY(r.Salida.startsWith("Uso: velmo-frm fondo ESCANEO [--dpi N]\n"));
        QVERIFY(r.Salida.contains("InclinacionGrados"));
    }
};

VELMO_TEST_MAIN_CON(QGuiApplication, TstFondo)
#include "tst_Fondo.moc"
