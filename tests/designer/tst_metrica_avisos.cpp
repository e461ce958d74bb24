// Field warnings in the metric display: while "&Métrica" is held, a red outline around the
// samples that run past the page or into each other, and nowhere else.
#include "report/CapaReporte.h"
#include "report/PaginaReporte.h"
#include "tests/designer/VentanaPrueba.h"

#include <QPushButton>
#include <QSpinBox>

namespace {

void Ubicar(TFrmPrincipal& f, ControlElemento* e, int arriba, int izquierda) {
    f.JvLblClick(e);
    f.SpnEditUbicacionVer->setValue(arriba);
    f.SpnEditUbicacionHor->setValue(izquierda);
}

int Rojos(const QImage& img, QRect zona) {
    int n = 0;
    zona = zona.intersected(img.rect());
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x) {
            const QRgb c = img.pixel(x, y);
            n += qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80 ? 1 : 0;
        }
    return n;
}

// The strip just outside a zone's left edge, where its outline runs.
QRect BordeIzquierdo(const QRect& r) {
    return QRect(r.left() - 2, r.top(), 2, r.height());
}

} // namespace

class TestMetricaAvisos : public QObject {
    Q_OBJECT

private slots:
    void contornoRojo() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        Ubicar(f, v.AgregarTexto("Factura"), 10, 100);
        // Forty characters from near the right edge: the sample runs past it.
        Ubicar(f, v.AgregarCampo("Emisor", "NombreEmisor"), 60, 600);
        f.SetModificado(false);

        QCOMPARE(Rojos(f.TitleBand1->grab().toImage(), f.TitleBand1->rect()), 0);
        QTest::mousePress(f.JvXPButton1, Qt::LeftButton);
        QVERIFY(f.CapaMetrica && f.CapaMetrica->isVisible());
        QCOMPARE(f.AQRLbl.size(), std::size_t(2));
        const QRect fijo = f.AQRLbl[0].Rect;
        const QRect campo = f.AQRLbl[1].Rect;
        QCOMPARE(f.CapaMetrica->Avisos(), std::vector<QRect>{campo});
        const QImage img = f.TitleBand1->grab().toImage();
        QVERIFY(Rojos(img, BordeIzquierdo(campo)) >= campo.height());
        QCOMPARE(Rojos(img, fijo.adjusted(-3, -3, 3, 3)), 0);
        QTest::mouseRelease(f.JvXPButton1, Qt::LeftButton);
        QCOMPARE(Rojos(f.TitleBand1->grab().toImage(), f.TitleBand1->rect()), 0);

        // Moved clear of the edge: no outline; the warnings change nothing of the template.
        Ubicar(f, f.ALbl[2], 60, 100);
        f.SetModificado(false);
        QTest::mousePress(f.JvXPButton1, Qt::LeftButton);
        QVERIFY(f.CapaMetrica->Avisos().empty());
        QCOMPARE(Rojos(f.TitleBand1->grab().toImage(), f.TitleBand1->rect()), 0);
        QTest::mouseRelease(f.JvXPButton1, Qt::LeftButton);
        QVERIFY(!f.Modificado());
        QVERIFY(v.guion.llamadas.isEmpty());
    }

    // Repeated rows running into the field below outline the row and the field.
    void renglonesSobreUnCampo() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        auto* renglon = v.AgregarCampo("Renglones", "CantidadRn");
        Ubicar(f, renglon, 300, 100);
        Ubicar(f, v.AgregarTexto("Subtotal"), 300 + 3 * renglon->height(), 100);
        f.JvSpinEditCRenglones->setValue(5);
        QTest::mousePress(f.JvXPButton1, Qt::LeftButton);
        const std::vector<QRect> zonas = f.CapaMetrica->Avisos();
        QCOMPARE(zonas.size(), std::size_t(2));
        QCOMPARE(zonas[0], f.AQRLbl[3].Rect); // the fourth row
        QCOMPARE(zonas[1], f.AQRLbl[5].Rect); // the fixed text
        const QImage img = f.TitleBand1->grab().toImage();
        QVERIFY(Rojos(img, BordeIzquierdo(zonas[0])) > 0);
        QCOMPARE(Rojos(img, BordeIzquierdo(f.AQRLbl[1].Rect).adjusted(0, 2, 0, -2)), 0);
        QTest::mouseRelease(f.JvXPButton1, Qt::LeftButton);
    }
};

VELMO_GUI_TEST_MAIN(TestMetricaAvisos)
#include "tst_metrica_avisos.moc"
