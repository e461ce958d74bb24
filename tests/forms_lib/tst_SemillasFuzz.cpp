// Writes the seed corpus of the template fuzz target: one file of each kind the reader
// meets, so that the fuzzer starts from real records instead of from nothing.

#include "forms_lib/FormatoFormulario.h"

#include "tests/forms_lib/Muestras.h"

#include <QDir>
#include <QTest>

// Encodes sample templates in three versions, dirties or cuts some of them, adds two hand-made
// byte arrays, and writes each to a folder named by an environment variable. initTestCase fills
// carpeta_ before any row runs. Each row carries a file name, the bytes and the version
// DetectarVersion must give, with an empty optional for bytes that must match no version.
// Declaring the optional as a metatype lets it travel through addColumn and QFETCH.
Q_DECLARE_METATYPE(std::optional<TVersionFormulario>)

class TstSemillasFuzz : public QObject {
    Q_OBJECT

    QString carpeta_;

private slots:
    void initTestCase() {
        carpeta_ = qEnvironmentVariable("VELMO_SEMILLAS_FUZZ");
        // A skip here skips the whole class, so an ordinary test run writes no files.
        if (carpeta_.isEmpty())
            QSKIP("VELMO_SEMILLAS_FUZZ names no folder");
        QVERIFY(QDir().mkpath(carpeta_));
    }

    void semilla_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<std::optional<TVersionFormulario>>("version");
        const auto V21 = std::optional(TVersionFormulario::V21);
        const auto V2 = std::optional(TVersionFormulario::V2);
        const auto V1 = std::optional(TVersionFormulario::V1);
        auto ejemplo = [](TVersionFormulario v, const char* marca) {
            auto d = FormularioEjemplo();
            AjustarAVersion(*d, v);
            d->Version.AsignarTexto(QString::fromLatin1(marca));
            return CodificarFormulario(*d, v);
        };
        QByteArray sucio = ejemplo(TVersionFormulario::V1, "V1");
        EnsuciarRelleno(sucio, TVersionFormulario::V1);
        QTest::newRow("v21") << "v21_ejemplo.frm" << ejemplo(TVersionFormulario::V21, "V21") << V21;
        QTest::newRow("v21 lleno")
            << "v21_lleno.frm" << CodificarFormulario(*FormularioLleno(4)) << V21;
        QTest::newRow("v2") << "v2_ejemplo.frm" << ejemplo(TVersionFormulario::V2, "V2") << V2;
        QTest::newRow("v1") << "v1_ejemplo.frm" << ejemplo(TVersionFormulario::V1, "V1") << V1;
        QTest::newRow("v1 sucio") << "v1_sucio.frm" << sucio << V1;
        // No byte here spells a version mark, yet the row expects V21.
        QTest::newRow("largos 255") << "largos_255.frm" << QByteArray(305472, '\xff') << V21;
        QTest::newRow("v21 truncado")
            << "v21_truncado.frm" << ejemplo(TVersionFormulario::V21, "V21").left(300000)
            << std::optional<TVersionFormulario>();
        // The size is given by hand: one byte of value 2 plus the eight characters of "V1 corto"
        // make 9.
        QTest::newRow("corto") << "corto.frm" << QByteArray("\x02V1 corto", 9)
                               << std::optional<TVersionFormulario>();
    }
    void semilla() {
        QFETCH(QString, nombre);
        QFETCH(QByteArray, bytes);
        QFETCH(std::optional<TVersionFormulario>, version);
        // Compared before writing: a mismatch returns here and that row's file is not written.
        QCOMPARE(DetectarVersion(bytes), version);
        QVERIFY(EscribirBytes(QDir(carpeta_).filePath(nombre), bytes));
    }
};

QTEST_APPLESS_MAIN(TstSemillasFuzz)
#include "tst_SemillasFuzz.moc"
