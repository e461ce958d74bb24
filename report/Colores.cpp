#include "report/Colores.h"

#include <QGuiApplication>
#include <QPalette>

bool EsColorSistema(TColor c) {
    return (c & 0xFF000000u) == clSystemColor || (c & 0xFF000000u) == 0x80000000u;
}

namespace {

// The Windows system-colour indexes that make sense on a page, by their palette role.
QColor ColorDeSistema(std::uint8_t indice) {
    const QPalette p = QGuiApplication::palette();
    switch (indice) {
    case 5: // window background
        return p.color(QPalette::Base);
    case 8:  // window text
    case 18: // button text
        return p.color(QPalette::WindowText);
    case 13: // highlight
        return p.color(QPalette::Highlight);
    case 14: // highlighted text
        return p.color(QPalette::HighlightedText);
    case 15: // button face
        return p.color(QPalette::Button);
    case 16: // button shadow
        return p.color(QPalette::Dark);
    case 17: // grey text
        return p.color(QPalette::Disabled, QPalette::Text);
    case 20: // button highlight
        return p.color(QPalette::Light);
    case 24: // tooltip background
        return p.color(QPalette::ToolTipBase);
    case 23: // tooltip text
        return p.color(QPalette::ToolTipText);
    default:
        return p.color(QPalette::Window);
    }
}

} // namespace

QColor ColorQt(TColor c) {
    if (c == clNone)
        return Qt::transparent;
    if (c == clDefault)
        return ColorDeSistema(15);
    if (EsColorSistema(c))
        return ColorDeSistema(static_cast<std::uint8_t>(c & 0xFF));
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

TColor ColorDeQt(const QColor& c) {
    const QColor rgb = c.toRgb();
    return TColor(rgb.red()) | (TColor(rgb.green()) << 8) | (TColor(rgb.blue()) << 16);
}
