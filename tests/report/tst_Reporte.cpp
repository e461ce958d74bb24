#include "report/CodBarras.h"
#include "report/Colores.h"
#include "report/DocumentoReporte.h"
#include "report/ObjetosReporte.h"
#include "report/PintorReporte.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

const TFuente kFuente{QStringLiteral("Arial"), 10, clBlack, 0, 0};

TElemento Etiqueta(const QString& texto, int arriba, int izquierda, int alto = 13) {
    TElemento e;
    e.Tipo = TTipoElemento::Etiqueta;
    e.Texto = texto;
    e.Arriba = arriba;
    e.Izquierda = izquierda;
    e.Alto = alto;
    e.Ancho = 50;
    e.Fuente = kFuente;
    return e;
}

TElemento CodBarras(const QString& texto, int arriba, int alto = 35, int ancho = 308) {
    TElemento e = Etiqueta(texto, arriba, 20, alto);
    e.Tipo = TTipoElemento::CodBarras;
    e.Ancho = ancho;
    return e;
}

TElemento Cuadro(int slot, QRect r, int grosor, TColor relleno) {
    TElemento e;
    e.Tipo = TTipoElemento::Cuadro;
    e.Slot = slot;
    e.Arriba = r.top();
    e.Izquierda = r.left();
    e.Alto = r.height();
    e.Ancho = r.width();
    e.GrosorPluma = grosor;
    e.ColorRelleno = relleno;
    return e;
}

QImage Pintado(const std::vector<TObjetoReporte>& objetos, QSize tamano) {
    QImage img(tamano, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    for (const TObjetoReporte& o : objetos)
        PintarObjeto(p, o);
    return img;
}

int Oscuros(const QImage& img, QRect zona) {
    int n = 0;
    zona = zona.intersected(img.rect());
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x)
            n += qGray(img.pixel(x, y)) < 128 ? 1 : 0;
    return n;
}

// Reads an Interleaved 2 of 5 symbol from one row of pixels: the start pattern gives the
// narrow width, then each five bars and five spaces give two digits.
QString LeerI2de5(const QImage& img, int fila) {
    std::vector<int> corridas;
    bool negro = false;
    int largo = 0;
    for (int x = 0; x < img.width(); ++x) {
        const bool n = qGray(img.pixel(x, fila)) < 128;
        if (corridas.empty() && !negro && !n)
            continue;
        if (n == negro) {
            ++largo;
        } else {
            if (largo > 0)
                corridas.push_back(largo);
            negro = n;
            largo = 1;
        }
    }
    if (negro)
        corridas.push_back(largo);
    if (corridas.size() < 7)
        return QStringLiteral("?");
    const double angosta = (corridas[0] + corridas[1] + corridas[2] + corridas[3]) / 4.0;
    static const char* kDigitos[] = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw",
                                     "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};
    auto digito = [&](std::size_t desde) {
        QByteArray patron;
        for (int k = 0; k < 5; ++k)
            patron += corridas[desde + std::size_t(2 * k)] > 2 * angosta ? 'w' : 'n';
        for (int d = 0; d < 10; ++d)
            if (patron == kDigitos[d])
                return QChar(u'0' + d);
        return QChar(u'?');
    };
    QString leido;
    std::size_t i = 4;
    while (i + 10 <= corridas.size() - 3) {
        leido += digito(i);
        leido += digito(i + 1);
        i += 10;
    }
    return leido;
}

// A busy sheet: rows of fields and fixed texts in several fonts and colours, boxes of every
// line width, barcode areas with their digits, labels with a background and a frame, and an
// invisible one; enough objects that a sheet is painted band by band.
TReporte Concurrido() {
    std::vector<TElemento> e;
    const char* textos[] = {"CantidadRn", "UnidadRn", "Total:", "NombreEmisor", "ImporteUnitRn"};
    const TColor colores[] = {clBlack, 0x0000FF, 0x808080, clNone};
    for (int i = 0; i < 60; ++i) {
        TElemento t = Etiqueta(QString::fromLatin1(textos[i % 5]), (i * 37) % 1100, (i * 53) % 700,
                               12 + i % 5);
        t.Fuente.Tamano = 7 + i % 6;
        t.Fuente.Estilo = std::uint8_t(i % 16);
        t.Fuente.Color = colores[i % 4];
        e.push_back(t);
    }
    for (int i = 0; i < 12; ++i)
        e.push_back(Cuadro(i + 1, QRect((i * 71) % 700, (i * 97) % 1000, 5 + i * 17, 3 + i * 11),
                           i % 7, clWhite));
    for (int i = 0; i < 4; ++i)
        e.push_back(CodBarras(QStringLiteral("CodBarrasArticuloRn"), 100 + i * 250, 20, 150));
    TOpcionesReporte op;
    op.CantRenglones = 30;
    op.PasoRenglon = AltoMaximoRenglon(e);
    op.MuestraValorCodBarras = true;
    TReporte r = ArmarReporte(e, op);
    for (int i = 0; i < 6; ++i) {
        TObjetoReporte o = r.AQRLbl[std::size_t(i)];
        o.Rect.translate(300, 40 * i);
        o.Transparente = i % 2;
        o.Fondo = 0x00FFFF;
        o.Marco = i % 3 ? clBlack : clNone;
        r.AQRLbl.push_back(o);
    }
    return r;
}

} // namespace

class TstReporte : public QObject {
    Q_OBJECT

private slots:
    void textoMuestra_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("muestra");
        QTest::newRow("importe de 20") << "SubtotalComprobante" << QString(16, u'X') + "0.00";
        QTest::newRow("fecha de 10") << "FechaComprobante"
                                     << "00/00/0000";
        QTest::newRow("texto de 40") << "NombreEmisor" << QString(40, u'X');
        QTest::newRow("hora de 8") << "HoraComprobante"
                                   << "00:00:00";
        QTest::newRow("código de barras") << "CodBarrasIdComp" << QString(10, u'0');
        QTest::newRow("renglón") << "CantidadRn" << QString(6, u'X') + "0.00";
    }
    void textoMuestra() {
        QFETCH(QString, campo);
        QFETCH(QString, muestra);
        TVariableFormulario v;
        QVERIFY(BuscarVariable(campo, v));
        QCOMPARE(TextoMuestra(v), muestra);
    }

    // Widths shorter than the base text cut it; a longer time is padded like a text.
    void textoMuestraCortoYLargo() {
        TVariableFormulario v;
        v.TipoDato = tdImporte;
        v.LargoFVar = 3;
        QCOMPARE(TextoMuestra(v), QStringLiteral("0.0"));
        v.LargoFVar = 0;
        QCOMPARE(TextoMuestra(v), QString());
        v.TipoDato = tdHora;
        v.LargoFVar = 10;
        QCOMPARE(TextoMuestra(v), QStringLiteral("00:00:00XX"));
        v.LargoFVar = 5;
        QCOMPARE(TextoMuestra(v), QStringLiteral("00:00"));
    }

    // A fixed text prints unchanged and left-aligned; a field prints its sample with the
    // field's alignment, both where the element is, in its font, sized to the caption.
    void etiquetasFijaYCampo() {
        TElemento fijo = Etiqueta(QStringLiteral("Total:"), 40, 10);
        TElemento campo = Etiqueta(QStringLiteral("SubtotalComprobante"), 40, 100);
        campo.Fuente.Tamano = 14;
        const auto t = ArmarQRLbl({fijo, campo}, {});
        QCOMPARE(t.size(), std::size_t(2));
        QCOMPARE(t[0].Texto, QStringLiteral("Total:"));
        QCOMPARE(t[0].Alineacion, Qt::AlignLeft);
        QCOMPARE(t[0].Rect.topLeft(), QPoint(10, 40));
        QCOMPARE(t[0].Rect.size(), TamanoTexto(QStringLiteral("Total:"), kFuente));
        QCOMPARE(t[1].Texto, QString(16, u'X') + "0.00");
        QCOMPARE(t[1].Alineacion, Qt::AlignRight);
        QCOMPARE(t[1].Rect.topLeft(), QPoint(100, 40));
        QCOMPARE(t[1].Fuente, campo.Fuente);
        QVERIFY(t[1].Transparente);
        QCOMPARE(t[0].Slot, 1);
        QCOMPARE(t[1].Slot, 2);

        // Painted: the text is inside the label's place and nowhere else.
        const QImage img = Pintado(t, {500, 100});
        QVERIFY(Oscuros(img, t[0].Rect) > 10);
        QVERIFY(Oscuros(img, t[1].Rect) > 10);
        QCOMPARE(Oscuros(img, QRect(0, 0, 500, 38)), 0);
        QCOMPARE(Oscuros(img, QRect(0, t[1].Rect.bottom() + 3, 500, 40)), 0);
    }

    // Row fields repeat by the row count at the pitch; elements that are not row fields do
    // not.
    void renglones() {
        const TElemento campo = Etiqueta(QStringLiteral("CantidadRn"), 300, 20, 17);
        TOpcionesReporte op;
        op.CantRenglones = 3;
        op.PasoRenglon =
            AltoMaximoRenglon({campo, Etiqueta(QStringLiteral("NombreEmisor"), 0, 0, 40)});
        QCOMPARE(op.PasoRenglon, 17);
        const auto t = ArmarQRLbl({campo}, op);
        QCOMPARE(t.size(), std::size_t(3));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(t[std::size_t(i)].Rect.top(), 300 + 17 * i);
            QCOMPARE(t[std::size_t(i)].Rect.left(), 20);
            QCOMPARE(t[std::size_t(i)].Texto, QString(6, u'X') + "0.00");
            QCOMPARE(t[std::size_t(i)].Alineacion, Qt::AlignRight);
        }
        op.CantRenglones = 0;
        QVERIFY(ArmarQRLbl({campo}, op).empty());
    }

    // The pitch is the tallest row field, label or barcode.
    void altoMaximoRenglon() {
        QCOMPARE(AltoMaximoRenglon({Etiqueta(QStringLiteral("NombreEmisor"), 0, 0, 30)}), 0);
        QCOMPARE(AltoMaximoRenglon({Etiqueta(QStringLiteral("CantidadRn"), 0, 0, 17),
                                    CodBarras(QStringLiteral("CodBarrasArticuloRn"), 0, 21)}),
                 21);
    }

    // The tables hold what the template needs: 512 row fields of 64 rows are all there.
    void tablasGrandes() {
        std::vector<TElemento> elementos;
        for (int i = 0; i < 512; ++i)
            elementos.push_back(Etiqueta(QStringLiteral("CantidadRn"), i, i, 15));
        TOpcionesReporte op;
        op.CantRenglones = 64;
        op.PasoRenglon = 15;
        const auto t = ArmarQRLbl(elementos, op);
        QCOMPARE(t.size(), std::size_t(512 * 64));
        QCOMPARE(t.back().Rect.topLeft(), QPoint(511, 511 + 63 * 15));
        QCOMPARE(t.back().Slot, 512 * 64);

        std::vector<TElemento> codigos;
        for (int i = 0; i < 255; ++i)
            codigos.push_back(CodBarras(QStringLiteral("CodBarrasArticuloRn"), i, 20, 100));
        QCOMPARE(ArmarQRBarCod(codigos, op).size(), std::size_t(255 * 64));
    }

    // A box keeps its place and its line width in black and loses its fill.
    void cuadroSinRelleno() {
        const QRect r(10, 10, 60, 40);
        const auto t = ArmarQRShp({Cuadro(3, r, 2, clYellow)});
        QCOMPARE(t.size(), std::size_t(1));
        QCOMPARE(t[0].Slot, 3);
        QCOMPARE(t[0].Rect, r);
        QCOMPARE(t[0].GrosorPluma, 2);
        QCOMPARE(t[0].ColorPluma, clBlack);
        QCOMPARE(t[0].Relleno, clNone);

        const QImage img = Pintado(t, {100, 100});
        QCOMPARE(img.pixelColor(11, 30), QColor(Qt::black));
        QCOMPARE(img.pixelColor(12, 30), QColor(Qt::white)); // two pixels wide, inside
        QCOMPARE(img.pixelColor(40, 30), QColor(Qt::white)); // no yellow
        QCOMPARE(img.pixelColor(40, 10), QColor(Qt::black));
        QCOMPARE(img.pixelColor(40, 48), QColor(Qt::black));
    }

    // Images only keep their place, in slots 1 to 8.
    void imagenes() {
        std::vector<TElemento> e;
        for (int i = 1; i <= 9; ++i) {
            TElemento img;
            img.Tipo = TTipoElemento::Imagen;
            img.Slot = i;
            img.Ancho = img.Alto = 10;
            e.push_back(img);
        }
        const auto t = ArmarQRImg(e);
        QCOMPARE(t.size(), std::size_t(8));
        QCOMPARE(t.back().Slot, 8);
        QCOMPARE(Oscuros(Pintado(t, {20, 20}), QRect(0, 0, 20, 20)), 0);
    }

    // Barcode areas: one for a field, one per row by the element's height for a
    // document-line field, none for a text that is no barcode field.
    void codigosDeBarras() {
        TOpcionesReporte op;
        op.CantRenglones = 4;
        op.PasoRenglon = 99; // label pitch: not for barcodes
        const auto t =
            ArmarQRBarCod({CodBarras(QStringLiteral("CodBarrasAFIP"), 10),
                           CodBarras(QStringLiteral("CodBarrasArticuloRn"), 100, 30, 200),
                           CodBarras(QStringLiteral("NombreEmisor"), 500),
                           CodBarras(QStringLiteral("texto libre"), 600)},
                          op);
        QCOMPARE(t.size(), std::size_t(5));
        QCOMPARE(t[0].Rect, QRect(20, 10, 308, 35));
        QCOMPARE(t[0].Texto, QString(60, u'0'));
        QVERIFY(!t[0].Transparente);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(t[std::size_t(1 + i)].Rect, QRect(20, 100 + 30 * i, 200, 30));
        QCOMPARE(t[4].Slot, 5);
    }

    // A symbol drawn again, as a barcode's rows are, is encoded once; a batch whose every
    // document has its own value keeps only the latest symbols, not one per document.
    void codigosDeBarrasGuardados() {
        auto primero = CodificarCodBarras({}, QStringLiteral("0123456789"));
        QVERIFY(primero);
        QCOMPARE(CodificarCodBarras({}, QStringLiteral("0123456789")), primero);
        const std::weak_ptr<const TSimboloCodBarras> guardado = primero;
        primero.reset();
        QVERIFY(!guardado.expired());
        for (int n = 0; n < 2000; ++n)
            QVERIFY(CodificarCodBarras(
                {}, QStringLiteral("3071234567800100003741%1").arg(n, 20, 10, QChar(u'0'))));
        QVERIFY(guardado.expired());
    }

    // The sample symbol decodes to the sample digits; any data reads back in order.
    void codigoDeBarrasSeLee_data() {
        QTest::addColumn<QString>("datos");
        QTest::newRow("muestra") << QString(10, u'0');
        QTest::newRow("dígitos") << QStringLiteral("0123456789");
    }
    void codigoDeBarrasSeLee() {
        QFETCH(QString, datos);
        TObjetoReporte o;
        o.Clase = TClaseObjeto::CodBarras;
        o.Rect = QRect(0, 0, 308, 35);
        o.Texto = datos;
        o.Transparente = false;
        const QImage img = Pintado({o}, o.Rect.size());
        QCOMPARE(LeerI2de5(img, 17), datos);
        // The bars fill the area, top to bottom, without the digits.
        QVERIFY(Oscuros(img, QRect(0, 0, 308, 1)) > 0);
        QVERIFY(Oscuros(img, QRect(0, 34, 308, 1)) > 0);
    }

    // The tick puts the digits under the bars; a type that cannot encode the sample leaves
    // the white area.
    void codigoDeBarrasConValorYSinSimbolo() {
        TObjetoReporte o;
        o.Clase = TClaseObjeto::CodBarras;
        o.Rect = QRect(0, 0, 308, 60);
        o.Texto = QString(10, u'0');
        o.Transparente = false;
        o.Fuente = kFuente;
        const int altoTexto = TamanoTexto(o.Texto, kFuente).height();
        const QRect pie(0, 60 - altoTexto + 2, 308, altoTexto - 4);
        QImage img = Pintado({o}, o.Rect.size());
        const int barrasEnElPie = Oscuros(img, pie);
        o.MuestraValor = true;
        img = Pintado({o}, o.Rect.size());
        QVERIFY(Oscuros(img, pie) < barrasEnElPie / 2); // text, not bars
        QVERIFY(Oscuros(img, pie) > 0);
        QCOMPARE(LeerI2de5(img, 10), o.Texto);

        for (const char* tipo : {"OPC", "Ean8", "Ean128"}) {
            o.TipoCodBarras = QLatin1String(tipo);
            QVERIFY2(!CodificarCodBarras(o.TipoCodBarras, o.Texto), tipo);
            img = Pintado({o}, o.Rect.size());
            QCOMPARE(Oscuros(img, o.Rect), 0);
        }
        QVERIFY(CodificarCodBarras(QStringLiteral("Code128"), o.Texto));
        QVERIFY(CodificarCodBarras(QStringLiteral("Ean13"), o.Texto));
        QCOMPARE(TiposCodBarras().size(), 33);
    }

    // Sheets: objects below the printable height go on the next sheets at their offsets; an
    // object that would cross the cut starts the next sheet; empty stretches give no sheets.
    void hojas() {
        TPagina a4; // 297 mm less 5 mm: 1103.6 px
        const double alto = AltoImprimible(a4);
        QVERIFY(qAbs(alto - 292 * 96 / 25.4) < 0.01);
        TReporte r;
        auto rotulo = [](int arriba, int altoRotulo) {
            TObjetoReporte o;
            o.Rect = QRect(0, arriba, 10, altoRotulo);
            return o;
        };
        r.AQRLbl = {rotulo(0, 10), rotulo(1000, 10), rotulo(1095, 20), rotulo(1200, 10),
                    rotulo(5000, 10)};
        const TDocumentoReporte d = ArmarDocumento(a4, r);
        QCOMPARE(d.Hojas.size(), std::size_t(3));
        QCOMPARE(d.Hojas[0].Objetos, (std::vector<int>{0, 1}));
        QCOMPARE(d.Hojas[1].Arriba, 1095.0);
        QCOMPARE(d.Hojas[1].Objetos, (std::vector<int>{2, 3}));
        QCOMPARE(d.Hojas[2].Objetos, (std::vector<int>{4}));
        QVERIFY(d.Hojas[2].Arriba <= 5000 && d.Hojas[2].Arriba + alto > 5000);

        QCOMPARE(ArmarDocumento(a4, {}).Hojas.size(), std::size_t(1));
    }

    // The preview's sheets paint in the band's order: boxes by slot, each in front of the
    // lower ones, then barcode areas, labels and images.
    void documentoEnElOrdenDeLaBanda() {
        std::vector<TElemento> e;
        for (int i = 1; i <= 3; ++i)
            e.push_back(Cuadro(i, QRect(10 * i, 10, 300, 50), 1, clWhite));
        e.push_back(Etiqueta(QStringLiteral("Neto"), 20, 20, 15));
        e.push_back(CodBarras(QStringLiteral("CodBarrasArticuloRn"), 100, 20, 150));
        const TReporte r = ArmarReporte(e, {});
        QStringList banda;
        for (const TObjetoReporte* o : r.EnOrden())
            banda << QStringLiteral("%1/%2").arg(int(o->Clase)).arg(o->Slot);
        QStringList hoja;
        for (const TObjetoReporte& o : ArmarDocumento(TPagina{}, r).Objetos)
            hoja << QStringLiteral("%1/%2").arg(int(o.Clase)).arg(o.Slot);
        QCOMPARE(hoja, banda);
        QCOMPARE(banda.mid(0, 3), QStringList({"1/1", "1/2", "1/3"}));
    }

    // Many objects go on an image band by band: every pixel must come out as when they are
    // painted one at a time, whatever fraction of a pixel the painter is moved by (a sheet is
    // moved by its margins, 7.56 and 18.9 pixels).
    void muchosObjetosComoDeAUno_data() {
        QTest::addColumn<QPointF>("desplazamiento");
        QTest::addColumn<bool>("suavizado");
        QTest::addColumn<QImage::Format>("formato");
        const QPointF margenes(2 * 96 / 25.4, 5 * 96 / 25.4);
        QTest::newRow("en píxeles enteros") << QPointF(0, -3) << false << QImage::Format_RGB32;
        QTest::newRow("márgenes de la hoja") << margenes << true << QImage::Format_RGB32;
        // The second sheet starts 1103.6 pixels down: its fraction, kept on the image.
        QTest::newRow("fracción de la segunda hoja")
            << margenes - QPointF(0, 3.6) << true << QImage::Format_RGB32;
        QTest::newRow("menos de medio píxel, sin suavizado")
            << QPointF(0.3, -7.6) << false << QImage::Format_ARGB32_Premultiplied;
        QTest::newRow("más de medio píxel")
            << QPointF(-0.7, 0.6) << true << QImage::Format_ARGB32_Premultiplied;
    }
    void muchosObjetosComoDeAUno() {
        QFETCH(QPointF, desplazamiento);
        QFETCH(bool, suavizado);
        QFETCH(QImage::Format, formato);
        const TReporte r = Concurrido();
        const std::vector<const TObjetoReporte*> orden = r.EnOrden();
        QVERIFY(orden.size() > 1000);
        auto pintar = [&](bool juntos) {
            QImage img(837, 1301, formato);
            img.fill(Qt::white);
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing, suavizado);
            p.setRenderHint(QPainter::TextAntialiasing, suavizado);
            p.translate(desplazamiento);
            if (juntos) {
                PintarObjetos(p, orden);
            } else {
                for (const TObjetoReporte* o : orden)
                    PintarObjeto(p, *o);
            }
            return img;
        };
        const QImage deAUno = pintar(false);
        QVERIFY(Oscuros(deAUno, deAUno.rect()) > 20000);
        QCOMPARE(pintar(true), deAUno);
    }

    // A paint event's rectangle: inside it every pixel is as when all is painted.
    void soloLaZona() {
        const TReporte r = Concurrido();
        QImage todo(837, 1301, QImage::Format_RGB32);
        todo.fill(Qt::white);
        QImage zona = todo;
        const QRect dentro(120, 333, 400, 222);
        {
            QPainter p(&todo);
            PintarReporte(p, r);
        }
        {
            QPainter p(&zona);
            PintarReporte(p, r, dentro);
        }
        QVERIFY(Oscuros(todo, dentro) > 1000);
        QCOMPARE(zona.copy(dentro), todo.copy(dentro));
    }

    // Where each element's objects lie, as the tables place them: labels by their rows,
    // barcode areas by theirs, nothing for boxes, images and barcodes naming no field.
    void lugaresPorElemento() {
        const std::vector<TElemento> e{
            Etiqueta(QStringLiteral("Total:"), 5, 5),
            Etiqueta(QStringLiteral("CantidadRn"), 300, 20, 17),
            Cuadro(1, QRect(0, 0, 50, 50), 1, clWhite),
            CodBarras(QStringLiteral("CodBarrasArticuloRn"), 400, 21),
            CodBarras(QStringLiteral("NombreEmisor"), 500),
            Etiqueta(QString(), 9, 9),
        };
        TOpcionesReporte op;
        op.CantRenglones = 3;
        op.PasoRenglon = AltoMaximoRenglon(e);
        const auto lugares = LugaresPorElemento(e, op);
        QCOMPARE(lugares.size(), e.size());
        std::vector<QRect> rotulos;
        for (const std::size_t i : {0, 1, 5})
            rotulos.insert(rotulos.end(), lugares[i].begin(), lugares[i].end());
        std::vector<QRect> esperados;
        for (const TObjetoReporte& o : ArmarQRLbl(e, op))
            esperados.push_back(o.Rect);
        QCOMPARE(rotulos, esperados);
        QCOMPARE(lugares[1].size(), std::size_t(3));
        esperados.clear();
        for (const TObjetoReporte& o : ArmarQRBarCod(e, op))
            esperados.push_back(o.Rect);
        QCOMPARE(lugares[3], esperados);
        QCOMPARE(lugares[3].size(), std::size_t(3));
        QVERIFY(lugares[2].empty() && lugares[4].empty());
    }

    // A sheet as an image: the object sits at its band position plus the margins.
    void hojaComoImagen() {
        TReporte r;
        r.AQRShp = ArmarQRShp({Cuadro(1, QRect(100, 1200, 50, 20), 1, clWhite)});
        const TDocumentoReporte d = ArmarDocumento(TPagina{}, r);
        QCOMPARE(d.Hojas.size(), std::size_t(2));
        const QImage hoja = HojaComoImagen(d, 1, 96);
        QCOMPARE(hoja.size(), QSize(794, 1123));
        // 2 mm and 5 mm of margin, the band's 1200 less the first sheet's 1103.6.
        const int x = qRound(100 + 2 * 96 / 25.4);
        const int y = qRound(1200 - 1103.6 + 5 * 96 / 25.4);
        QVERIFY(Oscuros(hoja, QRect(x - 1, y - 1, 3, 3)) > 0);
        QCOMPARE(Oscuros(hoja, QRect(0, 0, 794, y - 3)), 0);
        QVERIFY(HojaComoImagen(d, 0, 96).pixelColor(400, 500) == Qt::white);
    }
};

QTEST_MAIN(TstReporte)
#include "tst_Reporte.moc"
