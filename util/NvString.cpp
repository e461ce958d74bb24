#include "util/NvString.h"

#include "util/Errores.h"

#include <QLocale>
#include <limits>

namespace {

QChar MayusculaAscii(QChar c) {
    return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c;
}

bool EsDigito(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Replaces the first occurrence again and again until none is left. Searching restarts
// only where a replacement can have formed a new occurrence (just before the inserted
// text), which finds the same occurrences as restarting from the beginning.
QString ReemplazarHastaAgotar(QString texto, const QString& buscado, const QString& nuevo) {
    qsizetype desde = 0;
    for (;;) {
        const qsizetype pos = texto.indexOf(buscado, desde);
        if (pos < 0)
            return texto;
        texto.replace(pos, buscado.size(), nuevo);
        desde = std::max<qsizetype>(0, pos - buscado.size() + 1);
    }
}

} // namespace

QString BorrarCaracter(QChar c, const QString& t) {
    QString r = t;
    r.remove(c);
    return r;
}

QString BorrarEspacios(const QString& t) {
    return BorrarCaracter(u' ', t);
}

QString Replicar(QChar c, std::uint8_t n) {
    return QString(n, c);
}

QString Reemplazar(const QString& t, const QString& buscado, const QString& nuevo) {
    if (buscado.isEmpty())
        return t;
    if (!nuevo.contains(buscado))
        return ReemplazarHastaAgotar(t, buscado, nuevo);

    // The new text holds the searched one: park every occurrence under a placeholder first,
    // or the loop would keep finding what it has just inserted.
    const QString marcador(buscado.size(), QChar(0x00FF));
    if (nuevo.contains(marcador)) {
        // The searched text is made of the placeholder character itself; no placeholder
        // can help, so replace each occurrence of the original text once.
        QString r = t;
        return r.replace(buscado, nuevo);
    }
    return ReemplazarHastaAgotar(ReemplazarHastaAgotar(t, buscado, marcador), marcador, nuevo);
}

bool Coincide(const QString& t, const QString& mascara) {
    const qsizetype n = std::min(t.size(), mascara.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QChar m = MayusculaAscii(mascara[i]);
        if (m == u'*')
            return true;
        if (m != u'?' && m != MayusculaAscii(t[i]))
            return false;
    }
    if (t.size() > mascara.size())
        return false;
    for (qsizetype i = n; i < mascara.size(); ++i) {
        if (mascara[i] != u'*' && mascara[i] != u'?')
            return false;
    }
    return true;
}

QString RellenarIzq(const QString& t, std::uint8_t largo, QChar relleno) {
    if (t.size() > largo)
        return t.left(largo);
    return Replicar(relleno, static_cast<std::uint8_t>(largo - t.size())) + t;
}

QString RellenarDer(const QString& t, std::uint8_t largo, QChar relleno) {
    if (t.size() > largo)
        return t.left(largo);
    return t + Replicar(relleno, static_cast<std::uint8_t>(largo - t.size()));
}

QString SoloCaracteresValidos(const QString& t) {
    static constexpr char16_t letrasEspanolas[] = u"ÁÉÍÑÓÚáéíñóú";
    QString r;
    r.reserve(t.size());
    for (QChar c : t) {
        const bool valido =
            c == u' ' || c == u'-' || c == u'_' || EsDigito(c) || (c >= u'A' && c <= u'Z') ||
            (c >= u'a' && c <= u'z') ||
            std::u16string_view(letrasEspanolas).find(c.unicode()) != std::u16string_view::npos;
        if (valido)
            r.append(c);
    }
    return r;
}

QString QuitarDigitos(const QString& t) {
    QString r;
    r.reserve(t.size());
    for (QChar c : t) {
        if (!EsDigito(c))
            r.append(c);
    }
    return r;
}

std::int64_t ExtraerNumero(const QString& t) {
    QString digitos;
    for (QChar c : t) {
        if (EsDigito(c) && !(digitos.isEmpty() && c == u'0'))
            digitos.append(c);
    }
    if (digitos.isEmpty())
        return 0;
    constexpr auto maximo = std::numeric_limits<std::int64_t>::max();
    std::int64_t valor = 0;
    for (QChar c : digitos) {
        const int d = c.unicode() - u'0';
        if (valor > (maximo - d) / 10)
            throw ErrorConversion(QStringLiteral("'%1' no es un valor entero válido").arg(digitos));
        valor = valor * 10 + d;
    }
    return valor;
}

QString NombreArchivo(const QString& ruta, const QString& prefijo) {
    return prefijo + ruta.mid(ruta.lastIndexOf(u'\\') + 1);
}

bool EsNumero(const QString& t) {
    if (t.isEmpty())
        return false;
    const QString separador = QLocale().decimalPoint();
    for (QChar c : t) {
        if (!EsDigito(c) && !separador.contains(c))
            return false;
    }
    return true;
}

QString Capitalizar(const QString& t) {
    if (t.isEmpty())
        return t;
    return QLocale().toUpper(t.left(1)) + t.mid(1);
}
