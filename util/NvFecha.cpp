#include "util/NvFecha.h"

#include <cmath>

namespace {

const QDate kDiaCero(1899, 12, 30);
// 1 January 0001 and the day after 31 December 9999, counted from the zero day.
constexpr double kPrimerDia = -693593.0;
constexpr double kDiaSiguienteAlUltimo = 2958466.0;
constexpr double kMsPorDia = 86400000.0;

} // namespace

bool FechaVacia(TFechaHora f) {
    if (!std::isfinite(f) || f <= kPrimerDia - 1.0 || f >= kDiaSiguienteAlUltimo)
        return true;
    return std::trunc(f) == 0.0;
}

TFechaHora FechaHoraDesdeQt(const QDateTime& momento) {
    const double dias = static_cast<double>(kDiaCero.daysTo(momento.date()));
    const double fraccion = momento.time().msecsSinceStartOfDay() / kMsPorDia;
    // Before the zero day the fraction still counts forward from midnight: -1.25 is
    // 29 December 1899 at 06:00.
    return dias < 0 ? dias - fraccion : dias + fraccion;
}

QDateTime FechaHoraAQt(TFechaHora f) {
    const double dias = std::trunc(f);
    const double fraccion = std::fabs(f - dias);
    const auto ms = static_cast<int>(std::llround(fraccion * kMsPorDia));
    QDateTime r(kDiaCero.addDays(static_cast<qint64>(dias)), QTime(0, 0));
    return r.addMSecs(ms);
}

TFechaHora Ahora() {
    return FechaHoraDesdeQt(QDateTime::currentDateTime());
}
