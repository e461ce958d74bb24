/*
 * Builds the template records and raw file bytes that the tests feed to the library and compare
 * its results with. The record builders start from a default record and fill it with fixed values
 * or from a seeded generator, and AjustarAVersion then clears what a given layout cannot hold, so
 * that a decoded record can equal the one encoded. The byte helpers work on encoded files instead:
 * one derives an upgraded file, another dirties the bytes that no field covers. Their offsets are
 * written out by hand, so a change to the record layout has to be made here as well.
 */
#include "tests/forms_lib/Muestras.h"

#include <QFile>
#include <QTest>

#include <algorithm>

namespace {

// A small deterministic generator, so that a failing case can be reproduced.
class TAzar {
public:
    // The added 1 gives seed 0 the state 1; from a state of 0 the shifts and exclusive ors would
    // return 0 for ever.
    explicit TAzar(std::uint32_t semilla) : estado_(semilla * 2654435761u + 1) {}
    // A 32-bit xorshift step. Each call moves the state on, so the order of the calls in Llenar
    // and FormularioLleno decides which value a field gets; adding or moving one changes the
    // fields filled after it.
    std::uint32_t Siguiente() {
        estado_ ^= estado_ << 13;
        estado_ ^= estado_ >> 17;
        estado_ ^= estado_ << 5;
        return estado_;
    }
    std::int32_t Entero() { return static_cast<std::int32_t>(Siguiente()); }
    std::uint8_t Byte() { return static_cast<std::uint8_t>(Siguiente()); }
    template <std::size_t N> void Texto(TCadenaCorta<N>& c, char inicial) {
        // Lengths run from 1 to N: with N = 10 a remainder of 0 gives one character and 9 gives
        // ten, the full capacity. The text is never empty.
        const std::size_t largo = 1 + Siguiente() % N;
        std::string t(largo, inicial);
        // Starting at 1 keeps the initial letter, so a text still shows which area it was made
        // for.
        for (std::size_t i = 1; i < largo; ++i)
            t[i] = static_cast<char>(' ' + Siguiente() % 224); // 0x20..0xFF
        c.AsignarBytes(std::string_view(t));
    }

private:
    std::uint32_t estado_;
};

void Llenar(TAzar& a, TDatosEtiqueta& e, char inicial) {
    a.Texto(e.Texto, inicial);
    e.PosVertical = a.Entero();
    e.PosHorizontal = a.Entero();
    e.Alto = a.Entero();
    e.Ancho = a.Entero();
    a.Texto(e.FuenteNombre, 'F');
    e.AvisoAlAbrir = a.Byte();
    e.FuenteTamano = a.Entero();
    e.FuenteColor = a.Siguiente() | 0x80000000u;
    e.FuenteEstilo = a.Byte();
    e.FuenteCharset = a.Byte();
    // Braces evaluate the two calls from left to right, so a seed gives the same pair with every
    // compiler.
    e.ReservadoCodBarras = {a.Byte(), a.Byte()};
}

TDatosEtiqueta Etiqueta(const char* texto, int top, int left, int alto, int ancho) {
    TDatosEtiqueta e;
    e.Texto.AsignarTexto(QString::fromLatin1(texto));
    e.PosVertical = top;
    e.PosHorizontal = left;
    e.Alto = alto;
    e.Ancho = ancho;
    e.FuenteNombre.AsignarTexto(QStringLiteral("Arial"));
    e.FuenteTamano = 8;
    e.FuenteColor = 0;
    e.FuenteEstilo = fsNegrita;
    e.FuenteCharset = 1;
    return e;
}

} // namespace

std::unique_ptr<TDatosFormulario> FormularioVacio() {
    return std::make_unique<TDatosFormulario>();
}

std::unique_ptr<TDatosFormulario> FormularioLleno(std::uint32_t Semilla) {
    auto d = FormularioVacio();
    TAzar a(Semilla);
    a.Texto(d->Version, 'V');
    d->TamanoPapel = a.Byte();
    d->AnchoPagina = static_cast<std::uint16_t>(a.Siguiente());
    d->AltoPagina = static_cast<std::uint16_t>(a.Siguiente());
    d->Orientacion = a.Byte();
    d->CantRenglones = a.Byte();
    d->LargoMaxDesc = a.Byte();
    d->MultiPagina = a.Byte();
    for (TDatosEtiqueta& e : d->Etiquetas)
        Llenar(a, e, 'L');
    for (TDatosCuadro& c : d->Cuadros) {
        a.Texto(c.Texto, 'S');
        c.PosVertical = a.Entero();
        c.PosHorizontal = a.Entero();
        c.Alto = a.Entero();
        c.Ancho = a.Entero();
        c.GrosorTrazo = a.Entero();
        c.EstiloTrazo = a.Byte();
        c.ColorFondo = a.Siguiente() | 0x80000000u;
    }
    for (TDatosImagen& i : d->Imagenes) {
        a.Texto(i.Texto, 'I');
        i.PosVertical = a.Entero();
        i.PosHorizontal = a.Entero();
        i.Alto = a.Entero();
        i.Ancho = a.Entero();
    }
    for (TDatosEtiqueta& e : d->CodigosBarras)
        Llenar(a, e, 'B');
    return d;
}

std::unique_ptr<TDatosFormulario> FormularioEjemplo() {
    auto d = FormularioVacio();
    TLlenadoFormulario ll(*d);
    d->TamanoPapel = 9;
    d->AnchoPagina = 794;
    d->AltoPagina = 1123;
    d->Orientacion = 0;
    d->CantRenglones = 12;
    d->LargoMaxDesc = 120;
    d->MultiPagina = 1;
    ll.AgregarEtiqueta(Etiqueta("NombreEmisor", 10, 20, 13, 200));
    ll.AgregarEtiqueta(Etiqueta("CantidadRn", 300, 20, 17, 60));
    ll.AgregarEtiqueta(Etiqueta("DescripcionRn", 300, 90, 15, 400));
    // The dash and the euro sign lie outside Latin-1, which is how Etiqueta reads its text, so
    // this one is set as a QString literal.
    TDatosEtiqueta fijo = Etiqueta("", 50, 20, 13, 80);
    fijo.Texto.AsignarTexto(QStringLiteral("Año 2024 — total €"));
    ll.AgregarEtiqueta(fijo);
    ll.AgregarCodigoBarras(Etiqueta("CodBarrasArticuloRn", 300, 600, 21, 120));
    TDatosCuadro c;
    c.Texto.AsignarTexto(QStringLiteral("Shp_1"));
    c.PosVertical = 5;
    c.PosHorizontal = 6;
    c.Alto = 100;
    c.Ancho = 700;
    c.GrosorTrazo = 2;
    c.EstiloTrazo = 1;
    c.ColorFondo = 0x00C0FFEEu;
    ll.AgregarCuadro(c);
    // The second box keeps the geometry of the first; just its name and colour differ.
    c.Texto.AsignarTexto(QStringLiteral("Shp_4"));
    c.ColorFondo = 0x80000005u; // a system colour
    ll.AgregarCuadro(c);
    TDatosImagen i;
    i.Texto.AsignarTexto(QStringLiteral("ShpImg_1"));
    i.PosVertical = 900;
    i.PosHorizontal = 10;
    i.Alto = 80;
    i.Ancho = 80;
    ll.AgregarImagen(i);
    return d;
}

// Does not touch Version: a caller that needs a certain marker sets it separately. For V2, box
// colours are cleared while LargoMaxDesc and MultiPagina stay.
void AjustarAVersion(TDatosFormulario& Datos, TVersionFormulario Version) {
    if (Version == TVersionFormulario::V1) {
        Datos.LargoMaxDesc = 0;
        Datos.MultiPagina = 0;
    }
    if (Version != TVersionFormulario::V21) {
        for (TDatosCuadro& c : Datos.Cuadros)
            c.ColorFondo = 0;
    } else {
        for (TDatosEtiqueta& e : Datos.Etiquetas)
            e.ReservadoCodBarras = {};
        for (TDatosEtiqueta& e : Datos.CodigosBarras)
            e.ReservadoCodBarras = {};
    }
}

bool EscribirBytes(const QString& Archivo, const QByteArray& Bytes) {
    QFile f(Archivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(Bytes) != Bytes.size()) {
        qWarning("cannot write %s", qPrintable(Archivo));
        return false;
    }
    return true;
}

// An unreadable file gives the same empty array as an empty one.
QByteArray LeerBytes(const QString& Archivo) {
    QFile f(Archivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

namespace {

// Copies the length byte, cut to 100, and just the characters in use, so the rest of the
// destination keeps its zeros. The length is read as unsigned: a byte of 0xC8 means 200 and
// becomes 100, where a signed char would make it negative.
void CopiarCadena(QByteArray& destino, qsizetype d, const QByteArray& origen, qsizetype o) {
    const int largo = std::min<int>(static_cast<unsigned char>(origen[o]), 100);
    destino[d] = static_cast<char>(largo);
    for (int i = 1; i <= largo; ++i)
        destino[d + i] = origen[o + i];
}

void CopiarRango(QByteArray& destino, qsizetype d, const QByteArray& origen, qsizetype o,
                 qsizetype largo) {
    for (qsizetype i = 0; i < largo; ++i)
        destino[d + i] = origen[o + i];
}

void Ensuciar(QByteArray& b, qsizetype desde, qsizetype largo) {
    for (qsizetype i = desde; i < desde + largo; ++i)
        b[i] = static_cast<char>(0xA5);
}

// Fills the bytes after the characters of a short string of capacity 100.
void EnsuciarCadena(QByteArray& b, qsizetype p) {
    const int largo = static_cast<unsigned char>(b[p]);
    if (largo < 100)
        Ensuciar(b, p + 1 + largo, 100 - largo);
}

} // namespace

// The two bytes added at 18 and 19 push each area two bytes further: labels start at 18 + 512 *
// 236 = 120850 less 120832 in version 1, and at 20 in version 2. The array starts as zeros, so
// whatever is not copied below, including the 60180 bytes after the last barcode, is expected to
// be zero.
QByteArray V2EsperadoDesdeV1(const QByteArray& v1) {
    QByteArray v2(304452, '\0');
    v2[0] = 2;
    v2[1] = 'V';
    v2[2] = '2';
    CopiarRango(v2, 11, v1, 11, 7); // TamanoPapel .. CantRenglones
    // Version 1 has no such field, so the upgrade supplies 120 for LargoMaxDesc, and 0 for
    // MultiPagina in the next byte.
    v2[18] = 120;
    v2[19] = 0;
    for (int i = 0; i < 512; ++i) {
        const qsizetype o = 18 + i * 236, d = 20 + i * 236;
        CopiarCadena(v2, d, v1, o);
        CopiarRango(v2, d + 104, v1, o + 104, 16);
        CopiarCadena(v2, d + 120, v1, o + 120);
        v2[d + 221] = v1[o + 221];
        // Ten bytes cover the font's size, colour, style and charset (4 + 4 + 1 + 1). The two
        // bytes after them stay zero for a label.
        CopiarRango(v2, d + 224, v1, o + 224, 10);
    }
    for (int i = 0; i < 255; ++i) {
        const qsizetype o = 120850 + i * 128, d = 120852 + i * 128;
        CopiarCadena(v2, d, v1, o);
        // Four position values, the line width and the line style: 16 + 4 + 1 = 21 bytes.
        CopiarRango(v2, d + 104, v1, o + 104, 21);
    }
    for (int i = 0; i < 255; ++i) {
        const qsizetype o = 153490 + i * 120, d = 153492 + i * 120;
        CopiarCadena(v2, d, v1, o);
        CopiarRango(v2, d + 104, v1, o + 104, 16);
    }
    for (int i = 0; i < 255; ++i) {
        // Unlike a label, a barcode does not carry over the byte at 221, which stays zero.
        const qsizetype o = 184090 + i * 236, d = 184092 + i * 236;
        CopiarCadena(v2, d, v1, o);
        CopiarRango(v2, d + 104, v1, o + 104, 16);
        CopiarCadena(v2, d + 120, v1, o + 120);
        CopiarRango(v2, d + 224, v1, o + 224, 12); // the font and the two bytes after it
    }
    return v2;
}

// The bytes must already hold a whole record of this version, since the length bytes in them
// decide where the filler begins.
void EnsuciarRelleno(QByteArray& b, TVersionFormulario Version) {
    const auto& d = FormatoFrm::Disposicion(Version);
    const int largoVersion = static_cast<unsigned char>(b[0]);
    if (largoVersion < 10)
        Ensuciar(b, 1 + largoVersion, 10 - largoVersion);
    // The two bytes after the font count as filler in version 21 alone; in the older layouts they
    // hold ReservadoCodBarras and must keep their value.
    auto etiqueta = [&](qsizetype p, bool conReservado) {
        EnsuciarCadena(b, p);
        Ensuciar(b, p + 101, 3);
        EnsuciarCadena(b, p + 120);
        Ensuciar(b, p + 222, 2);
        if (conReservado)
            Ensuciar(b, p + 234, 2);
    };
    for (int i = 0; i < 512; ++i)
        etiqueta(d.Etiquetas + i * 236, Version == TVersionFormulario::V21);
    for (int i = 0; i < 255; ++i) {
        // The step between boxes comes from the layout because it depends on the version.
        const qsizetype p = d.Cuadros + i * d.TamanoCuadro;
        EnsuciarCadena(b, p);
        Ensuciar(b, p + 101, 3);
        Ensuciar(b, p + 125, 3);
    }
    for (int i = 0; i < 255; ++i) {
        const qsizetype p = d.Imagenes + i * 120;
        EnsuciarCadena(b, p);
        Ensuciar(b, p + 101, 3);
    }
    for (int i = 0; i < 255; ++i)
        etiqueta(d.CodigosBarras + i * 236, Version == TVersionFormulario::V21);
    if (d.Reservado < d.Tamano)
        Ensuciar(b, d.Reservado, d.Tamano - d.Reservado);
}
