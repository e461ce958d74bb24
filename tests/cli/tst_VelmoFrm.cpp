/*
 * Runs the velmo-frm commands on forms built in memory and checks three results: the exit status,
 * standard output and the error stream. Most tests encode a form, put it in a shared temporary
 * folder, call Correr on it and compare the JSON, text or bytes that come back. Data-driven slots
 * take their rows from the function of the same name ending in _data. The last tests start the
 * real executable, or give the commands a TSalidaConsola, to cover what Correr's captured bytes do
 * not show.
 */
#include "cli/Comandos.h"
#include "cli/SalidaConsola.h"
#include "tests/cli/Corrida.h"

#include "forms_lib/ArchivoFormulario.h"
#include "forms_lib/Catalogo.h"
#include "tests/forms_lib/Muestras.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Registers the enum with Qt's meta-type system, through which QTest::addColumn and QFETCH pass it
// from a data row to its test.
Q_DECLARE_METATYPE(TVersionFormulario)

namespace {

QStringList Claves(const QJsonObject& o) {
    QStringList c = o.keys();
    c.sort();
    return c;
}

// Takes its list by value so that a braced list of expected keys can be sorted in place. Comparing
// it with Claves demands exactly the same keys: one missing or one extra key fails.
QStringList Ordenadas(QStringList l) {
    l.sort();
    return l;
}

// Changes the caller's form as well as encoding it. The mark is assigned after AjustarAVersion so
// that the text asked for is what gets encoded, and nothing here checks that the mark agrees with
// v; callers must pass a matching pair.
QByteArray Codificado(TDatosFormulario& d, TVersionFormulario v, const char* marca) {
    AjustarAVersion(d, v);
    d.Version.AsignarTexto(QString::fromLatin1(marca));
    return CodificarFormulario(d, v);
}

} // namespace

// One instance, and so one temporary folder, serves all the slots and data rows. Files made by an
// earlier row are still there in the next one, so a name can be reused only where finding it
// already present does no harm. The folder goes when the object is destroyed.
class TstVelmoFrm : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString Ruta(const QString& nombre) const { return dir_.filePath(nombre); }

    QString Guardar(const QString& nombre, const QByteArray& bytes) {
        const QString f = Ruta(nombre);
        EscribirBytes(f, bytes);
        return f;
    }

private slots:
    void catalogo() {
        const TCorrida r = Correr({"catalog"});
        QCOMPARE(r.Estado, 0);
        QVERIFY(r.Errores.isEmpty());
        QVERIFY(r.Salida.endsWith('\n'));
        // The final newline is cut first; otherwise split would yield an extra empty element and
        // the count would be 876.
        const QList<QByteArray> lineas = r.Salida.chopped(1).split('\n');
        QCOMPARE(lineas.size(), 875);
        int anterior = -1;
        for (const QByteArray& l : lineas) {
            const QList<QByteArray> c = l.split('\t');
            // A failed QCOMPARE leaves the slot at once, so the indexes 0 to 5 used below are
            // known to exist.
            QCOMPARE(c.size(), 6);
            const int slot = c[0].toInt();
            // Starting from -1 lets slot 0 pass, and the strict comparison rules out repeated or
            // unordered slots. Gaps are allowed: 875 lines end at slot 1017, so 143 of the slots
            // from 0 to 1017 are not listed.
            QVERIFY(slot > anterior);
            anterior = slot;
            const TVariableFormulario& v = CatalogoVariables[slot];
            QCOMPARE(c[1].toInt(), static_cast<int>(v.Categoria));
            QCOMPARE(c[2], QByteArray(v.NombreVar.Datos(), v.NombreVar.Largo()));
            QCOMPARE(c[3].toInt(), static_cast<int>(v.TipoDato));
            QCOMPARE(c[4].toInt(), static_cast<int>(v.LargoFVar));
            QCOMPARE(c[5].toInt(), static_cast<int>(v.Justificado));
        }
        // The loop compares the output with the same table the program uses, so a changed table
        // would still agree with itself. These literal lines pin the actual contents, including
        // the trailing space in "ValorSegundaDivisa " and the plus sign inside a name.
        QCOMPARE(lineas.first(), QByteArray("0\t0\tNombreEmisor\t0\t40\t0"));
        QVERIFY(lineas.contains("179\t4\tValorSegundaDivisa \t1\t12\t1"));
        QVERIFY(lineas.contains("331\t10\tTtlAsigFam+TtlHabSinDescSueldos\t1\t12\t1"));
        QCOMPARE(lineas.last(), QByteArray("1017\t17\tEtiArtRubroNomArticulo_19\t0\t20\t0"));
    }

    void dump() {
        const QString f = Ruta(QStringLiteral("ejemplo.frm"));
        QVERIFY(EscribirFormulario(f, *FormularioEjemplo(), TMostrarMensaje()));
        const TCorrida r = Correr({"dump", f});
        QCOMPARE(r.Estado, 0);
        QVERIFY(r.Errores.isEmpty());
        const QJsonObject o = Json(r.Salida);
        // The whole key set is compared, so adding a property to the JSON means adding it here
        // too.
        QCOMPARE(Claves(o),
                 Ordenadas({"Version", "TamanoPapel", "AnchoPagina", "AltoPagina", "Orientacion",
                            "CantRenglones", "LargoMaxDesc", "MultiPagina", "Etiquetas", "Cuadros",
                            "Imagenes", "CodigosBarras"}));
        QCOMPARE(o["Version"].toString(), QStringLiteral("V21"));
        QCOMPARE(o["TamanoPapel"].toInt(), 9);
        QCOMPARE(o["AnchoPagina"].toInt(), 794);
        QCOMPARE(o["AltoPagina"].toInt(), 1123);
        QCOMPARE(o["CantRenglones"].toInt(), 12);
        QCOMPARE(o["LargoMaxDesc"].toInt(), 120);
        QCOMPARE(o["MultiPagina"].toInt(), 1);

        const QJsonArray etiquetas = o["Etiquetas"].toArray();
        QCOMPARE(etiquetas.size(), 4);
        const QJsonObject e = etiquetas[1].toObject();
        QCOMPARE(Claves(e), Ordenadas({"Texto", "PosVertical", "PosHorizontal", "Alto", "Ancho",
                                       "FuenteNombre", "AvisoAlAbrir", "FuenteTamano",
                                       "FuenteColor", "FuenteEstilo", "FuenteCharset"}));
        QCOMPARE(e["Texto"].toString(), QStringLiteral("CantidadRn"));
        QCOMPARE(e["PosVertical"].toInt(), 300);
        QCOMPARE(e["Alto"].toInt(), 17);
        QCOMPARE(e["FuenteNombre"].toString(), QStringLiteral("Arial"));
        QCOMPARE(e["FuenteEstilo"].toInt(), 1);
        // Covers characters outside ASCII: the ñ, the dash and the euro sign must all survive the
        // form's own encoding and come out as UTF-8 in the JSON.
        QCOMPARE(etiquetas[3].toObject()["Texto"].toString(), QStringLiteral("Año 2024 — total €"));

        const QJsonArray cuadros = o["Cuadros"].toArray();
        QCOMPARE(cuadros.size(), 2);
        QCOMPARE(Claves(cuadros[0].toObject()),
                 Ordenadas({"Texto", "PosVertical", "PosHorizontal", "Alto", "Ancho", "GrosorTrazo",
                            "EstiloTrazo", "ColorFondo"}));
        QCOMPARE(Claves(o["Imagenes"].toArray()[0].toObject()),
                 Ordenadas({"Texto", "PosVertical", "PosHorizontal", "Alto", "Ancho"}));
        QCOMPARE(o["CodigosBarras"].toArray().size(), 1);
        // Colours are unsigned integers, written as such.
        QVERIFY(r.Salida.contains("\"ColorFondo\": 2147483653"));
        // Both colours are looked for in the raw text because 2147483653 is 2^31 + 5: it does not
        // fit a signed 32-bit integer, and QJsonValue::toInt would give its default instead.
        QVERIFY(r.Salida.contains("\"ColorFondo\": 12648430"));
    }

    void dumpDeVersionesViejas_data() {
        QTest::addColumn<TVersionFormulario>("version");
        // Also decides whether MultiPagina is expected, since the test ties both keys to this one
        // flag: V2 shows the two of them and V1 neither.
        QTest::addColumn<bool>("conLargoMaxDesc");
        QTest::newRow("V2") << TVersionFormulario::V2 << true;
        QTest::newRow("V1") << TVersionFormulario::V1 << false;
    }
    void dumpDeVersionesViejas() {
        QFETCH(TVersionFormulario, version);
        QFETCH(bool, conLargoMaxDesc);
        auto d = FormularioEjemplo();
        const bool v1 = version == TVersionFormulario::V1;
        const QByteArray bytes = Codificado(*d, version, v1 ? "V1" : "V2");
        const QString f = Guardar(QStringLiteral("viejo.frm"), bytes);
        const TCorrida r = Correr({"dump", f});
        QCOMPARE(r.Estado, 0);
        const QJsonObject o = Json(r.Salida);
        QCOMPARE(o["Version"].toString(), v1 ? QStringLiteral("V1") : QStringLiteral("V2"));
        QCOMPARE(o.contains("LargoMaxDesc"), conLargoMaxDesc);
        QCOMPARE(o.contains("MultiPagina"), conLargoMaxDesc);
        QCOMPARE(o["CantRenglones"].toInt(), 12);
        // The example's own box colours are 2147483653 and 12648430, yet in both old versions this
        // box must read as white, 16777215. toInteger keeps the comparison in 64 bits.
        QCOMPARE(o["Cuadros"].toArray()[1].toObject()["ColorFondo"].toInteger(), qint64(0xFFFFFF));
        QCOMPARE(LeerBytes(f), bytes); // shown as read, never changed
    }

    void dumpYBuildReproducenElArchivo_data() {
        QTest::addColumn<quint32>("semilla");
        // Seed 0 stands for the small example form; any other value is handed to FormularioLleno.
        QTest::newRow("ejemplo") << 0u;
        QTest::newRow("lleno 1") << 1u;
        QTest::newRow("lleno 2") << 2u;
    }
    void dumpYBuildReproducenElArchivo() {
        QFETCH(quint32, semilla);
        auto d = semilla == 0 ? FormularioEjemplo() : FormularioLleno(semilla);
        const QByteArray bytes = Codificado(*d, TVersionFormulario::V21, "V21");
        const QString f = Guardar(QStringLiteral("original.frm"), bytes);
        const TCorrida volcado = Correr({"dump", f});
        QCOMPARE(volcado.Estado, 0);
        const QString json = Guardar(QStringLiteral("original.json"), volcado.Salida);
        const QString copia = Ruta(QStringLiteral("copia.frm"));
        const TCorrida r = Correr({"build", json, copia});
        QCOMPARE(r.Estado, 0);
        QVERIFY(r.Salida.isEmpty() && r.Errores.isEmpty());
        // Equality over the whole file shows that the JSON carries everything the form holds: a
        // value dropped by dump or altered by build would change at least one byte.
        QCOMPARE(LeerBytes(copia), bytes);
    }

    void buildCompletaLoQueFalta_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("inicio");
        // Position in the written file where the expected bytes must start. Texts are stored as a
        // length byte followed by their characters, so "\x03V21" is a three-character mark at
        // offset 0.
        QTest::addColumn<int>("desplazamiento");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("objeto vacio")
            << QByteArray("{}") << QByteArray("\x03V21") << 0 << QByteArray("\x03V21");
        // The mark is only text to build: the file keeps the same size of 305472 bytes as in the
        // other rows, so writing "V2" here does not select the older layout.
        QTest::newRow("otra marca") << QByteArray(R"({"Version": "V2"})") << QByteArray("\x02V2")
                                    << 0 << QByteArray("\x02V2");
        // Boxes start at 120852 and take 132 bytes each, so the second is at 120984; its text "B"
        // is stored as 01 42. The colour 4294967295 is the largest 32-bit value and must be
        // accepted, while buildRechaza refuses the next one.
        QTest::newRow("segundo cuadro")
            << QByteArray(
                   R"({"Cuadros": [{"Texto": "Shp_1"}, {"Texto": "B", "ColorFondo": 4294967295}]})")
            << QByteArray("\x03V21") << 120852 + 132 << QByteArray::fromHex("0142");
        // The first label starts at offset 20. Its 120 characters are cut to 100, so the length
        // byte is 0x64, followed by 100 letters and a zero that shows nothing ran past the limit.
        QTest::newRow("texto de 120")
            << QByteArray(R"({"Etiquetas": [{"Texto": ")") + QByteArray(120, 'z') + "\"}]}"
            << QByteArray("\x03V21") << 20 << QByteArray("\x64") + QByteArray(100, 'z') + '\0';
        // Characters with no place in Windows-1252 become question marks instead of failing the
        // build. "€ 日本" has four characters, stored as 04 80 20 3f 3f: the length, the euro sign,
        // a space and two replacements.
        QTest::newRow("fuera de cp1252")
            << QByteArray(R"({"CodigosBarras": [{"Texto": "€ 日本"}]})") << QByteArray("\x03V21")
            << 185112 << QByteArray::fromHex("0480203f3f");
    }
    void buildCompletaLoQueFalta() {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, inicio);
        QFETCH(int, desplazamiento);
        QFETCH(QByteArray, bytes);
        const QString entrada = Guardar(QStringLiteral("entrada.json"), json);
        const QString salida = Ruta(QStringLiteral("salida.frm"));
        const TCorrida r = Correr({"build", entrada, salida});
        QCOMPARE(r.Estado, 0);
        const QByteArray b = LeerBytes(salida);
        QCOMPARE(b.size(), 305472);
        QVERIFY(b.startsWith(inicio));
        QCOMPARE(b.mid(desplazamiento, bytes.size()), bytes);
    }

    void buildRechaza_data() {
        QTest::addColumn<QByteArray>("json");
        // Text the error line must contain. For a value inside an area it is a path with a
        // zero-based index, such as Etiquetas[1].Texto for the second label.
        QTest::addColumn<QByteArray>("motivo");
        QTest::newRow("no es JSON") << QByteArray("{\"Version\": ") << QByteArray("JSON");
        QTest::newRow("lista") << QByteArray("[]") << QByteArray("objeto");
        QTest::newRow("clave desconocida") << QByteArray(R"({"Papel": 9})") << QByteArray("Papel");
        QTest::newRow("byte grande")
            << QByteArray(R"({"TamanoPapel": 256})") << QByteArray("TamanoPapel");
        QTest::newRow("negativo sin signo")
            << QByteArray(R"({"AnchoPagina": -1})") << QByteArray("AnchoPagina");
        QTest::newRow("decimal") << QByteArray(R"({"Etiquetas": [{"PosVertical": 1.5}]})")
                                 << QByteArray("Etiquetas[0].PosVertical");
        // 4294967296 is 2^32, one more than a 32-bit colour can hold. The valid first box makes
        // sure the error reports index 1 and not simply the first entry.
        QTest::newRow("color de 33 bits")
            << QByteArray(
                   R"({"Cuadros": [{"Texto": "Shp_1"}, {"Texto": "Shp_2", "ColorFondo": 4294967296}]})")
            << QByteArray("Cuadros[1].ColorFondo");
        QTest::newRow("texto numerico")
            << QByteArray(R"({"Imagenes": [{"Texto": 5}]})") << QByteArray("Imagenes[0].Texto");
        QTest::newRow("area no lista")
            << QByteArray(R"({"Etiquetas": {}})") << QByteArray("Etiquetas");
        QTest::newRow("entrada no objeto")
            << QByteArray(R"({"CodigosBarras": [1]})") << QByteArray("CodigosBarras[0]");
        QTest::newRow("entrada sin texto")
            << QByteArray(R"({"Etiquetas": [{"Texto": "A"}, {"FuenteTamano": 8}]})")
            << QByteArray("Etiquetas[1].Texto");
        // 255 copies of "{}," and a last "{}" make 256 entries.
        QTest::newRow("256 cuadros")
            << QByteArray(R"({"Cuadros": [)") + QByteArray("{},").repeated(255) + "{}]}"
            << QByteArray("Cuadros");
    }
    void buildRechaza() {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, motivo);
        const QString entrada = Guardar(QStringLiteral("malo.json"), json);
        const QString salida = Ruta(QStringLiteral("no debe existir.frm"));
        const TCorrida r = Correr({"build", entrada, salida});
        QCOMPARE(r.Estado, 1);
        QVERIFY(r.Salida.isEmpty());
        // Exactly one newline, at the end, keeps the failure to a single line, which must begin
        // with the program name and the input path.
        QCOMPARE(r.Errores.count('\n'), 1);
        QVERIFY(r.Errores.endsWith('\n'));
        QVERIFY2(r.Errores.startsWith("velmo-frm: " + entrada.toUtf8() + ": "), r.Errores);
        QVERIFY2(r.Errores.contains(motivo), r.Errores);
        // The name is shared by all the rows, so a file left behind by one rejected input would
        // also fail the rows after it.
        QVERIFY(!QFile::exists(salida));
    }

    void info() {
        const QString f = Ruta(QStringLiteral("info.frm"));
        QVERIFY(EscribirFormulario(f, *FormularioEjemplo(), TMostrarMensaje()));
        const TCorrida r = Correr({"info", f});
        QCOMPARE(r.Estado, 0);
        QCOMPARE(QString::fromUtf8(r.Salida),
                 QStringLiteral("Versión: V21\n"
                                "Papel: A4 210 x 297 mm (9), 210 x 297 mm\n"
                                "Página: 794 x 1123 px\n"
                                "Orientación: Portrait (0)\n"
                                "Renglones: 12\n"
                                "Largo máximo de la descripción: 120\n"
                                "Multi página: 1\n"
                                "Etiquetas: 4\n"
                                "Cuadros: 2\n"
                                "Imágenes: 1\n"
                                "Códigos de barras: 1\n"
                                "Campos de renglón: CantidadRn, DescripcionRn, "
                                "CodBarrasArticuloRn\n"
                                "Alto máximo de renglón: 21\n"));
    }

    void infoPapel_data() {
        // Codes 1 and 69 are both named, but only Letter brings its own size, which orientation 1
        // turns to 279.4 x 215.9. Codes 0, 69 and the unknown 200 take the size from the page in
        // pixels, and there orientation 1 swaps nothing.
        QTest::addColumn<int>("papel");
        QTest::addColumn<int>("orientacion");
        QTest::addColumn<QString>("linea");
        QTest::newRow("carta") << 1 << 0 << "Papel: Letter 8 1/2 x 11 in (1), 215.9 x 279.4 mm";
        QTest::newRow("carta apaisada")
            << 1 << 1 << "Papel: Letter 8 1/2 x 11 in (1), 279.4 x 215.9 mm";
        QTest::newRow("por defecto: la pagina")
            << 0 << 0 << "Papel: Default size (0), 25.4 x 50.8 mm";
        QTest::newRow("personalizado") << 69 << 1 << "Papel: Custom Size (69), 25.4 x 50.8 mm";
        QTest::newRow("codigo desconocido")
            << 200 << 0 << "Papel: desconocido (200), 25.4 x 50.8 mm";
    }
    void infoPapel() {
        QFETCH(int, papel);
        QFETCH(int, orientacion);
        QFETCH(QString, linea);
        auto d = FormularioEjemplo();
        d->TamanoPapel = static_cast<std::uint8_t>(papel);
        d->Orientacion = static_cast<std::uint8_t>(orientacion);
        // At 96 pixels to the inch, 96 x 192 pixels are 25.4 x 50.8 mm. No named paper in the rows
        // has that size, so the line shows which source was used.
        d->AnchoPagina = 96; // one inch
        d->AltoPagina = 192;
        const QString f = Ruta(QStringLiteral("papel.frm"));
        QVERIFY(EscribirFormulario(f, *d, TMostrarMensaje()));
        const TCorrida r = Correr({"info", f});
        QCOMPARE(r.Estado, 0);
        QVERIFY2(QString::fromUtf8(r.Salida).split(u'\n').contains(linea), r.Salida);
    }

    // An empty form must still report its row fields, with "ninguno" in place of the list. In V1
    // the line for the longest description is left out, as dump leaves out the key.
    void infoSinCamposDeRenglonNiV1() {
        auto d = FormularioVacio();
        const QString f =
            Guardar(QStringLiteral("v1vacio.frm"), Codificado(*d, TVersionFormulario::V1, "V1"));
        const TCorrida r = Correr({"info", f});
        QCOMPARE(r.Estado, 0);
        const QString t = QString::fromUtf8(r.Salida);
        QVERIFY(t.startsWith(QStringLiteral("Versión: V1\n")));
        QVERIFY(!t.contains(QStringLiteral("Largo máximo")));
        QVERIFY(t.contains(QStringLiteral("\nCampos de renglón: ninguno\n")));
    }

    // convert writes what the designer would save after opening the file.
    void convertir_data() {
        QTest::addColumn<TVersionFormulario>("version");
        QTest::newRow("V21") << TVersionFormulario::V21;
        QTest::newRow("V2") << TVersionFormulario::V2;
        QTest::newRow("V1") << TVersionFormulario::V1;
    }
    void convertir() {
        QFETCH(TVersionFormulario, version);
        auto d = FormularioEjemplo();
        d->Etiquetas[1].Texto.Limpiar(); // a gap: the entries after it move up
        const char* marca = version == TVersionFormulario::V21  ? "V21"
                            : version == TVersionFormulario::V2 ? "V2"
                                                                : "V1";
        const QByteArray bytes = Codificado(*d, version, marca);
        const QString entrada = Guardar(QStringLiteral("entrada.frm"), bytes);
        const QString salida = Ruta(QStringLiteral("convertido.frm"));
        const TCorrida r = Correr({"convert", entrada, salida});
        QCOMPARE(r.Estado, 0);
        // The source must stay as it was even when it is an old version; only the destination
        // receives the converted form.
        QCOMPARE(LeerBytes(entrada), bytes);

        // The designer's way: open a copy (upgrading it on disk), then save what it holds.
        const QString copia = Guardar(QStringLiteral("copia.frm"), bytes);
        auto abierto = FormularioVacio();
        // LeerFormulario may rewrite the file it opens, which is why it gets a copy of its own and
        // not the input that convert was given.
        QVERIFY(LeerFormulario(copia, *abierto, TMostrarMensaje()));
        // Every row must end up with the V21 mark, so the expected form gets it before being
        // encoded.
        abierto->Version.AsignarTexto(QStringLiteral("V21"));
        CompactarFormulario(*abierto);
        const QByteArray convertido = LeerBytes(salida);
        QCOMPARE(convertido.left(4), QByteArray("\x03V21"));
        QCOMPARE(convertido, CodificarFormulario(*abierto));
        // Checks the second label slot, at 20 + 236 = 256. CantidadRn was cleared from it, so
        // DescripcionRn moves up: the length 13 and its 13 letters. The literal is split because
        // the D and e after \x0d are hexadecimal digits and would join the escape.
        QCOMPARE(convertido.mid(20 + 236, 14), QByteArray("\x0d"
                                                          "DescripcionRn"));
    }

    void codigosDeSalida_data() {
        // An @ anywhere in an argument becomes the path of the temporary folder, so "@" alone is
        // the folder itself. Arguments without it, such as "a" and "b", are passed as they are.
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("estado");
        QTest::newRow("sin orden") << QStringList() << 2;
        QTest::newRow("ayuda") << QStringList{"--help"} << 0;
        QTest::newRow("orden desconocida") << QStringList{"abrir"} << 2;
        QTest::newRow("falta el archivo") << QStringList{"dump"} << 2;
        QTest::newRow("sobra un archivo") << QStringList{"info", "a", "b"} << 2;
        QTest::newRow("catalog con argumento") << QStringList{"catalog", "x"} << 2;
        QTest::newRow("opcion desconocida") << QStringList{"dump", "--todo", "a"} << 2;
        QTest::newRow("ayuda de dump") << QStringList{"dump", "--help"} << 0;
        QTest::newRow("ayuda de build") << QStringList{"build", "-h"} << 0;
        QTest::newRow("no existe") << QStringList{"dump", "@/no existe.frm"} << 1;
        QTest::newRow("carpeta") << QStringList{"info", "@"} << 1;
        QTest::newRow("danado") << QStringList{"dump", "@/danado.frm"} << 1;
        QTest::newRow("json que falta") << QStringList{"build", "@/falta.json", "@/x.frm"} << 1;
        QTest::newRow("no se puede escribir")
            << QStringList{"build", "@/bueno.json", "@/no hay/x.frm"} << 1;
        QTest::newRow("salida que es una tubería")
            << QStringList{"build", "@/bueno.json", "@/tubo.frm"} << 1;
        // Both paths lead to the same file but are spelled differently, so comparing the strings
        // would not notice. Status 2 instead of 1 also shows that the clash is found before the
        // damaged content is judged, since dump on that file gives 1.
        QTest::newRow("convert sobre si mismo")
            << QStringList{"convert", "@/danado.frm",
                           "@/../" + QFileInfo(dir_.path()).fileName() + "/danado.frm"}
            << 2;
    }
    void codigosDeSalida() {
        QFETCH(QStringList, argumentos);
        QFETCH(int, estado);
        Guardar(QStringLiteral("danado.frm"), QByteArray(1000, 'x'));
        Guardar(QStringLiteral("bueno.json"), "{}");
        const QString tubo = Ruta(QStringLiteral("tubo.frm"));
        // The pipe is created only once: it stays in the folder for later rows, where mkfifo would
        // fail because the name exists.
        QVERIFY(QFileInfo::exists(tubo) || ::mkfifo(QFile::encodeName(tubo), 0600) == 0);
        for (QString& a : argumentos)
            a.replace(u'@', dir_.path());
        const TCorrida r = Correr(argumentos);
        QCOMPARE(r.Estado, estado);
        // Holds for every row, but matters for the build onto the pipe: the command must fail
        // without replacing the pipe by a regular file. Opening a pipe for writing with no reader
        // would normally block.
        QVERIFY(!QFileInfo(tubo).isFile());
        // Each status has its own contract: 0 puts the usage on standard output, 1 gives one error
        // line naming the path, and 2 sends a message plus the usage to the error stream, leaving
        // standard output empty.
        switch (estado) {
        case 0:
            QVERIFY(r.Salida.startsWith("Uso: velmo-frm"));
            QVERIFY(r.Errores.isEmpty());
            break;
        case 1:
            // One line naming the file.
            QVERIFY(r.Salida.isEmpty());
            QCOMPARE(r.Errores.count('\n'), 1);
            QVERIFY(r.Errores.endsWith('\n'));
            QVERIFY2(r.Errores.contains(dir_.path().toUtf8()), r.Errores);
            break;
        default:
            QVERIFY(r.Salida.isEmpty());
            QVERIFY(r.Errores.startsWith("velmo-frm: "));
            QVERIFY(r.Errores.contains("Uso: velmo-frm"));
        }
    }

    // The real executable: streams and exit status as other programs see them.
    void ejecutable() {
        // A single QProcess is started three times. Each run has to finish before the next start,
        // and its streams are read in between so that their text is not mixed up with the
        // following run's. VELMO_FRM must be defined by the build as a string literal.
        QProcess p;
        p.start(QStringLiteral(VELMO_FRM), {"catalog"});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(p.readAllStandardOutput().count('\n'), 875);
        QVERIFY(p.readAllStandardError().isEmpty());

        const QString falta = Ruta(QStringLiteral("no está.frm"));
        p.start(QStringLiteral(VELMO_FRM), {"dump", falta});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(p.readAllStandardOutput().isEmpty());
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()),
                 QStringLiteral("velmo-frm: ERROR: Imposible acceder al Formulario de Impresión ") +
                     falta + u'\n');

        p.start(QStringLiteral(VELMO_FRM), {});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(p.readAllStandardError().contains("Uso: velmo-frm"));
    }

    // Output sent to a full disk is a failure of the command, whatever it wrote before.
    void salidaQueNoSeEscribe_data() {
        QTest::addColumn<QStringList>("argumentos");
        QTest::newRow("catalog") << QStringList{"catalog"};
        QTest::newRow("dump") << QStringList{"dump", "@frm"};
        QTest::newRow("info") << QStringList{"info", "@frm"};
        QTest::newRow("fondo") << QStringList{"fondo", "@png", "--dpi", "100"};
        QTest::newRow("ayuda") << QStringList{"--help"};
    }
    void salidaQueNoSeEscribe() {
        QFETCH(QStringList, argumentos);
        const QString frm = Ruta(QStringLiteral("lleno.frm"));
        QVERIFY(EscribirFormulario(frm, *FormularioEjemplo(), TMostrarMensaje()));
        const QString png = Ruta(QStringLiteral("lleno.png"));
        QImage blanca(400, 300, QImage::Format_Grayscale8);
        blanca.fill(255);
        QVERIFY(blanca.save(png));
        for (QString& a : argumentos)
            a = a == u"@frm" ? frm : a == u"@png" ? png : a;
        QProcess p;
        // Writes to /dev/full fail with "no space left". With buffered output that may show only
        // when the buffer is flushed, so a command that ignored the final flush would wrongly end
        // with 0.
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
        p.start(QStringLiteral(VELMO_FRM), argumentos);
        QVERIFY(p.waitForFinished(60000));
        // exitCode means something only after a normal exit, so a crash is ruled out first.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), int(SalidaErrorArchivo));
        const QString errores = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(errores.endsWith(QStringLiteral("velmo-frm: la salida no se puede escribir\n")),
                 qPrintable(errores));
    }

    // In a Windows console velmo-frm hands over characters: what a command writes must come
    // out as the same text, also when a character's bytes arrive in two writes.
    void salidaDeConsola() {
        const QString f = Ruta(QStringLiteral("Ñandú.frm"));
        QVERIFY(EscribirFormulario(f, *FormularioEjemplo(), TMostrarMensaje()));
        const TCorrida bytes = Correr({"dump", f});
        QCOMPARE(bytes.Estado, 0);

        QString texto;
        QString errores;
        // The callback receives decoded text and its result says whether the console took it. The
        // comma expression appends the text and then returns true.
        TSalidaConsola consola([&](const QString& t) { return texto += t, true; });
        TSalidaConsola consolaErrores([&](const QString& t) { return errores += t, true; });
        QCOMPARE(EjecutarVelmoFrm({"dump", f}, consola, consolaErrores), 0);
        QCOMPARE(texto, QString::fromUtf8(bytes.Salida));
        QVERIFY(texto.contains(QStringLiteral("Año 2024 — total €")));

        QString deAUnByte;
        TSalidaConsola troceada([&](const QString& t) { return deAUnByte += t, true; });
        for (const char c : bytes.Salida)
            QCOMPARE(troceada.write(&c, 1), qint64(1));
        QCOMPARE(deAUnByte, texto);

        const QString falta = Ruta(QStringLiteral("Año 2026/no está.frm"));
        QCOMPARE(EjecutarVelmoFrm({"dump", falta}, consola, consolaErrores),
                 int(SalidaErrorArchivo));
        // The error names the path with the platform's separators, so the expected path is
        // converted in the same way before it is searched for.
        QVERIFY2(errores.contains(QDir::toNativeSeparators(falta)), qPrintable(errores));

        TSalidaConsola rechaza([](const QString&) { return false; });
        // A console that refuses the text turns the write into -1, QIODevice's error value, so the
        // command can notice the loss.
        QCOMPARE(rechaza.write("Año"), qint64(-1));
    }
};

// Runs under QCoreApplication, so no display is needed; QImage works without a GUI application.
// The moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstVelmoFrm)
#include "tst_VelmoFrm.moc"
