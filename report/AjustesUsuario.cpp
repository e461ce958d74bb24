#include "report/AjustesUsuario.h"

#include <QSettings>

std::unique_ptr<QSettings> AjustesUsuario() {
    // Named here rather than taken from the application, so every caller (tests too) reads
    // and writes the same place.
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Velmo"), QStringLiteral("Velmo"));
}
