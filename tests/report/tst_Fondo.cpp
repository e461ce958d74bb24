// The form's scan drawn where its resolution, offset and turn put it, on the preview's
// painter and on the design surface, and its settings file beside the template.
#include "report/Fondo.h"
#include "tests/support/EntornoPrueba.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>
#include <cmath>

namespace {

constexpr double kPxPorMm = 96.0 / 25.4;
const QColor kLienzo(Qt::white);

// 6 x 5 pixels, each of its own colour; at 12 dpi every pixel is 8 pixels of the paper.
QColor ColorDe(int x, int y) {
    return QColor(20 + 40 * x, 20 + 40 * y, 200);
}

TFondo FondoDePrueba(double grados) {
    TFondo fondo;
    fondo.Imagen = QImage(6, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            fondo.Imagen.setPixelColor(x, y, ColorDe(x, y));
    fondo.Dpi = 12;
    fondo.IzquierdaMm = 10;
    fondo.ArribaMm = 8;
    fondo.RotacionGrados = grados;
    return fondo;
}

bool Parecido(const QColor& a, const QColor& b) {
    // The preview smooths: a pixel's neighbours, 40 levels away, bleed in a little.
    return std::abs(a.red() - b.red()) <= 12 && std::abs(a.green() - b.green()) <= 12 &&
           std::abs(a.blue() - b.blue()) <= 12;
}

QImage Lienzo() {
    QImage lienzo(160, 140, QImage::Format_RGB32);
    lienzo.fill(kLienzo);
    return lienzo;
}

// Every image pixel's centre, taken where aLienzo puts it, shows that pixel's colour; the
// centres of the pixels just outside the image show the canvas.
QString Comprobar(const QImage& lienzo, const QTransform& aLienzo) {
    for (int y = -1; y <= 5; ++y) {
        for (int x = -1; x <= 6; ++x) {
            const QPointF p = aLienzo.map(QPointF(x + 0.5, y + 0.5));
            const QPoint px(int(std::floor(p.x())), int(std::floor(p.y())));
            if (!lienzo.rect().contains(px))
                return QStringLiteral("(%1, %2) cae fuera del lienzo").arg(x).arg(y);
            const bool dentro = x >= 0 && x < 6 && y >= 0 && y < 5;
            const QColor esperado = dentro ? ColorDe(x, y) : kLienzo;
            const QColor visto = lienzo.pixelColor(px);
            if (!Parecido(visto, esperado))
                return QStringLiteral("(%1, %2) en (%3, %4): %5 en lugar de %6")
                    .arg(x)
                    .arg(y)
                    .arg(px.x())
                    .arg(px.y())
                    .arg(visto.name(), esperado.name());
        }
    }
    return {};
}

QImage EnSuperficie(const TFondo& fondo, double escala, QPoint origen, const QRect& expuesto) {
    QImage lienzo = Lienzo();
    QPainter p(&lienzo);
    PintarFondo(p, fondo, escala, origen, expuesto);
    return lienzo;
}

// A PNG file that holds only its header and no pixels: its size and pixel kind are known, as a
// reader sees them before it reads a pixel.
QByteArray CabeceraPng(int ancho, int alto, int bits, int tipoDeColor) {
    auto crc = [](const QByteArray& datos) {
        quint32 c = 0xFFFFFFFFu;
        for (const char b : datos) {
            c ^= quint8(b);
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return c ^ 0xFFFFFFFFu;
    };
    auto grande = [](quint32 v) {
        QByteArray b(4, '\0');
        for (int k = 0; k < 4; ++k)
            b[k] = char(v >> (24 - 8 * k));
        return b;
    };
    auto trozo = [&](const QByteArray& tipo, const QByteArray& datos) {
        return grande(quint32(datos.size())) + tipo + datos + grande(crc(tipo + datos));
    };
    const QByteArray ihdr = grande(quint32(ancho)) + grande(quint32(alto)) + char(bits) +
                            char(tipoDeColor) + QByteArray(3, '\0');
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + trozo("IHDR", ihdr) + trozo("IDAT", "x") +
           trozo("IEND", {});
}

} // namespace

class TstFondo : public QObject {
    Q_OBJECT

private slots:

    // The limit counts what the scan takes as read: a grey A4 at 1200 dpi takes a byte a
    // pixel and is read; in colour, or grey and far larger, it is refused before reading, with
    // the reason.
    void tamanoMaximo_data() {
        QTest::addColumn<int>("ancho");
        QTest::addColumn<int>("alto");
        QTest::addColumn<int>("tipoDeColor"); // of the file's header; -1: a real grey image
        QTest::addColumn<QString>("motivo");
        QTest::newRow("gris, A4 a 1200 dpi") << 9920 << 14030 << -1 << QString();
        QTest::newRow("color, A4 a 1200 dpi")
            << 9920 << 14030 << 2
            << "la imagen de 9920 x 14030 píxeles ocupa 531 MB en memoria, y el máximo es 512 MB";
        QTest::newRow("gris, más de 512 MB")
            << 24000 << 24000 << 0
            << "la imagen de 24000 x 24000 píxeles ocupa 550 MB en memoria, y el máximo es 512 MB";
    }
    void tamanoMaximo() {
        QFETCH(int, ancho);
        QFETCH(int, alto);
        QFETCH(int, tipoDeColor);
        QFETCH(QString, motivo);
        QTemporaryDir dir;
        const QString archivo = dir.filePath(QStringLiteral("escaneo.png"));
        if (tipoDeColor < 0) {
            QImage gris(ancho, alto, QImage::Format_Grayscale8);
            gris.fill(255);
            QVERIFY(gris.save(archivo));
        } else {
            QFile f(archivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(CabeceraPng(ancho, alto, 8, tipoDeColor));
        }
        QString error;
        bool demasiadoGrande = true;
        const QImage leida = LeerImagenFondo(archivo, error, &demasiadoGrande);
        QCOMPARE(demasiadoGrande, !motivo.isEmpty());
        if (motivo.isEmpty()) {
            QVERIFY2(!leida.isNull(), qPrintable(error));
            QCOMPARE(leida.size(), QSize(ancho, alto));
            QCOMPARE(leida.format(), QImage::Format_Grayscale8);
        } else {
            QVERIFY(leida.isNull());
            QCOMPARE(error, motivo);
        }
    }
    void giros_data() {
        QTest::addColumn<double>("grados");
        QTest::newRow("derecho") << 0.0;
        QTest::newRow("1.5 grados") << 1.5;
        QTest::newRow("-2.3 grados") << -2.3;
        QTest::newRow("90 grados") << 90.0;
        QTest::newRow("-150 grados") << -150.0;
    }

    // The preview's painter works in pixels of the paper: each pixel lands where the
    // transform says.
    void vistaPrevia_data() { giros_data(); }
    void vistaPrevia() {
        QFETCH(double, grados);
        const TFondo fondo = FondoDePrueba(grados);
        QImage lienzo = Lienzo();
        {
            QPainter p(&lienzo);
            PintarFondo(p, fondo);
        }
        const QString fallo = Comprobar(lienzo, ImagenAPapel(fondo));
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
    }

    // The surface at a zoom, seen from a widget that starts inside the paper: the same
    // places, and a repaint of a part draws that part exactly as a full one and nothing else.
    void superficie_data() {
        QTest::addColumn<double>("grados");
        QTest::addColumn<QRect>("expuesto");
        const QRect cruzaElBorde(30, 20, 23, 37);
        const QRect dentro(70, 60, 9, 7);
        const QRect fuera(0, 0, 12, 12);
        for (double grados : {0.0, 1.5, -2.3, 90.0}) {
            const QByteArray g = QByteArray::number(grados);
            QTest::newRow(g + " cruza el borde") << grados << cruzaElBorde;
            QTest::newRow(g + " dentro") << grados << dentro;
            QTest::newRow(g + " fuera") << grados << fuera;
        }
    }
    void superficie() {
        QFETCH(double, grados);
        QFETCH(QRect, expuesto);
        const TFondo fondo = FondoDePrueba(grados);
        const double escala = 1.5;
        const QPoint origen(20, 10);
        const QImage todo = EnSuperficie(fondo, escala, origen, QRect(0, 0, 160, 140));
        const QTransform aWidget = ImagenAPapel(fondo) * QTransform::fromScale(escala, escala) *
                                   QTransform::fromTranslate(-origen.x(), -origen.y());
        const QString fallo = Comprobar(todo, aWidget);
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));

        const QImage parte = EnSuperficie(fondo, escala, origen, expuesto);
        for (int y = 0; y < parte.height(); ++y) {
            for (int x = 0; x < parte.width(); ++x) {
                const QColor esperado = expuesto.contains(x, y) ? todo.pixelColor(x, y) : kLienzo;
                if (parte.pixelColor(x, y) != esperado)
                    QFAIL(qPrintable(QStringLiteral("(%1, %2): %3 en lugar de %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(parte.pixelColor(x, y).name(), esperado.name())));
            }
        }
    }

    // The rectangle on the paper is the one that holds the turned image.
    void rectangulo_data() {
        QTest::addColumn<double>("grados");
        QTest::addColumn<QRectF>("esperado");
        // 48 x 40 pixels of the paper from (10 mm, 8 mm), turned about its centre.
        const QPointF centro(10 * kPxPorMm + 24, 8 * kPxPorMm + 20);
        QTest::newRow("derecho") << 0.0 << QRectF(centro - QPointF(24, 20), QSizeF(48, 40));
        QTest::newRow("90 grados") << 90.0 << QRectF(centro - QPointF(20, 24), QSizeF(40, 48));
        QTest::newRow("-90 grados") << -90.0 << QRectF(centro - QPointF(20, 24), QSizeF(40, 48));
        const double c = std::cos(qDegreesToRadians(30.0)), s = std::sin(qDegreesToRadians(30.0));
        const QSizeF girado(48 * c + 40 * s, 48 * s + 40 * c);
        QTest::newRow("30 grados")
            << 30.0 << QRectF(centro - QPointF(girado.width(), girado.height()) / 2, girado);
    }
    void rectangulo() {
        QFETCH(double, grados);
        QFETCH(QRectF, esperado);
        const QRectF r = RectFondo(FondoDePrueba(grados));
        QVERIFY2(std::abs(r.left() - esperado.left()) < 1e-9 &&
                     std::abs(r.top() - esperado.top()) < 1e-9 &&
                     std::abs(r.width() - esperado.width()) < 1e-9 &&
                     std::abs(r.height() - esperado.height()) < 1e-9,
                 qPrintable(QStringLiteral("%1 %2 %3 %4")
                                .arg(r.left())
                                .arg(r.top())
                                .arg(r.width())
                                .arg(r.height())));
        QVERIFY(RectFondo(TFondo{}).isEmpty());
    }

    // The turn goes into the settings file and comes back; a file written before there was
    // one reads straight; a turn that is not a number, or more than half a turn, makes the
    // file unusable and leaves the scan in memory as it was.
    void archivoAlLado_data() {
        QTest::addColumn<bool>("cambiar");
        QTest::addColumn<QString>("escrito"); // null: no key
        QTest::addColumn<bool>("valido");
        QTest::addColumn<double>("leido");
        QTest::newRow("como se escribió") << false << QString() << true << 1.0 / 3;
        QTest::newRow("sin la clave") << true << QString() << true << 0.0;
        QTest::newRow("negativo con decimales") << true << "-1.234567" << true << -1.234567;
        QTest::newRow("sin decimales") << true << "3" << true << 3.0;
        QTest::newRow("media vuelta") << true << "180" << true << 180.0;
        QTest::newRow("media vuelta atrás") << true << "-180" << true << -180.0;
        QTest::newRow("más de media vuelta") << true << "180.5" << false << 0.0;
        QTest::newRow("enorme") << true << "1e300" << false << 0.0;
        QTest::newRow("infinito") << true << "inf" << false << 0.0;
        QTest::newRow("no es un número") << true << "nan" << false << 0.0;
        QTest::newRow("texto") << true << "torcido" << false << 0.0;
        QTest::newRow("vacío") << true << "" << false << 0.0;
    }
    void archivoAlLado() {
        QFETCH(bool, cambiar);
        QFETCH(QString, escrito);
        QFETCH(bool, valido);
        QFETCH(double, leido);
        QTemporaryDir dir;
        const QString frm = dir.filePath("f.frm");
        // Numbers that no short decimal writes exactly are read back as they were.
        TFondo fondo = FondoDePrueba(1.0 / 3);
        fondo.IzquierdaMm = -12.391106218812345;
        fondo.ArribaMm = 0.1 + 0.2;
        fondo.Dpi = 24;
        fondo.Archivo = dir.filePath("hoja.png");
        QVERIFY(fondo.Imagen.save(fondo.Archivo));
        QVERIFY(EscribirLateralFondo(frm, fondo));
        {
            QSettings ini(ArchivoLateralFondo(frm), QSettings::IniFormat);
            QCOMPARE(ini.value("Fondo/RotacionGrados").toDouble(), 1.0 / 3);
            if (cambiar && escrito.isNull())
                ini.remove("Fondo/RotacionGrados");
            else if (cambiar)
                ini.setValue("Fondo/RotacionGrados", escrito);
        }
        TFondo enMemoria = FondoDePrueba(-7);
        QString error;
        const TLecturaFondo r = LeerLateralFondo(frm, enMemoria, error);
        if (!valido) {
            QCOMPARE(r, TLecturaFondo::Error);
            QVERIFY2(error.contains("no describe un fondo válido"), qPrintable(error));
            QCOMPARE(enMemoria.RotacionGrados, -7.0);
            return;
        }
        QVERIFY2(r == TLecturaFondo::Leido, qPrintable(error));
        QVERIFY2(enMemoria.RotacionGrados == leido,
                 qPrintable(QString::number(enMemoria.RotacionGrados, 'g', 17)));
        QCOMPARE(enMemoria.Dpi, 24);
        QVERIFY(enMemoria.IzquierdaMm == -12.391106218812345);
        QVERIFY(enMemoria.ArribaMm == 0.1 + 0.2);
        QCOMPARE(enMemoria.Imagen.size(), QSize(6, 5));
    }
};

VELMO_TEST_MAIN_CON(QGuiApplication, TstFondo)
#include "tst_Fondo.moc"
