#include "report/Fuente.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QThread>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// Characters per inch of the matrix-printer fonts, 0 for any other face.
int CaracteresPorPulgada(const QString& nombre) {
    if (nombre.compare(QStringLiteral("Draft 10Cpi"), Qt::CaseInsensitive) == 0)
        return 10;
    if (nombre.compare(QStringLiteral("Draft 12Cpi"), Qt::CaseInsensitive) == 0)
        return 12;
    return 0;
}

struct Par {
    const char* windows;
    const char* dibujo;
};
#ifdef Q_OS_WIN
// Windows has the faces the suite prints with, so they are drawn as they are. Only the bitmap
// fonts, which do not scale, and the matrix-printer fonts, which only the printer has, get
// the TrueType face Windows itself puts in their place.
constexpr Par kPares[] = {
    {"MS Sans Serif", "Microsoft Sans Serif"},
    {"MS Serif", "Times New Roman"},
    {"Courier", "Courier New"},
    {"Draft 10Cpi", "Courier New"},
    {"Draft 12Cpi", "Courier New"},
};
#else
// Elsewhere the common Windows faces are missing: their metric-compatible Liberation faces
// keep every text as wide as on Windows.
constexpr Par kPares[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"MS Serif", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Draft 10Cpi", "Liberation Mono"},
    {"Draft 12Cpi", "Liberation Mono"},
};
#endif

} // namespace

QString FamiliaParaDibujar(const QString& nombre) {
    for (const Par& p : kPares) {
        if (nombre.compare(QLatin1String(p.windows), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(p.dibujo);
    }
    return nombre;
}

int TamanoParaDibujar(int puntos) {
    return puntos <= 0 ? 8 : std::min(puntos, kTamanoMaximoDibujo);
}

namespace {

QFont ConstruirFuente(const TFuente& f) {
    QFont q(FamiliaParaDibujar(f.Nombre));
    q.setPointSizeF(TamanoParaDibujar(f.Tamano));
    q.setBold(f.Estilo & fsNegrita);
    q.setItalic(f.Estilo & fsCursiva);
    q.setUnderline(f.Estilo & fsSubrayado);
    q.setStrikeOut(f.Estilo & fsTachado);
    q.setStyleHint(QFont::AnyStyle, QFont::PreferMatch);
    if (const int cpi = CaracteresPorPulgada(f.Nombre)) {
        // Fix the pitch whatever the size: the face's own advance plus the difference.
        q.setFixedPitch(true);
        q.setStyleHint(QFont::Monospace);
        const qreal avance = QFontMetricsF(q).horizontalAdvance(QLatin1Char('M'));
        q.setLetterSpacing(QFont::AbsoluteSpacing, 96.0 / cpi - avance);
    }
    return q;
}

// A new QFont looks its face up again, which costs more than measuring or drawing a label;
// a template uses a few fonts, so the last ones are kept and their copies share the face
// found. Only on the application's thread, and only while the application lives: fonts must
// not outlive it.
struct FuenteReciente {
    QString nombre;
    int tamano = 0;
    std::uint8_t estilo = 0;
    QFont fuente;
};
std::array<std::optional<FuenteReciente>, 8> gRecientes;
std::size_t gSiguiente = 0;
bool gLimpiezaRegistrada = false;

void OlvidarFuentes() {
    for (auto& r : gRecientes)
        r.reset();
    gLimpiezaRegistrada = false;
}

} // namespace

QFont FuenteQt(const TFuente& f) {
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return ConstruirFuente(f);
    for (const auto& r : gRecientes) {
        if (r && r->tamano == f.Tamano && r->estilo == f.Estilo && r->nombre == f.Nombre)
            return r->fuente;
    }
    if (!gLimpiezaRegistrada) {
        qAddPostRoutine(OlvidarFuentes);
        gLimpiezaRegistrada = true;
    }
    QFont q = ConstruirFuente(f);
    gRecientes[gSiguiente] = FuenteReciente{f.Nombre, f.Tamano, f.Estilo, q};
    gSiguiente = (gSiguiente + 1) % gRecientes.size();
    return q;
}

void InstalarSustitucionesDeFuentes() {
    for (const Par& p : kPares)
        QFont::insertSubstitution(QLatin1String(p.windows), QLatin1String(p.dibujo));
}

std::uint8_t EstiloDeQt(const QFont& f) {
    std::uint8_t e = 0;
    if (f.weight() >= QFont::Bold)
        e |= fsNegrita;
    if (f.italic())
        e |= fsCursiva;
    if (f.underline())
        e |= fsSubrayado;
    if (f.strikeOut())
        e |= fsTachado;
    return e;
}
