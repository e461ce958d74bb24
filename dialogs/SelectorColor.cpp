/*
 * Offers sixteen named colours, each with a small swatch and its raw colour number as item data,
 * so the selection is read back from the data and not from the label. Setting a colour that is
 * missing from the list appends an entry for it, which stays there for later selections.
 */
#include "dialogs/SelectorColor.h"

#include <QPainter>
#include <QPixmap>

namespace {

QIcon Muestra(TColor c) {
    QPixmap pm(16, 12);
    pm.fill(ColorQt(c));
    QPainter p(&pm);
    p.setPen(Qt::black);
    // With this pen drawRect covers one pixel more than the given size, so 15 by 11 frames the
    // whole 16 by 12 pixmap.
    p.drawRect(0, 0, 15, 11);
    return QIcon(pm);
}

// How a colour outside the list is offered: the system's text colour by its use, other
// system colours by their index, plain ones by their red, green and blue.
QString NombreFueraDeLista(TColor c) {
    if (c == clWindowText)
        return QStringLiteral("Texto de ventana");
    if (EsColorSistema(c))
        return QStringLiteral("Color del sistema %1").arg(c & 0xFF);
    if ((c >> 24) == 0)
        return QStringLiteral("Personalizado ") + ColorQt(c).name().toUpper();
    return QStringLiteral("Personalizado %1").arg(c, 8, 16, QLatin1Char('0'));
}

} // namespace

SelectorColor::SelectorColor(QWidget* parent) : QComboBox(parent) {
    struct Entrada {
        TColor color;
        const char* nombre;
    };
    static constexpr Entrada kColores[] = {
        {clBlack, "Negro"},        {clMaroon, "Granate"},   {clGreen, "Verde"},
        {clOlive, "Oliva"},        {clNavy, "Azul marino"}, {clPurple, "Púrpura"},
        {clTeal, "Verde azulado"}, {clGray, "Gris"},        {clSilver, "Plata"},
        {clRed, "Rojo"},           {clLime, "Lima"},        {clYellow, "Amarillo"},
        {clBlue, "Azul"},          {clFuchsia, "Fucsia"},   {clAqua, "Aguamarina"},
        {clWhite, "Blanco"},
    };
    for (const Entrada& e : kColores)
        addItem(Muestra(e.color), QString::fromUtf8(e.nombre), QVariant::fromValue<uint>(e.color));
    SetColor(clWhite);
    // Connected after the first selection. From here on SetColor emits ColorCambiado just as a
    // user's choice does, but only when the index really changes.
    connect(this, &QComboBox::currentIndexChanged, this, [this] { emit ColorCambiado(Color()); });
}

TColor SelectorColor::Color() const {
    // With no current item the data is invalid, and white is returned.
    return currentData().isValid() ? TColor(currentData().toUInt()) : clWhite;
}

void SelectorColor::SetColor(TColor color) {
    int i = findData(QVariant::fromValue<uint>(color));
    if (i < 0) {
        addItem(Muestra(color), NombreFueraDeLista(color), QVariant::fromValue<uint>(color));
        i = count() - 1;
    }
    setCurrentIndex(i);
}
