#pragma once
// Small text and number routines shared by the whole program. Pure functions: none keeps
// state; only EsNumero and Capitalizar read the locale (QLocale()).

#include <QString>
#include <cstdint>

// Kind of value a catalog field holds. One byte, stored in the catalog.
enum TTipoDato : std::uint8_t {
    tdTexto = 0,
    tdImporte = 1,
    tdNota = 2,
    tdFecha = 3,
    tdHora = 4,
    tdCodBarras = 5,
};

QString BorrarCaracter(QChar c, const QString& t);
QString BorrarEspacios(const QString& t);
QString Replicar(QChar c, std::uint8_t n);
QString Reemplazar(const QString& t, const QString& buscado, const QString& nuevo);
bool Coincide(const QString& t, const QString& mascara);
QString RellenarIzq(const QString& t, std::uint8_t largo, QChar relleno);
QString RellenarDer(const QString& t, std::uint8_t largo, QChar relleno);
QString SoloCaracteresValidos(const QString& t);
QString QuitarDigitos(const QString& t);
// Throws ErrorConversion when the digits do not fit a signed 64-bit integer.
std::int64_t ExtraerNumero(const QString& t);
// Only the backslash separates folders here, as in the paths of the business suite.
QString NombreArchivo(const QString& ruta, const QString& prefijo);
bool EsNumero(const QString& t);
QString Capitalizar(const QString& t);
