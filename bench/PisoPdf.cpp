// The floor for velmo-frm render --pdf: a bare Qt program that writes 1000 clipped text
// boxes to one A4 PDF page with QPdfWriter, nothing else.

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QPdfWriter pdf(QString::fromLocal8Bit(argv[1]));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    QPainter p(&pdf);
    const double escala = pdf.resolution() / 96.0;
    p.scale(escala, escala);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(8 * 96.0 / pdf.resolution());
    p.setFont(f);
    for (int i = 0; i < 1000; ++i) {
        const QRect caja((i % 8) * 95, (i / 8) * 8, 90, 13);
        p.drawText(caja, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Texto de caja %1").arg(i));
    }
    return p.end() ? 0 : 1;
}
