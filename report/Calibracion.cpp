/*
 * Keeps a position and scale correction per printer in QSettings, turns it into a device
 * transform, and paints the ruler page the correction is measured from. The figures read off that
 * page are stored under the printer's name, read back before use and turned into the transform.
 * CalibracionValida is the shared gate: both the reader and the transform fall back to doing
 * nothing when it fails.
 */
#include "report/Calibracion.h"

#include "report/PintorReporte.h"

#include <QPainter>
#include <QSettings>
#include <QUrl>
#include <cmath>

namespace {

constexpr double kPxPorMm = 96.0 / 25.4;

// Printer names may hold "/" or "\", which settings take for groups.
QString Clave(const QString& impresora, const char* valor) {
    // Percent-encoding keeps the whole name in one group: "\\srv\laser" gives
    // "Calibracion/%5C%5Csrv%5Claser/HorizontalMm". Changing this form would orphan the values
    // already stored.
    return QStringLiteral("Calibracion/") +
           QString::fromLatin1(QUrl::toPercentEncoding(impresora)) + u'/' + QLatin1String(valor);
}

} // namespace

bool CalibracionValida(const TCalibracion& c) {
    auto dentro = [](double v, double minimo, double maximo) {
        return std::isfinite(v) && v >= minimo && v <= maximo;
    };
    return dentro(c.HorizontalMm, -kMaxDesplazamientoMm, kMaxDesplazamientoMm) &&
           dentro(c.VerticalMm, -kMaxDesplazamientoMm, kMaxDesplazamientoMm) &&
           dentro(c.EscalaPorCiento, kMinEscalaPorCiento, kMaxEscalaPorCiento);
}

// Scales about the origin first and then shifts, so the offset itself is not scaled. With 102 %,
// 1.5 mm to the right and 600 dpi, x becomes 1.02 x + 35.4 pixels. Invalid values give the
// identity.
QTransform TransformacionCalibracion(const TCalibracion& c, double dpiX, double dpiY) {
    if (!CalibracionValida(c))
        return {};
    const double escala = c.EscalaPorCiento / 100.0;
    return QTransform(escala, 0, 0, escala, c.HorizontalMm * dpiX / 25.4,
                      c.VerticalMm * dpiY / 25.4);
}

TCalibracion LeerCalibracion(QSettings& ajustes, const QString& impresora) {
    if (impresora.isEmpty())
        return {};
    TCalibracion c;
    bool ok[3] = {true, true, true};
    // Missing keys read as the neutral values, so a printer with nothing stored comes out neutral
    // without a special case.
    c.HorizontalMm = ajustes.value(Clave(impresora, "HorizontalMm"), 0.0).toDouble(&ok[0]);
    c.VerticalMm = ajustes.value(Clave(impresora, "VerticalMm"), 0.0).toDouble(&ok[1]);
    c.EscalaPorCiento = ajustes.value(Clave(impresora, "EscalaPorCiento"), 100.0).toDouble(&ok[2]);
    // One unreadable or out-of-range value discards all three, so a half-valid calibration is
    // never applied.
    if (!ok[0] || !ok[1] || !ok[2] || !CalibracionValida(c))
        return {};
    return c;
}

// Values are stored as given; the range check happens in LeerCalibracion. Both must use the same
// three key names.
void GuardarCalibracion(QSettings& ajustes, const QString& impresora, const TCalibracion& c) {
    if (impresora.isEmpty())
        return;
    ajustes.setValue(Clave(impresora, "HorizontalMm"), c.HorizontalMm);
    ajustes.setValue(Clave(impresora, "VerticalMm"), c.VerticalMm);
    ajustes.setValue(Clave(impresora, "EscalaPorCiento"), c.EscalaPorCiento);
}

void PintarPaginaPrueba(QPainter& p, QSizeF papelMm) {
    const double ancho = papelMm.width();
    const double alto = papelMm.height();
    // Written as a negated test so that a NaN size is turned away too.
    if (!(ancho > 0 && alto > 0))
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pluma(Qt::black, 0.15 * kPxPorMm);
    // Flat caps end each tick exactly at its length; QPen's default square cap would add half the
    // pen's width at both ends.
    pluma.setCapStyle(Qt::FlatCap);
    p.setPen(pluma);
    auto px = [](double mm) { return mm * kPxPorMm; };

    // Lines every 10 mm across the sheet.
    for (int mm = 10; mm <= ancho; mm += 10)
        p.drawLine(QPointF(px(mm), 0), QPointF(px(mm), px(alto)));
    for (int mm = 10; mm <= alto; mm += 10)
        p.drawLine(QPointF(0, px(mm)), QPointF(px(ancho), px(mm)));
    // Ticks every millimetre from the corner: longer at 5, longest at 10.
    auto largo = [](int mm) { return mm % 10 == 0 ? 5.0 : mm % 5 == 0 ? 3.5 : 2.0; };
    for (int mm = 0; mm <= ancho; ++mm)
        p.drawLine(QPointF(px(mm), 0), QPointF(px(mm), px(largo(mm))));
    for (int mm = 0; mm <= alto; ++mm)
        p.drawLine(QPointF(0, px(mm)), QPointF(px(largo(mm)), px(mm)));

    // The numbers beside each 10 mm line, clear of the ticks.
    const TFuente numeros{QStringLiteral("Arial"), 7, 0, 0, 0};
    p.setFont(FuenteParaDispositivo(numeros, p.device()));
    for (int mm = 10; mm <= ancho; mm += 10)
        p.drawText(QPointF(px(mm + 0.6), px(9)), QString::number(mm));
    for (int mm = 20; mm <= alto; mm += 10)
        p.drawText(QPointF(px(5.6), px(mm - 0.6)), QString::number(mm));

    // How to read it, in the middle of the sheet.
    const int lejos = int(std::floor((ancho - 10) / 10)) * 10;
    const TFuente texto{QStringLiteral("Arial"), 10, 0, 0, 0};
    p.setFont(FuenteParaDispositivo(texto, p.device()));
    const QRectF caja(px(25), px(std::min(60.0, alto / 3)), px(std::max(10.0, ancho - 50)),
                      px(std::max(10.0, alto / 2)));
    // The white fill must come after the grid and before the text, or the lines would run through
    // the instructions. Starting 25 mm in leaves the edge ticks and numbers uncovered.
    p.fillRect(caja, Qt::white);
    p.drawText(
        caja.adjusted(px(2), px(2), -px(2), -px(2)),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
        QStringLiteral("Página de prueba de la impresora\n\n"
                       "Desplazamiento horizontal: mida con una regla desde el borde izquierdo "
                       "del papel hasta la línea de 10 mm; el desplazamiento es 10 menos lo "
                       "medido, en mm.\n"
                       "Desplazamiento vertical: lo mismo desde el borde superior del papel.\n"
                       "Escala: mida de la línea de 10 mm a la de %1 mm; la escala es %2 "
                       "dividido por lo medido, por 100, en %.\n\n"
                       "Escriba los valores en \"Calibrar impresora…\" de la vista previa.")
            .arg(lejos)
            .arg(lejos - 10));
    p.restore();
}
