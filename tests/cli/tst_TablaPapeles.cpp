/*
 * Checks the table of paper sizes through its lookups by code and by name, and the order in which
 * the names are listed. The table is indexed by paper code from 0 to 69, and both lookups depend
 * on that. Chosen papers are compared with figures written out here, then the whole table is
 * walked for consistency, and last the names are sorted to find errors that the chosen rows would
 * miss. The functions called keep no state that these tests change, so the tests can run in any
 * order.
 */
#include "report/TablaPapeles.h"

#include <QSet>
#include <QStringList>
#include <QTest>

#include <algorithm>

class TstTablaPapeles : public QObject {
    Q_OBJECT

private slots:
    void papel_data() {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("tieneTamano");
        QTest::addColumn<double>("ancho");
        QTest::addColumn<double>("largo");
        // Names each row by its code, so a failure tells which paper is wrong. Papers without a
        // size of their own pass 0 for both sides.
        auto fila = [](int c, const char* n, bool t, double a, double l) {
            QTest::addRow("%d", c) << c << QString::fromLatin1(n) << t << a << l;
        };
        fila(0, "Default size", false, 0, 0);
        fila(1, "Letter 8 1/2 x 11 in", true, 215.9, 279.4);
        fila(9, "A4 210 x 297 mm", true, 210, 297);
        fila(10, "A4 Small 210 x 297 mm", true, 210, 297);
        // Sizes named in inches are held as rounded millimetres: 3 7/8 in is 98.425 and stands as
        // 98.43, 8 7/8 in is 225.425 and stands as 225.4. An exact conversion in the table would
        // fail this row.
        fila(19, "Envelope #9 3 7/8 x 8 7/8", true, 98.43, 225.4);
        fila(26, "E sheet 34 x 44 in", true, 863.6, 1117.6);
        fila(35, "Envelope B6 176 x 125 mm", true, 176, 125);
        fila(38, "6 3/4 Envelope 3 5/8 x 6 1/2 in", true, 92.01, 165.1);
        fila(48, "RESERVED--DO NOT USE", true, 100, 100);
        fila(49, "RESERVED--DO NOT USE", true, 100, 100);
        fila(52, "Tabloid Extra 11.69 x 18 in", true, 296.9, 457.2);
        // The "z" between the figures belongs to the name; codigoPorNombre checks that the same
        // name with "x" is not found.
        fila(55, "A4 Transverse 297 z 210 mm", true, 297, 210);
        fila(57, "SuperASuperAA4 227 x 356 mm", true, 227, 356);
        fila(67, "A3 Transverse 420 z 297 mm", true, 420, 297);
        fila(68, "A3 Extra Transverse 445 z 322 mm", true, 445, 322);
        fila(69, "Custom Size", false, 0, 0);
    }
    void papel() {
        QFETCH(int, codigo);
        QFETCH(QString, nombre);
        QFETCH(bool, tieneTamano);
        QFETCH(double, ancho);
        QFETCH(double, largo);
        const TPapel* p = PapelPorCodigo(codigo);
        // Ends the test on a null result, before the lines below read through the pointer.
        QVERIFY(p);
        QCOMPARE(p->Codigo, codigo);
        QCOMPARE(NombreDePapel(*p), nombre);
        QCOMPARE(p->TieneTamano, tieneTamano);
        QCOMPARE(p->AnchoMm, ancho);
        QCOMPARE(p->LargoMm, largo);
    }

    void tabla() {
        const auto& t = TablaPapeles();
        QSet<QString> nombres;
        for (int c = 0; c < CantidadPapeles; ++c) {
            QCOMPARE(t[c].Codigo, c);
            // Compares addresses: the lookup must return the table's own entry, not a copy.
            QCOMPARE(PapelPorCodigo(c), &t[c]);
            nombres.insert(NombreDePapel(t[c]));
            // Codes 0 and 69, the default and the custom paper, are the two without a size.
            const bool conTamano = c >= 1 && c <= 68;
            QCOMPARE(t[c].TieneTamano, conTamano);
            if (conTamano)
                QVERIFY(t[c].AnchoMm > 0 && t[c].LargoMm > 0);
        }
        QCOMPARE(nombres.size(), 69); // the reserved name appears twice
        // Codes just outside both ends give null instead of reading beyond the table.
        QVERIFY(!PapelPorCodigo(-1));
        QVERIFY(!PapelPorCodigo(70));
    }

    // Names must match exactly, case included, and an unknown one gives -1. The reserved name
    // belongs to 48 and 49, and the lower code is returned.
    void codigoPorNombre_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<int>("codigo");
        QTest::newRow("A4") << QStringLiteral("A4 210 x 297 mm") << 9;
        QTest::newRow("reservado: el primero") << QStringLiteral("RESERVED--DO NOT USE") << 48;
        QTest::newRow("personalizado") << QStringLiteral("Custom Size") << 69;
        QTest::newRow("por defecto") << QStringLiteral("Default size") << 0;
        QTest::newRow("otra caja") << QStringLiteral("custom size") << -1;
        QTest::newRow("con x") << QStringLiteral("A4 Transverse 297 x 210 mm") << -1;
        QTest::newRow("vacio") << QString() << -1;
    }
    void codigoPorNombre() {
        QFETCH(QString, nombre);
        QFETCH(int, codigo);
        QCOMPARE(CodigoDePapel(nombre), codigo);
    }

    // The paper list shows the names sorted without regard to case; where some of them
    // fall there is known, which checks the names letter by letter in another way.
    void ordenDeLaLista() {
        QStringList nombres;
        for (const TPapel& p : TablaPapeles())
            nombres.append(NombreDePapel(p));
        // Sorts with Qt's own comparison and not with CompararNombresPapel, so a fault there
        // cannot hide one in the names. The two equal names may fall either way round without
        // changing the list.
        std::sort(nombres.begin(), nombres.end(), [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
        const QStringList inicio{"10 x 11 in",
                                 "10 x 14 in",
                                 "11 x 17 in",
                                 "15 x 11 in",
                                 "6 3/4 Envelope 3 5/8 x 6 1/2 in",
                                 "9 x 11 in",
                                 "A2 420 x 594 mm"};
        // Names compare character by character and not as numbers, so "15 x 11 in" comes before "6
        // 3/4" and "9 x 11 in".
        QCOMPARE(nombres.mid(0, inicio.size()), inicio);
        // Exactly 25 names must sort before this one, so a wrong first letter in a name further up
        // can show here.
        QCOMPARE(nombres.at(25), QStringLiteral("Custom Size"));
    }

    // The list's own order: an opening parenthesis sorts before digits, case is ignored.
    void comparacionDeNombres() {
        // The names agree up to "B4 ", where "(" meets "2".
        QVERIFY(CompararNombresPapel("B4 (ISO) 250 x 353 mm", "B4 250 x 354 mm") < 0);
        QVERIFY(CompararNombresPapel("a", "B") < 0);
        // Names that differ only in case count as equal, unlike in CodigoDePapel.
        QCOMPARE(CompararNombresPapel("Ab", "aB"), 0);
        QVERIFY(CompararNombresPapel("A4", "A4 Small") < 0);
    }
};

// No application object is created: the tests call plain functions and need no event loop.
QTEST_APPLESS_MAIN(TstTablaPapeles)
#include "tst_TablaPapeles.moc"
