// What a form's scan tells by itself: its skew, the sheet, the printed rules and boxes,
// measured on scans made here from forms whose boxes are known, and the placement on the
// paper proposed from them.
#include "report/AnalisisFondo.h"
#include "tests/support/EntornoPrueba.h"
#include "tests/support/EscaneoSintetico.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <cmath>
#include <thread>

Q_DECLARE_METATYPE(TEscaneoSintetico)
Q_DECLARE_METATYPE(TAnalisisFondo)
Q_DECLARE_METATYPE(TColocacionFondo)

namespace {

constexpr double kToleranciaMm = 0.5;
// Every other measure counts from the sheet's corner, and the placement's resolution comes
// from the sheet's size: its edges are held closer.
constexpr double kToleranciaHojaMm = 0.1;
constexpr double kToleranciaGrados = 0.1;

// Where the scan's pixels land once straightened: the scan turned back by its true skew
// about its centre.
QTransform Enderezar(const QImage& imagen, double grados) {
    QTransform t;
    t.translate(imagen.width() / 2.0, imagen.height() / 2.0);
    t.rotate(-grados);
    t.translate(-imagen.width() / 2.0, -imagen.height() / 2.0);
    return t;
}

// The largest distance between the edges of two rectangles.
double Distancia(const QRectF& a, const QRectF& b) {
    return std::max({std::abs(a.left() - b.left()), std::abs(a.top() - b.top()),
                     std::abs(a.right() - b.right()), std::abs(a.bottom() - b.bottom())});
}

QString Texto(const QRectF& r) {
    return QStringLiteral("(%1, %2)-(%3, %4)")
        .arg(r.left(), 0, 'f', 2)
        .arg(r.top(), 0, 'f', 2)
        .arg(r.right(), 0, 'f', 2)
        .arg(r.bottom(), 0, 'f', 2);
}

TEscaneoSintetico EnCama(int dpi) {
    TEscaneoSintetico e;
    e.Dpi = dpi;
    e.CamaMm = QSizeF(230, 320);
    return e;
}

TEscaneoSintetico LlenaLaImagen(int dpi) {
    TEscaneoSintetico e;
    e.Dpi = dpi;
    e.GrisCama = 255; // a white lid: no edge in view
    return e;
}

} // namespace

class TstAnalisisFondo : public QObject {
    Q_OBJECT

    double peorGrados_ = 0;
    double peorMm_ = 0;
    double peorHojaMm_ = 0;

private slots:
    // Scans of the boxed form as scanners make them: the skew within 0.1 degree, the sheet
    // within 0.1 mm and every box within 0.5 mm of the truth mapped through the scan's known
    // transform, which edges of the sheet are in view, no box that is not on the form, and
    // the signature rule among the lines.
    void escaneos_data() {
        QTest::addColumn<TEscaneoSintetico>("escaneo");
        QTest::addColumn<QImage::Format>("formato");
        QTest::addColumn<bool>("hojaVisible");
        QTest::addColumn<Qt::Edges>("bordes");
        const Qt::Edges todos = Qt::LeftEdge | Qt::RightEdge | Qt::TopEdge | Qt::BottomEdge;
        auto fila = [&](const char* nombre, TEscaneoSintetico e, bool visible,
                        QImage::Format formato = QImage::Format_Grayscale8) {
            QTest::newRow(nombre) << e << formato << visible << (visible ? todos : Qt::Edges());
        };
        fila("300 dpi derecha sobre la cama", EnCama(300), true);
        {
            TEscaneoSintetico e = EnCama(300);
            e.GiroGrados = 1.5;
            e.Escala = 1.02;
            e.DesplazamientoMm = QPointF(4, -3);
            e.Ruido = 12;
            e.CalidadJpeg = 70;
            fila("300 dpi +1.5 grados, 1.02, desplazada, ruido, JPEG", e, true);
        }
        {
            TEscaneoSintetico e = EnCama(300);
            e.GiroGrados = -1.5;
            e.Escala = 0.98;
            e.DesplazamientoMm = QPointF(-5, 6);
            e.Desenfoque = 2;
            e.Ruido = 20;
            fila("300 dpi -1.5 grados, 0.98, desenfocada, ruido", e, true);
        }
        {
            TEscaneoSintetico e = EnCama(300);
            e.GiroGrados = 0.35;
            e.GrisCama = 195; // a light grey lid
            e.Ruido = 8;
            e.Color = true;
            fila("300 dpi en color, tapa gris clara", e, true, QImage::Format_RGB32);
        }
        {
            TEscaneoSintetico e = EnCama(150);
            e.GiroGrados = 0.7;
            e.Desenfoque = 1;
            e.CalidadJpeg = 60;
            fila("150 dpi +0.7 grados, desenfocada, JPEG", e, true);
        }
        {
            TEscaneoSintetico e = EnCama(150);
            e.GiroGrados = -1.2;
            e.Escala = 1.01;
            e.DesplazamientoMm = QPointF(3, 2);
            e.Ruido = 15;
            fila("150 dpi -1.2 grados, 1.01, ruido", e, true);
        }
        {
            TEscaneoSintetico e = EnCama(150);
            e.GiroGrados = -0.5;
            fila("150 dpi en blanco y negro", e, true, QImage::Format_Mono);
        }
        {
            TEscaneoSintetico e = LlenaLaImagen(150);
            e.GiroGrados = 1.0;
            e.Ruido = 10;
            fila("150 dpi llena la imagen +1 grado", e, false);
        }
        {
            TEscaneoSintetico e = LlenaLaImagen(300);
            e.GiroGrados = -0.4;
            e.Escala = 0.99;
            e.CalidadJpeg = 75;
            fila("300 dpi llena la imagen -0.4 grados, 0.99, JPEG", e, false);
        }
        {
            TEscaneoSintetico e = LlenaLaImagen(600);
            e.GiroGrados = 0.5;
            fila("600 dpi llena la imagen +0.5 grados", e, false);
        }
        {
            // The sheet runs off the bed on the left: that edge is the image's border.
            TEscaneoSintetico e = EnCama(300);
            e.CamaMm = QSizeF(215, 305);
            e.DesplazamientoMm = QPointF(-12, 0);
            e.GiroGrados = 0.3;
            QTest::newRow("300 dpi sale de la cama por la izquierda")
                << e << QImage::Format_Grayscale8 << true
                << (Qt::RightEdge | Qt::TopEdge | Qt::BottomEdge);
        }
    }
    void escaneos() {
        QFETCH(TEscaneoSintetico, escaneo);
        QFETCH(QImage::Format, formato);
        QFETCH(bool, hojaVisible);
        QFETCH(Qt::Edges, bordes);
        const TFormularioSintetico formulario = FormularioConCasillas();
        const TEscaneo e = Escanear(formulario, escaneo);
        const QImage imagen = formato == e.Imagen.format()
                                  ? e.Imagen
                                  : e.Imagen.convertToFormat(formato, Qt::ThresholdDither);
        const TAnalisisFondo a = AnalizarFondo(imagen, escaneo.Dpi);

        const double errorGrados = std::abs(a.InclinacionGrados - escaneo.GiroGrados);
        peorGrados_ = std::max(peorGrados_, errorGrados);
        QVERIFY2(errorGrados <= kToleranciaGrados,
                 qPrintable(QStringLiteral("inclinación %1, debía ser %2")
                                .arg(a.InclinacionGrados)
                                .arg(escaneo.GiroGrados)));
        QCOMPARE(a.HojaVisible, hojaVisible);
        QCOMPARE(a.BordesHoja.toInt(), bordes.toInt());

        // Page millimetres to millimetres of the straightened scan.
        const double mmPorPx = 25.4 / escaneo.Dpi;
        const QTransform aRecta = e.PaginaAEscaneo * Enderezar(imagen, escaneo.GiroGrados) *
                                  QTransform::fromScale(mmPorPx, mmPorPx);
        const QRectF paginaRecta = aRecta.mapRect(QRectF(QPointF(0, 0), formulario.PaginaMm));
        const QRectF imagenMm(0, 0, imagen.width() * mmPorPx, imagen.height() * mmPorPx);
        QRectF hoja = paginaRecta.intersected(imagenMm);
        if (!hojaVisible)
            hoja = imagenMm;
        QVERIFY2(Distancia(a.HojaMm, hoja) <= kToleranciaHojaMm,
                 qPrintable(Texto(a.HojaMm) + QStringLiteral(" en lugar de ") + Texto(hoja)));
        peorHojaMm_ = std::max(peorHojaMm_, Distancia(a.HojaMm, hoja));

        const QPointF esquina = hoja.topLeft();
        QVector<bool> usada(a.CasillasMm.size(), false);
        for (const QRectF& verdad : formulario.CasillasMm) {
            const QRectF esperada = aRecta.mapRect(verdad).translated(-esquina);
            int mejor = -1;
            for (int i = 0; i < a.CasillasMm.size(); ++i)
                if (mejor < 0 ||
                    Distancia(a.CasillasMm[i], esperada) < Distancia(a.CasillasMm[mejor], esperada))
                    mejor = i;
            QVERIFY2(mejor >= 0, "no se encontró ninguna casilla");
            const double d = Distancia(a.CasillasMm[mejor], esperada);
            peorMm_ = std::max(peorMm_, d);
            QVERIFY2(d <= kToleranciaMm,
                     qPrintable(QStringLiteral("casilla %1: la más cercana es %2")
                                    .arg(Texto(esperada), Texto(a.CasillasMm[mejor]))));
            usada[mejor] = true;
        }
        for (int i = 0; i < a.CasillasMm.size(); ++i)
            QVERIFY2(usada[i],
                     qPrintable(QStringLiteral("casilla de más: ") + Texto(a.CasillasMm[i])));

        for (const QLineF& l : a.LineasMm) {
            QVERIFY2(l.p1().x() == l.p2().x() || l.p1().y() == l.p2().y(), "línea oblicua");
            QVERIFY(l.p1().x() <= l.p2().x() && l.p1().y() <= l.p2().y());
        }
        for (const QLineF& verdad : formulario.ReglasMm) {
            const QLineF esperada(aRecta.map(verdad.p1()) - esquina,
                                  aRecta.map(verdad.p2()) - esquina);
            const bool hallada = std::any_of(a.LineasMm.begin(), a.LineasMm.end(), [&](QLineF l) {
                return std::abs(l.p1().y() - esperada.p1().y()) <= kToleranciaMm &&
                       std::abs(l.p2().y() - esperada.p2().y()) <= kToleranciaMm &&
                       std::abs(l.p1().x() - esperada.p1().x()) <= 2 * kToleranciaMm &&
                       std::abs(l.p2().x() - esperada.p2().x()) <= 2 * kToleranciaMm;
            });
            QVERIFY2(hallada, "no se encontró la regla de la firma");
        }
    }

    // A form ruled 1.9 mm from the sheet's edge, printed askew on a bed: the sheet's edge is
    // not taken at the rule, the rule is not taken for the edge's shadow, and the bars of a
    // barcode are no rules.
    void reglasJuntoAlBorde_data() {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<double>("giro");
        QTest::newRow("150 dpi, 1,3 grados") << 150 << 1.3;
        QTest::newRow("300 dpi, -0,9 grados") << 300 << -0.9;
    }
    void reglasJuntoAlBorde() {
        QFETCH(int, dpi);
        QFETCH(double, giro);
        const TFormularioSintetico formulario = FormularioAlBorde();
        TEscaneoSintetico escaneo = EnCama(dpi);
        escaneo.GiroGrados = giro;
        escaneo.Desenfoque = 1;
        escaneo.Ruido = 6;
        const TEscaneo e = Escanear(formulario, escaneo);
        const TAnalisisFondo a = AnalizarFondo(e.Imagen, dpi);
        QVERIFY(a.HojaVisible);
        QVERIFY2(std::abs(a.HojaMm.width() - 210) <= kToleranciaHojaMm,
                 qPrintable(Texto(a.HojaMm)));
        QCOMPARE(a.CasillasMm.size(), formulario.CasillasMm.size());
        for (int i = 0; i < a.CasillasMm.size(); ++i)
            QVERIFY2(Distancia(a.CasillasMm[i], formulario.CasillasMm[i]) <= kToleranciaMm,
                     qPrintable(Texto(a.CasillasMm[i])));
        // The bars lie from 79 mm down; every rule found is a box's.
        for (const QLineF& l : a.LineasMm)
            QVERIFY2(
                l.p1().y() < 75,
                qPrintable(QStringLiteral("línea en (%1, %2)").arg(l.p1().x()).arg(l.p1().y())));
    }

    // A page of text alone: no box nor rule is found; its skew is found where the sheet's
    // edges show it, and without them the text lines alone turn nothing.
    void soloTexto_data() {
        QTest::addColumn<TEscaneoSintetico>("escaneo");
        QTest::addColumn<double>("giro");
        {
            TEscaneoSintetico e = EnCama(300);
            e.GiroGrados = 1.1;
            e.Ruido = 10;
            QTest::newRow("300 dpi sobre la cama") << e << 1.1;
        }
        {
            TEscaneoSintetico e = LlenaLaImagen(150);
            e.GiroGrados = -0.8;
            e.CalidadJpeg = 70;
            QTest::newRow("150 dpi llena la imagen") << e << 0.0;
        }
    }
    void soloTexto() {
        QFETCH(TEscaneoSintetico, escaneo);
        QFETCH(double, giro);
        const TEscaneo e = Escanear(FormularioSoloTexto(), escaneo);
        const TAnalisisFondo a = AnalizarFondo(e.Imagen, escaneo.Dpi);
        QVERIFY2(std::abs(a.InclinacionGrados - giro) <= kToleranciaGrados,
                 qPrintable(QString::number(a.InclinacionGrados)));
        if (giro != 0)
            peorGrados_ = std::max(peorGrados_, std::abs(a.InclinacionGrados - giro));
        else
            QCOMPARE(a.InclinacionGrados, 0.0);
        QCOMPARE(a.CasillasMm.size(), 0);
        QCOMPARE(a.LineasMm.size(), 0);
    }

    // Images that are no scan of a form, and resolutions that are none: nothing is found and
    // nothing breaks.
    void imagenesHostiles_data() {
        QTest::addColumn<QImage>("imagen");
        QTest::addColumn<double>("dpi");
        QImage normal(600, 800, QImage::Format_Grayscale8);
        normal.fill(240);
        QImage ruido(1240, 1754, QImage::Format_Grayscale8);
        QRandomGenerator azar(7);
        for (int y = 0; y < ruido.height(); ++y)
            for (int x = 0; x < ruido.width(); ++x)
                ruido.scanLine(y)[x] = uchar(azar.bounded(256));
        QImage negra(1240, 1754, QImage::Format_RGB32);
        negra.fill(Qt::black);
        QImage fina(20000, 1, QImage::Format_Grayscale8);
        fina.fill(0);
        QImage larga(40, 30000, QImage::Format_Grayscale8);
        larga.fill(0);
        QImage franja(12000, 160, QImage::Format_Grayscale8);
        franja.fill(240);
        QImage uno(1, 1, QImage::Format_RGB32);
        uno.fill(Qt::black);
        QTest::newRow("nula") << QImage() << 300.0;
        QTest::newRow("1 x 1") << uno << 300.0;
        QTest::newRow("20000 x 1") << fina << 300.0;
        QTest::newRow("40 x 30000") << larga << 300.0;
        QTest::newRow("franja de 12000 x 160") << franja << 150.0;
        QTest::newRow("ruido al azar") << ruido << 150.0;
        QTest::newRow("toda negra") << negra << 150.0;
        QTest::newRow("toda blanca") << normal << 100.0;
        QTest::newRow("dpi 0") << normal << 0.0;
        QTest::newRow("dpi negativo") << normal << -300.0;
        QTest::newRow("dpi no numérico") << normal << std::nan("");
        QTest::newRow("dpi infinito") << normal << HUGE_VAL;
    }
    void imagenesHostiles() {
        QFETCH(QImage, imagen);
        QFETCH(double, dpi);
        const TAnalisisFondo a = AnalizarFondo(imagen, dpi);
        QVERIFY(std::isfinite(a.InclinacionGrados));
        QVERIFY(std::abs(a.InclinacionGrados) <= 5);
        QVERIFY(a.CasillasMm.isEmpty());
        QVERIFY(a.LineasMm.isEmpty());
        QVERIFY(!a.HojaVisible);
        if (imagen.isNull() || !(dpi > 0) || !std::isfinite(dpi))
            QVERIFY(a.HojaMm.isEmpty());
        else
            QCOMPARE(a.HojaMm,
                     QRectF(0, 0, imagen.width() * 25.4 / dpi, imagen.height() * 25.4 / dpi));
    }

    // The placement from an analysis: the rotation undoes the skew, the resolution makes the
    // sheet as large as the paper in the directions both of whose edges were seen, and the
    // offset brings the sheet's corner to the paper's.
    void colocacion_data() {
        QTest::addColumn<TAnalisisFondo>("analisis");
        QTest::addColumn<QSizeF>("papel");
        QTest::addColumn<TColocacionFondo>("esperada");
        const QSizeF a4(210, 297);
        const Qt::Edges todos = Qt::LeftEdge | Qt::RightEdge | Qt::TopEdge | Qt::BottomEdge;
        TAnalisisFondo sinHoja;
        sinHoja.InclinacionGrados = 0.8;
        sinHoja.HojaMm = QRectF(0, 0, 215, 300);
        QTest::newRow("sin hoja a la vista") << sinHoja << a4 << TColocacionFondo{-0.8, 300, 0, 0};

        TAnalisisFondo entera;
        entera.InclinacionGrados = -1.2;
        entera.HojaMm = QRectF(10, 12, 210 * 1.02, 297 * 1.02);
        entera.HojaVisible = true;
        entera.BordesHoja = todos;
        QTest::newRow("hoja entera")
            << entera << a4 << TColocacionFondo{1.2, 306, -10 / 1.02, -12 / 1.02};

        TAnalisisFondo ancho = entera;
        ancho.HojaMm = QRectF(5, 3, 210 * 0.99, 290);
        ancho.BordesHoja = Qt::LeftEdge | Qt::RightEdge | Qt::TopEdge;
        QTest::newRow("sólo el ancho")
            << ancho << a4 << TColocacionFondo{1.2, 297, -5 / 0.99, -3 / 0.99};

        TAnalisisFondo alto = entera;
        alto.HojaMm = QRectF(0, 4, 200, 297 * 1.01);
        alto.BordesHoja = Qt::TopEdge | Qt::BottomEdge | Qt::RightEdge;
        QTest::newRow("sólo el alto") << alto << a4 << TColocacionFondo{1.2, 303, 0, -4 / 1.01};

        TAnalisisFondo unBorde = entera;
        unBorde.HojaMm = QRectF(0, 0, 205, 310);
        unBorde.BordesHoja = Qt::RightEdge;
        QTest::newRow("un borde") << unBorde << a4 << TColocacionFondo{1.2, 300, 0, 0};

        QTest::newRow("papel sin tamaño") << entera << QSizeF() << TColocacionFondo{1.2, 300, 0, 0};

        // Both sides seen, and the sheet not of the paper's shape: no size lays it on the
        // paper (their average would shrink a portrait sheet on landscape paper by 6 %).
        TAnalisisFondo vertical = entera;
        vertical.HojaMm = QRectF(10, 12, 210, 297);
        QTest::newRow("hoja vertical, papel apaisado")
            << vertical << QSizeF(297, 210) << TColocacionFondo{0, 300, 0, 0, true};
        TAnalisisFondo carta = entera;
        carta.HojaMm = QRectF(4, 5, 215.9, 279.4);
        QTest::newRow("hoja carta, papel A4")
            << carta << a4 << TColocacionFondo{0, 300, 0, 0, true};
        // A scanner's error stays within what the two directions may differ by.
        TAnalisisFondo desigual = entera;
        desigual.HojaMm = QRectF(0, 0, 210 * 1.01, 297 * 0.99);
        QTest::newRow("escala apenas desigual")
            << desigual << a4 << TColocacionFondo{1.2, 300, 0, 0};
    }
    void colocacion() {
        QFETCH(TAnalisisFondo, analisis);
        QFETCH(QSizeF, papel);
        QFETCH(TColocacionFondo, esperada);
        const TColocacionFondo c = ProponerColocacion(analisis, 300, papel);
        QCOMPARE(c.HojaDistinta, esperada.HojaDistinta);
        QCOMPARE(c.RotacionGrados, esperada.RotacionGrados);
        QVERIFY2(std::abs(c.Dpi - esperada.Dpi) < 1e-9, qPrintable(QString::number(c.Dpi)));
        QVERIFY(std::abs(c.IzquierdaMm - esperada.IzquierdaMm) < 1e-9);
        QVERIFY(std::abs(c.ArribaMm - esperada.ArribaMm) < 1e-9);
    }

    // The placement proposed for a scan that is turned, scaled and shifted on the bed lays
    // every box of the form where it is on the paper.
    void colocacionDeUnEscaneo() {
        TEscaneoSintetico escaneo = EnCama(150);
        escaneo.GiroGrados = -0.9;
        escaneo.Escala = 1.015;
        escaneo.DesplazamientoMm = QPointF(6, -4);
        escaneo.Ruido = 10;
        const TFormularioSintetico formulario = FormularioConCasillas();
        const TEscaneo e = Escanear(formulario, escaneo);
        const TAnalisisFondo a = AnalizarFondo(e.Imagen, escaneo.Dpi);
        const TColocacionFondo c = ProponerColocacion(a, escaneo.Dpi, formulario.PaginaMm);
        QVERIFY(std::abs(c.Dpi - escaneo.Dpi * escaneo.Escala) < 0.5);

        // The scan as the designer draws it: at c.Dpi, turned about its centre, its corner at
        // the offset; in millimetres of the paper.
        const double mmPorPx = 25.4 / c.Dpi;
        const QPointF centro(e.Imagen.width() * mmPorPx / 2, e.Imagen.height() * mmPorPx / 2);
        QTransform dibujo = QTransform::fromScale(mmPorPx, mmPorPx);
        dibujo *= QTransform::fromTranslate(-centro.x(), -centro.y());
        dibujo *= QTransform().rotate(c.RotacionGrados);
        dibujo *= QTransform::fromTranslate(centro.x() + c.IzquierdaMm, centro.y() + c.ArribaMm);
        for (const QRectF& verdad : formulario.CasillasMm) {
            const QRectF enPapel = (e.PaginaAEscaneo * dibujo).mapRect(verdad);
            // mapRect of a slightly turned rectangle is its bounding box: compare centres and
            // sizes.
            QVERIFY2((enPapel.center() - verdad.center()).manhattanLength() <= kToleranciaMm,
                     qPrintable(Texto(enPapel) + QStringLiteral(" en lugar de ") + Texto(verdad)));
        }
    }

    // A straight scan, and an image that shows no turn, read no turn at all: not the
    // hundredths of a degree that text lines and chance give, which would be proposed.
    void sinGiro_data() {
        QTest::addColumn<QImage>("imagen");
        QTest::addColumn<double>("dpi");
        TEscaneoSintetico cama = EnCama(300);
        QTest::newRow("formulario recto sobre la cama, 300 dpi")
            << Escanear(FormularioConCasillas(), cama).Imagen << 300.0;
        TEscaneoSintetico llena = LlenaLaImagen(150);
        llena.Ruido = 10;
        QTest::newRow("formulario recto, llena la imagen, 150 dpi")
            << Escanear(FormularioConCasillas(), llena).Imagen << 150.0;
        QTest::newRow("texto recto, llena la imagen")
            << Escanear(FormularioSoloTexto(), llena).Imagen << 150.0;
        cama.Dpi = 150;
        cama.Ruido = 10;
        QTest::newRow("texto recto sobre la cama")
            << Escanear(FormularioSoloTexto(), cama).Imagen << 150.0;
        QTest::newRow("hoja en blanco") << Escanear(TFormularioSintetico(), llena).Imagen << 150.0;
        QImage foto(1240, 1754, QImage::Format_Grayscale8);
        QRandomGenerator azar(3);
        for (int y = 0; y < foto.height(); ++y)
            for (int x = 0; x < foto.width(); ++x)
                foto.scanLine(y)[x] =
                    uchar(std::clamp(128 + int(80 * std::sin(x / 37.0) * std::cos(y / 53.0)) +
                                         int(azar.bounded(21)) - 10,
                                     0, 255));
        QTest::newRow("una foto") << foto << 150.0;
    }
    void sinGiro() {
        QFETCH(QImage, imagen);
        QFETCH(double, dpi);
        QCOMPARE(AnalizarFondo(imagen, dpi).InclinacionGrados, 0.0);
    }

    // Two scans analysed at once in two threads give what each gives alone.
    void enDosHilos() {
        TEscaneoSintetico e = EnCama(150);
        e.GiroGrados = 0.9;
        const QImage uno = Escanear(FormularioConCasillas(), e).Imagen;
        e.GiroGrados = -1.3;
        e.CamaMm = QSizeF();
        e.GrisCama = 255;
        const QImage otro = Escanear(FormularioConCasillas(), e).Imagen;
        const TAnalisisFondo soloUno = AnalizarFondo(uno, 150);
        const TAnalisisFondo soloOtro = AnalizarFondo(otro, 150);
        TAnalisisFondo a, b;
        std::thread hilo([&] { a = AnalizarFondo(uno, 150); });
        b = AnalizarFondo(otro, 150);
        hilo.join();
        QCOMPARE(a.InclinacionGrados, soloUno.InclinacionGrados);
        QCOMPARE(a.HojaMm, soloUno.HojaMm);
        QCOMPARE(a.CasillasMm, soloUno.CasillasMm);
        QCOMPARE(a.LineasMm, soloUno.LineasMm);
        QCOMPARE(b.InclinacionGrados, soloOtro.InclinacionGrados);
        QCOMPARE(b.CasillasMm, soloOtro.CasillasMm);
        QVERIFY(!soloUno.CasillasMm.isEmpty() && !soloOtro.CasillasMm.isEmpty());
    }

    // The credits name the library by its version alone.
    void version() {
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d+(\\.\\d+)?$"))
                     .match(VersionLeptonica())
                     .hasMatch(),
                 qPrintable(VersionLeptonica()));
    }

    void cleanupTestCase() {
        qInfo("peor error: %.3f grados, casillas %.3f mm, hoja %.3f mm", peorGrados_, peorMm_,
              peorHojaMm_);
    }
};

VELMO_TEST_MAIN_CON(QGuiApplication, TstAnalisisFondo)
#include "tst_AnalisisFondo.moc"
