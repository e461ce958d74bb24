/*
 * Exercises the conversion between the form record in memory and its three binary layouts, V21, V2
 * and V1. Most tests build a record, encode it, and then compare bytes at fixed offsets or decode
 * them again and compare records. Around that core they check how a version is recognised from raw
 * bytes, how short strings are cut and converted, how a V1 record becomes a V2 one, and how
 * entries are filled and compacted. The samples come from Muestras.h; a filled sample must be
 * fitted to a version before a round trip, since the older layouts have no room for some fields.
 */
#include "forms_lib/FormatoFormulario.h"

#include "tests/forms_lib/Muestras.h"

#include <QRegularExpression>
#include <QTest>

#include <optional>

// Both the version and its optional form serve as test columns; detectarVersion needs the second
// to express that no version was recognised.
Q_DECLARE_METATYPE(TVersionFormulario)
Q_DECLARE_METATYPE(std::optional<TVersionFormulario>)

namespace {

// Shows that nothing else was written: in an otherwise zero record the count must equal the number
// of nonzero bytes expected for the one field that was set.
int CantidadNoCero(const QByteArray& b) {
    return static_cast<int>(std::count_if(b.begin(), b.end(), [](char c) { return c != 0; }));
}

QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

// Gives one field of one entry a value whose bytes are easy to spot.
void Asignar(TDatosFormulario& d, const QString& campo) {
    // Splits "Etiquetas[3].FuenteColor" into area, index 3 and field. A header field such as
    // "Version" has no area, and its empty index capture converts to 0, which is then not used.
    static const QRegularExpression re(QStringLiteral(R"(^(?:(\w+)\[(\d+)\]\.)?(\w+)$)"));
    const QRegularExpressionMatch m = re.match(campo);
    // Unknown names end the run on purpose. Some rows expect no bytes at all, and with a mistyped
    // field they would pass without having tested anything.
    if (!m.hasMatch())
        qFatal("bad field %s", qPrintable(campo));
    const QString area = m.captured(1);
    const auto i = static_cast<std::size_t>(m.captured(2).toInt());
    const QString f = m.captured(3);
    // The bytes of each number are nonzero and, in the wider ones, different from each other, so a
    // swapped order or a missing byte is visible. 0x11223344 must appear in the record as 44 33 22
    // 11.
    const std::int32_t i32 = 0x11223344;
    const std::uint32_t color = 0xF1E2D3C4u;
    const std::uint8_t u8 = 0xC7;
    // Labels and bar codes share the type TDatosEtiqueta, so one setter serves both areas; which
    // of its fields reach the bytes depends on the area and the version.
    auto etiqueta = [&](TDatosEtiqueta& e) {
        if (f == u"Texto")
            e.Texto.AsignarTexto(QStringLiteral("AB"));
        else if (f == u"PosVertical")
            e.PosVertical = i32;
        else if (f == u"PosHorizontal")
            e.PosHorizontal = i32;
        else if (f == u"Alto")
            e.Alto = i32;
        else if (f == u"Ancho")
            e.Ancho = i32;
        else if (f == u"FuenteNombre")
            e.FuenteNombre.AsignarTexto(QStringLiteral("AB"));
        else if (f == u"AvisoAlAbrir")
            e.AvisoAlAbrir = u8;
        else if (f == u"FuenteTamano")
            e.FuenteTamano = i32;
        else if (f == u"FuenteColor")
            e.FuenteColor = color;
        else if (f == u"FuenteEstilo")
            e.FuenteEstilo = u8;
        else if (f == u"FuenteCharset")
            e.FuenteCharset = u8;
        else if (f == u"ReservadoCodBarras")
            e.ReservadoCodBarras = {u8, u8};
        else
            qFatal("bad label field");
    };
    if (area.isEmpty()) {
        if (f == u"TamanoPapel")
            d.TamanoPapel = u8;
        else if (f == u"AnchoPagina")
            d.AnchoPagina = 0xA1B2;
        else if (f == u"AltoPagina")
            d.AltoPagina = 0xA1B2;
        else if (f == u"Orientacion")
            d.Orientacion = u8;
        else if (f == u"CantRenglones")
            d.CantRenglones = u8;
        else if (f == u"LargoMaxDesc")
            d.LargoMaxDesc = u8;
        else if (f == u"MultiPagina")
            d.MultiPagina = u8;
        else if (f == u"Version")
            d.Version.AsignarTexto(QStringLiteral("V21"));
        else
            qFatal("bad header field");
    } else if (area == u"Etiquetas") {
        etiqueta(d.Etiquetas[i]);
    } else if (area == u"CodigosBarras") {
        etiqueta(d.CodigosBarras[i]);
    } else if (area == u"Cuadros") {
        TDatosCuadro& c = d.Cuadros[i];
        if (f == u"Texto")
            c.Texto.AsignarTexto(QStringLiteral("AB"));
        else if (f == u"PosVertical")
            c.PosVertical = i32;
        else if (f == u"Ancho")
            c.Ancho = i32;
        else if (f == u"GrosorTrazo")
            c.GrosorTrazo = i32;
        else if (f == u"EstiloTrazo")
            c.EstiloTrazo = u8;
        else if (f == u"ColorFondo")
            c.ColorFondo = color;
        else
            qFatal("bad box field");
    } else if (area == u"Imagenes") {
        TDatosImagen& im = d.Imagenes[i];
        if (f == u"Texto")
            im.Texto.AsignarTexto(QStringLiteral("AB"));
        else if (f == u"PosVertical")
            im.PosVertical = i32;
        else if (f == u"Ancho")
            im.Ancho = i32;
        else
            qFatal("bad image field");
    } else {
        qFatal("bad area");
    }
}

} // namespace

// Each test creates its own records, so none depends on another having run. Encoding takes the
// record and a version, and decoding writes into a record the caller supplies, whose earlier
// contents must not show through.
class TstFormatoFormulario : public QObject {
    Q_OBJECT

private slots:
    void registroNuevo_data() {
        QTest::addColumn<TVersionFormulario>("version");
        QTest::addColumn<int>("tamano");
        // V21 exceeds V2 by 1020 bytes: 255 boxes with a 4-byte background colour each.
        QTest::newRow("V21") << TVersionFormulario::V21 << 305472;
        QTest::newRow("V2") << TVersionFormulario::V2 << 304452;
        QTest::newRow("V1") << TVersionFormulario::V1 << 244270;
    }
    void registroNuevo() {
        QFETCH(TVersionFormulario, version);
        QFETCH(int, tamano);
        auto d = FormularioVacio();
        // Constructing the filler is enough to stamp the version text; no entry is added here.
        TLlenadoFormulario llenado(*d);
        const QByteArray b = CodificarFormulario(*d, version);
        QCOMPARE(b.size(), tamano);
        // The mark is a length byte of 3 followed by "V21". It is the same in the three rows,
        // because the version argument selects the layout and does not rewrite the record's own
        // mark.
        QCOMPARE(b.left(4), Hex("03563231"));
        QCOMPARE(CantidadNoCero(b), 4);
    }

    // Each field lands at the offset of the layout tables, in little-endian order, and
    // nothing else is written.
    void desplazamientos_data() {
        QTest::addColumn<TVersionFormulario>("version");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("desplazamiento");
        QTest::addColumn<QByteArray>("bytes");
        const auto V21 = TVersionFormulario::V21;
        const auto V2 = TVersionFormulario::V2;
        const auto V1 = TVersionFormulario::V1;
        const QByteArray i32 = Hex("44332211"), color = Hex("c4d3e2f1"), u8 = Hex("c7"),
                         u16 = Hex("b2a1"), ab = Hex("024142");
        // An empty byte array in a row means that the field does not exist in that layout and
        // setting it must leave the record entirely zero. The offset of such a row is not
        // compared.
        auto fila = [](const char* n, TVersionFormulario v, const char* campo, int desp,
                       const QByteArray& bytes) {
            QTest::newRow(n) << v << QString::fromLatin1(campo) << desp << bytes;
        };
        fila("marca", V21, "Version", 0, Hex("03563231"));
        fila("papel", V21, "TamanoPapel", 11, u8);
        fila("ancho", V21, "AnchoPagina", 12, u16);
        fila("alto", V21, "AltoPagina", 14, u16);
        fila("orientacion", V21, "Orientacion", 16, u8);
        fila("renglones", V21, "CantRenglones", 17, u8);
        fila("largo desc", V21, "LargoMaxDesc", 18, u8);
        fila("multipagina", V21, "MultiPagina", 19, u8);
        fila("V2 multipagina", V2, "MultiPagina", 19, u8);
        // The V1 header ends at byte 18, two bytes earlier than the others, since it lacks
        // LargoMaxDesc and MultiPagina. That is why each later V1 offset in this table is its V2
        // counterpart less 2.
        fila("V1 renglones", V1, "CantRenglones", 17, u8);
        fila("V1 sin largo desc", V1, "LargoMaxDesc", 18, QByteArray());
        fila("etiqueta 0 texto", V21, "Etiquetas[0].Texto", 20, ab);
        fila("etiqueta 0 top", V21, "Etiquetas[0].PosVertical", 124, i32);
        fila("etiqueta 0 left", V21, "Etiquetas[0].PosHorizontal", 128, i32);
        fila("etiqueta 0 alto", V21, "Etiquetas[0].Alto", 132, i32);
        fila("etiqueta 0 ancho", V21, "Etiquetas[0].Ancho", 136, i32);
        fila("etiqueta 0 fuente", V21, "Etiquetas[0].FuenteNombre", 140, ab);
        fila("etiqueta 0 aviso", V21, "Etiquetas[0].AvisoAlAbrir", 241, u8);
        fila("etiqueta 0 tamano", V21, "Etiquetas[0].FuenteTamano", 244, i32);
        // A label takes 236 bytes and its colour sits 228 bytes in: 20 + 3 * 236 + 228 = 956. Rows
        // with a high index like this one check the entry size as well as the position within the
        // entry.
        fila("etiqueta 3 color", V21, "Etiquetas[3].FuenteColor", 956, color);
        fila("etiqueta 0 estilo", V21, "Etiquetas[0].FuenteEstilo", 252, u8);
        fila("etiqueta 511 charset", V21, "Etiquetas[511].FuenteCharset", 120849, u8);
        fila("V21 sin reservado", V21, "Etiquetas[0].ReservadoCodBarras", 254, QByteArray());
        fila("V1 etiqueta 0 texto", V1, "Etiquetas[0].Texto", 18, ab);
        fila("V1 etiqueta 511 charset", V1, "Etiquetas[511].FuenteCharset", 120847, u8);
        // The boxes begin right after 512 labels: 20 + 512 * 236 = 120852.
        fila("cuadro 0 texto", V21, "Cuadros[0].Texto", 120852, ab);
        fila("cuadro 0 top", V21, "Cuadros[0].PosVertical", 120956, i32);
        fila("cuadro 0 ancho", V21, "Cuadros[0].Ancho", 120968, i32);
        fila("cuadro 0 grosor", V21, "Cuadros[0].GrosorTrazo", 120972, i32);
        fila("cuadro 1 estilo", V21, "Cuadros[1].EstiloTrazo", 121108, u8);
        // A V21 box takes 132 bytes with the colour in the last four: 120852 + 254 * 132 + 128 =
        // 154508.
        fila("cuadro 254 fondo", V21, "Cuadros[254].ColorFondo", 154508, color);
        fila("V2 cuadro 254 estilo", V2, "Cuadros[254].EstiloTrazo", 153488, u8);
        // V2 boxes are 128 bytes long, so this offset is already the start of box 1. Writing the
        // colour there would damage the next entry's text.
        fila("V2 sin fondo", V2, "Cuadros[0].ColorFondo", 120980, QByteArray());
        fila("V1 cuadro 0 texto", V1, "Cuadros[0].Texto", 120850, ab);
        fila("imagen 0 texto", V21, "Imagenes[0].Texto", 154512, ab);
        fila("imagen 0 top", V21, "Imagenes[0].PosVertical", 154616, i32);
        fila("imagen 254 ancho", V21, "Imagenes[254].Ancho", 185108, i32);
        // Images follow 255 boxes of 128 bytes here, at 153492, and the position lies 104 bytes
        // into the entry. The shorter boxes move each later area 1020 bytes towards the front
        // compared with V21.
        fila("V2 imagen 0 top", V2, "Imagenes[0].PosVertical", 153596, i32);
        fila("V1 imagen 0 top", V1, "Imagenes[0].PosVertical", 153594, i32);
        fila("barras 0 texto", V21, "CodigosBarras[0].Texto", 185112, ab);
        fila("barras 0 alto", V21, "CodigosBarras[0].Alto", 185224, i32);
        fila("barras 254 ancho", V21, "CodigosBarras[254].Ancho", 245172, i32);
        fila("barras 254 charset", V21, "CodigosBarras[254].FuenteCharset", 245289, u8);
        fila("V2 barras 0 alto", V2, "CodigosBarras[0].Alto", 184204, i32);
        // The two reserved bytes at the end of an entry are stored for bar codes in V2 and V1,
        // while the V21 label row above expects them to be dropped.
        fila("V2 barras reservado", V2, "CodigosBarras[0].ReservadoCodBarras", 184326, Hex("c7c7"));
        fila("V1 barras 0 alto", V1, "CodigosBarras[0].Alto", 184202, i32);
        // These are the last two bytes of a V1 record: 244268 + 2 = 244270.
        fila("V1 barras 254 reservado", V1, "CodigosBarras[254].ReservadoCodBarras", 244268,
             Hex("c7c7"));
    }
    void desplazamientos() {
        QFETCH(TVersionFormulario, version);
        QFETCH(QString, campo);
        QFETCH(int, desplazamiento);
        QFETCH(QByteArray, bytes);
        auto d = FormularioVacio();
        Asignar(*d, campo);
        const QByteArray b = CodificarFormulario(*d, version);
        // Together with the comparison below this proves that the field is in its place and
        // nowhere else. For a field the layout lacks, both counts are 0.
        QCOMPARE(CantidadNoCero(b), CantidadNoCero(bytes));
        if (!bytes.isEmpty())
            QCOMPARE(b.mid(desplazamiento, bytes.size()), bytes);

        // And back: the field is read from the same place.
        auto leido = FormularioVacio();
        DecodificarFormulario(b, version, *leido);
        // A match here alone would also hold if reading and writing shared the same wrong offset;
        // the fixed offset checked above rules that out.
        QCOMPARE(CodificarFormulario(*leido, version), b);
    }

    void idaYVuelta_data() {
        QTest::addColumn<TVersionFormulario>("version");
        QTest::addColumn<quint32>("semilla");
        // Three seeds by three versions give nine rows, which the dirty padding test reuses.
        for (quint32 s : {1u, 2u, 77u}) {
            QTest::addRow("V21 %u", s) << TVersionFormulario::V21 << s;
            QTest::addRow("V2 %u", s) << TVersionFormulario::V2 << s;
            QTest::addRow("V1 %u", s) << TVersionFormulario::V1 << s;
        }
    }
    void idaYVuelta() {
        QFETCH(TVersionFormulario, version);
        QFETCH(quint32, semilla);
        auto d = FormularioLleno(semilla);
        // Without this step the comparison at the end would fail for the older versions: a V2
        // record, for instance, has no bytes for ColorFondo, so a filled value could not come
        // back.
        AjustarAVersion(*d, version);
        const QByteArray b = CodificarFormulario(*d, version);
        QCOMPARE(b.size(), FormatoFrm::Disposicion(version).Tamano);
        auto leido = FormularioVacio();
        DecodificarFormulario(b, version, *leido);
        QVERIFY(*leido == *d);
    }

    void rellenoSucioSeIgnoraYSeLimpia_data() { idaYVuelta_data(); }
    void rellenoSucioSeIgnoraYSeLimpia() {
        QFETCH(TVersionFormulario, version);
        QFETCH(quint32, semilla);
        auto d = FormularioLleno(semilla);
        AjustarAVersion(*d, version);
        const QByteArray limpio = CodificarFormulario(*d, version);
        QByteArray sucio = limpio;
        EnsuciarRelleno(sucio, version);
        // Guards the test itself: if the helper changed nothing, the checks that follow would hold
        // trivially.
        QVERIFY(sucio != limpio);
        auto leido = FormularioVacio();
        DecodificarFormulario(sucio, version, *leido);
        QVERIFY(*leido == *d);
        // Stray bytes between fields must neither reach the decoded record nor return when it is
        // written, so the result equals the encoding made before they were added.
        QCOMPARE(CodificarFormulario(*leido, version), limpio);
    }

    // A damaged length byte never pulls characters from the next field.
    void largoDanadoSeRecorta() {
        // Filling the record with 0x7f gives each string field a length byte of 127, more than the
        // capacities checked below, including the fields that are not set by hand.
        QByteArray b(FormatoFrm::TamanoV21, '\x7f');
        auto d = FormularioVacio();
        b[0] = '\xff';     // Version, capacity 10
        b[20] = '\xff';    // first label's Texto, capacity 100
        b[20 + 101] = 'X'; // reserved byte right after the field
        b[20 + 120] = 'e'; // FuenteNombre: 101 is one past its capacity
        DecodificarFormulario(b, TVersionFormulario::V21, *d);
        QCOMPARE(d->Version.Largo(), 10);
        QCOMPARE(d->Etiquetas[0].Texto.Largo(), 100);
        // The text occupies bytes 21 to 120. Reading one character too many would bring in the X
        // at 121.
        QCOMPARE(d->Etiquetas[0].Texto.Bytes(), QByteArrayView(b.constData() + 21, 100));
        QCOMPARE(d->Etiquetas[0].FuenteNombre.Largo(), 100);
        QCOMPARE(d->Cuadros[254].Texto.Largo(), 100);
        // Written again, every length byte is within its field.
        const QByteArray otra = CodificarFormulario(*d);
        QCOMPARE(static_cast<unsigned char>(otra[0]), 10);
        QCOMPARE(static_cast<unsigned char>(otra[20]), 100);
        QCOMPARE(static_cast<unsigned char>(otra[140]), 100);
    }

    void lecturaParcialDejaCeros() {
        auto d = FormularioLleno(5);
        AjustarAVersion(*d, TVersionFormulario::V21);
        const QByteArray b = CodificarFormulario(*d);
        // A record filled from another seed makes leftovers visible; an empty one would hide a
        // decoder that skips the fields beyond the end of the data.
        auto leido = FormularioLleno(9); // whatever was there before must go
        DecodificarFormulario(b.left(1000), TVersionFormulario::V21, *leido);
        QCOMPARE(leido->Version, d->Version);
        QCOMPARE(leido->CantRenglones, d->CantRenglones);
        for (int i = 0; i < 4; ++i) // 20 + 4 * 236 = 964 bytes
            QVERIFY(leido->Etiquetas[i] == d->Etiquetas[i]);
        // Entry 4 starts at byte 964: 36 bytes of its text were read, nothing after it.
        QCOMPARE(leido->Etiquetas[4].Texto.Largo(), d->Etiquetas[4].Texto.Largo());
        // The 36 bytes are the length byte and 35 characters. The length is kept as read, not
        // reduced to what arrived, so only the first 35 characters can be compared with the
        // original.
        QCOMPARE(leido->Etiquetas[4].Texto.Bytes().first(35),
                 d->Etiquetas[4].Texto.Bytes().first(35));
        QCOMPARE(leido->Etiquetas[4].PosVertical, 0);
        QVERIFY(leido->Etiquetas[5] == TDatosEtiqueta{});
        QVERIFY(leido->CodigosBarras[0] == TDatosEtiqueta{});

        // No input at all is valid too and must clear the record completely.
        DecodificarFormulario(QByteArrayView(), TVersionFormulario::V21, *leido);
        QVERIFY(*leido == TDatosFormulario{});
    }

    void detectarVersion_data() {
        QTest::addColumn<int>("tamano");
        QTest::addColumn<QByteArray>("inicio");
        QTest::addColumn<std::optional<TVersionFormulario>>("version");
        // The values are wrapped in the optional here because QTest requires each value streamed
        // into a row to have exactly the column's type.
        const auto V21 = std::optional(TVersionFormulario::V21);
        const auto V2 = std::optional(TVersionFormulario::V2);
        const auto V1 = std::optional(TVersionFormulario::V1);
        const std::optional<TVersionFormulario> nada;
        QTest::newRow("V21") << 305472 << Hex("03563231") << V21;
        // At the full V21 size the mark is not consulted, so even a V1 mark or meaningless bytes
        // give V21.
        QTest::newRow("V21 con cualquier marca") << 305472 << Hex("ff00") << V21;
        QTest::newRow("V21 con marca V1") << 305472 << Hex("025631") << V21;
        QTest::newRow("V21 corto") << 305471 << Hex("03563231") << nada;
        QTest::newRow("V2") << 304452 << Hex("025632") << V2;
        // One byte short of the V21 size the mark decides. Bytes beyond the V2 size are tolerated,
        // whereas one byte less than it is refused.
        QTest::newRow("V2 con cola") << 305471 << Hex("025632") << V2;
        QTest::newRow("V2 corto") << 304451 << Hex("025632") << nada;
        // The length byte is part of the mark: 3 followed by "V2" is not the two-character text
        // "V2".
        QTest::newRow("V2 sin largo") << 304452 << Hex("035632") << nada;
        QTest::newRow("V1") << 244270 << Hex("025631") << V1;
        // The size of a complete V2 record does not override the V1 mark.
        QTest::newRow("V1 largo") << 304452 << Hex("025631") << V1;
        QTest::newRow("V1 corto") << 244269 << Hex("025631") << nada;
        QTest::newRow("v1 minuscula") << 244270 << Hex("027631") << nada;
        QTest::newRow("vacio") << 0 << QByteArray() << nada;
        QTest::newRow("cien bytes") << 100 << Hex("025631") << nada;
    }
    void detectarVersion() {
        QFETCH(int, tamano);
        QFETCH(QByteArray, inicio);
        QFETCH(std::optional<TVersionFormulario>, version);
        QByteArray b(tamano, '\0');
        // Replaces as many bytes as it inserts, so the buffer keeps the size the row asks for,
        // also when that size is 0.
        b.replace(0, qMin(inicio.size(), b.size()), inicio.left(tamano));
        QCOMPARE(DetectarVersion(b), version);
    }

    void cadenaCorta_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("leido");
        const QString largo(120, u'a');
        QTest::newRow("ascii") << QStringLiteral("Hola") << QByteArray("Hola")
                               << QStringLiteral("Hola");
        QTest::newRow("120 caracteres") << largo << QByteArray(100, 'a') << largo.left(100);
        QTest::newRow("cp1252") << QStringLiteral("Año €") << Hex("41f16f2080")
                                << QStringLiteral("Año €");
        // Each character without a cp1252 equivalent becomes one question mark, so reading the
        // text back does not restore it.
        QTest::newRow("fuera de cp1252") << QStringLiteral("Precio 日本") << QByteArray("Precio ??")
                                         << QStringLiteral("Precio ??");
        // Conversion comes before the cut. The euro sign is the single byte 0x80 in cp1252 and
        // fits as byte 100, and only the y is lost. Cutting by a multi-byte encoding would drop
        // the sign as well.
        QTest::newRow("corte tras convertir")
            << QString(99, u'x') + QStringLiteral("€y") << QByteArray(99, 'x') + Hex("80")
            << QString(99, u'x') + QStringLiteral("€");
        QTest::newRow("vacio") << QString() << QByteArray() << QString();
    }
    void cadenaCorta() {
        QFETCH(QString, texto);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, leido);
        TCadenaCorta<100> c;
        // A previous, longer text must leave no trace, which matters most for the empty row.
        c.AsignarTexto(QStringLiteral("previo"));
        c.AsignarTexto(texto);
        QCOMPARE(c.Bytes(), QByteArrayView(bytes));
        QCOMPARE(static_cast<qsizetype>(c.Largo()), bytes.size());
        QCOMPARE(c.Texto(), leido);
        QCOMPARE(c.Vacia(), bytes.isEmpty());
    }

    void actualizarRegistroV1aV2() {
        auto v1 = FormularioLleno(3);
        AjustarAVersion(*v1, TVersionFormulario::V1);
        // The target starts out filled, so a field that the upgrade forgets to set keeps a sample
        // value and can be noticed.
        auto v2 = FormularioLleno(4);
        ActualizarRegistroV1aV2(*v1, *v2);
        QCOMPARE(v2->Version.Texto(), QStringLiteral("V2"));
        QCOMPARE(v2->AnchoPagina, v1->AnchoPagina);
        // V1 has no bytes for this field or for MultiPagina, so the upgrade supplies fixed values:
        // 120 and 0.
        QCOMPARE(v2->LargoMaxDesc, 120);
        QCOMPARE(v2->MultiPagina, 0);
        QCOMPARE(v2->Etiquetas[7].AvisoAlAbrir, v1->Etiquetas[7].AvisoAlAbrir);
        // Bar codes differ from labels here: the label's value is carried over, the bar code's is
        // cleared.
        QCOMPARE(v2->CodigosBarras[7].AvisoAlAbrir, 0);

        // Byte for byte what the layouts say an upgrade copies, and nothing else, even
        // from a file full of stray bytes.
        QByteArray bytesV1 = CodificarFormulario(*v1, TVersionFormulario::V1);
        EnsuciarRelleno(bytesV1, TVersionFormulario::V1);
        auto leido = FormularioVacio();
        DecodificarFormulario(bytesV1, TVersionFormulario::V1, *leido);
        ActualizarRegistroV1aV2(*leido, *v2);
        // The expected bytes are derived from the V1 bytes and not from the decoded record, so an
        // error in decoding cannot cancel itself out.
        QCOMPARE(CodificarFormulario(*v2, TVersionFormulario::V2), V2EsperadoDesdeV1(bytesV1));
    }

    void cuadrosDeV2SonBlancos_data() {
        QTest::addColumn<TVersionFormulario>("version");
        QTest::addColumn<quint32>("fondo");
        QTest::newRow("V21") << TVersionFormulario::V21 << 0x123456u;
        QTest::newRow("V2") << TVersionFormulario::V2 << 0x00FFFFFFu;
        QTest::newRow("V1") << TVersionFormulario::V1 << 0x00FFFFFFu;
    }
    void cuadrosDeV2SonBlancos() {
        QFETCH(TVersionFormulario, version);
        QFETCH(quint32, fondo);
        auto d = FormularioVacio();
        d->Cuadros[1].Texto.AsignarTexto(QStringLiteral("Shp_2"));
        d->Cuadros[1].ColorFondo = 0x123456u;
        const QByteArray b = CodificarFormulario(*d, version);
        // The order matters: decoding leaves the colour at zero where the layout has none, and
        // PrepararLectura then turns that into white for boxes in use. V21 stores the colour, so
        // its row must get back 0x123456.
        DecodificarFormulario(b, version, *d);
        PrepararLectura(*d, version);
        QCOMPARE(d->Cuadros[1].ColorFondo, fondo);
        QCOMPARE(d->Cuadros[0].ColorFondo, 0u); // not in use: stays zero
    }

    // The designer walks its element slots and fills the next entry for each element.
    void slotsSeCompactanEnEntradas() {
        auto d = FormularioLleno(1); // the filler must clear what was there
        TLlenadoFormulario llenado(*d);
        QCOMPARE(d->Version.Texto(), QStringLiteral("V21"));
        // The gaps between 2, 5 and 9 must not appear in the record: the entries receive the
        // indexes 0, 1 and 2 in order of arrival.
        for (int slot : {2, 5, 9}) {
            TDatosEtiqueta e;
            e.Texto.AsignarTexto(QStringLiteral("slot %1").arg(slot));
            QVERIFY(llenado.AgregarEtiqueta(e));
        }
        QCOMPARE(llenado.Etiquetas(), 3);
        const QByteArray b = CodificarFormulario(*d);
        // The escape \x06 is the length of "slot 2". It ends there only because s is not a
        // hexadecimal digit; a text starting with a to f would be absorbed into the escape.
        QCOMPARE(b.mid(20, 7), QByteArray("\x06slot 2"));
        QCOMPARE(b.mid(20 + 236, 7), QByteArray("\x06slot 5"));
        QCOMPARE(b.mid(20 + 2 * 236, 7), QByteArray("\x06slot 9"));
        // Looks from the fourth label to the end of the record, so leftovers of the filled sample
        // in the other areas would be found too.
        QCOMPARE(CantidadNoCero(b.mid(20 + 3 * 236)), 0);
    }

    void areaLlenaNoSeDesborda() {
        auto d = FormularioVacio();
        TLlenadoFormulario llenado(*d);
        TDatosCuadro c;
        for (int i = 0; i < CantidadCuadros; ++i) {
            c.Texto.AsignarTexto(QStringLiteral("Shp_%1").arg(i + 1));
            QVERIFY(llenado.AgregarCuadro(c));
        }
        c.Texto.AsignarTexto(QStringLiteral("Shp_256"));
        // The 256th box is refused with false. The count, the last box and the first image, which
        // follows the boxes in the record, must stay as they were.
        QVERIFY(!llenado.AgregarCuadro(c));
        QCOMPARE(llenado.Cuadros(), 255);
        QCOMPARE(d->Cuadros.back().Texto.Texto(), QStringLiteral("Shp_255"));
        QCOMPARE(d->Imagenes[0], TDatosImagen{});
    }

    void entradaVaciaOcupaSuLugar() {
        auto d = FormularioVacio();
        TLlenadoFormulario llenado(*d);
        TDatosEtiqueta sinTexto;
        sinTexto.PosVertical = 7;
        TDatosEtiqueta conTexto;
        conTexto.Texto.AsignarTexto(QStringLiteral("A"));
        llenado.AgregarEtiqueta(sinTexto);
        llenado.AgregarEtiqueta(conTexto);
        // A label counts as used by its text, not by its other fields: position 7 is stored, yet
        // the entry is unused.
        QVERIFY(!d->Etiquetas[0].EnUso());
        QCOMPARE(d->Etiquetas[0].PosVertical, 7);
        QVERIFY(d->Etiquetas[1].EnUso());

        // What an open followed by a save makes of it.
        CompactarFormulario(*d);
        QCOMPARE(d->Etiquetas[0].Texto.Texto(), QStringLiteral("A"));
        QCOMPARE(d->Etiquetas[1], TDatosEtiqueta{});
    }
};

QTEST_APPLESS_MAIN(TstFormatoFormulario)
#include "tst_FormatoFormulario.moc"
