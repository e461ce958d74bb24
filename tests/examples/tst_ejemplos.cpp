// The example templates as a user gets them: built at build time, clean under
// velmo-frm info --check, rendered with their data files without a warning, and every
// barcode in them scanning as its value. They keep the designer's own rules (labels and
// barcodes clear of the left margin) and their data reads as real documents: CUITs with
// their check digit, a salary slip whose figures add up.
#include "forms_lib/ArchivoFormulario.h"
#include "report/ElementosFormulario.h"
#include "report/ReglasEdicion.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

struct TProceso {
    int Estado = -1;
    QString Salida;
    QString Errores;
};

TProceso Correr(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    TProceso r;
    if (!p.waitForFinished(600000))
        return r;
    r.Estado = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.Salida = QString::fromUtf8(p.readAllStandardOutput());
    r.Errores = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The values of the barcode fields in a data file: keys naming a barcode field.
QStringList CodigosDeDatos(const QString& archivo) {
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList codigos;
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    for (auto it = o.begin(); it != o.end(); ++it)
        if (it.key().contains(QStringLiteral("CodBarras")))
            codigos << QStringLiteral("I2/5:") + it.value().toString();
    codigos.sort();
    return codigos;
}

// The check digit of an Argentine CUIT (NN-NNNNNNNN-N): weights 5,4,3,2,7,6,5,4,3,2 over the
// first ten digits, eleven less the sum's remainder by eleven; 11 gives 0, and 10 is no
// valid number at all.
bool CuitValido(const QString& cuit) {
    QString digitos = cuit;
    digitos.remove(u'-');
    if (digitos.size() != 11)
        return false;
    static constexpr int kPesos[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int suma = 0;
    for (int i = 0; i < 10; ++i)
        suma += digitos[i].digitValue() * kPesos[i];
    int digito = 11 - suma % 11;
    if (digito == 10)
        return false;
    if (digito == 11)
        digito = 0;
    return digitos[10].digitValue() == digito;
}

QJsonObject LeerObjeto(const QString& archivo) {
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

// An amount in whole cents, as a person adds them up.
qint64 Centavos(const QJsonValue& v) {
    return qRound64(v.toDouble() * 100);
}

} // namespace

class TstEjemplos : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void initTestCase() {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty(),
                 "zbarimg is missing: scripts/setup installs zbar-tools");
    }

    void ejemplo_data() {
        QTest::addColumn<QString>("nombre");
        for (const QString& e : QStringLiteral(VELMO_EJEMPLOS).split(u':'))
            QTest::newRow(qPrintable(e)) << e;
    }
    void ejemplo() {
        QFETCH(QString, nombre);
        const QDir carpeta(QStringLiteral(VELMO_EJEMPLOS_DIR));
        const QString frm = carpeta.filePath(nombre + QStringLiteral(".frm"));
        const QString datos = carpeta.filePath(nombre + QStringLiteral(".datos.json"));
        QVERIFY2(QFile::exists(frm) && QFile::exists(datos), qPrintable(frm));

        const TProceso info = Correr(QStringLiteral(VELMO_FRM), {"info", frm, "--check"});
        QVERIFY2(info.Estado == 0 && info.Salida.contains("Avisos: ninguno"),
                 qPrintable(info.Salida));

        const QString png = dir_.filePath(nombre + QStringLiteral(".png"));
        const TProceso render = Correr(QStringLiteral(VELMO_FRM), {"render", frm, "--datos", datos,
                                                                   "--png", png, "--dpi", "200"});
        QCOMPARE(render.Estado, 0);
        QCOMPARE(render.Errores, QString());
        const QString hoja = dir_.filePath(nombre + QStringLiteral("-1.png"));
        QCOMPARE(render.Salida, hoja + u'\n');

        const TProceso zbar = Correr(QStringLiteral("zbarimg"), {"--quiet", hoja});
        QStringList leidos = zbar.Salida.split(u'\n', Qt::SkipEmptyParts);
        leidos.sort();
        QCOMPARE(leidos, CodigosDeDatos(datos));
    }

    // The pointer puts a label or barcode found left of the margin back to it as it passes:
    // an example must not jump under the user's first move.
    void margenIzquierdo_data() { ejemplo_data(); }
    void margenIzquierdo() {
        QFETCH(QString, nombre);
        const QString frm =
            QDir(QStringLiteral(VELMO_EJEMPLOS_DIR)).filePath(nombre + QStringLiteral(".frm"));
        auto datos = std::make_unique<TDatosFormulario>();
        const TLecturaArchivo lectura = LeerArchivoFormulario(frm, *datos);
        QVERIFY2(lectura.Leido, qPrintable(lectura.Mensaje));
        const TPlantilla plantilla = PlantillaDeFormulario(*datos);
        QVERIFY(!plantilla.Elementos.empty());
        for (const TElemento& e : plantilla.Elementos) {
            if (e.EsTexto())
                QVERIFY2(e.Izquierda >= kMargenEtiquetas,
                         qPrintable(QStringLiteral("%1 %2 (%3) a %4 px")
                                        .arg(e.Tipo == TTipoElemento::CodBarras
                                                 ? QStringLiteral("código de barras")
                                                 : QStringLiteral("etiqueta"))
                                        .arg(e.Slot)
                                        .arg(e.Texto)
                                        .arg(e.Izquierda)));
        }
    }

    void cuitValido_data() {
        QTest::addColumn<QString>("cuit");
        QTest::addColumn<bool>("valido");
        QTest::newRow("digito 1") << "30-71234567-1" << true;
        QTest::newRow("resto 0: digito 0") << "30-70987655-0" << true;
        QTest::newRow("persona") << "27-28456789-2" << true;
        QTest::newRow("digito errado") << "30-71234567-8" << false;
        QTest::newRow("otro digito errado") << "27-28456789-4" << false;
        // Remainder 1: 11 - 1 = 10 is no check digit; no number like this is given out.
        QTest::newRow("resto 1 no existe") << "30-71234568-0" << false;
    }
    // The checker itself: it must refuse the numbers the examples once carried.
    void cuitValido() {
        QFETCH(QString, cuit);
        QFETCH(bool, valido);
        QCOMPARE(CuitValido(cuit), valido);
    }

    // Every CUIT in the examples' templates and data files, as written in their sources.
    void cuitsDeLosEjemplos() {
        const QDir fuentes(QStringLiteral(VELMO_EJEMPLOS_FUENTES));
        const QStringList archivos = fuentes.entryList({QStringLiteral("*.json")}, QDir::Files);
        QVERIFY(!archivos.isEmpty());
        static const QRegularExpression kCuit(QStringLiteral("\\b\\d{2}-\\d{8}-\\d\\b"));
        QStringList vistos;
        for (const QString& archivo : archivos) {
            QFile f(fuentes.filePath(archivo));
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(archivo));
            const QString texto = QString::fromUtf8(f.readAll());
            for (const QRegularExpressionMatch& m : kCuit.globalMatch(texto)) {
                vistos << m.captured();
                QVERIFY2(CuitValido(m.captured()),
                         qPrintable(QStringLiteral("%1: %2").arg(archivo, m.captured())));
            }
        }
        // The examples carry CUITs: a pattern that matched none would check nothing.
        QVERIFY(!vistos.isEmpty());
    }

    // The salary slip reads as a real one: its rows add up to its totals, each deduction is
    // its percentage of the gross, rounded to the cent, and the net is what is left.
    void reciboDeSueldoCierra() {
        const QJsonObject d = LeerObjeto(
            QDir(QStringLiteral(VELMO_EJEMPLOS_FUENTES)).filePath("recibo-sueldo.datos.json"));
        const qint64 bruto = Centavos(d.value("TotalRemuneracionesSueldos"));
        QVERIFY(bruto > 0);
        static const QRegularExpression kPorcentaje(QStringLiteral("(\\d+) %$"));
        qint64 haberes = 0;
        qint64 descuentos = 0;
        QList<int> porcentajes;
        for (const QJsonValue& v : d.value("Renglones").toArray()) {
            const QJsonObject r = v.toObject();
            haberes += Centavos(r.value("RenumeracionRenglonRnS"));
            if (!r.contains("DescuentosRenglonRnS"))
                continue;
            const QString concepto = r.value("DescripcionConceptoRnS").toString();
            const QRegularExpressionMatch m = kPorcentaje.match(concepto);
            QVERIFY2(m.hasMatch(), qPrintable(concepto));
            const int porcentaje = m.captured(1).toInt();
            porcentajes << porcentaje;
            // Half a cent and up rounds up.
            const qint64 esperado = (bruto * porcentaje + 50) / 100;
            const qint64 descuento = Centavos(r.value("DescuentosRenglonRnS"));
            QVERIFY2(descuento == esperado, qPrintable(QStringLiteral("%1: %2, no %3")
                                                           .arg(concepto)
                                                           .arg(descuento / 100.0, 0, 'f', 2)
                                                           .arg(esperado / 100.0, 0, 'f', 2)));
            descuentos += descuento;
        }
        for (const int p : {11, 3, 2})
            QVERIFY2(porcentajes.contains(p), qPrintable(QString::number(p)));
        QCOMPARE(haberes, bruto);
        QCOMPARE(Centavos(d.value("TotalDescuentosSueldos")), descuentos);
        QCOMPARE(Centavos(d.value("TotalAPagarSueldos")), bruto - descuentos);
    }
};

QTEST_MAIN(TstEjemplos)
#include "tst_ejemplos.moc"
