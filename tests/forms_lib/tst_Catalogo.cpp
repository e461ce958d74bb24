/*
 * Checks the compiled variable catalog and its search functions against two sources: a text
 * listing parsed at run time and values written by hand in the test tables. The helpers in the
 * unnamed namespace turn the listing into an array with one expected entry per slot, which the
 * first test compares with CatalogoVariables field by field. The other tests pin block limits, odd
 * names, duplicates, exact matching and what a failed search leaves behind. A listing that cannot
 * be parsed ends the whole run through qFatal, while a wrong catalog value fails just the test
 * that meets it.
 */
#include "forms_lib/Catalogo.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTest>

#include <array>

// Test columns carry their values through Qt's meta-type system, so the enum is declared to it
// before bloquesPorCategoria_data uses it as a column type.
Q_DECLARE_METATYPE(TCategoriaVariable)

namespace {

// The defaults describe a slot without a variable. A position that no paragraph of the listing
// claims is therefore still compared with something definite: SinCategoria, an empty name,
// tdTexto, length 0 and left alignment.
struct TEsperado {
    TCategoriaVariable Categoria = SinCategoria;
    QString Nombre;
    TTipoDato Tipo = tdTexto;
    int Largo = 0;
    TAlineacion Alineacion = alIzquierda;
};

using TCatalogoEsperado = std::array<TEsperado, CantidadSlotsCatalogo>;

// Keys are the names as the listing's headings spell them. SinCategoria is absent because it is
// the fallback the caller passes to value(): a heading unknown here does not stop the parse, but
// its slots then expect SinCategoria and clash with the category the catalog holds there.
const QMap<QString, TCategoriaVariable>& Categorias() {
    static const QMap<QString, TCategoriaVariable> m{
        {"Emisor", Emisor},
        {"Comprobante", Comprobante},
        {"Renglon", Renglon},
        {"Totales", Totales},
        {"Divisa", Divisa},
        {"Cliente", Cliente},
        {"Transporte", Transporte},
        {"Cartas", Cartas},
        {"ChequePropio", ChequePropio},
        {"TarjetaCredito", TarjetaCredito},
        {"Sueldos", Sueldos},
        {"RenglonSueldos", RenglonSueldos},
        {"ValoresGenericos", ValoresGenericos},
        {"RenglonesValoresGenericosA", RenglonesValoresGenericosA},
        {"RenglonesValoresGenericosB", RenglonesValoresGenericosB},
        {"RenglonesValoresGenericosC", RenglonesValoresGenericosC},
        {"EtiquetasEmpresas", EtiquetasEmpresas},
        {"EtiquetasArticulos", EtiquetasArticulos},
    };
    return m;
}

TTipoDato Tipo(const QString& t) {
    static const QMap<QString, TTipoDato> m{{"tdTexto", tdTexto}, {"tdImporte", tdImporte},
                                            {"tdNota", tdNota},   {"tdFecha", tdFecha},
                                            {"tdHora", tdHora},   {"tdCodBarras", tdCodBarras}};
    // value() on a missing key would quietly return the enum's zero value, so a misspelled type
    // has to be stopped before that call.
    if (!m.contains(t))
        qFatal("unknown type %s", qPrintable(t));
    return m.value(t);
}

TAlineacion Alineacion(const QString& a) {
    if (a == u"left")
        return alIzquierda;
    if (a == u"right")
        return alDerecha;
    // qFatal does not return, which is why no value follows for a third alignment word.
    qFatal("unknown alignment %s", qPrintable(a));
}

// The entries of one listing paragraph: `Name` length, with "(type, alignment)" where they
// differ from the category's usual ones; one name is quoted because of its trailing blank.
QList<TEsperado> Entradas(const QString& texto, TTipoDato tipo, TAlineacion alineacion) {
    // Captures: 1 is a name in backticks, 2 a name in double quotes, 3 the length, 4 the optional
    // notes. For example, `Abc` 12 (tdFecha, right) gives Abc, 12 and "tdFecha, right". Text
    // between entries, such as commas, is skipped by the global match.
    static const QRegularExpression entrada(
        QStringLiteral("(?:`([^`]+)`|\"([^\"]+)\") (\\d+)(?: \\(([^)]*)\\))?"));
    QList<TEsperado> r;
    for (const QRegularExpressionMatch& m : entrada.globalMatch(texto)) {
        TEsperado e;
        // One alternative of the pattern matches per entry and needs at least one character, so an
        // empty first capture means that the name was quoted. It is not trimmed, because the
        // trailing blank belongs to the name.
        e.Nombre = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        e.Largo = m.captured(3).toInt();
        e.Tipo = tipo;
        e.Alineacion = alineacion;
        // The notes may hold a type, an alignment or both, in either order. Without notes the
        // split list is empty and the category's usual values stay. A word that does not begin
        // with "td" has to be an alignment, or Alineacion ends the run.
        for (const QString& nota : m.captured(4).split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
            if (nota.startsWith(u"td"))
                e.Tipo = Tipo(nota);
            else
                e.Alineacion = Alineacion(nota);
        }
        r.append(e);
    }
    return r;
}

// The catalog as its documentation lists it, one paragraph per category, parsed here
// independently of the table the library compiles.
TCatalogoEsperado CatalogoDelListado(int& categoriasLeidas, int& entradasLeidas) {
    TCatalogoEsperado c{};
    QFile f(QStringLiteral(LISTADO_CATALOGO));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot open the catalog listing");
    // The slot range is optional because the two label paragraphs compute their positions. The
    // lazy part before it advances one character at a time, so a range standing right before the
    // semicolon is captured and not swallowed. Captures 5 and 6 are the usual type and alignment,
    // 7 is the text with the entries.
    static const QRegularExpression cabecera(QStringLiteral(
        "^- `(\\w+)` \\((\\d+) entries.*?(?:slots (\\d+)–(\\d+))?; (td\\w+), (left|right) "
        "unless noted\\)[:.] (.*)$"));
    categoriasLeidas = 0;
    entradasLeidas = 0;
    // Blank lines are dropped, and each remaining line must be a complete category paragraph.
    // Wrapping a paragraph over two lines in the listing would stop the run at the second one.
    for (const QString& linea : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = cabecera.match(linea);
        if (!m.hasMatch())
            qFatal("unreadable listing line: %s", qPrintable(linea.left(60)));
        const TCategoriaVariable categoria = Categorias().value(m.captured(1), SinCategoria);
        const int cantidad = m.captured(2).toInt();
        const TTipoDato tipo = Tipo(m.captured(5));
        const TAlineacion alineacion = Alineacion(m.captured(6));
        QString resto = m.captured(7);
        QList<int> posiciones;
        QList<TEsperado> entradas;
        if (categoria == EtiquetasEmpresas || categoria == EtiquetasArticulos) {
            // Groups of base names, each followed by the group number (after an underscore
            // for the article labels); the company labels skip slot 466.
            resto = resto.section(QStringLiteral("zeros: "), 1)
                        .section(QStringLiteral(". The first"), 0, 0);
            const QList<TEsperado> bases = Entradas(resto, tipo, alineacion);
            const bool empresas = categoria == EtiquetasEmpresas;
            // With 12 base names, 24 company groups make 288 entries: groups 1 and 2 fill 442 to
            // 465, and group 3 restarts at 467 so that the last entry lands on 730. The 19 article
            // groups of 14 names run without a gap from 752 to 1017.
            const int grupos = empresas ? 24 : 19;
            int slot = empresas ? 442 : 752;
            for (int n = 1; n <= grupos; ++n) {
                if (empresas && n == 3)
                    slot = 467;
                // The copy is intended: the base entry gets its suffix anew in each group. The
                // group loop is the outer one because the catalog stores a whole label after
                // another, not the same field of all labels together.
                for (TEsperado e : bases) {
                    e.Nombre += (empresas ? QString() : QStringLiteral("_")) + QString::number(n);
                    entradas.append(e);
                    posiciones.append(slot++);
                }
            }
        } else {
            entradas = Entradas(resto, tipo, alineacion);
            const int primero = m.captured(3).toInt();
            // Both ends of the range are inclusive, so 0–17 must yield 18 entries. This also
            // catches an entry that the pattern failed to recognise, which would otherwise shift
            // its successors by one slot.
            if (m.captured(4).toInt() - primero + 1 != entradas.size())
                qFatal("block of %s does not match its slots", qPrintable(m.captured(1)));
            for (int i = 0; i < entradas.size(); ++i)
                posiciones.append(primero + i);
        }
        // The count in the heading is a second check, and the one that covers the label
        // paragraphs, whose positions come from the constants above.
        if (entradas.size() != cantidad)
            qFatal("%s: %lld entries parsed, %d listed", qPrintable(m.captured(1)),
                   static_cast<long long>(entradas.size()), cantidad);
        for (int i = 0; i < entradas.size(); ++i) {
            c[posiciones[i]] = entradas[i];
            // Entradas knows nothing of categories and leaves SinCategoria in its results, so the
            // category is set after the copy, which would overwrite it.
            c[posiciones[i]].Categoria = categoria;
        }
        ++categoriasLeidas;
        entradasLeidas += static_cast<int>(entradas.size());
    }
    return c;
}

// What BuscarVariable must answer: a plain walk from slot 0.
int PrimerSlotRecorriendo(const QString& nombre) {
    // Slots without a name are appended too, which keeps list index and slot number equal. The
    // list is built once because the exhaustive search test below asks for thousands of names.
    static const QStringList nombres = [] {
        QStringList l;
        for (const TVariableFormulario& v : CatalogoVariables)
            l.append(v.NombreVar.Texto());
        return l;
    }();
    // indexOf compares exactly, returns the lowest index for a repeated name and -1 for an unknown
    // one: the same contract the search functions are held to.
    return static_cast<int>(nombres.indexOf(nombre));
}

} // namespace

// QTest runs the private slots in order of declaration. A slot ending in _data is not a test
// itself: it fills the table from which the slot of the same name is run once per row.
class TstCatalogo : public QObject {
    Q_OBJECT

private slots:
    void catalogoIgualAlListado() {
        int categorias = 0;
        int entradas = 0;
        const TCatalogoEsperado esperado = CatalogoDelListado(categorias, entradas);
        // The totals come first because a paragraph missing from the listing would leave default
        // entries behind and show up as many confusing slot differences. 875 is the 1024 slots
        // less the 149 that hold no variable.
        QCOMPARE(categorias, CantidadCategorias);
        QCOMPARE(entradas, 875);
        for (int slot = 0; slot < CantidadSlotsCatalogo; ++slot) {
            const TVariableFormulario& v = CatalogoVariables[slot];
            const TEsperado& e = esperado[slot];
            const QByteArray donde = "slot " + QByteArray::number(slot);
            QVERIFY2(v.Categoria == e.Categoria, donde);
            QVERIFY2(v.NombreVar.Texto() == e.Nombre, donde + " " + v.NombreVar.Texto().toUtf8());
            QVERIFY2(v.TipoDato == e.Tipo, donde);
            QVERIFY2(v.LargoFVar == e.Largo, donde);
            QVERIFY2(v.Justificado == e.Alineacion, donde);
        }
    }

    void bloquesPorCategoria_data() {
        QTest::addColumn<TCategoriaVariable>("categoria");
        QTest::addColumn<int>("cantidad");
        QTest::addColumn<int>("primero");
        QTest::addColumn<int>("ultimo");
        QTest::newRow("Emisor") << Emisor << 18 << 0 << 17;
        QTest::newRow("Comprobante") << Comprobante << 43 << 44 << 86;
        QTest::newRow("Renglon") << Renglon << 33 << 90 << 122;
        QTest::newRow("Totales") << Totales << 48 << 123 << 170;
        QTest::newRow("Divisa") << Divisa << 7 << 177 << 183;
        QTest::newRow("Cliente") << Cliente << 29 << 194 << 222;
        QTest::newRow("Transporte") << Transporte << 21 << 239 << 259;
        QTest::newRow("Cartas") << Cartas << 18 << 264 << 281;
        QTest::newRow("TarjetaCredito") << TarjetaCredito << 6 << 291 << 296;
        QTest::newRow("Sueldos") << Sueldos << 32 << 302 << 333;
        QTest::newRow("RenglonSueldos") << RenglonSueldos << 6 << 352 << 357;
        QTest::newRow("ValoresGenericos") << ValoresGenericos << 20 << 373 << 392;
        QTest::newRow("GenericosA") << RenglonesValoresGenericosA << 10 << 393 << 402;
        QTest::newRow("GenericosB") << RenglonesValoresGenericosB << 10 << 403 << 412;
        QTest::newRow("GenericosC") << RenglonesValoresGenericosC << 10 << 413 << 422;
        QTest::newRow("ChequePropio") << ChequePropio << 10 << 428 << 437;
        // 442 to 730 spans 289 slots, yet the category has 288: slot 466 belongs to SinCategoria.
        QTest::newRow("EtiquetasEmpresas") << EtiquetasEmpresas << 288 << 442 << 730;
        QTest::newRow("EtiquetasArticulos") << EtiquetasArticulos << 266 << 752 << 1017;
        // The empty slots are scattered between the blocks, so for this row the first and last
        // slot do not delimit a contiguous range.
        QTest::newRow("SinCategoria") << SinCategoria << 149 << 18 << 1023;
    }
    void bloquesPorCategoria() {
        QFETCH(TCategoriaVariable, categoria);
        QFETCH(int, cantidad);
        QFETCH(int, primero);
        QFETCH(int, ultimo);
        const std::vector<int> s = SlotsDeCategoria(categoria);
        // A wrong size leaves the function here, so front() and back() are not reached on an empty
        // vector.
        QCOMPARE(static_cast<int>(s.size()), cantidad);
        QCOMPARE(s.front(), primero);
        QCOMPARE(s.back(), ultimo);
        // Names are returned one per slot: repeated names stay, and SinCategoria yields 149 empty
        // strings.
        QCOMPARE(NombresDeCategoria(categoria).size(), cantidad);
    }

    void slotsVaciosSonNeutros() {
        for (int slot : SlotsDeCategoria(SinCategoria)) {
            const TVariableFormulario& v = CatalogoVariables[slot];
            QVERIFY(v.NombreVar.Vacia());
            QCOMPARE(v.TipoDato, tdTexto);
            QCOMPARE(v.LargoFVar, 0);
            QCOMPARE(v.Justificado, alIzquierda);
        }
        // The one gap inside a block, and the tail after the last block.
        QCOMPARE(CatalogoVariables[466].Categoria, SinCategoria);
        for (int slot = 1018; slot < CantidadSlotsCatalogo; ++slot)
            QCOMPARE(CatalogoVariables[slot].Categoria, SinCategoria);
    }

    void rarezasDeLosNombres_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<int>("slot");
        // The search compares exact characters, so these spellings are part of the catalog's
        // contract. Correcting one, or trimming the blank, would make the name used until now
        // unfindable.
        QTest::newRow("blanco final") << QStringLiteral("ValorSegundaDivisa ") << 179;
        QTest::newRow("Direcion") << QStringLiteral("DirecionTransporte") << 242;
        QTest::newRow("Localida") << QStringLiteral("LocalidaTransporte") << 243;
        QTest::newRow("Renumeracion") << QStringLiteral("RenumeracionRenglonRnS") << 353;
        QTest::newRow("signo mas") << QStringLiteral("TtlAsigFam+TtlHabSinDescSueldos") << 331;
        QTest::newRow("WebCliente 1") << QStringLiteral("WebCliente") << 216;
        QTest::newRow("ProvPais 1") << QStringLiteral("LugarDeEntregaProvPais") << 255;
        QTest::newRow("empresa 1") << QStringLiteral("EtiCodigoCliente1") << 442;
        QTest::newRow("empresa 2 fin") << QStringLiteral("EtiEMailCliente2") << 465;
        QTest::newRow("empresa 3") << QStringLiteral("EtiCodigoCliente3") << 467;
        QTest::newRow("empresa 24 fin") << QStringLiteral("EtiEMailCliente24") << 730;
        QTest::newRow("articulo 1") << QStringLiteral("EtiArtCodigoArticulo_1") << 752;
        QTest::newRow("articulo 19 fin") << QStringLiteral("EtiArtRubroNomArticulo_19") << 1017;
    }
    void rarezasDeLosNombres() {
        QFETCH(QString, nombre);
        QFETCH(int, slot);
        QCOMPARE(CatalogoVariables[slot].NombreVar.Texto(), nombre);
        QCOMPARE(SlotDeVariable(nombre), slot);
    }

    void duplicadosIguales() {
        QCOMPARE(CatalogoVariables[279].NombreVar.Texto(), QStringLiteral("WebCliente"));
        QCOMPARE(CatalogoVariables[279].Categoria, Cartas);
        QCOMPARE(CatalogoVariables[256].NombreVar, CatalogoVariables[255].NombreVar);
        // A search by name yields the lower slot of each pair. Since type, length and alignment
        // agree, a caller gets the same format whichever slot was meant; only 216 and 279 differ
        // in category.
        for (auto [a, b] : {std::pair{216, 279}, std::pair{255, 256}}) {
            QCOMPARE(CatalogoVariables[a].TipoDato, CatalogoVariables[b].TipoDato);
            QCOMPARE(CatalogoVariables[a].LargoFVar, CatalogoVariables[b].LargoFVar);
            QCOMPARE(CatalogoVariables[a].Justificado, CatalogoVariables[b].Justificado);
        }
        // No other name repeats.
        QSet<QString> vistos;
        int repetidos = 0;
        for (int slot = 0; slot < CantidadSlotsCatalogo; ++slot) {
            const TVariableFormulario& v = CatalogoVariables[slot];
            // Unused slots share the empty name and would add 148 repetitions to the count.
            if (v.Categoria == SinCategoria)
                continue;
            if (vistos.contains(v.NombreVar.Texto()))
                ++repetidos;
            vistos.insert(v.NombreVar.Texto());
        }
        QCOMPARE(repetidos, 2);
    }

    void tiposYAlineaciones() {
        int codigosBarras = 0;
        for (const TVariableFormulario& v : CatalogoVariables) {
            // tdNota is a valid type that Tipo also accepts, but no catalog entry uses it.
            QVERIFY(v.TipoDato != tdNota);
            QVERIFY(v.Justificado == alIzquierda || v.Justificado == alDerecha);
            // Names are limited to printable ASCII. A byte from 0x80 up fails for either
            // signedness of char: as a negative value it is below the blank, as a positive one
            // above the tilde.
            for (char ch : v.NombreVar.Vista())
                QVERIFY(ch >= ' ' && ch <= '~');
            codigosBarras += v.TipoDato == tdCodBarras;
        }
        // CodBarrasAFIP, CodBarrasIdComp, CodBarrasArticuloRn and one per article label.
        QCOMPARE(codigosBarras, 3 + 19);
    }

    void buscarVariable_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<int>("slot");
        QTest::newRow("primero") << QStringLiteral("NombreEmisor") << 0;
        QTest::newRow("duplicado: el menor") << QStringLiteral("WebCliente") << 216;
        QTest::newRow("duplicado contiguo") << QStringLiteral("LugarDeEntregaProvPais") << 255;
        QTest::newRow("con blanco final") << QStringLiteral("ValorSegundaDivisa ") << 179;
        QTest::newRow("sin blanco final") << QStringLiteral("ValorSegundaDivisa") << -1;
        QTest::newRow("minusculas") << QStringLiteral("nombreemisor") << -1;
        QTest::newRow("blanco delante") << QStringLiteral(" NombreEmisor") << -1;
        QTest::newRow("prefijo") << QStringLiteral("NombreEmiso") << -1;
        QTest::newRow("acento") << QStringLiteral("NombreEmisór") << -1;
        // The name must be compared over its full length; stopping at the null character would
        // turn this into a match for slot 0.
        QTest::newRow("nulo al final") << QStringLiteral("NombreEmisor") + QChar(u'\0') << -1;
        // An empty name is not a miss: it equals the name of the first unused slot, 18.
        QTest::newRow("vacio: primer slot vacio") << QString() << 18;
        QTest::newRow("ultimo") << QStringLiteral("EtiArtRubroNomArticulo_19") << 1017;
        QTest::newRow("grupo sin guion") << QStringLiteral("EtiArtPeso19") << -1;
        // One character more than the 40 a catalog name can store, so it must be refused rather
        // than cut and compared.
        QTest::newRow("41 letras") << QString(41, u'A') << -1;
    }
    void buscarVariable() {
        QFETCH(QString, nombre);
        QFETCH(int, slot);
        TVariableFormulario v = CatalogoVariables[100]; // anything but a cleared entry
        const bool hallada = BuscarVariable(nombre, v);
        QCOMPARE(hallada, slot >= 0);
        // A miss must reset the output to a default entry, not leave slot 100 in it. The slot is
        // -1 in that case, so the catalog is indexed only after a hit.
        QCOMPARE(v, hallada ? CatalogoVariables[slot] : TVariableFormulario{});
        if (!hallada) {
            // A caller that ignores the result sees category 0 and no row field.
            QCOMPARE(v.Categoria, Emisor);
            QVERIFY(v.NombreVar.Vacia());
        }
    }

    void buscarVariableEncuentraComoUnRecorrido() {
        QStringList nombres;
        for (const TVariableFormulario& v : CatalogoVariables) {
            const QString n = v.NombreVar.Texto();
            // Each name is joined by near misses. The guard on chopped() is needed because
            // removing a character from an empty string is not allowed.
            nombres << n << n + u' ' << n.toLower() << n.toUpper() << n.chopped(n.isEmpty() ? 0 : 1)
                    << u'x' + n;
        }
        for (const QString& n : std::as_const(nombres)) {
            TVariableFormulario v;
            // The expected result is computed, not assumed to be a miss, because a variant can be
            // a real name: "EtiEMailCliente24" without its last character is "EtiEMailCliente2",
            // found at slot 465.
            const int esperado = PrimerSlotRecorriendo(n);
            QVERIFY2(BuscarVariable(n, v) == (esperado >= 0), qPrintable(n));
            QCOMPARE(SlotDeVariable(n), esperado);
        }
    }

    void vacioEsSinCategoria() {
        TVariableFormulario v;
        QVERIFY(BuscarVariable(QString(), v));
        // This is what tells a hit on an unused slot from a miss, where the category reads Emisor.
        QCOMPARE(v.Categoria, SinCategoria);
        QCOMPARE(v.TipoDato, tdTexto);
        QCOMPARE(v.LargoFVar, 0);
    }

    void listadoConDuplicados() {
        const QStringList t = NombresDeCategoria(Transporte);
        QCOMPARE(t.size(), 21);
        // Positions follow slot order: Transporte starts at slot 239, so indexes 16 and 17 are
        // slots 255 and 256.
        QCOMPARE(t.at(16), QStringLiteral("LugarDeEntregaProvPais"));
        QCOMPARE(t.at(17), QStringLiteral("LugarDeEntregaProvPais"));
        QCOMPARE(t.first(), QStringLiteral("ExpresoCliente"));
        // The listing of Cartas shows its own copy at slot 279, although a search for the name
        // leads to slot 216.
        QVERIFY(NombresDeCategoria(Cartas).contains(QStringLiteral("WebCliente")));
    }

    void campoRenglon_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("renglon");
        QTest::newRow("Renglon") << QStringLiteral("CantidadRn") << true;
        QTest::newRow("Renglon barras") << QStringLiteral("CodBarrasArticuloRn") << true;
        QTest::newRow("RenglonSueldos") << QStringLiteral("DescripcionConceptoRnS") << true;
        QTest::newRow("GenericosA") << QStringLiteral("RValorGenA1") << true;
        QTest::newRow("GenericosB") << QStringLiteral("RValorGenB10") << true;
        QTest::newRow("GenericosC") << QStringLiteral("RValorGenC10") << true;
        // Rows are the variables of Renglon, RenglonSueldos and the three
        // RenglonesValoresGenericos categories; the similarly named ValoresGenericos is not one of
        // them.
        QTest::newRow("ValoresGenericos") << QStringLiteral("ValorGen1") << false;
        QTest::newRow("Totales") << QStringLiteral("TotalComprobante") << false;
        QTest::newRow("otra caja") << QStringLiteral("cantidadrn") << false;
        QTest::newRow("texto fijo") << QStringLiteral("Cantidad") << false;
        // The empty text is found by BuscarVariable, but at a slot of SinCategoria, so it must not
        // count as a row field.
        QTest::newRow("vacio") << QString() << false;
    }
    void campoRenglon() {
        QFETCH(QString, texto);
        QFETCH(bool, renglon);
        QCOMPARE(EsCampoRenglon(texto), renglon);
    }

    void valorVarNoOcupaMemoria() {
        QCOMPARE(TVariableFormulario::CantidadValorVar, 128);
        // Each index has to give an empty value without storage behind it: 128 members of even one
        // byte would break the size limit below.
        for (int i = 0; i < TVariableFormulario::CantidadValorVar; ++i)
            QVERIFY(CatalogoVariables[0].ValorVar(i).isEmpty());
        // Category, name (length byte and 40 characters), type, length, alignment.
        QVERIFY(sizeof(TVariableFormulario) <= 48);
    }
};

QTEST_APPLESS_MAIN(TstCatalogo)
#include "tst_Catalogo.moc"
