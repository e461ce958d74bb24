// A template filled with data: reading a data file one document at a time, what each field
// prints, where rows go, what is warned, and the text a PDF of a batch holds when read back.
#include "report/DatosReporte.h"
#include "report/LectorDatos.h"
#include "tests/support/MemoriaResidente.h"

#include <QBuffer>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// Ancho is left at the default of TElemento. The text decides the role: "Factura" prints as it
// stands in the tests below, while a catalogue name such as "TipoComprobante" gives way to the
// data's value.
TElemento Etiqueta(const QString& texto, int izquierda, int arriba) {
    TElemento e;
    e.Tipo = TTipoElemento::Etiqueta;
    e.Texto = texto;
    e.Izquierda = izquierda;
    e.Arriba = arriba;
    // Less than the row step of 20 that Opciones sets, so the copies of a row label at tops 100
    // and 120 do not overlap.
    e.Alto = 15;
    e.Fuente = TFuente{QStringLiteral("Arial"), 8, clBlack, 0, 0};
    return e;
}

// Starts from a label and replaces its type and size. The height of 40 matters to
// codBarrasRenglon, whose second row is expected 40 pixels below the first.
TElemento CodBarras(const QString& texto, int izquierda, int arriba) {
    TElemento e = Etiqueta(texto, izquierda, arriba);
    e.Tipo = TTipoElemento::CodBarras;
    e.Ancho = 200;
    e.Alto = 40;
    return e;
}

// A fixed text, a field of width 7, an amount, and two row fields two rows of 20 px apart.
std::vector<TElemento> Plantilla() {
    // The order is part of the tests. Lectura gives objects in painting order, so the expected
    // lists follow this one, and alineacion takes the amount's sample by its index, 2. A new
    // element belongs at the end, or those expectations change.
    return {Etiqueta(QStringLiteral("Factura"), 10, 10),
            Etiqueta(QStringLiteral("TipoComprobante"), 100, 10),
            Etiqueta(QStringLiteral("SubtotalComprobante"), 300, 10),
            Etiqueta(QStringLiteral("CantidadRn"), 10, 100),
            Etiqueta(QStringLiteral("DescripcionRn"), 100, 100)};
}

// With the row labels at top 100, these two rows print at 100 and 120. A third row of data has no
// place on the sheet and leads either to a warning or to a second sheet, depending on MultiPagina.
TOpcionesReporte Opciones() {
    TOpcionesReporte op;
    op.CantRenglones = 2;
    op.PasoRenglon = 20;
    return op;
}

// Parses with Qt alone, not with the reader under test, so it gives no warnings about repeated
// keys and does not keep long figures as written. Text that does not parse gives an empty object
// without a word; use it for short, valid literals.
QJsonObject Objeto(const QByteArray& json) {
    return QJsonDocument::fromJson(json).object();
}

// Each label as "sheet/top/text", in painting order; barcode areas as "sheet/top/[value]".
QStringList Lectura(const TDocumentoReporte& d) {
    // Empty texts are not filtered out. A label missing from the result therefore means that no
    // object was made for it, and a barcode whose value was rejected still shows, as "[]".
    QStringList l;
    for (std::size_t h = 0; h < d.Hojas.size(); ++h)
        for (const int i : d.Hojas[h].Objetos) {
            // A sheet holds indices into the document's one list of objects, not the objects
            // themselves.
            const TObjetoReporte& o = d.Objetos[std::size_t(i)];
            if (o.Clase == TClaseObjeto::Rotulo)
                l << QStringLiteral("%1/%2/%3").arg(h).arg(o.Rect.top()).arg(o.Texto);
            else if (o.Clase == TClaseObjeto::CodBarras)
                l << QStringLiteral("%1/%2/[%3]").arg(h).arg(o.Rect.top()).arg(o.Texto);
        }
    return l;
}

// Asks for a single page by giving it as both first and last, and reads the text from standard
// output through the final "-". The exit code is not looked at: a page past the end gives an empty
// string, which loteEnPdf relies on to show that there is no fourth page.
QString Pdftotext(const QString& pdf, int pagina) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(pagina),
             QStringLiteral("-l"), QString::number(pagina), pdf, QStringLiteral("-")});
    // False both on a timeout and when the program could not be started; either way the caller
    // gets an empty string.
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A data file made as it is read: Antes, then Blancos bytes of blank space, then Despues,
// none of it ever held whole.
class ConBlancos : public QIODevice {
public:
    // Opens itself, so a reader can be handed the object at once.
    ConBlancos(QByteArray antes, qint64 blancos, QByteArray despues)
        : antes_(std::move(antes)), blancos_(blancos), despues_(std::move(despues)) {
        open(QIODevice::ReadOnly);
    }
    // Sequential, so a reader cannot seek or learn the length beforehand and has to pull bytes
    // until the end is reported.
    bool isSequential() const override { return true; }

protected:
    // Fills the buffer from wherever pos_ stands, crossing from one part to the next within a
    // single call. With "[{}," as antes_, positions 0 to 3 come from it, the blanks start at 4,
    // and the first byte of despues_ is at 4 + blancos_.
    qint64 readData(char* data, qint64 maximo) override {
        qint64 dados = 0;
        while (dados < maximo) {
            const qint64 total = antes_.size() + blancos_ + despues_.size();
            if (pos_ >= total)
                break;
            if (pos_ < antes_.size()) {
                data[dados++] = antes_[pos_++];
            } else if (pos_ < antes_.size() + blancos_) {
                // The run stops at whichever comes first, the end of the caller's buffer or the
                // end of the blanks. The character is chosen by absolute position, so the stream
                // is the same whatever sizes it is read in.
                const qint64 n = std::min(maximo - dados, antes_.size() + blancos_ - pos_);
                // Spaces, tabs and line breaks alike.
                for (qint64 i = 0; i < n; ++i)
                    data[dados + i] = " \t\r\n"[(pos_ + i) % 4];
                dados += n;
                pos_ += n;
            } else {
                data[dados++] = despues_[pos_ - antes_.size() - blancos_];
                ++pos_;
            }
        }
        // For a sequential QIODevice, 0 would mean that nothing is available yet; -1 says that no
        // more will come, which is what lets a reader finish.
        return dados == 0 ? -1 : dados;
    }
    // Pure virtual in QIODevice, so it has to exist; writing is refused.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray antes_;
    qint64 blancos_;
    QByteArray despues_;
    // Position in the whole imagined stream of the three parts, not in one of them.
    qint64 pos_ = 0;
};

// A file that cannot be opened reads as empty, the same as an empty file.
QByteArray LeerTodo(const QString& archivo) {
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The class keeps no members, so no test leaves state for another: files go to a QTemporaryDir
// local to the test. A slot ending in _data fills the table whose rows its namesake runs through,
// fetching the columns by name.
class TstDatosReporte : public QObject {
    Q_OBJECT

private slots:
    // Both expected lists are compared whole and in order. Warnings about the keys of the data
    // come before those about the fields of the template, and the latter follow the order of
    // Plantilla.
    void campos_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("multiPagina");
        QTest::addColumn<bool>("soloDatos");
        QTest::addColumn<QStringList>("lectura");
        QTest::addColumn<QStringList>("avisos");

        // "FACTURA A" has nine characters and the field seven, so the text is cut, without a
        // warning. The subtotal is given as text and prints as "12", without the decimals a number
        // would get.
        QTest::newRow("cortado al ancho")
            << QByteArray(R"({"TipoComprobante": "FACTURA A", "SubtotalComprobante": "12",
                              "Renglones": []})")
            << false << false << QStringList{"0/10/Factura", "0/10/FACTURA", "0/10/12"}
            << QStringList{};
        // The same number form prints by the type of the field: 7 stays "7" in a text field, while
        // 3 becomes "3.00" in CantidadRn, which is an amount. With one row of data the template's
        // second row stays blank.
        QTest::newRow("importe con dos decimales")
            << QByteArray(R"({"TipoComprobante": 7, "SubtotalComprobante": 1234.5,
                              "Renglones": [{"CantidadRn": 3, "DescripcionRn": "Tornillo"}]})")
            << false << false
            << QStringList{"0/10/Factura", "0/10/7", "0/10/1234.50", "0/100/3.00", "0/100/Tornillo"}
            << QStringList{};
        // The rows of one field are painted together before the next field starts, hence 1.00 and
        // 2,5 ahead of Uno and Dos. The quantity written as text keeps its comma and its single
        // decimal.
        QTest::newRow("renglones con su paso")
            << QByteArray(R"({"TipoComprobante": "B", "SubtotalComprobante": 1000000,
                              "Renglones": [{"CantidadRn": 1, "DescripcionRn": "Uno"},
                                            {"CantidadRn": "2,5", "DescripcionRn": "Dos"}]})")
            << false << false
            << QStringList{"0/10/Factura", "0/10/B",    "0/10/1000000.00", "0/100/1.00",
                           "0/120/2,5",    "0/100/Uno", "0/120/Dos"}
            << QStringList{};
        const QByteArray tres = R"({"TipoComprobante": "A", "SubtotalComprobante": 1,
            "Renglones": [{"CantidadRn": 1, "DescripcionRn": "Uno"},
                          {"CantidadRn": 2, "DescripcionRn": "Dos"},
                          {"CantidadRn": 3, "DescripcionRn": "Tres"}]})";
        // Three rows against two places: the third is left out, and the warning gives the
        // difference and both counts.
        QTest::newRow("renglones de más sin multi página")
            << tres << false << false
            << QStringList{"0/10/Factura", "0/10/A",    "0/10/1.00", "0/100/1.00",
                           "0/120/2.00",   "0/100/Uno", "0/120/Dos"}
            << QStringList{"no se imprimen 1 de los 3 renglones: la plantilla tiene 2 y no es "
                           "\"Multi página\""};
        // The third row goes to the first row place of sheet 1, at top 100, and the fixed text and
        // the document's fields are repeated there. Nothing is lost, so there is no warning.
        QTest::newRow("renglones de más con multi página")
            << tres << true << false
            << QStringList{"0/10/Factura", "0/10/A",    "0/10/1.00",  "0/100/1.00",
                           "0/120/2.00",   "0/100/Uno", "0/120/Dos",  "1/10/Factura",
                           "1/10/A",       "1/10/1.00", "1/100/3.00", "1/100/Tres"}
            << QStringList{};
        // A row lacking a value the other rows give prints nothing there.
        QTest::newRow("renglón sin un valor")
            << QByteArray(R"({"TipoComprobante": "A", "SubtotalComprobante": 1,
                              "Renglones": [{"CantidadRn": 1, "DescripcionRn": "Uno"},
                                            {"DescripcionRn": "Sin cantidad"}]})")
            << false << false << QStringList{"0/10/Factura", "0/10/A",    "0/10/1.00",
                                             "0/100/1.00",   "0/100/Uno", "0/120/Sin cantidad"}
            << QStringList{};
        // Holds one key unknown to the catalogue, one row field outside "Renglones", and
        // NombreEmisor, a catalogue field that the template does not use and that brings no
        // warning.
        const QByteArray desconocidas =
            R"({"Foo": 1, "CantidadRn": 2, "TipoComprobante": "A", "NombreEmisor": "X"})";
        // QJsonObject keeps its keys sorted, so CantidadRn is named before Foo although the text
        // has them the other way round. The two warnings about keys must stay first, because the
        // blank case below takes just those with mid(0, 2).
        const QStringList avisosDesconocidas{
            "\"CantidadRn\" es un campo de renglón: va dentro de \"Renglones\"",
            "\"Foo\" no es un campo del catálogo", "\"SubtotalComprobante\" sin valor",
            "\"CantidadRn\" sin valor", "\"DescripcionRn\" sin valor"};
        // Without values the samples print, filling the field's width: CantidadRn shows six X and
        // "0.00", its 10 characters. Having no "Renglones", the data leaves both row places to the
        // samples. The misplaced CantidadRn is not used as a value.
        QTest::newRow("claves desconocidas y campos sin valor: muestras")
            << desconocidas << false << false
            << QStringList{"0/10/Factura",
                           "0/10/A",
                           "0/10/XXXXXXXXXXXXXXXX0.00",
                           "0/100/XXXXXX0.00",
                           "0/120/XXXXXX0.00",
                           "0/100/" + QString(120, u'X'),
                           "0/120/" + QString(120, u'X')}
            << avisosDesconocidas;
        // Printing nothing for a field without a value is what was asked: no warning.
        QTest::newRow("solo datos: en blanco")
            << desconocidas << false << true << QStringList{"0/10/Factura", "0/10/A"}
            << avisosDesconocidas.mid(0, 2);
        // An amount too wide for its 20 characters is never cut into another amount.
        QTest::newRow("importe que no cabe")
            << QByteArray(R"({"TipoComprobante": 12345678, "SubtotalComprobante":
                              1234567890123456789012, "Renglones": []})")
            << false << false
            << QStringList{"0/10/Factura", "0/10/#######", "0/10/" + QString(20, u'#')}
            << QStringList{"\"TipoComprobante\": el valor 12345678 no cabe en 7 caracteres: se "
                           "imprime \"#######\"",
                           "\"SubtotalComprobante\": el valor 1234567890123456789012.00 no cabe en "
                           "20 caracteres: se imprime \"" +
                               QString(20, u'#') + "\""};
        // Amounts print from the digits written: 99999999999999999.99 fits its 20 characters,
        // and the warning of the one that does not names it as written.
        QTest::newRow("importe de muchas cifras con decimales")
            << QByteArray(R"({"TipoComprobante": "A", "SubtotalComprobante": 99999999999999999.99,
                              "Renglones": [{"CantidadRn": 99999999999999999.99,
                                             "DescripcionRn": "Uno"}]})")
            << false << false
            << QStringList{"0/10/Factura", "0/10/A", "0/10/99999999999999999.99",
                           "0/100/" + QString(10, u'#'), "0/100/Uno"}
            << QStringList{"renglón 1: \"CantidadRn\": el valor 99999999999999999.99 no cabe en "
                           "10 caracteres: se imprime \"" +
                           QString(10, u'#') + "\""};
        // A value of the wrong type prints nothing and does not fall back to the sample, even
        // though samples are on in this case. A null counts as a wrong type, not as a missing
        // value, and so gets a different warning.
        QTest::newRow("valor que no es texto ni número")
            << QByteArray(R"({"TipoComprobante": true, "SubtotalComprobante": null,
                              "Renglones": [{"CantidadRn": [1], "DescripcionRn": "Uno",
                                             "NombreEmisor": "X"}]})")
            << false << false << QStringList{"0/10/Factura", "0/100/Uno"}
            << QStringList{"\"NombreEmisor\" en un renglón no es un campo de renglón",
                           "\"TipoComprobante\": se espera un texto o un número",
                           "\"SubtotalComprobante\": se espera un texto o un número",
                           "\"CantidadRn\": se espera un texto o un número"};
    }
    void campos() {
        QFETCH(QByteArray, json);
        QFETCH(bool, multiPagina);
        QFETCH(bool, soloDatos);
        QFETCH(QStringList, lectura);
        QFETCH(QStringList, avisos);
        // The page is the default one except for MultiPagina, which decides what happens to rows
        // beyond the template's two.
        TPagina pagina;
        pagina.MultiPagina = multiPagina;
        QStringList dichos;
        QJsonObject datos;
        QString error;
        // Through the reader, which keeps long whole numbers as written.
        QVERIFY2(LeerDocumentoDatos(json, 1, 1, datos, dichos, error), qPrintable(error));
        // The same list that went through the reader goes on to the filling step, which appends to
        // it. What is compared is thus the whole set of warnings a document gives, in the order
        // both steps produce them.
        const TDocumentoReporte d =
            ArmarDocumentoConDatos(Plantilla(), pagina, Opciones(), datos, {soloDatos}, dichos);
        QCOMPARE(Lectura(d), lectura);
        QCOMPARE(dichos, avisos);
    }

    // A value takes its sample's box: a right-aligned amount ends where the sample ends.
    // Which warnings tell that something prints other than the data says, as the documents
    // give them: those come first in a batch's list.
    void avisosQueCambianLoImpreso() {
        // The barcode is added to get the encoding warning as well, so that one document shows
        // several kinds of warning at once.
        std::vector<TElemento> elementos = Plantilla();
        elementos.push_back(CodBarras(QStringLiteral("CodBarrasAFIP"), 10, 300));
        QJsonObject datos;
        QStringList avisos;
        QString error;
        // Each fault here leads to one warning: the repeated key, the unknown Foo, a number of
        // eight digits for seven places, a boolean amount, a barcode of three digits, a third row,
        // and DescripcionRn absent from all the rows.
        QVERIFY2(LeerDocumentoDatos(R"({"Foo": 1, "TipoComprobante": 12345678,
            "TipoComprobante": 12345678, "SubtotalComprobante": true, "CodBarrasAFIP": "123",
            "Renglones": [{"CantidadRn": 1}, {"CantidadRn": 2}, {"CantidadRn": 3}]})",
                                    1, 1, datos, avisos, error),
                 qPrintable(error));
        ArmarDocumentoConDatos(elementos, TPagina{}, Opciones(), datos, {}, avisos);
        // AvisoCambiaLoImpreso is given nothing but the text of the warning. Whoever rewords a
        // warning has to check that it still falls in the right group here.
        QStringList cambian;
        QStringList otros;
        for (const QString& a : avisos)
            (AvisoCambiaLoImpreso(a) ? cambian : otros).append(a);
        QCOMPARE(cambian,
                 (QStringList{"no se imprimen 1 de los 3 renglones: la plantilla tiene 2 y no es "
                              "\"Multi página\"",
                              "\"TipoComprobante\": el valor 12345678 no cabe en 7 caracteres: se "
                              "imprime \"#######\"",
                              "\"SubtotalComprobante\": se espera un texto o un número",
                              "\"CodBarrasAFIP\": el valor \"123\" no se puede codificar como "
                              "25Interleaved"}));
        // The repeated key comes first because the reader notes it before the document is filled.
        // DescripcionRn is missing from all three rows and is warned of once, not once per row.
        QCOMPARE(otros, (QStringList{
                            "\"TipoComprobante\" se da más de una vez: vale el último valor",
                            "\"Foo\" no es un campo del catálogo", "\"DescripcionRn\" sin valor"}));
    }

    void alineacion() {
        QStringList avisos;
        const TDocumentoReporte d = ArmarDocumentoConDatos(
            Plantilla(), TPagina{}, Opciones(),
            Objeto(R"({"TipoComprobante": "A", "SubtotalComprobante": 5, "Renglones": []})"), {},
            avisos);
        const TReporte muestras = ArmarReporte(Plantilla(), Opciones());
        // Index 2 is SubtotalComprobante, the third label of Plantilla.
        const TObjetoReporte& muestra = muestras.AQRLbl[2];
        const auto it = std::find_if(d.Objetos.begin(), d.Objetos.end(),
                                     [](const TObjetoReporte& o) { return o.Texto == "5.00"; });
        // Checked before the iterator is used below. "5.00" can stand for just one object here,
        // since "Renglones" is empty and no other amount prints.
        QVERIFY(it != d.Objetos.end());
        // The rectangle is the one measured for the wide sample, not for the four characters of
        // "5.00". Together with the right alignment, that puts the last digit where the sample's
        // last one was.
        QCOMPARE(it->Rect, muestra.Rect);
        QCOMPARE(it->Alineacion, Qt::AlignRight);
    }

    // The rows without a named type take digits in pairs: ten digits encode, three do not, and
    // "12A4" fails for its letter although its length is even. Code128 takes letters and the
    // hyphen, and Ean13 has no room for 14 digits.
    void codBarras_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("codifica");
        QTest::newRow("pares de dígitos") << QString() << "0123456789" << true;
        QTest::newRow("largo impar") << QString() << "123" << false;
        QTest::newRow("una letra") << QString() << "12A4" << false;
        QTest::newRow("Code128 con letras") << "Code128"
                                            << "AB-12" << true;
        QTest::newRow("Ean13 demasiado largo") << "Ean13"
                                               << "12345678901234" << false;
    }
    void codBarras() {
        QFETCH(QString, tipo);
        QFETCH(QString, valor);
        QFETCH(bool, codifica);
        // The symbology is an option of the whole report, not of the element, so it is set here
        // and the element stays the same for all the rows.
        TOpcionesReporte op = Opciones();
        op.TipoCodBarras = tipo;
        QJsonObject datos;
        datos.insert("CodBarrasAFIP", valor);
        QStringList avisos;
        const TDocumentoReporte d =
            ArmarDocumentoConDatos({CodBarras(QStringLiteral("CodBarrasAFIP"), 10, 300)}, TPagina{},
                                   op, datos, {}, avisos);
        // An invalid value leaves the area empty and is named in a warning.
        QCOMPARE(Lectura(d), QStringList{"0/300/[" + (codifica ? valor : QString()) + "]"});
        // The count is checked first; if it were wrong the test would stop here, before avisos[0]
        // is read.
        QCOMPARE(avisos.size(), codifica ? 0 : 1);
        if (!codifica)
            QVERIFY2(avisos[0].contains('"' + valor + '"'), qPrintable(avisos[0]));
    }

    // Row barcodes repeat by their own height, one value per row.
    void codBarrasRenglon() {
        QStringList avisos;
        const TDocumentoReporte d = ArmarDocumentoConDatos(
            {CodBarras(QStringLiteral("CodBarrasArticuloRn"), 10, 300)}, TPagina{}, Opciones(),
            Objeto(R"({"Renglones": [{"CodBarrasArticuloRn": "1234"},
                                     {"CodBarrasArticuloRn": "5678"}]})"),
            {}, avisos);
        // The second top is 300 + 40, the height set in CodBarras, and not 300 + 20: the
        // PasoRenglon of Opciones does not apply to barcodes.
        QCOMPARE(Lectura(d), (QStringList{"0/300/[1234]", "0/340/[5678]"}));
        QVERIFY(avisos.isEmpty());
    }

    // An empty error means that the text must be accepted. Faults expect 0 documents even when
    // good ones come before them. Lines and columns count from 1, and a fault is placed where the
    // expected character is missing, which can be the start of the next token.
    void json_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("documentos");
        QTest::addColumn<QString>("error");
        QTest::newRow("un objeto") << QByteArray("{\"NombreEmisor\": \"A\"}") << 1 << QString();
        // The text opens with a UTF-8 byte order mark, which must be skipped, and the object spans
        // several lines, so its first line alone is not a document.
        QTest::newRow("un objeto en varias líneas")
            << QByteArray("\xEF\xBB\xBF{\n \"NombreEmisor\": \"A\"\n}\n") << 1 << QString();
        QTest::newRow("un lote") << QByteArray("[{}, {}, {}]") << 3 << QString();
        // A CR LF ending, an empty line and an indented line are all accepted between documents.
        // The object nested in the last list does not count as another document.
        QTest::newRow("JSON Lines")
            << QByteArray("{\"NombreEmisor\": \"A\"}\n{}\r\n\n  {\"A\": [1, {}]}\n") << 3
            << QString();
        QTest::newRow("falta una coma")
            << QByteArray("{\n  \"NombreEmisor\": \"A\"\n  \"NombreCliente\": \"B\"\n}") << 0
            << "línea 3, columna 3: se espera \",\" o \"}\"";
        // The end of the text is one past its last character.
        QTest::newRow("texto sin cerrar")
            << QByteArray("[\n {\"NombreEmisor\": \"Ñandú") << 0
            << "línea 2, columna 25: falta cerrar un texto con comillas";
        // Columns 4 to 11 hold the text from the brace to the first comma; the second comma, at
        // 12, is the fault. The two good documents before it are not handed over.
        QTest::newRow("error en un documento del medio")
            << QByteArray("[{},\n {},\n   {\"A\": 1,, \"B\": 2}, {}]") << 0
            << "línea 3, columna 12: se espera \",\" o \"}\"";
        QTest::newRow("JSON Lines con una línea mala")
            << QByteArray("{\"NombreEmisor\": \"A\"}\n{}\n{\"NombreEmisor\": }\n{}\n") << 0
            << "línea 3, columna 18: se espera un objeto";
        QTest::newRow("JSON Lines con una lista")
            << QByteArray("{}\n[{}]\n") << 0 << "línea 2, columna 1: se espera un objeto";
        // The brace of the second object, the fifth character, stands where a comma or the closing
        // bracket should be.
        QTest::newRow("documentos sin coma")
            << QByteArray("[{} {}]") << 0 << "línea 1, columna 5: se espera \",\" o \"]\"";
        QTest::newRow("lista sin cerrar")
            << QByteArray("[{}, {}") << 0 << "línea 1, columna 8: se espera \",\" o \"]\"";
        QTest::newRow("más texto después de la lista")
            << QByteArray("[{}]\n x") << 0 << "línea 2, columna 2: hay más texto después del final";
        // The first object spans two lines, so the text is taken as a single object and what
        // follows is extra. Two complete objects on lines of their own would be read as JSON
        // Lines.
        QTest::newRow("más texto después del objeto")
            << QByteArray("{\n}\n{}") << 0 << "línea 3, columna 1: hay más texto después del final";
        // The syntax is right and the kind of value is wrong, so the message names the document by
        // its number in the list instead of a line and column.
        QTest::newRow("lista de números")
            << QByteArray("[{}, 2]") << 0 << "documento 2: se espera un objeto";
        QTest::newRow("lista vacía")
            << QByteArray("[]") << 0 << "la lista no tiene ningún documento";
        QTest::newRow("vacío") << QByteArray(" \n") << 0 << "el archivo no tiene ningún documento";
        // Numbers kept as written are still checked as the parser checks them.
        QTest::newRow("número fuera de rango") << QByteArray("{\"NombreEmisor\": 1.5e400}") << 0
                                               << "línea 1, columna 24: número no válido";
        QTest::newRow("número en lugar de una clave")
            << QByteArray("{\"NombreEmisor\": 1, 2.5: 3}") << 0
            << "línea 1, columna 21: se espera \",\" o \"}\"";
        // The number ends at "1.2", in columns 18 to 20, and the second dot, at column 21, is what
        // does not fit.
        QTest::newRow("número con dos puntos") << QByteArray("{\"NombreEmisor\": 1.2.3}") << 0
                                               << "línea 1, columna 21: se espera \",\" o \"}\"";
        QTest::newRow("un número") << QByteArray("12") << 0
                                   << "línea 1, columna 1: se espera un objeto o una lista de "
                                      "objetos";
    }
    void json() {
        QFETCH(QByteArray, json);
        QFETCH(int, documentos);
        QFETCH(QString, error);
        std::vector<QJsonObject> lote;
        QString dicho;
        // The return value has to agree with the message: true exactly when no error is expected.
        QCOMPARE(LeerLoteDatos(json, lote, dicho), error.isEmpty());
        QCOMPARE(int(lote.size()), documentos);
        QCOMPARE(dicho, error);
    }

    // Documents that straddle the reader's buffer come out whole and in order, and a fault
    // far into a file names its own line.
    void loteMasGrandeQueElBuffer() {
        // Some 1500 bytes for each of 3000 documents make more than 4 MB, so wherever the reads
        // end, many documents are split between two of them. The number ahead of the filler tells
        // one document from another.
        const QByteArray relleno(1500, 'x');
        QByteArray json = "[\n";
        for (int i = 0; i < 3000; ++i)
            json += (i ? ",\n" : "") + QByteArray("{\"NombreCliente\": \"") +
                    QByteArray::number(i) + relleno + "\"}";
        json += "\n]";
        QBuffer entrada(&json);
        QVERIFY(entrada.open(QIODevice::ReadOnly));
        TLectorDatos lector(entrada);
        QJsonObject d;
        QStringList avisos;
        int n = 0;
        while (lector.Siguiente(d, avisos) == TLectorDatos::TPaso::Documento) {
            QCOMPARE(d.value("NombreCliente").toString(), QString::number(n) + relleno);
            ++n;
            QCOMPARE(lector.Numero(), n);
            QCOMPARE(lector.Linea(), n + 1);
            // True just for the document 3000, so the reader has to look past a document for the
            // comma or the closing bracket before handing it over.
            QCOMPARE(lector.Ultimo(), n == 3000);
        }
        // The loop above ends on an error as well as at the end of the data; the count and the
        // empty error tell them apart.
        QCOMPARE(n, 3000);
        QVERIFY2(lector.Error().isEmpty(), qPrintable(lector.Error()));
        QVERIFY(avisos.isEmpty());

        // QBuffer works on json itself, not on a copy, so the text is changed only now that the
        // first reader is done. Offset 16 from the brace is the colon after the key: one brace,
        // two quotes and 13 letters come before it.
        const qsizetype lugar = json.indexOf("{\"NombreCliente\": \"2500");
        json.remove(lugar + 16, 1);
        QBuffer roto(&json);
        QVERIFY(roto.open(QIODevice::ReadOnly));
        TLectorDatos lectorRoto(roto);
        while (lectorRoto.Siguiente(d, avisos) == TLectorDatos::TPaso::Documento) {
        }
        QCOMPARE(lectorRoto.Numero(), 2501);
        QCOMPARE(lectorRoto.Error(),
                 QStringLiteral("línea 2502, columna 18: falta \":\" después de una clave"));
    }

    // Blank space before, between and after documents is passed over, never held: 96 MiB of
    // it cost the reader no more memory than a few of its reads.
    void blancosSinMemoria_data() {
        // The two parts of each row add up to two documents, which the test counts; the blanks go
        // between the parts. In the last row they hold line breaks too, so the reader meets
        // millions of blank lines.
        QTest::addColumn<QByteArray>("antes");
        QTest::addColumn<QByteArray>("despues");
        QTest::addColumn<bool>("lineas");
        QTest::newRow("antes de la lista") << QByteArray() << QByteArray("[{}, {}]") << false;
        QTest::newRow("entre documentos de una lista")
            << QByteArray("[{},") << QByteArray("{}]") << false;
        QTest::newRow("después de la lista") << QByteArray("[{}, {}]") << QByteArray() << false;
        QTest::newRow("entre líneas") << QByteArray("{}\n") << QByteArray("{}\n") << true;
    }
    void blancosSinMemoria() {
        QFETCH(QByteArray, antes);
        QFETCH(QByteArray, despues);
        QFETCH(bool, lineas);
        // Six times the growth allowed below, so a reader that kept the blanks would go well past
        // the limit.
        constexpr qint64 kBlancos = 96LL * 1024 * 1024;
        ConBlancos entrada(antes, kBlancos, despues);
        TLectorDatos lector(entrada, lineas);
        // Taken once the reader exists, so what its construction allocates is not counted as
        // growth.
        const long inicio = MemoriaResidenteKiB();
        QJsonObject d;
        QStringList avisos;
        int documentos = 0;
        while (lector.Siguiente(d, avisos) == TLectorDatos::TPaso::Documento)
            ++documentos;
        // Measured while the reader and the device are still alive, so memory they hold on to is
        // included.
        const long crecio = MemoriaResidenteKiB() - inicio;
        QVERIFY2(lector.Error().isEmpty(), qPrintable(lector.Error()));
        QCOMPARE(documentos, 2);
        QVERIFY2(crecio < 16 * 1024, qPrintable(QStringLiteral("%1 KiB").arg(crecio)));
    }

    // JSON Lines by the file's extension, even when its first line would look like one object;
    // a file that cannot be read says so with its name.
    void archivo() {
        QTemporaryDir dir;
        // A missing file does not fail in the constructor; it shows as an error in the first call
        // to Siguiente.
        TLectorDatos falta(dir.filePath("falta.json"));
        QJsonObject d;
        QStringList avisos;
        QCOMPARE(falta.Siguiente(d, avisos), TLectorDatos::TPaso::Error);
        QVERIFY2(falta.Error().endsWith("falta.json: no se puede leer"), qPrintable(falta.Error()));

        QFile f(dir.filePath("lote.jsonl"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{\"NombreCliente\": \"A\"}\n{\"NombreCliente\" \"B\"}\n");
        // Closing flushes what was written, so the reader, which opens the file by name, finds it
        // complete.
        f.close();
        TLectorDatos lineas(f.fileName());
        // The good first line is delivered before the fault in the second is met. LeerLoteDatos
        // differs in this: there a fault leaves no documents at all.
        QCOMPARE(lineas.Siguiente(d, avisos), TLectorDatos::TPaso::Documento);
        QCOMPARE(lineas.Siguiente(d, avisos), TLectorDatos::TPaso::Error);
        // The name goes before the place of the fault. The test looks at the ending because the
        // directory in front of it changes from run to run.
        QVERIFY2(lineas.Error().endsWith(
                     "lote.jsonl: línea 2, columna 18: falta \":\" después de una clave"),
                 qPrintable(lineas.Error()));
    }

    // A key given twice is a warning naming it, and in a row the row; the last value holds.
    void clavesRepetidas() {
        QJsonObject d;
        QStringList avisos;
        QString error;
        QVERIFY(LeerDocumentoDatos(R"({"NombreCliente": "A", "Renglones": [{"CantidadRn": 1},
            {"CantidadRn": 2, "CantidadRn": 3, "Otra": {"x": 1, "x": 2}}], "Nombre\u0043liente": "B",
            "NombreCliente": "C"})",
                                   1, 1, d, avisos, error));
        QCOMPARE(d.value("NombreCliente").toString(), QStringLiteral("C"));
        QCOMPARE(avisos, (QStringList{
                             "renglón 2: \"CantidadRn\" se da más de una vez: vale el último valor",
                             "\"x\" se da más de una vez: vale el último valor",
                             "\"NombreCliente\" se da más de una vez: vale el último valor"}));
    }

    // The "#" rule and the forms of numbers: a figure that does not fit is never cut, a text is.
    void valores_data() {
        // The value is JSON text, not a QString, so that numbers reach the reader with the digits
        // written here, and quotes mark what is meant as text.
        QTest::addColumn<QByteArray>("valor");
        QTest::addColumn<bool>("importe");
        QTest::addColumn<int>("ancho");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("cabe");
        QTest::newRow("importe justo")
            << QByteArray("-123456.89") << true << 10 << "-123456.89" << true;
        // One digit more than the case above: 11 characters counting the sign and the point, so
        // all ten places are filled with "#".
        QTest::newRow("importe negativo largo")
            << QByteArray("-1234567.89") << true << 10 << "##########" << false;
        QTest::newRow("importe entero") << QByteArray("1500") << true << 10 << "1500.00" << true;
        // What decides is the type of the field, not the form of the value: text given for an
        // amount is not cut either. Its 13 characters do not fit in 10.
        QTest::newRow("importe escrito como texto")
            << QByteArray("\"12.345.678,90\"") << true << 10 << "##########" << false;
        QTest::newRow("entero de 18 cifras")
            << QByteArray("123456789012345678") << false << 30 << "123456789012345678" << true;
        // The lowest value of a signed 64-bit integer; the next cases go past that range and must
        // keep all their digits too.
        QTest::newRow("entero de 19 cifras")
            << QByteArray("-9223372036854775808") << false << 30 << "-9223372036854775808" << true;
        QTest::newRow("entero de 22 cifras") << QByteArray("1234567890123456789012") << false << 30
                                             << "1234567890123456789012" << true;
        QTest::newRow("importe de 22 cifras") << QByteArray("1234567890123456789012") << true << 30
                                              << "1234567890123456789012.00" << true;
        // Decimals are kept and rounded on the digits written, never through a binary double.
        QTest::newRow("importe de 16 cifras con decimales")
            << QByteArray("1234567890123456.78") << true << 30 << "1234567890123456.78" << true;
        // As a double, 2.675 is slightly below the written value and would round to 2.67. On the
        // digits it is an exact half and goes up to 2.68.
        QTest::newRow("importe redondeado en sus cifras")
            << QByteArray("2.675") << true << 10 << "2.68" << true;
        QTest::newRow("importe negativo redondeado lejos del cero")
            << QByteArray("-1.005") << true << 10 << "-1.01" << true;
        // The rounding carries through both nines and adds a digit to the whole part.
        QTest::newRow("importe que lleva a la cifra siguiente")
            << QByteArray("9.995") << true << 10 << "10.00" << true;
        // The sign is dropped once nothing but zeros is left.
        QTest::newRow("importe negativo que redondea a cero")
            << QByteArray("-0.004") << true << 10 << "0.00" << true;
        // The exponent is applied first, giving -12.345, and the half then rounds away from zero
        // to -12.35.
        QTest::newRow("importe con exponente")
            << QByteArray("-12345e-3") << true << 10 << "-12.35" << true;
        QTest::newRow("decimal de 31 cifras")
            << QByteArray("123456789012345678901234567890.5") << false << 40
            << "123456789012345678901234567890.5" << true;
        QTest::newRow("decimales que un double no tiene")
            << QByteArray("0.10000000000000000001") << false << 30 << "0.10000000000000000001"
            << true;
        // Outside an amount, trailing zeros go, and in the next case the point goes with them.
        QTest::newRow("ceros de más") << QByteArray("-2.50") << false << 10 << "-2.5" << true;
        QTest::newRow("entero con decimales en cero")
            << QByteArray("7.000") << false << 10 << "7" << true;
        // The exponent does not fit in 64 bits. The zero has to be recognised without converting
        // the exponent or writing out that many places.
        QTest::newRow("cero con un exponente enorme")
            << QByteArray("-0e-99999999999999999999") << false << 10 << "0" << true;
        // Written out in full, without an exponent, as in the next case, where 1.5e20 becomes 15
        // and 19 zeros.
        QTest::newRow("decimal pequeño")
            << QByteArray("0.0000001") << false << 30 << "0.0000001" << true;
        QTest::newRow("exponente grande")
            << QByteArray("1.5e20") << false << 30 << "150000000000000000000" << true;
        // A number is not cut even in a text field: "12345" would be another figure. The text in
        // the next case is cut to five letters and counts as fitting.
        QTest::newRow("número que no cabe")
            << QByteArray("123456") << false << 5 << "#####" << false;
        QTest::newRow("texto cortado")
            << QByteArray("\"ABCDEFGH\"") << false << 5 << "ABCDE" << true;
    }
    void valores() {
        QFETCH(QByteArray, valor);
        QFETCH(bool, importe);
        QFETCH(int, ancho);
        QFETCH(QString, texto);
        QFETCH(bool, cabe);
        QJsonObject d;
        QStringList avisos;
        QString error;
        // The reader takes objects as documents, so the value is wrapped in one under a key of its
        // own.
        QVERIFY2(LeerDocumentoDatos("{\"v\": " + valor + "}", 1, 1, d, avisos, error),
                 qPrintable(error));
        TVariableFormulario v;
        v.TipoDato = importe ? tdImporte : tdTexto;
        // The width is kept in one byte, so a case added to the table cannot go above 255.
        v.LargoFVar = std::uint8_t(ancho);
        QString dicho;
        // The text is checked below in both outcomes: when the value does not fit, the call still
        // fills in the "#" to be printed.
        QCOMPARE(TextoDeValor(d.value("v"), v, dicho),
                 cabe ? TValorTexto::Bien : TValorTexto::NoCabe);
        QCOMPARE(dicho, texto);
    }

    // A batch of three documents in one PDF: one page each, and each page's text is what its
    // data says.
    void loteEnPdf() {
        // Checked first, because without the program Pdftotext gives empty strings and the
        // comparisons below would fail without saying why.
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
                 "pdftotext is missing: scripts/setup installs poppler-utils");
        std::vector<QJsonObject> lote;
        QString error;
        QVERIFY(LeerLoteDatos(R"([
            {"TipoComprobante": "A", "SubtotalComprobante": 10.5,
             "Renglones": [{"CantidadRn": 1, "DescripcionRn": "Martillo"}]},
            {"TipoComprobante": "B", "SubtotalComprobante": 20,
             "Renglones": [{"CantidadRn": 2, "DescripcionRn": "Clavos"},
                           {"CantidadRn": 3, "DescripcionRn": "Tarugos"}]},
            {"TipoComprobante": "C", "SubtotalComprobante": "30,00", "Renglones": []}])",
                              lote, error));
        std::vector<TDocumentoReporte> documentos;
        for (const QJsonObject& datos : lote) {
            QStringList avisos;
            documentos.push_back(
                ArmarDocumentoConDatos(Plantilla(), TPagina{}, Opciones(), datos, {}, avisos));
            // Each document brings all that the template needs. The third has an empty
            // "Renglones", which counts as having no rows and not as row fields without a value.
            QCOMPARE(avisos, QStringList{});
        }
        QTemporaryDir dir;
        const QString pdf = dir.filePath("lote.pdf");
        int avances = 0;
        // The callback is told how many documents are done and answers whether to go on; avances
        // keeps the last count, which must reach 3.
        QVERIFY(EscribirPdf(pdf, documentos, 300, [&](int hechos) {
            avances = hechos;
            return true;
        }));
        QCOMPARE(avances, 3);
        // The layout mode pads with spaces and line breaks and ends the page with a form feed.
        // Collapsing all that leaves the words in reading order, so the spacing does not matter.
        auto palabras = [](const QString& t) {
            return t.simplified().split(u' ', Qt::SkipEmptyParts);
        };
        QCOMPARE(palabras(Pdftotext(pdf, 1)),
                 (QStringList{"Factura", "A", "10.50", "1.00", "Martillo"}));
        // Here the rows read across, each quantity beside its description, whereas Lectura would
        // give both quantities first: the PDF text is ordered by place on the page and not by
        // painting.
        QCOMPARE(palabras(Pdftotext(pdf, 2)),
                 (QStringList{"Factura", "B", "20.00", "2.00", "Clavos", "3.00", "Tarugos"}));
        QCOMPARE(palabras(Pdftotext(pdf, 3)), (QStringList{"Factura", "C", "30,00"}));
        QVERIFY(Pdftotext(pdf, 4).isEmpty());

        // Stopped halfway: a file that was there stays as it was, and a new one is not left.
        const QByteArray entero = LeerTodo(pdf);
        // Goes on after the first document (1 < 2) and stops after the second, with one still to
        // write. EscribirPdf must then return false.
        auto paraEnDos = [](int hechos) { return hechos < 2; };
        QVERIFY(!EscribirPdf(pdf, documentos, 300, paraEnDos));
        QCOMPARE(LeerTodo(pdf), entero);
        const QString nuevo = dir.filePath("nuevo.pdf");
        QVERIFY(!EscribirPdf(nuevo, documentos, 300, paraEnDos));
        // The listing covers the whole directory, so it also shows that no partial file was left
        // under another name by either of the two stopped writes.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"lote.pdf"});
    }
};

// The test class is declared in a .cpp, so its moc output has to be included after it, as the next
// line does; without it the Q_OBJECT members would have no definition at link time.
QTEST_MAIN(TstDatosReporte)
#include "tst_DatosReporte.moc"
