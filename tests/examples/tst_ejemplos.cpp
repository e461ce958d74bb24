// The example templates as a user gets them: built at build time, clean under
// velmo-frm info --check, rendered with their data files without a warning, and every
// barcode in them scanning as its value.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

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
};

QTEST_MAIN(TstEjemplos)
#include "tst_ejemplos.moc"
