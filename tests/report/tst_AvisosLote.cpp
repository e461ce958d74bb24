// A batch's warnings gathered: one line per warning with the documents that gave it, those
// that change what prints first, and a bounded list however many documents warn.
#include "report/AvisosLote.h"

#include <QTest>

namespace {

// Warnings as each document gives them: document number, then its warnings.
using TDado = QList<std::pair<int, QStringList>>;

const QString kSinValor = QStringLiteral("\"TotalComprobante\" sin valor");
// This warning and kRenglones tell of output that differs from the data, so the expected lists put
// them ahead of kSinValor and kDesconocido, whatever order the documents gave them in.
const QString kNoCabe = QStringLiteral(
    "\"TotalComprobante\": el valor 123456789012345678901.00 no cabe en 20 caracteres: se "
    "imprime \"####################\"");
const QString kRenglones = QStringLiteral(
    "no se imprimen 1 de los 3 renglones: la plantilla tiene 2 y no es \"Multi página\"");
const QString kDesconocido = QStringLiteral("\"Color\" no es un campo del catálogo");

} // namespace

// Test columns travel as Qt metatypes. The macro specialises a Qt template, so it has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(TDado)

class TstAvisosLote : public QObject {
    Q_OBJECT

private slots:
    void lineas_data() {
        QTest::addColumn<TDado>("dados");
        QTest::addColumn<bool>("lote");
        QTest::addColumn<QStringList>("lineas");

        TDado muchos;
        for (int d = 1; d <= 20000; ++d)
            muchos.append({d, {kSinValor}});
        // Documents count from 1 and the list from 0, so index 6 is document 7, the one named in
        // the expected line.
        muchos[6].second.append(kNoCabe);
        QTest::newRow("el mismo aviso en muchos documentos")
            << muchos << true
            << QStringList{"documento 7: " + kNoCabe, "en 20 000 documentos: " + kSinValor};
        // Within each group the order is that of first appearance: document 2's kRenglones
        // precedes document 3's kNoCabe, and kDesconocido precedes kSinValor as in document 1.
        QTest::newRow("los que cambian lo impreso primero")
            << TDado{{1, {kDesconocido, kSinValor}}, {2, {kSinValor, kRenglones}}, {3, {kNoCabe}}}
            << true
            << QStringList{"documento 2: " + kRenglones, "documento 3: " + kNoCabe,
                           "documento 1: " + kDesconocido, "en 2 documentos: " + kSinValor};
        // Three warnings come in from two documents, and the line counts documents, so it says 2.
        QTest::newRow("dos veces en un documento cuenta una")
            << TDado{{4, {kSinValor, kSinValor}}, {5, {kSinValor}}} << true
            << QStringList{"en 2 documentos: " + kSinValor};
        // With lote false the lines carry no document prefix, but kNoCabe still moves ahead of
        // kSinValor.
        QTest::newRow("un documento solo no se nombra")
            << TDado{{1, {kSinValor, kNoCabe}}} << false << QStringList{kNoCabe, kSinValor};
        // Documents without warnings leave the gathering empty even though Agregar was called for
        // them.
        QTest::newRow("nada") << TDado{{1, {}}, {2, {}}} << true << QStringList{};
    }
    void lineas() {
        QFETCH(TDado, dados);
        QFETCH(bool, lote);
        QFETCH(QStringList, lineas);
        TAvisosLote avisos;
        for (const auto& [documento, dichos] : dados)
            avisos.Agregar(documento, dichos);
        // The whole list is compared, so wording, order and number of lines all count.
        QCOMPARE(avisos.Lineas(lote), lineas);
        QCOMPARE(avisos.Vacio(), lineas.isEmpty());
    }

    // A batch whose every document warns of something of its own keeps a bounded list; a
    // warning that changes what prints still shows, first, after the bound was reached.
    void listaAcotada() {
        TAvisosLote avisos;
        // Five distinct warnings more than the bound, which gives the 5 in the closing line.
        const int n = TAvisosLote::kMaximoDistintos + 5;
        for (int d = 1; d <= n; ++d)
            avisos.Agregar(d, {QStringLiteral("\"Clave%1\" no es un campo del catálogo").arg(d)});
        avisos.Agregar(n + 1, {kNoCabe});
        // Clave1 was listed before the bound was reached, so its repeat raises that line to 2
        // documents and is not added to the unlisted ones.
        avisos.Agregar(n + 2, {QStringLiteral("\"Clave1\" no es un campo del catálogo")});
        const QStringList lineas = avisos.Lineas(true);
        // The bound's own lines, plus kNoCabe beyond it, plus the closing line that counts the
        // rest.
        QCOMPARE(lineas.size(), TAvisosLote::kMaximoDistintos + 2);
        QCOMPARE(lineas.first(), "documento " + QString::number(n + 1) + ": " + kNoCabe);
        QCOMPARE(lineas[1],
                 QStringLiteral("en 2 documentos: \"Clave1\" no es un campo del catálogo"));
        QCOMPARE(lineas.last(), QStringLiteral("… y 5 avisos más que no se listan"));
    }

    void cifraAgrupada_data() {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("texto");
        QTest::newRow("cero") << qint64(0) << "0";
        // Four figures stay together; grouping by threes from the right starts at five.
        QTest::newRow("cuatro cifras") << qint64(9999) << "9999";
        QTest::newRow("cinco cifras") << qint64(20000) << "20 000";
        QTest::newRow("siete cifras") << qint64(1234567) << "1 234 567";
        // The sign is no figure: it stays against the first group.
        QTest::newRow("negativo") << qint64(-123456) << "-123 456";
    }
    void cifraAgrupada() {
        QFETCH(qint64, n);
        QFETCH(QString, texto);
        QCOMPARE(CifraAgrupada(n), texto);
    }
};

QTEST_APPLESS_MAIN(TstAvisosLote)
#include "tst_AvisosLote.moc"
