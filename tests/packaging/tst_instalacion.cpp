// What "cmake --install" puts under a prefix: the programs, the desktop entry, the icon and
// the MIME type of templates, each checked with the tool a desktop uses to read it.
#include "tests/support/EntornoPrueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Installs the build tree once into a temporary prefix, then lets each slot inspect the result
// through file checks, external tools and Qt's MIME database. External programs go through
// Ejecutar, whose exit code and text come back in this struct, and the text doubles as the failure
// message. The slots share only the prefix, which initTestCase must fill first. The Debian test
// stands apart: it packs the release tree into its own temporary folder and examines that package.
// Some absent tools skip a test or a step, while lintian is required.
struct Salida {
    int codigo = -1;
    QString texto;
};

// Runs a program to its end and returns its exit code with standard output and standard error
// merged, so a tool's complaints always reach the checks on texto. A code of -1 covers a program
// that could not start, one that crashed and one still running after 120000 ms, that is, two
// minutes.
Salida Ejecutar(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    if (!p.waitForFinished(120000))
        return {-1, QStringLiteral("no terminó: ") + p.errorString()};
    // After a crash exitCode() means nothing, so it is replaced by -1; a codigo of 0 therefore
    // proves a normal exit.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAll())};
}

} // namespace

class TestInstalacion : public QObject {
    Q_OBJECT

private slots:
    // If this fails, Qt Test runs none of the other slots, so they may rely on a completed
    // installation.
    void initTestCase() {
        QVERIFY(prefijo_.isValid());
        const Salida s =
            Ejecutar(QStringLiteral(VELMO_CMAKE),
                     {"--install", QStringLiteral(VELMO_ARBOL), "--prefix", prefijo_.path()});
        QVERIFY2(s.codigo == 0, qPrintable(s.texto));
    }

    // Each row is a path relative to the prefix and whether that file must be executable.
    void archivosInstalados_data() {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<bool>("ejecutable");
        QTest::newRow("diseñador") << "bin/velmo" << true;
        QTest::newRow("herramienta") << "bin/velmo-frm" << true;
        QTest::newRow("entrada de escritorio") << "share/applications/velmo.desktop" << false;
        QTest::newRow("tipo MIME") << "share/mime/packages/velmo.xml" << false;
        QTest::newRow("icono") << "share/icons/hicolor/scalable/apps/velmo.svg" << false;
        QTest::newRow("icono de plantilla")
            << "share/icons/hicolor/scalable/mimetypes/application-x-velmo-frm.svg" << false;
        QTest::newRow("manual del diseñador") << "share/man/man1/velmo.1.gz" << false;
        QTest::newRow("manual de la herramienta") << "share/man/man1/velmo-frm.1.gz" << false;
        QTest::newRow("copyright") << "share/doc/velmo/copyright" << false;
        QTest::newRow("registro de cambios") << "share/doc/velmo/changelog.Debian.gz" << false;
        // The example templates and their data files, where "Nuevo desde ejemplo" finds them.
        QTest::newRow("ejemplo factura") << "share/velmo/ejemplos/factura.frm" << false;
        QTest::newRow("datos de la factura") << "share/velmo/ejemplos/factura.datos.json" << false;
        QTest::newRow("ejemplo etiquetas") << "share/velmo/ejemplos/etiquetas.frm" << false;
    }
    void archivosInstalados() {
        QFETCH(QString, ruta);
        QFETCH(bool, ejecutable);
        const QFileInfo info(prefijo_.filePath(ruta));
        QVERIFY2(info.isFile(), qPrintable(ruta));
        QVERIFY(info.size() > 0);
        // Compared both ways: a program without the execute permission fails, and so does a data
        // file that has it.
        QCOMPARE(info.isExecutable(), ejecutable);
    }

    void entradaDeEscritorioValida() {
        const QString archivo = prefijo_.filePath("share/applications/velmo.desktop");
        QFile f(archivo);
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString texto = QString::fromUtf8(f.readAll());
        // The file manager hands over one local file, and the entry claims templates.
        QVERIFY(texto.contains("\nExec=velmo %f\n"));
        // The newlines at both ends tie the match to a whole line, so a list with a second type
        // would fail.
        QVERIFY(texto.contains("\nMimeType=application/x-velmo-frm;\n"));
        QVERIFY(texto.contains("\nIcon=velmo\n"));
        const QString validador = QStandardPaths::findExecutable("desktop-file-validate");
        if (validador.isEmpty())
            QSKIP("desktop-file-validate no está instalado (paquete desktop-file-utils)");
        const Salida s = Ejecutar(validador, {archivo});
        // Silence is required as well as code 0, so a warning that leaves the exit code at 0 still
        // fails.
        QVERIFY2(s.codigo == 0 && s.texto.trimmed().isEmpty(), qPrintable(s.texto));
    }

    void xmlDelTipoBienFormado() {
        const QString xmllint = QStandardPaths::findExecutable("xmllint");
        if (xmllint.isEmpty())
            QSKIP("xmllint no está instalado (paquete libxml2-utils)");
        // With --noout xmllint does not print the parsed document, so any text left is a
        // complaint.
        const Salida s = Ejecutar(xmllint, {"--noout",
                                            prefijo_.filePath("share/mime/packages/"
                                                              "velmo.xml"),
                                            prefijo_.filePath("share/icons/hicolor/scalable/"
                                                              "apps/velmo.svg")});
        QVERIFY2(s.codigo == 0 && s.texto.isEmpty(), qPrintable(s.texto));
    }

    void tipoPorNombreYPorContenido() {
        // The database is built as the package's trigger builds it, then read by Qt's
        // own MIME code, which reads the same files a file manager reads.
        const QString mime = prefijo_.filePath("share/mime");
        const QString actualizar = QStandardPaths::findExecutable("update-mime-database");
        // Without the tool the test goes on: Qt can also read the type straight from the XML under
        // packages.
        if (!actualizar.isEmpty()) {
            const Salida s = Ejecutar(actualizar, {"-V", mime});
            // "rror" matches both "Error" and "error", for messages printed while the exit code
            // stays 0.
            QVERIFY2(s.codigo == 0 && !s.texto.contains("rror"), qPrintable(s.texto));
            QVERIFY(QFile::exists(mime + "/mime.cache"));
        }
        // Set before the first lookup, and in place of the system's data folders, so the type has
        // to come from the installed prefix and not from a copy on the machine.
        qputenv("XDG_DATA_DIRS", prefijo_.filePath("share").toLocal8Bit());

        QTemporaryDir muestras;
        // Writes a sample file and returns its path. The QFile closes when the lambda returns, so
        // the bytes are on disk before the MIME lookup opens the file.
        auto muestra = [&muestras](const QString& nombre, const QByteArray& bytes) {
            QFile f(muestras.filePath(nombre));
            if (f.open(QIODevice::WriteOnly))
                f.write(bytes);
            return f.fileName();
        };
        // Four leading bytes and 60 zeros, 64 bytes in all. The negative case further down changes
        // only the fourth byte, from 31 to 30.
        const QByteArray cabecera = QByteArray::fromHex("03563231") + QByteArray(60, '\0');
        QMimeDatabase db;
        QCOMPARE(db.mimeTypeForName("application/x-velmo-frm").isValid(), true);
        // By the first bytes, whatever the name.
        QCOMPARE(db.mimeTypeForFile(muestra("sin-extension", cabecera)).name(),
                 QString("application/x-velmo-frm"));
        QCOMPARE(db.mimeTypeForFile(muestra("guardado.bin", cabecera)).name(),
                 QString("application/x-velmo-frm"));
        // By the extension, whatever the bytes (older versions start differently).
        QCOMPARE(db.mimeTypeForFile(muestra("viejo.frm", QByteArray("\x02V2xxxx", 7))).name(),
                 QString("application/x-velmo-frm"));
        // This file is never created; MatchExtension answers from the name alone.
        QCOMPARE(db.mimeTypeForFile(muestras.filePath("todavia-no-existe.frm"),
                                    QMimeDatabase::MatchExtension)
                     .name(),
                 QString("application/x-velmo-frm"));
        // Close to the magic is not the magic.
        QVERIFY(db.mimeTypeForFile(
                      muestra("otro", QByteArray::fromHex("03563230") + QByteArray(60, '\0')))
                    .name() != QString("application/x-velmo-frm"));
        // The comment is the description shown to users, so an empty one counts as a failure.
        QCOMPARE(db.mimeTypeForName("application/x-velmo-frm").comment().isEmpty(), false);
    }

    // The manual page of velmo-frm names every command and every option its own help
    // gives, so the two cannot drift apart unnoticed.
    void manualDeLaHerramientaCompleto() {
        const Salida manual = Ejecutar(QStringLiteral("gzip"),
                                       {"-dc", prefijo_.filePath("share/man/man1/velmo-frm.1.gz")});
        QCOMPARE(manual.codigo, 0);
        // roff writes a hyphen as "\-".
        const QString texto = QString(manual.texto).replace(QStringLiteral("\\-"), "-");
        const QString herramienta = prefijo_.filePath("bin/velmo-frm");
        const Salida ayuda = Ejecutar(herramienta, {"--help"});
        QCOMPARE(ayuda.codigo, 0);
        QStringList ordenes;
        // Takes a lowercase word after exactly two spaces at the start of a line. Deeper indented
        // text and options do not match, because the third character must be a letter.
        const QRegularExpression linea(QStringLiteral("^  ([a-z]+)\\b"),
                                       QRegularExpression::MultilineOption);
        for (auto m = linea.globalMatch(ayuda.texto); m.hasNext();)
            ordenes << m.next().captured(1);
        // Guards the loop below: if the help changed its layout and nothing matched, the loop
        // would check nothing and pass.
        QVERIFY2(ordenes.size() >= 6, qPrintable(ayuda.texto));
        const QRegularExpression opcion(QStringLiteral("--[a-z]+"));
        for (const QString& orden : ordenes) {
            // The word boundaries keep a command from being found inside a longer word of the
            // manual.
            QVERIFY2(texto.contains(QRegularExpression("\\b" + orden + "\\b")), qPrintable(orden));
            // Each command is asked for its own help, since its options need not appear in the
            // general one.
            const Salida suya = Ejecutar(herramienta, {orden, "--help"});
            for (auto m = opcion.globalMatch(suya.texto); m.hasNext();) {
                const QString o = m.next().captured();
                QVERIFY2(texto.contains(o), qPrintable(orden + u' ' + o));
            }
        }
    }

    // The Debian package as the release tree builds it, the one users install (this tree is
    // built with the sanitizers): Debian's own checker finds no error in it.
    void paqueteDebian() {
        const QString lintian = QStandardPaths::findExecutable("lintian");
        QVERIFY2(!lintian.isEmpty(), "lintian no está instalado: scripts/setup lo instala");
        // The macro has to expand to a string literal, because it is joined to the file name at
        // compile time.
        const QString configuracion = QStringLiteral(VELMO_ARBOL_PUBLICADO "/CPackConfig.cmake");
        QVERIFY2(QFileInfo::exists(configuracion),
                 "falta el árbol de publicación " VELMO_ARBOL_PUBLICADO
                 ": scripts/build release velmo velmo-frm velmo_documentacion ejemplos");
        QTemporaryDir salida;
        // The package goes to a temporary folder, so the search below cannot pick up one from an
        // earlier run.
        const Salida cpack =
            Ejecutar(QStringLiteral(VELMO_CPACK),
                     {"-G", "DEB", "--config", configuracion, "-B", salida.path()});
        QVERIFY2(cpack.codigo == 0, qPrintable(cpack.texto));
        const QStringList paquetes = QDir(salida.path()).entryList({"velmo_*.deb"}, QDir::Files);
        QCOMPARE(paquetes.size(), 1);
        const QString deb = salida.filePath(paquetes[0]);
        for (const char* programa : {"./usr/bin/velmo", "./usr/bin/velmo-frm"}) {
            // grep -c prints 0 when nothing matches but exits with 1, hence "|| true"; the verdict
            // rests on the text. Errors from dpkg-deb or tar land in the same text, so a program
            // absent from the package gives more than a bare "0" and fails too.
            const Salida simbolos =
                Ejecutar(QStringLiteral("sh"),
                         {"-c", QStringLiteral("dpkg-deb --fsys-tarfile '%1' | tar -xO %2 | "
                                               "grep -c __asan_init || true")
                                    .arg(deb, QLatin1String(programa))});
            QVERIFY2(simbolos.texto.trimmed() == QLatin1String("0"),
                     qPrintable(QStringLiteral("%1 es de la construcción con sanitizers: %2")
                                    .arg(QLatin1String(programa), simbolos.texto)));
        }

        // The program works without Qt's catalogues and the image formats plugins: only
        // recommended, so a minimal system can still install it.
        const Salida depende = Ejecutar(QStringLiteral("dpkg-deb"), {"-f", deb, "Depends"});
        QCOMPARE(depende.codigo, 0);
        QVERIFY2(!depende.texto.contains(QStringLiteral("qt6-translations-l10n")),
                 qPrintable(depende.texto));
        // The pattern below accepts a name only as a whole list entry: it must follow the start or
        // ", " and end at a comma, a space or the end. A version constraint after the name is
        // therefore allowed.
        const Salida recomienda = Ejecutar(QStringLiteral("dpkg-deb"), {"-f", deb, "Recommends"});
        QCOMPARE(recomienda.codigo, 0);
        for (const char* paquete : {"qt6-translations-l10n", "qt6-image-formats-plugins"})
            QVERIFY2(recomienda.texto.contains(
                         QRegularExpression(QStringLiteral("(^|, )%1(,|$|\\s)").arg(paquete))),
                     qPrintable(recomienda.texto));
        // The package says under which licences it may be passed on.
        const Salida copyright = Ejecutar(
            QStringLiteral("sh"), {"-c", QStringLiteral("dpkg-deb --fsys-tarfile '%1' | tar -xO "
                                                        "./usr/share/doc/velmo/copyright")
                                             .arg(deb)});
        QVERIFY2(copyright.texto.contains("License: Expat") &&
                     copyright.texto.contains("License: OFL-1.1") &&
                     !copyright.texto.contains("All rights reserved"),
                 qPrintable(copyright.texto.left(600)));
        // Lists the package's contents without unpacking it; the paths begin with "./", as the
        // archive stores them.
        const Salida contenido = Ejecutar(QStringLiteral("dpkg-deb"), {"-c", deb});
        for (const char* ruta :
             {"./usr/share/doc/velmo/copyright", "./usr/share/doc/velmo/changelog.Debian.gz",
              "./usr/share/man/man1/velmo.1.gz", "./usr/share/man/man1/velmo-frm.1.gz"})
            QVERIFY2(contenido.texto.contains(QLatin1String(ruta)), ruta);

        // A limit of 0 makes lintian show every occurrence of a tag instead of cutting long runs
        // short.
        const Salida revision = Ejecutar(lintian, {"--tag-display-limit", "0", deb});
        QStringList errores;
        // Only lines marked "E: " are gathered; warnings and other remarks do not fail the test.
        for (const QString& l : revision.texto.split(u'\n'))
            if (l.startsWith(QStringLiteral("E: ")))
                errores << l;
        QVERIFY2(errores.isEmpty(), qPrintable(errores.join(u'\n')));
        // It fails on errors only; any other failure (it could not read the package) too.
        QVERIFY2(revision.codigo == 0, qPrintable(revision.texto));
    }

private:
    // Lives as long as the test object and deletes the installed tree when it is destroyed.
    QTemporaryDir prefijo_;
};

// The locals are destroyed in reverse order, so the test object and its prefix go before the
// application and entorno. qExec returns 0 only if no test failed, and that becomes the exit code.
int main(int argc, char** argv) {
    EntornoPrueba entorno;
    QCoreApplication app(argc, argv);
    TestInstalacion prueba;
    return QTest::qExec(&prueba, argc, argv);
}
#include "tst_instalacion.moc"
