/*
 * Converts between UTF-16 text and Windows-1252 bytes, using one table for 0x80 to 0x9F; other
 * codes up to 0xFF equal their byte. Decoding indexes the table, encoding searches it, and the fit
 * test chains both.
 */
#include "util/Cp1252.h"

#include <array>

namespace {

// Characters of the bytes 0x80 to 0x9F; the undefined ones keep their own number.
constexpr std::array<char16_t, 32> kAltos = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char ByteDe(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // The index gives the byte: U+201A is at index 2, so it becomes 0x82.
    for (std::size_t i = 0; i < kAltos.size(); ++i) {
        if (kAltos[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

QString DesdeCp1252(const char* datos, qsizetype largo) {
    QString r(largo, Qt::Uninitialized);
    for (qsizetype i = 0; i < largo; ++i) {
        const auto b = static_cast<unsigned char>(datos[i]);
        r[i] = QChar((b >= 0x80 && b < 0xA0) ? kAltos[b - 0x80] : char16_t(b));
    }
    return r;
}

QString DesdeCp1252(const QByteArray& bytes) {
    return DesdeCp1252(bytes.constData(), bytes.size());
}

QByteArray ACp1252(const QString& texto) {
    QByteArray r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        // A character outside the basic plane is one character to the user: one '?'.
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate())
            ++i;
        // A surrogate is not in the table, so ByteDe turns it into '?'.
        r.append(ByteDe(c.unicode()));
    }
    return r;
}

// A replaced character comes back as '?' and differs, while a real '?' still compares equal.
bool CabeEnCp1252(const QString& texto) {
    return DesdeCp1252(ACp1252(texto)) == texto;
}
