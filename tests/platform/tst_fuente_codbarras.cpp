// The barcode font the program carries: what it draws reads back as Interleaved 2 of 5, each
// digit pair has zint's bars, and it installs into the user's fonts folder.
#include "platform/FuenteCodBarras.h"
#include "tests/support/EntornoPrueba.h"
#include "util/Errores.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>

#include <optional>
#include <unistd.h>
#include <zint.h>

namespace {

// A value written in the font: an odd count of digits gets a leading zero; pairs 00-93 are
// the characters 33-126, pairs 94-99 the characters 195-200; start 201 and stop 202 around.
QString TextoCodBarras(QString digitos) {
    if (digitos.size() % 2)
        digitos.prepend(u'0');
    QString r(QChar(0xC9));
    for (qsizetype i = 0; i < digitos.size(); i += 2) {
        const int par = digitos.mid(i, 2).toInt();
        r += QChar(par <= 93 ? par + 33 : par + 101);
    }
    return r + QChar(0xCA);
}

QFont FuenteBarras(int pixeles) {
    QFont f(kFamiliaFuenteCodBarras);
    f.setPixelSize(pixeles);
    // Another font standing in for a missing glyph would draw letters, not bars.
    f.setStyleStrategy(QFont::NoFontMerging);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// The text drawn black on white in an image exactly as wide as the text: whatever light
// margin the image shows comes from the font itself.
QImage Dibujar(const QString& texto, int pixeles) {
    const QFont f = FuenteBarras(pixeles);
    const QFontMetricsF m(f);
    QImage imagen(qCeil(m.horizontalAdvance(texto)), qCeil(m.height()), QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QPointF(0, m.ascent()), texto);
    return imagen;
}

// Widths of the runs of light and dark pixels along the middle row, starting with light
// (0 when the first pixel is already dark).
QList<int> Corridas(const QImage& imagen) {
    const int y = imagen.height() / 2;
    QList<int> r;
    bool oscuro = false;
    int ancho = 0;
    for (int x = 0; x < imagen.width(); ++x) {
        const bool o = qGray(imagen.pixel(x, y)) < 128;
        if (o != oscuro) {
            r.append(ancho);
            ancho = 0;
            oscuro = o;
        }
        ++ancho;
    }
    r.append(ancho);
    return r;
}

struct Lectura {
    QString digitos;
    QString anchos;           // N and W for every bar and space, start to stop
    double angosto = 0;       // narrow width in pixels
    double relacion = 0;      // mean wide width over mean narrow width
    double silencioAntes = 0; // quiet zones in narrow widths
    double silencioDespues = 0;
};

// Reads Interleaved 2 of 5 from run widths: quiet zone, start (four narrow), pairs of digits
// (five bars for the first, the five spaces between them for the second, two of each five
// wide), stop (wide bar, narrow space, narrow bar), quiet zone.
std::optional<Lectura> LeerI2de5(const QList<int>& c) {
    if (c.size() < 19 || (c.size() - 9) % 10 != 0)
        return std::nullopt;
    const double angosto = (c[1] + c[2] + c[3] + c[4]) / 4.0;
    const double umbral = 1.75 * angosto;
    Lectura l;
    double sumaAngostos = 0, sumaAnchos = 0;
    int angostos = 0, anchos = 0;
    auto esAncho = [&](int w) {
        const bool a = w > umbral;
        (a ? sumaAnchos : sumaAngostos) += w;
        ++(a ? anchos : angostos);
        l.anchos += a ? u'W' : u'N';
        return a;
    };
    for (int i = 1; i <= 4; ++i)
        if (esAncho(c[i]))
            return std::nullopt;
    const qsizetype pares = (c.size() - 9) / 10;
    for (qsizetype k = 0; k < pares; ++k) {
        int valores[2] = {0, 0};
        int cuantos[2] = {0, 0};
        static constexpr int kPesos[5] = {1, 2, 4, 7, 0};
        for (int e = 0; e < 10; ++e) {
            if (esAncho(c[5 + 10 * k + e])) {
                valores[e % 2] += kPesos[e / 2];
                ++cuantos[e % 2];
            }
        }
        for (int d = 0; d < 2; ++d) {
            if (cuantos[d] != 2)
                return std::nullopt;
            const int digito = valores[d] == 11 ? 0 : valores[d];
            if (digito > 9)
                return std::nullopt;
            l.digitos += QChar(u'0' + digito);
        }
    }
    const qsizetype fin = 5 + 10 * pares;
    if (!esAncho(c[fin]) || esAncho(c[fin + 1]) || esAncho(c[fin + 2]))
        return std::nullopt;
    l.angosto = sumaAngostos / angostos;
    l.relacion = (sumaAnchos / anchos) / l.angosto;
    l.silencioAntes = c.first() / angosto;
    l.silencioDespues = c.last() / angosto;
    return l;
}

// zint's Interleaved 2 of 5 for the digits as N and W per bar and space (its modules: a
// narrow element is one, a wide one more).
QString AnchosZint(const QByteArray& digitos) {
    zint_symbol* s = ZBarcode_Create();
    s->symbology = BARCODE_C25INTER;
    QString r;
    if (ZBarcode_Encode(s, reinterpret_cast<const unsigned char*>(digitos.constData()),
                        int(digitos.size())) < ZINT_ERROR) {
        auto modulo = [s](int x) { return (s->encoded_data[0][x >> 3] >> (x & 7)) & 1; };
        int ancho = 0;
        for (int x = 0; x < s->width; ++x) {
            ++ancho;
            if (x + 1 == s->width || modulo(x + 1) != modulo(x)) {
                r += ancho > 1 ? u'W' : u'N';
                ancho = 0;
            }
        }
        if (s->width > 0 && !modulo(0))
            r.prepend(u'?'); // a symbol that does not start with a bar is no match
    }
    ZBarcode_Delete(s);
    return r;
}

// The carried font with its family name changed (same length, so every offset in the file
// holds; font loaders do not check the name table's checksum).
QByteArray ConFamilia(QByteArray datos, const QString& familia) {
    auto utf16be = [](const QString& s) {
        QByteArray r;
        for (QChar c : s)
            r.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        return r;
    };
    datos.replace(kFamiliaFuenteCodBarras.toLatin1(), familia.toLatin1());
    datos.replace(utf16be(kFamiliaFuenteCodBarras), utf16be(familia));
    return datos;
}

QByteArray Leer(const QString& archivo) {
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestFuenteCodBarras : public QObject {
    Q_OBJECT

private slots:
    void init() {
        datos_ = qgetenv("XDG_DATA_HOME");
        casa_ = qgetenv("HOME");
        QFontDatabase::removeAllApplicationFonts();
        QVERIFY(!FamiliaInstalada(kFamiliaFuenteCodBarras));
        carpeta_.emplace();
        QVERIFY(carpeta_->isValid());
        qputenv("XDG_DATA_HOME", carpeta_->path().toLocal8Bit());
    }
    void cleanup() {
        qputenv("XDG_DATA_HOME", datos_);
        qputenv("HOME", casa_);
        QFontDatabase::removeAllApplicationFonts();
        if (carpeta_) {
            // A read-only folder left by a test must not keep the temporary folder.
            QFile::setPermissions(carpeta_->path() + "/fonts",
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            carpeta_.reset();
        }
    }

    void recursoEsLaFuenteDelRepositorio() {
        const QByteArray datos = DatosFuenteCodBarras();
        QCOMPARE(datos, Leer(QStringLiteral(VELMO_FUENTE_CODBARRAS)));
        const int id = QFontDatabase::addApplicationFontFromData(datos);
        QVERIFY(id >= 0);
        QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{kFamiliaFuenteCodBarras});
        QVERIFY(QFontDatabase::styles(kFamiliaFuenteCodBarras).contains("Regular"));
    }

    void valorDibujadoSeLee_data() {
        QTest::addColumn<QString>("digitos");
        QTest::addColumn<QString>("leidos");
        QTest::addColumn<int>("pixeles");
        QTest::newRow("un par") << "00"
                                << "00" << 100;
        QTest::newRow("diez digitos") << "0123456789"
                                      << "0123456789" << 100;
        QTest::newRow("impar lleva cero") << "123"
                                          << "0123" << 100;
        QTest::newRow("pares altos") << "9495969798993093"
                                     << "9495969798993093" << 100;
        QTest::newRow("chico, medio pixel") << "5019283746"
                                            << "5019283746" << 60;
        QString todos;
        for (int par = 0; par < 100; ++par)
            todos += QString::asprintf("%02d", par);
        QTest::newRow("los cien pares") << todos << todos << 75;
    }
    void valorDibujadoSeLee() {
        QFETCH(QString, digitos);
        QFETCH(QString, leidos);
        QFETCH(int, pixeles);
        QVERIFY(QFontDatabase::addApplicationFontFromData(DatosFuenteCodBarras()) >= 0);
        QCOMPARE(QFontInfo(FuenteBarras(pixeles)).family(), kFamiliaFuenteCodBarras);

        const auto lectura = LeerI2de5(Corridas(Dibujar(TextoCodBarras(digitos), pixeles)));
        QVERIFY(lectura);
        QCOMPARE(lectura->digitos, leidos);
        // Narrow to wide 1 : 2.5 to 1 : 3, give or take a pixel at small sizes.
        const double pixel = 1.0 / lectura->angosto;
        QVERIFY2(lectura->relacion >= 2.5 - pixel && lectura->relacion <= 3.0 + pixel,
                 qPrintable(QString::number(lectura->relacion)));
        // Scanners want at least ten narrow widths of light on each side.
        QVERIFY2(lectura->silencioAntes >= 9.5,
                 qPrintable(QString::number(lectura->silencioAntes)));
        QVERIFY2(lectura->silencioDespues >= 9.5,
                 qPrintable(QString::number(lectura->silencioDespues)));
    }

    void cadaParComoZint() {
        QVERIFY(QFontDatabase::addApplicationFontFromData(DatosFuenteCodBarras()) >= 0);
        for (int par = 0; par < 100; ++par) {
            const QString digitos = QString::asprintf("%02d", par);
            const auto lectura = LeerI2de5(Corridas(Dibujar(TextoCodBarras(digitos), 100)));
            QVERIFY2(lectura, qPrintable(digitos));
            const QString zint = AnchosZint(digitos.toLatin1());
            QVERIFY2(zint.size() == 4 + 10 + 3, qPrintable(digitos + ": " + zint));
            QVERIFY2(lectura->anchos == zint,
                     qPrintable(digitos + ": " + lectura->anchos + " / zint " + zint));
            // Whole pixels at this size: the ratio is the font's own.
            QVERIFY2(lectura->relacion >= 2.5 && lectura->relacion <= 3.0,
                     qPrintable(digitos + ": " + QString::number(lectura->relacion)));
        }
    }

    void presenteConOtraCapitalizacionNoEscribe_data() {
        QTest::addColumn<QString>("familia");
        QTest::newRow("igual") << kFamiliaFuenteCodBarras;
        QTest::newRow("mayusculas") << kFamiliaFuenteCodBarras.toUpper();
        QTest::newRow("minusculas") << kFamiliaFuenteCodBarras.toLower();
    }
    void presenteConOtraCapitalizacionNoEscribe() {
        QFETCH(QString, familia);
        const int id =
            QFontDatabase::addApplicationFontFromData(ConFamilia(DatosFuenteCodBarras(), familia));
        QVERIFY(id >= 0);
        QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{familia});

        InstalarFuenteCodBarras();
        QVERIFY(!QFileInfo::exists(carpeta_->path() + "/fonts"));
    }

    void ausenteSeInstalaYQuedaEnLaLista() {
        QTemporaryDir cache;
        const QByteArray cacheOriginal = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
        InstalarFuenteCodBarras();
        qputenv("XDG_CACHE_HOME", cacheOriginal);

        const QString fuentes = carpeta_->path() + "/fonts";
        QCOMPARE(Leer(fuentes + "/code25I.ttf"), DatosFuenteCodBarras());
        // Written whole in one step: no temporary file stays beside it.
        QCOMPARE(QDir(fuentes).entryList(QDir::Files | QDir::Hidden), QStringList{"code25I.ttf"});
        // Usable at once in this process, as the font dialog lists it.
        QVERIFY(QFontDatabase::families().contains(kFamiliaFuenteCodBarras));
        QCOMPARE(QFontInfo(FuenteBarras(20)).family(), kFamiliaFuenteCodBarras);
        if (!QStandardPaths::findExecutable("fc-cache").isEmpty())
            QVERIFY(!QDir(cache.path() + "/fontconfig")
                         .entryList({"*.cache-*"}, QDir::Files)
                         .isEmpty());

        // Another program, or this one at its next start, finds it through fontconfig alone.
        if (const QString fcList = QStandardPaths::findExecutable("fc-list"); !fcList.isEmpty()) {
            QProcess lista;
            QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
            entorno.insert("XDG_DATA_HOME", carpeta_->path());
            entorno.insert("XDG_CACHE_HOME", cache.path());
            lista.setProcessEnvironment(entorno);
            lista.start(fcList, {":", "family"});
            QVERIFY(lista.waitForFinished(20000));
            QVERIFY(QString::fromUtf8(lista.readAllStandardOutput())
                        .split(u'\n')
                        .contains(kFamiliaFuenteCodBarras));
        }

        // Once listed, a later start writes nothing again.
        QVERIFY(QFile::remove(fuentes + "/code25I.ttf"));
        InstalarFuenteCodBarras();
        QVERIFY(!QFileInfo::exists(fuentes + "/code25I.ttf"));
    }

    void carpetaDelUsuario_data() {
        QTest::addColumn<std::optional<QByteArray>>("xdg");
        QTest::addColumn<QByteArray>("casa");
        QTest::addColumn<QString>("carpeta"); // empty: an error
        QTest::newRow("XDG_DATA_HOME")
            << std::optional<QByteArray>("/datos/yo/") << QByteArray("/home/yo") << "/datos/yo";
        QTest::newRow("sin XDG_DATA_HOME")
            << std::optional<QByteArray>() << QByteArray("/home/yo") << "/home/yo/.local/share";
        QTest::newRow("XDG_DATA_HOME vacia")
            << std::optional<QByteArray>("") << QByteArray("/home/yo") << "/home/yo/.local/share";
        QTest::newRow("XDG_DATA_HOME relativa")
            << std::optional<QByteArray>("datos") << QByteArray("/home/yo")
            << "/home/yo/.local/share";
        QTest::newRow("sin HOME") << std::optional<QByteArray>() << QByteArray() << "";
    }
    void carpetaDelUsuario() {
        QFETCH(std::optional<QByteArray>, xdg);
        QFETCH(QByteArray, casa);
        QFETCH(QString, carpeta);
        if (xdg)
            qputenv("XDG_DATA_HOME", *xdg);
        else
            qunsetenv("XDG_DATA_HOME");
        if (casa.isEmpty())
            qunsetenv("HOME");
        else
            qputenv("HOME", casa);
        if (carpeta.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(ErrorArchivo, CarpetaWindows());
            QVERIFY_THROWS_EXCEPTION(ErrorArchivo, InstalarFuenteCodBarras());
        } else {
            QCOMPARE(CarpetaWindows(), carpeta);
        }
    }

    void noSePuedeEscribir_data() {
        QTest::addColumn<QString>("caso");
        QTest::newRow("fonts es un archivo") << "archivo";
        QTest::newRow("code25I.ttf es una carpeta") << "carpeta";
        QTest::newRow("carpeta de solo lectura") << "solo lectura";
    }
    void noSePuedeEscribir() {
        QFETCH(QString, caso);
        const QString fuentes = carpeta_->path() + "/fonts";
        const QString ruta = fuentes + "/code25I.ttf";
        if (caso == "archivo") {
            QFile f(fuentes);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (caso == "carpeta") {
            QVERIFY(QDir().mkpath(ruta));
        } else {
            if (geteuid() == 0)
                QSKIP("root writes into read-only folders");
            QVERIFY(QDir().mkpath(fuentes));
            QVERIFY(QFile::setPermissions(fuentes, QFile::ReadOwner | QFile::ExeOwner));
        }
        QString mensaje;
        try {
            InstalarFuenteCodBarras();
            QFAIL("no error");
        } catch (const ErrorArchivo& e) {
            mensaje = e.Mensaje();
        }
        const QString inicio = "No se puede crear el archivo \"" + ruta + "\". ";
        QVERIFY2(mensaje.startsWith(inicio) && mensaje.size() > inicio.size(), qPrintable(mensaje));
        QVERIFY(!FamiliaInstalada(kFamiliaFuenteCodBarras));
        if (caso != "archivo")
            QCOMPARE(QDir(fuentes).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

private:
    std::optional<QTemporaryDir> carpeta_;
    QByteArray datos_;
    QByteArray casa_;
};

VELMO_GUI_TEST_MAIN(TestFuenteCodBarras)
#include "tst_fuente_codbarras.moc"
