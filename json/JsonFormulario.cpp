/*
 * Converts the template record to JSON text and back. Writing collects finished key and value
 * pieces in a TObjeto, one for the record and one for each entry in use, and joins them in the
 * order they were added. Reading lets Qt parse the text, clears the record, then passes one
 * TLector through the root fields and the four areas. Its checks return false at the first
 * problem, and the chained calls stop there with the message in the caller's string. Both
 * directions use the same key names, so a key added to one must be added to the other.
 */
#include "json/JsonFormulario.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>
#include <initializer_list>
#include <limits>

namespace {

// ---- Writing. Written by hand so that keys keep the record's order.

QByteArray Cadena(const QString& texto) {
    // The result includes its surrounding quotes, so it can stand as a JSON value without further
    // work.
    QByteArray r = "\"";
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'"':
            r += "\\\"";
            break;
        case u'\\':
            r += "\\\\";
            break;
        case u'\n':
            r += "\\n";
            break;
        case u'\r':
            r += "\\r";
            break;
        case u'\t':
            r += "\\t";
            break;
        default:
            // JSON forbids raw control characters inside a string. Those without a short form
            // above become four hex digits, zero-padded: the value 1 gives 0001 and 31 gives 001f.
            if (u < 0x20)
                r +=
                    QStringLiteral("\\u%1").arg(static_cast<int>(u), 4, 16, QChar(u'0')).toLatin1();
            else
                r += QString(c).toUtf8();
        }
    }
    r += '"';
    return r;
}

// Gathers the members of one JSON object. Keys are inserted without escaping, so they must be
// plain literals, and nothing here stops the same key from being added twice.
class TObjeto {
public:
    // The value is taken as finished JSON, such as a list from Lista. Plain text must go through
    // the TCadenaCorta overload, which adds the quotes and escapes.
    void Campo(const char* clave, const QByteArray& valor) {
        partes_.append(QByteArray("\"") + clave + "\": " + valor);
    }
    // Widening to qint64 prints the 8-bit fields as numbers rather than characters, and keeps a
    // 32-bit colour such as 4294967295 positive.
    void Campo(const char* clave, qint64 valor) { Campo(clave, QByteArray::number(valor)); }
    template <std::size_t N> void Campo(const char* clave, const TCadenaCorta<N>& c) {
        Campo(clave, Cadena(c.Texto()));
    }
    QByteArray EnUnaLinea() const { return "{" + partes_.join(", ") + "}"; }
    // The layout of the outermost object only; its two-space indent matches the closing bracket
    // that Lista writes.
    QByteArray Sangrado() const { return "{\n  " + partes_.join(",\n  ") + "\n}\n"; }

private:
    QByteArrayList partes_;
};

// Every kind of entry begins with its text and its geometry.
template <typename Entrada> void CamposPrincipio(TObjeto& o, const Entrada& e) {
    o.Campo("Texto", e.Texto);
    o.Campo("PosVertical", e.PosVertical);
    o.Campo("PosHorizontal", e.PosHorizontal);
    o.Campo("Alto", e.Alto);
    o.Campo("Ancho", e.Ancho);
}

// Serves labels and barcodes alike. ReservadoCodBarras gets no key, so a record read back from
// this JSON has zeros there.
void CamposEtiqueta(TObjeto& o, const TDatosEtiqueta& e) {
    CamposPrincipio(o, e);
    o.Campo("FuenteNombre", e.FuenteNombre);
    o.Campo("AvisoAlAbrir", e.AvisoAlAbrir);
    o.Campo("FuenteTamano", e.FuenteTamano);
    o.Campo("FuenteColor", e.FuenteColor);
    o.Campo("FuenteEstilo", e.FuenteEstilo);
    o.Campo("FuenteCharset", e.FuenteCharset);
}

void CamposCuadro(TObjeto& o, const TDatosCuadro& c) {
    CamposPrincipio(o, c);
    o.Campo("GrosorTrazo", c.GrosorTrazo);
    o.Campo("EstiloTrazo", c.EstiloTrazo);
    o.Campo("ColorFondo", c.ColorFondo);
}

void CamposImagen(TObjeto& o, const TDatosImagen& i) {
    CamposPrincipio(o, i);
}

template <typename T, std::size_t N, typename F>
QByteArray Lista(const std::array<T, N>& area, F campos) {
    // Positions are not kept: entries in use at 0 and 3 are listed as the first two, and reading
    // the list back puts them at 0 and 1.
    QByteArrayList lineas;
    for (const T& e : area) {
        if (!e.EnUso())
            continue;
        TObjeto o;
        campos(o, e);
        lineas.append("    " + o.EnUnaLinea());
    }
    if (lineas.isEmpty())
        return "[]";
    return "[\n" + lineas.join(",\n") + "\n  ]";
}

// ---- Reading.

class TLector {
public:
    explicit TLector(QString& error) : error_(error) {}

    // Refusing unknown keys turns a misspelt name into an error; otherwise the field would count
    // as absent and silently become zero.
    bool SoloClaves(const QJsonObject& o, std::initializer_list<const char*> claves,
                    const QString& donde) {
        for (auto it = o.begin(); it != o.end(); ++it) {
            bool conocida = false;
            for (const char* c : claves)
                conocida = conocida || it.key() == QLatin1StringView(c);
            if (!conocida)
                return Fallar(Ruta(donde, it.key()) + QStringLiteral(": clave desconocida"));
        }
        return true;
    }

    // An absent key means 0, but a null is present and fails. The limits come from the type of the
    // field: for a std::uint8_t, 255 and 2.0 pass, while 256, -1, 1.5 and "3" are refused.
    template <typename T>
    bool Entero(const QJsonObject& o, const char* clave, T& destino, const QString& donde) {
        const QJsonValue v = o.value(QLatin1StringView(clave));
        if (v.isUndefined()) {
            destino = 0;
            return true;
        }
        const double d = v.toDouble(std::nan(""));
        // Both limits are exact as doubles for the 8, 16 and 32-bit fields read here. The maximum
        // of a 64-bit type would be rounded up and let a value one too large through.
        constexpr double minimo = static_cast<double>(std::numeric_limits<T>::min());
        constexpr double maximo = static_cast<double>(std::numeric_limits<T>::max());
        if (!v.isDouble() || !std::isfinite(d) || std::floor(d) != d || d < minimo || d > maximo)
            return Fallar(Ruta(donde, QString::fromLatin1(clave)) +
                          QStringLiteral(": se espera un entero entre %1 y %2")
                              .arg(static_cast<qint64>(minimo))
                              .arg(static_cast<qint64>(maximo)));
        // The checks above must come first, because converting a double outside the range of T is
        // undefined behaviour.
        destino = static_cast<T>(d);
        return true;
    }

    // An absent key empties the text; a value of another type, null included, is an error. No
    // length is checked here.
    template <std::size_t N>
    bool Texto(const QJsonObject& o, const char* clave, TCadenaCorta<N>& destino,
               const QString& donde) {
        const QJsonValue v = o.value(QLatin1StringView(clave));
        if (v.isUndefined()) {
            destino.Limpiar();
            return true;
        }
        if (!v.isString())
            return Fallar(Ruta(donde, QString::fromLatin1(clave)) +
                          QStringLiteral(": se espera un texto"));
        destino.AsignarTexto(v.toString());
        return true;
    }

    // Entries go into the area from the first one, in list order.
    template <typename T, std::size_t N, typename F>
    bool Area(const QJsonObject& raiz, const char* clave, std::array<T, N>& area, F leer) {
        // An absent list leaves the area as it was, so the caller must have cleared the record
        // beforehand.
        const QJsonValue v = raiz.value(QLatin1StringView(clave));
        if (v.isUndefined())
            return true;
        const QString nombre = QLatin1StringView(clave);
        if (!v.isArray())
            return Fallar(nombre + QStringLiteral(": se espera una lista"));
        const QJsonArray lista = v.toArray();
        // The index in the list is also the index in the area, so this bound protects the writes
        // below: 256 entries under "Cuadros" fail, as 255 fit.
        if (lista.size() > static_cast<qsizetype>(N))
            return Fallar(nombre + QStringLiteral(": %1 entradas, caben %2")
                                       .arg(lista.size())
                                       .arg(static_cast<qsizetype>(N)));
        for (qsizetype i = 0; i < lista.size(); ++i) {
            const QString donde = nombre + QStringLiteral("[%1]").arg(i);
            if (!lista[i].isObject())
                return Fallar(donde + QStringLiteral(": se espera un objeto"));
            // Read in place, so when a later entry fails, the earlier ones stay in the record.
            T& entrada = area[static_cast<std::size_t>(i)];
            if (!leer(*this, lista[i].toObject(), entrada, donde))
                return false;
            // Only entries in use are read, and dumped: an entry without a text would be a
            // part of the file that nothing shows, and would move the entries after it.
            if (!entrada.EnUso())
                return Fallar(Ruta(donde, QStringLiteral("Texto")) +
                              QStringLiteral(": falta; una entrada sin texto no está en uso"));
        }
        return true;
    }

    // Returns false so that a check can report and give up in one statement. Callers must stop on
    // it, or a later failure would replace the first message.
    bool Fallar(const QString& texto) {
        error_ = texto;
        return false;
    }

private:
    // Builds the place named in messages: "Cuadros[2]" and "Alto" give "Cuadros[2].Alto", counted
    // from zero, while a root field has an empty donde and shows its key alone.
    static QString Ruta(const QString& donde, const QString& clave) {
        return donde.isEmpty() ? clave : donde + u'.' + clave;
    }

    // The caller's own string, which must outlive the reader; it is written only on failure.
    QString& error_;
};

template <typename Entrada>
bool LeerPrincipio(TLector& l, const QJsonObject& o, Entrada& e, const QString& donde) {
    return l.Texto(o, "Texto", e.Texto, donde) &&
           l.Entero(o, "PosVertical", e.PosVertical, donde) &&
           l.Entero(o, "PosHorizontal", e.PosHorizontal, donde) &&
           l.Entero(o, "Alto", e.Alto, donde) && l.Entero(o, "Ancho", e.Ancho, donde);
}

// The key check runs before any field is read. Its list must name each key read below and each one
// CamposEtiqueta writes, or dumped JSON would be refused.
bool LeerEtiqueta(TLector& l, const QJsonObject& o, TDatosEtiqueta& e, const QString& donde) {
    return l.SoloClaves(o,
                        {"Texto", "PosVertical", "PosHorizontal", "Alto", "Ancho", "FuenteNombre",
                         "AvisoAlAbrir", "FuenteTamano", "FuenteColor", "FuenteEstilo",
                         "FuenteCharset"},
                        donde) &&
           LeerPrincipio(l, o, e, donde) && l.Texto(o, "FuenteNombre", e.FuenteNombre, donde) &&
           l.Entero(o, "AvisoAlAbrir", e.AvisoAlAbrir, donde) &&
           l.Entero(o, "FuenteTamano", e.FuenteTamano, donde) &&
           l.Entero(o, "FuenteColor", e.FuenteColor, donde) &&
           l.Entero(o, "FuenteEstilo", e.FuenteEstilo, donde) &&
           l.Entero(o, "FuenteCharset", e.FuenteCharset, donde);
}

bool LeerCuadro(TLector& l, const QJsonObject& o, TDatosCuadro& c, const QString& donde) {
    return l.SoloClaves(o,
                        {"Texto", "PosVertical", "PosHorizontal", "Alto", "Ancho", "GrosorTrazo",
                         "EstiloTrazo", "ColorFondo"},
                        donde) &&
           LeerPrincipio(l, o, c, donde) && l.Entero(o, "GrosorTrazo", c.GrosorTrazo, donde) &&
           l.Entero(o, "EstiloTrazo", c.EstiloTrazo, donde) &&
           l.Entero(o, "ColorFondo", c.ColorFondo, donde);
}

// An image has nothing beyond the common fields, so a box key such as "ColorFondo" is an unknown
// key here.
bool LeerImagen(TLector& l, const QJsonObject& o, TDatosImagen& i, const QString& donde) {
    return l.SoloClaves(o, {"Texto", "PosVertical", "PosHorizontal", "Alto", "Ancho"}, donde) &&
           LeerPrincipio(l, o, i, donde);
}

} // namespace

QByteArray FormularioAJson(const TDatosFormulario& d, TVersionFormulario Version) {
    TObjeto o;
    o.Campo("Version", d.Version);
    o.Campo("TamanoPapel", d.TamanoPapel);
    o.Campo("AnchoPagina", d.AnchoPagina);
    o.Campo("AltoPagina", d.AltoPagina);
    o.Campo("Orientacion", d.Orientacion);
    o.Campo("CantRenglones", d.CantRenglones);
    // The Version argument decides this, not the marker text in the record. Where the layout lacks
    // these two fields they are left out, and reading such JSON sets them to 0.
    if (FormatoFrm::Disposicion(Version).TieneLargoMaxDesc) {
        o.Campo("LargoMaxDesc", d.LargoMaxDesc);
        o.Campo("MultiPagina", d.MultiPagina);
    }
    o.Campo("Etiquetas", Lista(d.Etiquetas, CamposEtiqueta));
    o.Campo("Cuadros", Lista(d.Cuadros, CamposCuadro));
    o.Campo("Imagenes", Lista(d.Imagenes, CamposImagen));
    o.Campo("CodigosBarras", Lista(d.CodigosBarras, CamposEtiqueta));
    return o.Sangrado();
}

// Judge the outcome by the return value: success does not clear an old text in Error. Failures in
// the parse or at the root type leave the record untouched, while later ones leave it cleared or
// partly filled.
bool FormularioDesdeJson(const QByteArray& Json, TDatosFormulario& d, QString& Error) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(Json, &error);
    if (error.error != QJsonParseError::NoError) {
        Error = QStringLiteral("JSON no válido en la posición %1: %2")
                    .arg(error.offset)
                    .arg(error.errorString());
        return false;
    }
    if (!doc.isObject()) {
        Error = QStringLiteral("se espera un objeto JSON");
        return false;
    }
    const QJsonObject raiz = doc.object();
    // Needed before any reading, because absent lists and the entries past the end of a short list
    // are never written.
    LimpiarFormulario(d);
    TLector l(Error);
    const QString nada;
    if (!l.SoloClaves(raiz,
                      {"Version", "TamanoPapel", "AnchoPagina", "AltoPagina", "Orientacion",
                       "CantRenglones", "LargoMaxDesc", "MultiPagina", "Etiquetas", "Cuadros",
                       "Imagenes", "CodigosBarras"},
                      nada))
        return false;
    // Checked apart because Texto would empty the marker when the key is absent, where a new
    // template should get "V21".
    if (raiz.contains(QLatin1StringView("Version"))) {
        if (!l.Texto(raiz, "Version", d.Version, nada))
            return false;
    } else {
        d.Version.AsignarBytes(std::string_view("V21"));
    }
    // The order decides which error is reported: with a bad "AltoPagina" and a bad entry in
    // "Cuadros", only the first is named and no area is read.
    return l.Entero(raiz, "TamanoPapel", d.TamanoPapel, nada) &&
           l.Entero(raiz, "AnchoPagina", d.AnchoPagina, nada) &&
           l.Entero(raiz, "AltoPagina", d.AltoPagina, nada) &&
           l.Entero(raiz, "Orientacion", d.Orientacion, nada) &&
           l.Entero(raiz, "CantRenglones", d.CantRenglones, nada) &&
           l.Entero(raiz, "LargoMaxDesc", d.LargoMaxDesc, nada) &&
           l.Entero(raiz, "MultiPagina", d.MultiPagina, nada) &&
           l.Area(raiz, "Etiquetas", d.Etiquetas, LeerEtiqueta) &&
           l.Area(raiz, "Cuadros", d.Cuadros, LeerCuadro) &&
           l.Area(raiz, "Imagenes", d.Imagenes, LeerImagen) &&
           l.Area(raiz, "CodigosBarras", d.CodigosBarras, LeerEtiqueta);
}
