// Field warnings: samples past the page's edges, overlapping samples, rows that run into
// another field or off the page. Positions are taken from the samples' own sizes, so the
// table holds whatever fonts the machine has.
#include "report/AvisosCampos.h"
#include "report/DocumentoReporte.h"
#include "report/PintorReporte.h"

#include <QGuiApplication>
#include <QTest>

namespace {

// Used both to measure texts and as the font of every element built here, so computed positions
// and the checked samples share the same metrics.
const TFuente kFuente{QStringLiteral("Arial"), 10, clBlack, 0, 0};
const TPagina kA4{}; // 210 x 297 mm, portrait

// The band of an A4 page: 794 pixels less 8 of left margin; one sheet's printable height.
const int kAncho = MmAPixeles(210) - MmAPixeles(MargenIzquierdoMm);
// The cast drops any fraction, so a row ending exactly at kAlto is never past the real limit.
const int kAlto = int(AltoImprimible(kA4));

// A function rather than a constant: namespace constants are set before QTEST_MAIN creates the
// application that font metrics need. The cases also use this height as the row step, so it must
// equal what AltoMaximoRenglon gives for their elements.
int AltoLinea() {
    return TamanoTexto(QStringLiteral("X"), kFuente).height();
}

// The width of a field's sample, or of a fixed text.
int Ancho(const QString& texto) {
    TVariableFormulario v;
    // A name known as a field is measured by its sample, which may be wider or narrower than the
    // name; anything else is measured as written.
    if (BuscarVariable(texto, v))
        return TamanoTexto(TextoMuestra(v), kFuente).width();
    return TamanoTexto(texto, kFuente).width();
}

// Ancho and Alto come from the caption, even for a field. The cases therefore place elements with
// Ancho(), which measures the sample, and not with the element's own width.
TElemento Texto(const QString& texto, int izquierda, int arriba, int slot) {
    TElemento e;
    e.Tipo = TTipoElemento::Etiqueta;
    e.Slot = slot;
    e.Texto = texto;
    e.Izquierda = izquierda;
    e.Arriba = arriba;
    // As the design surface sizes a label: its own caption.
    const QSize tamano = TamanoTexto(texto, kFuente);
    e.Ancho = tamano.width();
    e.Alto = tamano.height();
    e.Fuente = kFuente;
    return e;
}

TElemento Area(TTipoElemento tipo, const QString& texto, QRect r, int slot) {
    TElemento e;
    e.Tipo = tipo;
    e.Slot = slot;
    e.Texto = texto;
    e.Izquierda = r.left();
    e.Arriba = r.top();
    e.Ancho = r.width();
    e.Alto = r.height();
    e.Fuente = kFuente;
    return e;
}

struct TCaso {
    std::vector<TElemento> Elementos;
    int Renglones = 1;
    bool MultiPagina = false;
    // Compared as a list, so order and repetitions count. The numbers are positions in Elementos,
    // not slots.
    QStringList Esperados; // "Clase elemento [otro]"
};

QString Describir(const TAvisoCampo& a) {
    // Indexed by the numeric value of Clase, so the names must stay in the order of the
    // enumerators, with one for each.
    static const char* kClases[] = {"BordeDerecho", "BordeInferior", "Superpuestos",
                                    "RenglonesSobre", "RenglonesFuera"};
    QString t = QLatin1String(kClases[int(a.Clase)]) + u' ' + QString::number(a.Elemento);
    // Zero is a valid position, so only a negative Otro means that no second element is involved.
    if (a.Otro >= 0)
        t += u' ' + QString::number(a.Otro);
    return t;
}

TOpcionesReporte Opciones(const TCaso& c) {
    TOpcionesReporte op;
    op.CantRenglones = c.Renglones;
    op.PasoRenglon = AltoMaximoRenglon(c.Elementos);
    return op;
}

} // namespace

Q_DECLARE_METATYPE(TCaso)

class TstAvisosCampos : public QObject {
    Q_OBJECT

private slots:
    void avisos_data() {
        QTest::addColumn<TCaso>("caso");
        const int h = AltoLinea();
        const int emisor = Ancho(QStringLiteral("NombreEmisor"));
        const int cantidad = Ancho(QStringLiteral("CantidadRn"));
        const auto caja = [](QRect r, int slot) {
            return Area(TTipoElemento::Cuadro, {}, r, slot);
        };

        QTest::newRow("ninguno: campos sobre un cuadro y una imagen")
            << TCaso{{Texto("NombreEmisor", 10, 10, 1), Texto("Factura", 10, 40, 2),
                      caja(QRect(0, 0, 700, 100), 1),
                      Area(TTipoElemento::Imagen, {}, QRect(5, 5, 400, 60), 1)},
                     1,
                     false,
                     {}};
        // The sample ends exactly at kAncho, which still counts as inside.
        QTest::newRow("muestra hasta el borde justo")
            << TCaso{{Texto("NombreEmisor", kAncho - emisor, 10, 1)}, 1, false, {}};
        QTest::newRow("muestra pasa del borde derecho") << TCaso{
            {Texto("Factura", 10, 10, 1), Texto("NombreEmisor", kAncho - emisor / 2, 40, 2)},
            1,
            false,
            {"BordeDerecho 1"}};
        QTest::newRow("texto fijo pasa del borde derecho") << TCaso{
            {Texto("Observaciones del cliente", kAncho - 20, 10, 1)}, 1, false, {"BordeDerecho 0"}};
        // The bar code is judged by its given rectangle: 308 wide from kAncho - 100, it ends 208
        // pixels past the edge.
        QTest::newRow("código de barras pasa del borde derecho")
            << TCaso{{Area(TTipoElemento::CodBarras, "CodBarrasIdComp",
                           QRect(kAncho - 100, 10, 308, 35), 1)},
                     1,
                     false,
                     {"BordeDerecho 0"}};
        QTest::newRow("dos muestras se superponen")
            << TCaso{{Texto("NombreEmisor", 10, 10, 1), Texto("Total", 10 + emisor / 2, 12, 2)},
                     1,
                     false,
                     {"Superpuestos 0 1"}};
        // Total starts where the first sample ends and Fecha starts where its line ends; sharing
        // an edge is not overlapping.
        QTest::newRow("muestras contiguas")
            << TCaso{{Texto("NombreEmisor", 10, 10, 1), Texto("Total", 10 + emisor, 10, 2),
                      Texto("Fecha", 10, 10 + h, 3)},
                     1,
                     false,
                     {}};
        QTest::newRow("código de barras sobre un texto")
            << TCaso{{Texto("Factura", 50, 20, 1),
                      Area(TTipoElemento::CodBarras, "CodBarrasIdComp", QRect(40, 10, 308, 35), 1)},
                     1,
                     false,
                     {"Superpuestos 0 1"}};
        // Same geometry as the previous case, but the bar code's text names no field, so it has no
        // sample to collide with.
        QTest::newRow("código de barras de texto no es campo")
            << TCaso{{Texto("Factura", 50, 20, 1),
                      Area(TTipoElemento::CodBarras, "NoEsCampo", QRect(40, 10, 308, 35), 1)},
                     1,
                     false,
                     {}};
        // With h = 16 the five rows start at 300, 316, 332, 348 and 364; Subtotal, at 348, lies
        // under the fourth.
        QTest::newRow("renglones alcanzan un campo de abajo")
            << TCaso{{Texto("CantidadRn", 100, 300, 1), Texto("Subtotal", 100, 300 + 3 * h, 2)},
                     5,
                     false,
                     {"RenglonesSobre 0 1"}};
        // The repeating field is named first even when it comes later in the list, hence "1 0".
        // Only the fifth row, at 300 + 4 * h, reaches Subtotal.
        QTest::newRow("campo de arriba alcanzado por renglones")
            << TCaso{{Texto("Subtotal", 100 + cantidad / 2, 300 + 4 * h, 1),
                      Texto("CantidadRn", 100, 300, 2)},
                     5,
                     false,
                     {"RenglonesSobre 1 0"}};
        // The fifth row ends at 300 + 5 * h, exactly where Subtotal begins.
        QTest::newRow("renglones terminan antes del campo")
            << TCaso{{Texto("CantidadRn", 100, 300, 1), Texto("Subtotal", 100, 300 + 5 * h, 2)},
                     5,
                     false,
                     {}};
        QTest::newRow("campos de renglón lado a lado") << TCaso{
            {Texto("CantidadRn", 100, 300, 1), Texto("CodigoArticuloRn", 100 + cantidad, 300, 2)},
            20,
            false,
            {}};
        // The 5 pixel overlap recurs in all 20 rows but is reported once, and as Superpuestos
        // because both fields repeat.
        QTest::newRow("campos de renglón superpuestos: un aviso")
            << TCaso{{Texto("CantidadRn", 100, 300, 1),
                      Texto("CodigoArticuloRn", 100 + cantidad - 5, 300, 2)},
                     20,
                     false,
                     {"Superpuestos 0 1"}};
        QTest::newRow("renglones pasan del pie") << TCaso{
            {Texto("CantidadRn", 100, kAlto - 5 * h / 2, 1)}, 5, false, {"RenglonesFuera 0"}};
        QTest::newRow("renglones justo hasta el pie")
            << TCaso{{Texto("CantidadRn", 100, kAlto - 5 * h, 1)}, 5, false, {}};
        // Same position as in "renglones pasan del pie"; MultiPagina alone removes the warning.
        QTest::newRow("renglones siguen en otra hoja con multi página")
            << TCaso{{Texto("CantidadRn", 100, kAlto - 5 * h / 2, 1)}, 5, true, {}};
        QTest::newRow("texto pasa del pie")
            << TCaso{{Texto("Firma", 100, kAlto - h / 2, 1)}, 1, false, {"BordeInferior 0"}};
        // Two fields with identical rectangles remain separate elements, so each of the three
        // pairs gets its own warning.
        QTest::newRow("dos campos en el mismo lugar y un tercero")
            << TCaso{{Texto("NombreEmisor", 10, 10, 1), Texto("NombreEmisor", 10, 10, 2),
                      Texto("Total", 10 + emisor / 2, 12, 3)},
                     1,
                     false,
                     {"Superpuestos 0 1", "Superpuestos 0 2", "Superpuestos 1 2"}};
        QTest::newRow("renglones sobre dos campos, uno encima del otro")
            << TCaso{{Texto("CantidadRn", 100, 300, 1), Texto("Subtotal", 100, 300 + 3 * h, 2),
                      Texto("Total", 100, 300 + 3 * h + 2, 3)},
                     5,
                     false,
                     {"RenglonesSobre 0 1", "RenglonesSobre 0 2", "Superpuestos 1 2"}};
        // The edge warnings of both elements come before the warning for the pair.
        QTest::newRow("borde y superpuestos a la vez") << TCaso{
            {Texto("NombreEmisor", kAncho - 10, 10, 1), Texto("Factura", kAncho - 5, 12, 2)},
            1,
            false,
            {"BordeDerecho 0", "BordeDerecho 1", "Superpuestos 0 1"}};
    }
    // Runs each case through AvisosCampos, then checks that ZonasAvisos and the report from
    // ArmarReporte agree with the rectangles in those warnings.
    void avisos() {
        QFETCH(TCaso, caso);
        TPagina pagina = kA4;
        pagina.MultiPagina = caso.MultiPagina;
        const TOpcionesReporte op = Opciones(caso);
        const std::vector<TAvisoCampo> avisos = AvisosCampos(caso.Elementos, pagina, op);
        QStringList hechos;
        for (const TAvisoCampo& a : avisos)
            hechos << Describir(a);
        QCOMPARE(hechos, caso.Esperados);

        // The metric display outlines each zone of these warnings once, in their order.
        std::vector<QRect> unicas;
        // Keeps the first appearance of each rectangle, so one shared by several warnings stays at
        // its earliest place.
        for (const TAvisoCampo& a : avisos)
            for (const QRect& zona : a.Zonas)
                if (std::find(unicas.begin(), unicas.end(), zona) == unicas.end())
                    unicas.push_back(zona);
        QCOMPARE(ZonasAvisos(caso.Elementos, pagina, op), unicas);

        // Every zone outlined is a sample the preview prints.
        const TReporte reporte = ArmarReporte(caso.Elementos, op);
        for (const TAvisoCampo& a : avisos) {
            // Without this check, a warning with no zones would pass the loop below unnoticed.
            QVERIFY(!a.Zonas.empty());
            for (const QRect& zona : a.Zonas) {
                const auto es = [&](const TObjetoReporte& o) { return o.Rect == zona; };
                QVERIFY(std::any_of(reporte.AQRLbl.begin(), reporte.AQRLbl.end(), es) ||
                        std::any_of(reporte.AQRBarCod.begin(), reporte.AQRBarCod.end(), es));
            }
        }
    }

    // The rows that leave the page are the ones outlined; the rows that run into a field
    // outline the row that reaches it and the field.
    void zonas() {
        const int h = AltoLinea();
        TPagina pagina = kA4;
        std::vector<TElemento> e{Texto("CantidadRn", 100, kAlto - 5 * h / 2, 1)};
        TOpcionesReporte op;
        op.CantRenglones = 5;
        op.PasoRenglon = AltoMaximoRenglon(e);
        auto avisos = AvisosCampos(e, pagina, op);
        // A failed QCOMPARE leaves the function, so the indexing below is never reached with an
        // empty list.
        QCOMPARE(avisos.size(), std::size_t(1));
        // With h = 16 the rows start 40, 24 and 8 pixels above the foot, then 8 and 24 below it.
        // The first two fit; the third crosses the foot and the last two lie beyond it, which
        // makes three zones, the first 2 * h below the field's top.
        QCOMPARE(avisos[0].Zonas.size(), std::size_t(3));
        QCOMPARE(avisos[0].Zonas[0].top(), kAlto - 5 * h / 2 + 2 * h);

        e = {Texto("CantidadRn", 100, 300, 1), Texto("Subtotal", 100, 300 + 3 * h, 2)};
        // The elements have changed, so the step is computed again; the count of five rows carries
        // over.
        op.PasoRenglon = AltoMaximoRenglon(e);
        avisos = AvisosCampos(e, pagina, op);
        QCOMPARE(avisos.size(), std::size_t(1));
        QCOMPARE(avisos[0].Zonas.size(), std::size_t(2));
        // Zone 0 is the fourth row and zone 1 is Subtotal. Their corners coincide because Subtotal
        // was placed exactly at that row's top.
        QCOMPARE(avisos[0].Zonas[0].topLeft(), QPoint(100, 300 + 3 * h));
        QCOMPARE(avisos[0].Zonas[1].topLeft(), QPoint(100, 300 + 3 * h));
    }

    void textos() {
        // The slots, 3 and 2, differ from the positions, 0 and 1, so a text built from the wrong
        // number would not match. The warnings are written by hand and need no layout.
        const std::vector<TElemento> e{
            Texto("CantidadRn", 100, 300, 3),
            Area(TTipoElemento::CodBarras, "CodBarrasIdComp", QRect(0, 0, 10, 10), 2)};
        QCOMPARE(TextoAviso({TClaseAviso::BordeDerecho, 0, -1, {}}, e),
                 QStringLiteral("jvLbl_3 \"CantidadRn\": la muestra pasa del borde derecho de "
                                "la página"));
        QCOMPARE(TextoAviso({TClaseAviso::RenglonesSobre, 0, 1, {}}, e),
                 QStringLiteral("jvLbl_3 \"CantidadRn\": los renglones alcanzan a "
                                "jvLblBarCod_2 \"CodBarrasIdComp\""));
        // Elemento is 1 and Otro is 0: the text follows that order, not the order of the list.
        QCOMPARE(TextoAviso({TClaseAviso::Superpuestos, 1, 0, {}}, e),
                 QStringLiteral("jvLblBarCod_2 \"CodBarrasIdComp\" y jvLbl_3 \"CantidadRn\": "
                                "las muestras se superponen"));
    }
};

QTEST_MAIN(TstAvisosCampos)
#include "tst_AvisosCampos.moc"
