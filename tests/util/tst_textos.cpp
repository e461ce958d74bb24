// Text, number and date routines, and the Windows-1252 conversion.
#include "util/Cp1252.h"
#include "util/Errores.h"
#include "util/NvFecha.h"
#include "util/NvString.h"

#include <QLocale>
#include <QTest>

// Most routines are checked through a table: the _data function fills the rows and the test of the
// same name runs once for each. Many rows fix behaviour that a plain reading of the routine's name
// would not suggest, so a change that breaks one changes what callers get.
class TestTextos : public QObject {
    Q_OBJECT

private slots:
    // The default locale is shared by the whole process, and esNumero and capitalizar change it.
    // Going back to the C locale keeps each test independent of the order they run in.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void reemplazar_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("buscado");
        QTest::addColumn<QString>("nuevo");
        QTest::addColumn<QString>("esperado");
        // Inserted text is not searched again: a loop that looked for the dot from the start each
        // time would find the new ones and never end.
        QTest::newRow("nuevo contiene buscado") << "a.b"
                                                << "."
                                                << ".."
                                                << "a..b";
        // Case matters: .EXE is not .exe, so the text comes back unchanged.
        QTest::newRow("distingue mayusculas") << "velmo.EXE"
                                              << ".exe"
                                              << ""
                                              << "velmo.EXE";
        QTest::newRow("quita extension") << "Velmo.exe"
                                         << ".exe"
                                         << ""
                                         << "Velmo";
        // A match that forms where the inserted text meets the old text does count: aaab becomes
        // aab, then ab, then b. A single pass from left to right would stop at aab.
        QTest::newRow("reemplazo forma otra aparicion") << "aaab"
                                                        << "ab"
                                                        << "b"
                                                        << "b";
        // An empty search text matches nothing; the text comes back as it was.
        QTest::newRow("buscado vacio") << "abc"
                                       << ""
                                       << "x"
                                       << "abc";
        QTest::newRow("todas las apariciones") << "x-y-z"
                                               << "-"
                                               << "+"
                                               << "x+y+z";
        // Each original a is doubled exactly once, at both ends of the text.
        QTest::newRow("nuevo contiene buscado varias") << "aXa"
                                                       << "a"
                                                       << "aa"
                                                       << "aaXaa";
        QTest::newRow("texto largo") << QString(1000, u'a') << "a"
                                     << "b" << QString(1000, u'b');
        // The placeholder character itself: must end, replacing each occurrence once.
        QTest::newRow("buscado es el marcador") << "xÿy"
                                                << "ÿ"
                                                << "ÿÿ"
                                                << "xÿÿy";
        QTest::newRow("no aparece") << "abc"
                                    << "z"
                                    << "y"
                                    << "abc";
    }
    void reemplazar() {
        QFETCH(QString, texto);
        QFETCH(QString, buscado);
        QFETCH(QString, nuevo);
        QFETCH(QString, esperado);
        QCOMPARE(Reemplazar(texto, buscado, nuevo), esperado);
    }

    void coincide_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<bool>("esperado");
        // In a mask, * accepts the rest of the text and ? accepts one character, with exceptions
        // that the rows below fix.
        QTest::newRow("asterisco final") << "Unknown host db1"
                                         << "Unknown host*" << true;
        QTest::newRow("mayusculas iguales") << "UNKNOWN HOST"
                                            << "unknown host*" << true;
        // A ? left over once the text has ended counts as matching nothing.
        QTest::newRow("interrogacion al final vale nada") << "abc"
                                                          << "abc?" << true;
        QTest::newRow("vacio contra asterisco") << ""
                                                << "*" << true;
        // The comparison ends with success at the *, and whatever follows it in the mask is
        // ignored: ab matches a*z although it has no z.
        QTest::newRow("asterisco corta la comparacion") << "ab"
                                                        << "a*z" << true;
        // Without a *, text left over after the mask is a mismatch.
        QTest::newRow("texto mas largo") << "abcd"
                                         << "abc" << false;
        QTest::newRow("mascara vacia") << "x"
                                       << "" << false;
        QTest::newRow("ambos vacios") << ""
                                      << "" << true;
        QTest::newRow("interrogacion un caracter") << "axc"
                                                   << "a?c" << true;
        QTest::newRow("distinto") << "abd"
                                  << "abc" << false;
        // The mask left over is ?c. The ? could stand for nothing but the c could not, so this
        // fails.
        QTest::newRow("resto de mascara no comodin") << "ab"
                                                     << "ab?c" << false;
        // Case is ignored for plain letters, as in UNKNOWN HOST above, but not for accented ones.
        QTest::newRow("acento no se iguala") << "é"
                                             << "É" << false;
    }
    void coincide() {
        QFETCH(QString, texto);
        QFETCH(QString, mascara);
        QFETCH(bool, esperado);
        QCOMPARE(Coincide(texto, mascara), esperado);
    }

    void rellenar() {
        // The width is the total length: 0.00 has four characters, so two X are added to reach 6.
        QCOMPARE(RellenarIzq("0.00", 6, u'X'), QString("XX0.00"));
        // Text longer than the width is cut, keeping its first characters.
        QCOMPARE(RellenarDer("00/00/0000", 4, u'0'), QString("00/0"));
        QCOMPARE(RellenarIzq("abc", 0, u' '), QString());
        QCOMPARE(RellenarDer("abc", 0, u' '), QString());
        // Padding on the left cuts in the same way: the result is abc, not def.
        QCOMPARE(RellenarIzq("abcdef", 3, u' '), QString("abc"));
        QCOMPARE(RellenarDer("ab", 5, u'.'), QString("ab..."));
        QCOMPARE(RellenarDer("", 255, u'9').size(), 255);
        QCOMPARE(Replicar(u'x', 0), QString());
        QCOMPARE(Replicar(u'x', 3), QString("xxx"));
    }

    void borrar() {
        QCOMPARE(BorrarCaracter(u'a', "banana"), QString("bnn"));
        QCOMPARE(BorrarCaracter(u'a', ""), QString());
        // Only the plain blank goes: tabs, non-breaking spaces and line breaks stay.
        QCOMPARE(BorrarEspacios(" a b\t c\u00A0d\n"), QString("ab\tc\u00A0d\n"));
    }

    void soloCaracteresValidos_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        // Characters outside the accepted list are dropped, not replaced by a blank, so the text
        // closes up around them.
        QTest::newRow("apostrofes") << "'abc' is not a valid integer value"
                                    << "abc is not a valid integer value";
        QTest::newRow("parentesis y digitos") << "List index out of bounds (5)"
                                              << "List index out of bounds 5";
        QTest::newRow("espanol") << "Añadir Ítem: ¿ok?"
                                 << "Añadir Ítem ok";
        // The list is narrower than all letters: ñ and Í passed in the row above, but à, ü and Ç
        // do not. Hyphen and underscore do.
        QTest::newRow("acentos fuera de la lista") << "àü-_Ç"
                                                   << "-_";
        // A tab is dropped although a plain blank is kept.
        QTest::newRow("control y fuera de latin1") << "a\tb€c\u4E2D"
                                                   << "abc";
    }
    void soloCaracteresValidos() {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(SoloCaracteresValidos(texto), esperado);
    }

    void quitarDigitos() {
        QCOMPARE(QuitarDigitos("List index out of bounds 5"), QString("List index out of bounds "));
        QCOMPARE(QuitarDigitos("a1b2c3"), QString("abc"));
        QCOMPARE(QuitarDigitos("١٢"), QString("١٢")); // only ASCII digits count
    }

    void extraerNumero_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint64>("esperado");
        // All the digits of the text are joined in order and read as one number, whatever stands
        // between them: a1b2c3 gives 123. With no digits the result is 0, the same as for a text
        // whose digits are all zeros.
        QTest::newRow("etiqueta") << "jvLbl_12" << qint64(12);
        QTest::newRow("ceros a la izquierda") << "Shp_007" << qint64(7);
        QTest::newRow("salteados") << "a1b2c3" << qint64(123);
        QTest::newRow("cero final") << "x0" << qint64(0);
        QTest::newRow("sin digitos") << "abc" << qint64(0);
        QTest::newRow("solo ceros") << "000" << qint64(0);
        QTest::newRow("cero interior") << "a10b0" << qint64(100);
        QTest::newRow("maximo") << "9223372036854775807" << qint64(9223372036854775807);
        // Forty zeros and a 5 are far more digits than a qint64 can have, yet the value fits. The
        // limit applies to the value, not to how many digits there are.
        QTest::newRow("muchos ceros delante") << QString(40, u'0') + "5" << qint64(5);
    }
    void extraerNumero() {
        QFETCH(QString, texto);
        QFETCH(qint64, esperado);
        QCOMPARE(ExtraerNumero(texto), esperado);
    }

    void extraerNumeroDesborda_data() {
        QTest::addColumn<QString>("texto");
        // One above the largest qint64, which the table before accepts. It must raise an error,
        // not wrap round to a negative number.
        QTest::newRow("uno mas que el maximo") << "9223372036854775808";
        QTest::newRow("veinte digitos") << "x12345678901234567891";
    }
    void extraerNumeroDesborda() {
        QFETCH(QString, texto);
        try {
            ExtraerNumero(texto);
            QFAIL("no error for a number that does not fit");
        } catch (const ErrorConversion& e) {
            // Only the fixed part of the message is compared.
            QVERIFY(e.Mensaje().contains(QStringLiteral("no es un valor entero válido")));
        }
    }

    void nombreArchivo() {
        // The part after the last backslash is kept, and the second argument is put in front of
        // it.
        QCOMPARE(NombreArchivo(R"(C:\Formularios\Factura.frm)", ""), QString("Factura.frm"));
        // A path that ends in a backslash has no file name, so only the prefix remains.
        QCOMPARE(NombreArchivo(R"(C:\Formularios\)", "X"), QString("X"));
        // A slash does not separate folders here; the whole path counts as the name.
        QCOMPARE(NombreArchivo("/home/ana/f.frm", ""), QString("/home/ana/f.frm"));
        QCOMPARE(NombreArchivo("Factura.frm", "~"), QString("~Factura.frm"));
    }

    void esNumero_data() {
        QTest::addColumn<bool>("coma");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("esperado");
        QTest::newRow("vacio") << false << "" << false;
        QTest::newRow("signo") << false << "-1" << false;
        QTest::newRow("punto con punto") << false << "12.50" << true;
        QTest::newRow("punto con coma") << true << "12.50" << false;
        QTest::newRow("coma con coma") << true << "12,50" << true;
        // The routine checks characters, not the value: digits and the locale's decimal separator
        // pass, even repeated. A true result therefore does not promise that the text converts to
        // a number.
        QTest::newRow("varios separadores") << true << "1,2,3" << true;
        QTest::newRow("blanco") << false << "1 2" << false;
        // The dot that groups thousands in this locale is refused, and so are signs and blanks in
        // the rows above.
        QTest::newRow("miles") << true << "1.000,5" << false;
        // No numeric type could hold this exactly, but length is no reason to refuse it.
        QTest::newRow("largo") << false << QString(5000, u'7') << true;
    }
    void esNumero() {
        QFETCH(bool, coma);
        QFETCH(QString, texto);
        QFETCH(bool, esperado);
        // The Argentine locale has the comma as its decimal separator and the C locale has the
        // dot, so the same 12.50 passes in one and fails in the other.
        QLocale::setDefault(coma ? QLocale(QLocale::Spanish, QLocale::Argentina) : QLocale::c());
        QCOMPARE(EsNumero(texto), esperado);
    }

    void capitalizar() {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        QCOMPARE(Capitalizar("éxito"), QString("Éxito"));
        QCOMPARE(Capitalizar("velmo"), QString("Velmo"));
        QCOMPARE(Capitalizar("VELMO.EXE"), QString("VELMO.EXE"));
        // Only the first letter changes; the rest keeps its case, so aBC gives ABC and not Abc.
        QCOMPARE(Capitalizar("aBC"), QString("ABC"));
        QCOMPARE(Capitalizar(""), QString());
    }

    void fechaVacia_data() {
        QTest::addColumn<double>("valor");
        QTest::addColumn<bool>("esperado");
        // Dates are days counted from 30 December 1899, with the time as the fraction. Day zero
        // stands for no date, whatever its time.
        QTest::newRow("cero") << 0.0 << true;
        QTest::newRow("mediodia del dia cero") << 0.5 << true;
        // The whole part is cut towards zero, so -0.75 is still day zero, at 18:00. Rounding down
        // would make it the day before.
        QTest::newRow("antes de medianoche del dia cero") << -0.75 << true;
        QTest::newRow("31 dic 1899") << 1.0 << false;
        QTest::newRow("29 dic 1899") << -1.25 << false;
        QTest::newRow("hoy") << 46000.4 << false;
        // 1 January of year 1, the first day accepted. One day earlier is out of range and counts
        // as empty.
        QTest::newRow("primer dia") << -693593.0 << false;
        QTest::newRow("antes del primer dia") << -693594.0 << true;
        // 31 December 9999 is the last day accepted, up to its final moment; the next whole number
        // is empty.
        QTest::newRow("ultimo dia") << 2958465.99 << false;
        QTest::newRow("despues del ultimo") << 2958466.0 << true;
        // Not a number and infinity count as empty too, so they need no check before this one.
        QTest::newRow("nan") << std::nan("") << true;
        QTest::newRow("infinito") << HUGE_VAL << true;
    }
    void fechaVacia() {
        QFETCH(double, valor);
        QFETCH(bool, esperado);
        QCOMPARE(FechaVacia(valor), esperado);
    }

    void fechaHoraQt() {
        const QDateTime momento(QDate(2024, 3, 15), QTime(9, 5));
        const TFechaHora f = FechaHoraDesdeQt(momento);
        // 9:05 is 545 minutes, divided by the 1440 of a day.
        QCOMPARE(f, 45366.0 + (9 * 60 + 5) / 1440.0);
        QCOMPARE(FechaHoraAQt(f), momento);
        // Before day zero the fraction still adds to the size of the number: 29 December is day -1
        // and 6:00 is 0.25, which gives -1.25. Plain addition would give -0.75, a time on day
        // zero.
        QCOMPARE(FechaHoraDesdeQt(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
        QCOMPARE(FechaHoraAQt(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
        QVERIFY(!FechaVacia(Ahora()));
    }

    void cp1252_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << "Factura 1" << QByteArray("Factura 1");
        // The literal is split after \xD1 because the following a is a hexadecimal digit and would
        // be taken into the escape.
        QTest::newRow("latin1") << "Inició Ñandú"
                                << QByteArray("Inici\xF3 \xD1"
                                              "and\xFA");
        QTest::newRow("euro y comillas") << "€“x”" << QByteArray("\x80\x93x\x94");
        QTest::newRow("fuera de la tabla") << "a\u4E2Db" << QByteArray("a?b");
        // Outside the basic plane a character takes two QChar, but it must give a single question
        // mark, not one for each half.
        QTest::newRow("fuera del plano basico") << "a\U0001F600b" << QByteArray("a?b");
        QTest::newRow("vacio") << "" << QByteArray();
    }
    void cp1252() {
        QFETCH(QString, texto);
        QFETCH(QByteArray, bytes);
        QCOMPARE(ACp1252(texto), bytes);
        // A question mark here means a character was lost, so those rows cannot be turned back
        // into their text.
        if (!bytes.contains('?'))
            QCOMPARE(DesdeCp1252(bytes), texto);
    }

    // Each of the 256 bytes must survive decoding and encoding, the zero byte included, so
    // arbitrary bytes can be held as text without loss.
    void cp1252TodosLosBytesIdaYVuelta() {
        QByteArray todos;
        for (int b = 0; b < 256; ++b)
            todos.append(static_cast<char>(b));
        const QString texto = DesdeCp1252(todos);
        QCOMPARE(texto.size(), 256);
        QCOMPARE(texto[0x80], QChar(0x20AC));
        // Windows-1252 assigns no character to 0x81. It maps to the control character of the same
        // number, which is what lets it come back.
        QCOMPARE(texto[0x81], QChar(0x0081));
        QCOMPARE(texto[0x9F], QChar(0x0178));
        QCOMPARE(ACp1252(texto), todos);
    }
};

QTEST_GUILESS_MAIN(TestTextos)
#include "tst_textos.moc"
