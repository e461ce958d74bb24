/*
 * Checks reading, saving and upgrading template files, and the row height worked out from a
 * record. Most tests encode a sample, write it to a temporary folder, call the library and compare
 * the record, the messages and the bytes left on disk. Messages are caught through a sink, so a
 * test can require the exact text or silence. The folder and the program's own record are shared
 * by the tests, and Qt Test runs them in order of declaration: the check for a zeroed record has
 * to come before registroDelPrograma, and guardarYAbrir, which expects a single file in the
 * folder, before the others that write there.
 */
#include "forms_lib/ArchivoFormulario.h"

#include "tests/forms_lib/Muestras.h"
#include "util/Errores.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

Q_DECLARE_METATYPE(TVersionFormulario)

namespace {

// Records what the library would have shown.
struct TMensajes {
    QStringList Textos;
    // The function returned holds a pointer to this object, so the TMensajes must outlive each
    // call that uses it.
    TMostrarMensaje Sink() {
        return [this](const QString& t) { Textos.append(t); };
    }
};

// These texts end in a space because the tests append the file name exactly as it was passed in.
const QString kAcceder = QStringLiteral("ERROR: Imposible acceder al Formulario de Impresión ");
const QString kCorrupto = QStringLiteral("ERROR Archivo corrupto: Imposible acceder al archivo ");
const QString kGuardar = QStringLiteral("ERROR: Imposible guardar el archivo ");

// The superuser can write despite the permission bits, so a test that relies on a refused write
// has to skip itself.
bool EsRoot() {
#ifdef Q_OS_UNIX
    return geteuid() == 0;
#else
    return false;
#endif
}

} // namespace

class TstArchivoFormulario : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Only builds the path and creates nothing, so it also serves for names that must not exist.
    QString Ruta(const QString& nombre) const { return dir_.filePath(nombre); }

private slots:
    // Concerns the record used by the overloads that take none; with no row field in it the row
    // height is 0.
    void registroDelProgramaEmpiezaEnCero() {
        QVERIFY(DatosFormulario() == TDatosFormulario{});
        QCOMPARE(AltoMaximoRenglon(), 0);
    }

    void guardarYAbrir() {
        const QString f = Ruta(QStringLiteral("ejemplo.frm"));
        auto d = FormularioEjemplo();
        TMensajes m;
        QVERIFY(EscribirFormulario(f, *d, m.Sink()));
        const QByteArray b = LeerBytes(f);
        QCOMPARE(b.size(), 305472);
        // A length byte of 3 followed by the characters V21. FormularioEjemplo sets no marker
        // itself.
        QCOMPARE(b.left(4), QByteArray::fromHex("03563231"));

        // Reading into a record already full of other values shows that the old content is
        // replaced, not merged.
        auto leido = FormularioLleno(3);
        QVERIFY(LeerFormulario(f, *leido, m.Sink()));
        QVERIFY(*leido == *d);
        QVERIFY(m.Textos.isEmpty());
        // Nothing but the template is left in the folder.
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files), QStringList{"ejemplo.frm"});
    }

    void registroDelPrograma() {
        const QString f = Ruta(QStringLiteral("global.frm"));
        TLlenadoFormulario llenado(DatosFormulario());
        TDatosEtiqueta e;
        e.Texto.AsignarTexto(QStringLiteral("CantidadRn"));
        e.Alto = 19;
        llenado.AgregarEtiqueta(e);
        QVERIFY(EscribirFormulario(f, TMostrarMensaje()));
        // Clearing the record between saving and reading means the label and the height of 19 can
        // only come from the file.
        LimpiarFormulario(DatosFormulario());
        QVERIFY(LeerFormulario(f, TMostrarMensaje()));
        QCOMPARE(DatosFormulario().Etiquetas[0].Texto.Texto(), QStringLiteral("CantidadRn"));
        QCOMPARE(AltoMaximoRenglon(), 19);
        // A failed read leaves zeros, and the row height follows.
        QVERIFY(!LeerFormulario(Ruta(QStringLiteral("no existe.frm")), TMostrarMensaje()));
        QCOMPARE(AltoMaximoRenglon(), 0);
    }

    void cualquierMarcaYBytesDeMas() {
        auto d = FormularioLleno(8);
        // Version 21 does not store the two bytes after the font, so their random values must go
        // before the records can be compared.
        AjustarAVersion(*d, TVersionFormulario::V21);
        d->Version.AsignarTexto(QStringLiteral("XYZ"));
        const QString f = Ruta(QStringLiteral("marca.frm"));
        // The marker is none of the known ones and 5000 bytes follow the record; both must be
        // accepted without a message.
        QVERIFY(EscribirBytes(f, CodificarFormulario(*d) + QByteArray(5000, '\x55')));
        auto leido = FormularioVacio();
        TMensajes m;
        QVERIFY(LeerFormulario(f, *leido, m.Sink()));
        QVERIFY(*leido == *d);
        QVERIFY(m.Textos.isEmpty());
    }

    void noSePuedeAbrir_data() {
        QTest::addColumn<QString>("archivo");
        QTest::newRow("no existe") << Ruta(QStringLiteral("falta.frm"));
        QTest::newRow("carpeta") << dir_.path();
        QTest::newRow("nombre vacio") << QString();
#ifdef Q_OS_UNIX
        // A device that opens normally and never runs out of data, so a check on opening alone
        // would let it through.
        QTest::newRow("dispositivo") << QStringLiteral("/dev/zero");
        // Opening a pipe for reading blocks until something opens it for writing, so the library
        // has to refuse it before opening it.
        QTest::newRow("tuberia") << Ruta(QStringLiteral("tuberia"));
#endif
    }
    void noSePuedeAbrir() {
        QFETCH(QString, archivo);
#ifdef Q_OS_UNIX
        // The pipe is made here and not with the data rows; the check for existence keeps mkfifo
        // from failing on one already made.
        if (archivo.endsWith(u"tuberia") && !QFile::exists(archivo) &&
            mkfifo(QFile::encodeName(archivo).constData(), 0600) != 0)
            QSKIP("cannot make a named pipe here");
#endif
        // A full record, so that the comparison with an empty one below proves that the failed
        // read cleared it.
        auto d = FormularioLleno(1);
        TMensajes m;
        QVERIFY(!LeerFormulario(archivo, *d, m.Sink()));
        QCOMPARE(m.Textos, QStringList{kAcceder + archivo});
        QVERIFY(*d == TDatosFormulario{});

        // The look for tools refuses it the same way and never waits on it.
        const TLecturaArchivo r = LeerArchivoFormulario(archivo, *d);
        QVERIFY(!r.Leido);
        QCOMPARE(r.Mensaje, kAcceder + archivo);
    }

    // The outcome changes at 244270 bytes, the size of a version-1 record. The three shorter files
    // must raise ErrorArchivo besides showing the message; the three others show it and return
    // false.
    void archivoDanado_data() {
        QTest::addColumn<int>("tamano");
        QTest::addColumn<QByteArray>("marca");
        QTest::addColumn<bool>("errorDeLectura");
        QTest::newRow("vacio") << 0 << QByteArray() << true;
        QTest::newRow("100 bytes") << 100 << QByteArray("\x02V1") << true;
        QTest::newRow("casi V1") << 244269 << QByteArray("\x02V1") << true;
        QTest::newRow("tamano V1, otra marca") << 244270 << QByteArray("\x03V21") << false;
        QTest::newRow("V21 truncado") << 305471 << QByteArray("\x03V21") << false;
        QTest::newRow("V2 truncado") << 304451 << QByteArray("\x02V2") << false;
    }
    void archivoDanado() {
        QFETCH(int, tamano);
        QFETCH(QByteArray, marca);
        QFETCH(bool, errorDeLectura);
        auto d = FormularioEjemplo();
        // The content is in the version-21 layout in each row and only the marker is replaced, so
        // a row marked V1 is not a real version-1 record.
        QByteArray bytes = CodificarFormulario(*d).left(tamano);
        bytes.replace(0, marca.size(), marca);
        const QString f = Ruta(QStringLiteral("danado.frm"));
        QVERIFY(EscribirBytes(f, bytes));

        auto leido = FormularioVacio();
        TMensajes m;
        bool resultado = false; // no result when it throws
        bool lanzo = false;
        try {
            resultado = LeerFormulario(f, *leido, m.Sink());
        } catch (const ErrorArchivo&) {
            lanzo = true;
        }
        QCOMPARE(lanzo, errorDeLectura);
        QVERIFY(!resultado);
        QCOMPARE(m.Textos, QStringList{kCorrupto + f});
        // A damaged file must not be rewritten, even when its marker asks for an upgrade.
        QCOMPARE(LeerBytes(f), bytes);
        // The record keeps what could be read.
        if (tamano > 20)
            QCOMPARE(leido->AnchoPagina, d->AnchoPagina);
        // Labels start at byte 20 and take 236 bytes each, so 256 bytes hold the first one whole.
        if (tamano >= 20 + 236)
            QVERIFY(leido->Etiquetas[0] == d->Etiquetas[0]);
    }

    void versionDosSeAbreSinTocarla() {
        auto d = FormularioEjemplo();
        // Clears the box colours, which version 2 cannot store, so that the encoded file loses
        // nothing the later comparison needs.
        AjustarAVersion(*d, TVersionFormulario::V2);
        d->Version.AsignarTexto(QStringLiteral("V2"));
        const QByteArray bytes = CodificarFormulario(*d, TVersionFormulario::V2);
        QCOMPARE(bytes.size(), 304452);
        const QString f = Ruta(QStringLiteral("v2.frm"));
        QVERIFY(EscribirBytes(f, bytes));

        auto leido = FormularioVacio();
        TMensajes m;
        QVERIFY(LeerFormulario(f, *leido, m.Sink()));
        QVERIFY(m.Textos.isEmpty());
        QCOMPARE(LeerBytes(f), bytes);
        // The two boxes in use turn white because the file has no colour for them; the third,
        // unused, stays at 0.
        QCOMPARE(leido->Cuadros[0].ColorFondo, ColorFondoBlanco);
        QCOMPARE(leido->Cuadros[1].ColorFondo, ColorFondoBlanco);
        QCOMPARE(leido->Cuadros[2].ColorFondo, 0u);
        // Undoing the white fill lets one comparison cover the rest of the record.
        leido->Cuadros[0].ColorFondo = leido->Cuadros[1].ColorFondo = 0;
        QVERIFY(*leido == *d);
    }

    void versionUnoSeActualizaYSeAbre() {
        auto d = FormularioEjemplo();
        AjustarAVersion(*d, TVersionFormulario::V1);
        d->Version.AsignarTexto(QStringLiteral("V1"));
        d->Etiquetas[0].AvisoAlAbrir = 1;
        // Barcodes carry these two bytes through the upgrade, and values other than zero make a
        // lost copy show.
        d->CodigosBarras[0].ReservadoCodBarras = {0x12, 0x34};
        QByteArray bytes = CodificarFormulario(*d, TVersionFormulario::V1);
        QCOMPARE(bytes.size(), 244270);
        // With filler bytes that are not zero, a plain block copy would differ from the expected
        // file, which has zeros there.
        EnsuciarRelleno(bytes, TVersionFormulario::V1);
        const QString f = Ruta(QStringLiteral("v1.frm"));
        QVERIFY(EscribirBytes(f, bytes));

        auto leido = FormularioVacio();
        TMensajes m;
        QVERIFY(LeerFormulario(f, *leido, m.Sink()));
        QVERIFY(m.Textos.isEmpty());
        const QByteArray actualizado = LeerBytes(f);
        QCOMPARE(actualizado.size(), 304452);
        // Reading a version-1 file rewrites it on disk, and the whole result has to match byte for
        // byte.
        QCOMPARE(actualizado, V2EsperadoDesdeV1(bytes));
        QCOMPARE(leido->Version.Texto(), QStringLiteral("V2"));
        QCOMPARE(leido->LargoMaxDesc, 120);
        QCOMPARE(leido->MultiPagina, 0);
        QCOMPARE(leido->Etiquetas[0].AvisoAlAbrir, 1);
        // Entries sit two bytes further on in version 2; a text in the third label shows that the
        // shift holds beyond the first.
        QCOMPARE(leido->Etiquetas[2].Texto, d->Etiquetas[2].Texto);
        QCOMPARE(leido->Cuadros[1].ColorFondo, ColorFondoBlanco);

        // Opened again it is a version-2 file: read as it is, not changed.
        TMensajes otra;
        QVERIFY(LeerFormulario(f, *leido, otra.Sink()));
        QVERIFY(otra.Textos.isEmpty());
        QCOMPARE(LeerBytes(f), actualizado);
    }

    void actualizarV1aV2() {
        TMensajes m;
        // An empty name is refused in silence here, whereas LeerFormulario shows a message for it.
        QVERIFY(!ActualizarV1aV2(QString(), m.Sink()));
        QVERIFY(m.Textos.isEmpty());

        const QString falta = Ruta(QStringLiteral("falta.frm"));
        QVERIFY(!ActualizarV1aV2(falta, m.Sink()));
        QCOMPARE(m.Textos, QStringList{kAcceder + falta});
        QVERIFY(!QFile::exists(falta));

        // Another marker: left alone.
        const QString otro = Ruta(QStringLiteral("otro.frm"));
        // Cut to exactly the size of a version-1 record, so the marker is the only thing that can
        // stop the upgrade.
        const QByteArray v21 = CodificarFormulario(*FormularioEjemplo()).left(244270);
        QVERIFY(EscribirBytes(otro, v21));
        m.Textos.clear();
        QVERIFY(!ActualizarV1aV2(otro, m.Sink()));
        QVERIFY(m.Textos.isEmpty());
        QCOMPARE(LeerBytes(otro), v21);

        // Too short: an input/output error, and the file stays.
        const QString corto = Ruta(QStringLiteral("corto.frm"));
        QVERIFY(EscribirBytes(corto, QByteArray("\x02V1", 3)));
        QVERIFY_THROWS_EXCEPTION(ErrorArchivo, ActualizarV1aV2(corto, m.Sink()));
        QCOMPARE(LeerBytes(corto), QByteArray("\x02V1", 3));

        // Only the first record counts; what follows it is dropped with the old file.
        auto d = FormularioLleno(11);
        AjustarAVersion(*d, TVersionFormulario::V1);
        d->Version.AsignarTexto(QStringLiteral("V1"));
        const QByteArray v1 = CodificarFormulario(*d, TVersionFormulario::V1);
        const QString largo = Ruta(QStringLiteral("largo.frm"));
        QVERIFY(EscribirBytes(largo, v1 + QByteArray(3000, '\x99')));
        QVERIFY(ActualizarV1aV2(largo, m.Sink()));
        QCOMPARE(LeerBytes(largo), V2EsperadoDesdeV1(v1));
    }

    void guardarReemplazaEntero() {
        const QString f = Ruta(QStringLiteral("reemplazo.frm"));
        // Longer than the 305472 bytes of a record: writing over it without cutting it would leave
        // 94528 old bytes at the end.
        QVERIFY(EscribirBytes(f, QByteArray(400000, '\x11')));
        auto d = FormularioEjemplo();
        QVERIFY(EscribirFormulario(f, *d, TMostrarMensaje()));
        QCOMPARE(LeerBytes(f), CodificarFormulario(*d));
    }

    void noSePuedeGuardar_data() {
        QTest::addColumn<QString>("archivo");
        QTest::newRow("carpeta") << dir_.path();
        QTest::newRow("carpeta que falta") << Ruta(QStringLiteral("no/hay/tal.frm"));
        QTest::newRow("nombre vacio") << QString();
#ifdef Q_OS_UNIX
        // Would accept any write and keep nothing, so a save that did not look at the kind of file
        // would report success.
        QTest::newRow("dispositivo") << QStringLiteral("/dev/null");
#endif
    }
    void noSePuedeGuardar() {
        QFETCH(QString, archivo);
        auto d = FormularioEjemplo();
        TMensajes m;
        QVERIFY(!EscribirFormulario(archivo, *d, m.Sink()));
        QCOMPARE(m.Textos, QStringList{kGuardar + archivo});
    }

    // A save that cannot finish leaves the template that was there as it was.
    void guardarFallidoConservaElAnterior_data() {
        QTest::addColumn<bool>("carpetaDeSoloLectura");
        QTest::newRow("archivo de solo lectura") << false;
        QTest::newRow("carpeta de solo lectura") << true;
    }
    void guardarFallidoConservaElAnterior() {
        QFETCH(bool, carpetaDeSoloLectura);
        if (EsRoot())
            QSKIP("permissions do not bind the superuser");
        // A folder of its own keeps the changed permissions away from the other tests and lets the
        // final listing be exact.
        QTemporaryDir carpeta;
        const QString f = carpeta.filePath(QStringLiteral("viejo.frm"));
        const QByteArray viejo = CodificarFormulario(*FormularioLleno(2));
        QVERIFY(EscribirBytes(f, viejo));
        // A read-only file in a writable folder could still be replaced by renaming another over
        // it, and a read-only folder blocks new files but not writing to the existing one; the
        // save has to fail in both cases.
        const QString cual = carpetaDeSoloLectura ? carpeta.path() : f;
        const auto permisos = QFile::permissions(cual);
        // Execute permission stays on so that the folder can still be entered and the file in it
        // found.
        QVERIFY(QFile::setPermissions(cual, QFile::ReadOwner | QFile::ExeOwner));
        TMensajes m;
        const bool ok = EscribirFormulario(f, *FormularioEjemplo(), m.Sink());
        // Permissions come back before any check, because a failing QVERIFY returns at once and
        // the folder could then not be emptied and deleted.
        QFile::setPermissions(cual, permisos);
        QVERIFY(!ok);
        QCOMPARE(m.Textos, QStringList{kGuardar + f});
        QCOMPARE(LeerBytes(f), viejo);
        QCOMPARE(QDir(carpeta.path()).entryList(QDir::Files), QStringList{"viejo.frm"});
    }

    void archivoEnormeSoloLeeElPrimerRegistro() {
        const QString f = Ruta(QStringLiteral("enorme.frm"));
        auto d = FormularioEjemplo();
        QVERIFY(EscribirFormulario(f, *d, TMostrarMensaje()));
        {
            // The inner block closes the file before the library opens it.
            QFile archivo(f);
            // Sparse where the file system allows it: 4 GiB that take no room.
            if (!archivo.resize(qint64(4) << 30))
                QSKIP("cannot make a 4 GiB file here");
        }
        auto leido = FormularioVacio();
        QVERIFY(LeerFormulario(f, *leido, TMostrarMensaje()));
        QVERIFY(*leido == *d);
        // Removed at once, since a file system without sparse files has really given it 4 GiB.
        QFile::remove(f);
    }

    void altoMaximoRenglon_data() {
        QTest::addColumn<QStringList>("etiquetas");
        QTest::addColumn<QStringList>("barras");
        QTest::addColumn<int>("alto");
        QTest::newRow("vacio") << QStringList() << QStringList() << 0;
        QTest::newRow("sin campos de renglon")
            << QStringList{"NombreEmisor:50", "Hola:40", "TotalComprobante:30"} << QStringList()
            << 0;
        QTest::newRow("etiquetas 17 y 21")
            << QStringList{"CantidadRn:17", "DescripcionRn:21"} << QStringList() << 21;
        // The taller entry comes first here and second in the row above, so neither the first nor
        // the last height can pass for the maximum.
        QTest::newRow("barras 17 y 21")
            << QStringList() << QStringList{"CodBarrasArticuloRn:21", "PesoRn:17"} << 21;
        QTest::newRow("etiqueta y barra")
            << QStringList{"CantidadRn:17"} << QStringList{"CodBarrasArticuloRn:21"} << 21;
        QTest::newRow("otro campo mas alto")
            << QStringList{"CantidadRn:17", "NombreEmisor:90"} << QStringList() << 17;
        QTest::newRow("todas las categorias de renglon")
            << QStringList{"ValorUnitarioRnS:11", "RValorGenA1:12", "RValorGenB2:13",
                           "RValorGenC3:14"}
            << QStringList() << 14;
        QTest::newRow("otra caja no es campo")
            << QStringList{"cantidadrn:40"} << QStringList() << 0;
        // The maximum starts from 0, so a negative height cannot lower it.
        QTest::newRow("alto negativo") << QStringList{"CantidadRn:-5"} << QStringList() << 0;
    }
    void altoMaximoRenglon() {
        QFETCH(QStringList, etiquetas);
        QFETCH(QStringList, barras);
        QFETCH(int, alto);
        auto d = FormularioVacio();
        TLlenadoFormulario llenado(*d);
        // Splits name and height at the colon: "CantidadRn:17" gives the text CantidadRn and an
        // Alto of 17.
        auto entrada = [](const QString& t) {
            TDatosEtiqueta e;
            e.Texto.AsignarTexto(t.section(u':', 0, 0));
            e.Alto = t.section(u':', 1).toInt();
            e.Ancho = 1000; // the width never counts
            return e;
        };
        for (const QString& t : etiquetas)
            llenado.AgregarEtiqueta(entrada(t));
        for (const QString& t : barras)
            llenado.AgregarCodigoBarras(entrada(t));
        QCOMPARE(AltoMaximoRenglon(*d), alto);
    }
};

// Runs on a core application without a GUI, so no display is needed.
QTEST_GUILESS_MAIN(TstArchivoFormulario)
#include "tst_ArchivoFormulario.moc"
