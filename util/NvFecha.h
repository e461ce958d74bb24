#pragma once
// The program's date-time value: days since 30 December 1899 as a double, with the time of
// day as the fraction (1.5 is noon of 31 December 1899).

#include <QDateTime>

using TFechaHora = double;

// True when the value is exactly 0, falls on 30 December 1899 at any time of day, or lies
// outside the calendar (years 1 to 9999), NaN and infinities included.
bool FechaVacia(TFechaHora f);

TFechaHora FechaHoraDesdeQt(const QDateTime& momento);
// Only for values where FechaVacia's calendar test passes.
QDateTime FechaHoraAQt(TFechaHora f);
TFechaHora Ahora();
