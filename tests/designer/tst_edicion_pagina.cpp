// The one edit path: every command that changes elements keeps the same rules (the labels'
// left margin, snapping, what a template can hold) and ends in one undo step that marks the
// template modified. Driven through the real pointer, keys, menus and panel.
#include "designer/ControlFigura.h"
#include "designer/Cuadricula.h"
#include "designer/EdicionPagina.h"
#include "designer/Seleccion.h"
#include "report/GeometriaSeleccion.h"
#include "report/Pagina.h"
#include "report/PaginaReporte.h"
#include "tests/designer/VentanaPrueba.h"
#include "json/PortapapelesElementos.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QUndoStack>

namespace {

QPoint Centro(const QWidget* w) {
    return w->mapTo(w->window(), QPoint(w->width() / 2, w->height() / 2));
}

// A press on the element, moves with the left button held, and the release.
void Arrastrar(VentanaActiva& v, const QWidget* e, QPoint recorrido, int pasos,
               Qt::KeyboardModifiers mods = {}) {
    const QPoint inicio = Centro(e);
    QTest::mousePress(v.ventana(), Qt::LeftButton, mods, inicio);
    for (int i = 1; i <= pasos; ++i)
        QTest::mouseMove(v.ventana(), inicio + recorrido * i / pasos);
    QTest::mouseRelease(v.ventana(), Qt::LeftButton, mods, inicio + recorrido);
}

// A wide fixed text at (30, 100) and a box at (cuadroX, 200), in a document that counts as
// unmodified and has no history.
struct Pagina {
    ControlEtiqueta* etiqueta = nullptr;
    ControlFigura* cuadro = nullptr;
};
Pagina Preparar(VentanaPrueba& v, int cuadroX = 200) {
    TFrmPrincipal& f = *v.f;
    Pagina p;
    // Wide, so that the pointer stays well inside it while it is dragged.
    p.etiqueta = v.AgregarTexto(QStringLiteral("Total de la factura en pesos"));
    p.etiqueta->move(30, 100);
    p.cuadro = f.AgregarCuadro(TDatosCuadro{});
    p.cuadro->setGeometry(cuadroX, 200, 100, 40);
    f.SetModificado(false);
    f.PilaDeshacer->clear();
    f.ReiniciarHistorial();
    v.guion.llamadas.clear();
    return p;
}

// Boxes up to a count, as an opened template's (no step, no check).
void LlenarCuadros(TFrmPrincipal& f, int cantidad) {
    while (f.UltimoCuadro() < cantidad)
        f.AgregarCuadro(TDatosCuadro{});
    f.SetModificado(false);
    f.ReiniciarHistorial();
}

int Avisos(const VentanaPrueba& v, const QString& texto) {
    int n = 0;
    for (const LlamadaPresentador& l : v.guion.DelTipo(QStringLiteral("Mensaje")))
        n += l.texto.contains(texto) ? 1 : 0;
    return n;
}

} // namespace

class TestEdicionPagina : public QObject {
    Q_OBJECT

private slots:
    // Each command over the label at left 30 (with the box beside it where the command takes
    // several), asked to take the label left of the 20 px margin. "margen" is where the label
    // ends: 20 where the rule applies, further left where it does not (one element alone, which
    // the pointer puts back when it leaves it).
    void margenYUnPaso_data() {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<int>("margen");
        QTest::addColumn<int>("cuadroX"); // where the box ends
        QTest::addColumn<bool>("aviso");  // the notice that the margin stopped labels
        QTest::newRow("arrastre de uno (no aplica)") << "arrastre de uno" << 10 << 200 << false;
        QTest::newRow("arrastre de varios") << "arrastre de varios" << 20 << 190 << false;
        QTest::newRow("teclas de uno (no aplica)") << "teclas de uno" << 10 << 200 << false;
        QTest::newRow("teclas de varios") << "teclas de varios" << 20 << 190 << false;
        QTest::newRow("panel de uno (no aplica)") << "panel" << 5 << 200 << false;
        QTest::newRow("alinear a la izquierda") << "alinear a la izquierda" << 20 << 5 << true;
        QTest::newRow("izq / der campos") << "izq / der campos" << 20 << 200 << true;
    }
    void margenYUnPaso() {
        QFETCH(QString, comando);
        QFETCH(int, margen);
        QFETCH(int, cuadroX);
        QFETCH(bool, aviso);
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        const Pagina p = Preparar(v, comando == "alinear a la izquierda" ? 5 : 200);
        const bool varios = comando.endsWith(QLatin1String("varios")) ||
                            comando == QLatin1String("alinear a la izquierda");
        // Aligning keeps the active element put: the box, left of the margin.
        f.JvLblClick(comando == "alinear a la izquierda" ? static_cast<ControlElemento*>(p.cuadro)
                                                         : p.etiqueta);
        if (varios)
            f.Seleccionados->PonerVarios({p.etiqueta, p.cuadro});
        f.SetModificado(false);
        const int pasos = f.PilaDeshacer->count();

        if (comando == "arrastre de uno") {
            Arrastrar(v, p.etiqueta, QPoint(-20, 0), 2);
        } else if (comando == "arrastre de varios") {
            Arrastrar(v, p.etiqueta, QPoint(-25, 0), 5);
        } else if (comando.startsWith(QLatin1String("teclas"))) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left,
                            Qt::ControlModifier | Qt::ShiftModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left,
                            Qt::ControlModifier | Qt::ShiftModifier);
        } else if (comando == "panel") {
            f.SpnEditUbicacionHor->setValue(5);
        } else if (comando == "alinear a la izquierda") {
            f.AccionFormato(TFormato::AlinearIzquierda)->trigger();
        } else if (comando == "izq / der campos") {
            v.guion.enteros.enqueue(-50);
            f.IzqDerCampos1->trigger();
        }
        QCOMPARE(p.etiqueta->x(), margen);
        QCOMPARE(p.cuadro->x(), cuadroX);
        QCOMPARE(f.PilaDeshacer->count(), pasos + 1);
        QVERIFY(f.Modificado());
        QCOMPARE(Avisos(v, EdicionPagina::AvisoMargen()), aviso ? 1 : 0);
        // The step takes the whole command back.
        f.DeshacerClick();
        QCOMPARE(p.etiqueta->x(), 30);
    }

    // A Ctrl or Shift click whose pointer moves a few pixels while pressed only changes the
    // selection: nothing moves, with or without snapping, and no step is recorded.
    void clicAlternadoNoArrastra_data() {
        QTest::addColumn<int>("pixeles");
        QTest::addColumn<bool>("ajustar");
        QTest::addColumn<bool>("shift");
        for (int px = 1; px <= 3; ++px) {
            QTest::addRow("ctrl %d px", px) << px << false << false;
            QTest::addRow("ctrl %d px con ajuste", px) << px << true << false;
            QTest::addRow("shift %d px con ajuste", px) << px << true << true;
        }
    }
    void clicAlternadoNoArrastra() {
        QFETCH(int, pixeles);
        QFETCH(bool, ajustar);
        QFETCH(bool, shift);
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        const Pagina p = Preparar(v);
        f.CuadriculaPagina->SetAjustar(ajustar);
        // An earlier drag leaves an origin behind that a stray drag would have used.
        Arrastrar(v, p.cuadro, QPoint(7, 5), 2);
        const QRect cuadro = p.cuadro->geometry();
        const QRect etiqueta = p.etiqueta->geometry();
        const int pasos = f.PilaDeshacer->count();
        Arrastrar(v, p.etiqueta, QPoint(pixeles, pixeles), pixeles,
                  shift ? Qt::ShiftModifier : Qt::ControlModifier);
        QCOMPARE(p.etiqueta->geometry(), etiqueta);
        QCOMPARE(p.cuadro->geometry(), cuadro);
        QCOMPARE(f.PilaDeshacer->count(), pasos);
        QVERIFY(f.Seleccionados->Contiene(p.etiqueta));
        QVERIFY(f.Seleccionados->Contiene(p.cuadro));
        f.CuadriculaPagina->SetAjustar(false);
    }

    // Snapping where the command snaps: a drag, and a paste.
    void ajuste() {
        VentanaActiva v;
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        const Pagina p = Preparar(v);
        f.CuadriculaPagina->SetTamanoMm(5);
        f.CuadriculaPagina->SetAjustar(true);
        // 5 mm lines from the paper's corner where the printout has it (7.56 px left of the
        // band's and 18.90 px above it): across at pixels -8, 11, 30, ... 144, 163, 182; down
        // at -19, 0, 19, ... 208, 227.
        const QPointF hoja = f.CuadriculaPagina->Origen();
        QCOMPARE(hoja, QPointF(-2, -5) * 96 / 25.4);
        Arrastrar(v, p.cuadro, QPoint(-30, 12), 3);
        QCOMPARE(p.cuadro->pos(), AjustarACuadricula(QPoint(170, 212), 5, hoja));
        QCOMPARE(p.cuadro->pos(), QPoint(163, 208));
        f.JvLblClick(p.cuadro);
        f.CopiarClick();
        f.PegarClick();
        const ControlElemento* pegado = f.ElementosSeleccionados().first();
        QVERIFY(pegado != p.cuadro);
        QCOMPARE(pegado->pos(), AjustarACuadricula(QPoint(172, 218), 5, hoja));
        f.CuadriculaPagina->SetAjustar(false);
    }

    // What a template cannot hold is refused whole, with a message, and changes nothing.
    void loQueLaPlantillaNoAdmite_data() {
        QTest::addColumn<QString>("comando");
        QTest::newRow("agregar cuadro") << "agregar cuadro";
        QTest::newRow("duplicar") << "duplicar";
        QTest::newRow("pegar") << "pegar";
    }
    void loQueLaPlantillaNoAdmite() {
        QFETCH(QString, comando);
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        // Two boxes on the clipboard, before the page is full.
        ControlFigura* a = f.AgregarCuadro(TDatosCuadro{});
        ControlFigura* b = f.AgregarCuadro(TDatosCuadro{});
        f.JvLblClick(a);
        f.Seleccionados->PonerVarios({a, b});
        f.CopiarClick();
        LlenarCuadros(f, 255);
        f.JvLblClick(a);
        f.SetModificado(false);
        v.guion.llamadas.clear();
        const int pasos = f.PilaDeshacer->count();
        if (comando == "agregar cuadro")
            f.BitBtnCuadros->click();
        else if (comando == "duplicar")
            f.PegarObjeto1Click();
        else
            f.PegarClick();
        QCOMPARE(f.UltimoCuadro(), 255);
        QCOMPARE(f.ElementosEnPagina().size(), 255);
        QCOMPARE(f.PilaDeshacer->count(), pasos);
        QVERIFY(!f.Modificado());
        QCOMPARE(v.guion.DelTipo(QStringLiteral("Mensaje")).size(), 1);
        QVERIFY2(v.guion.llamadas.last().texto.startsWith(QStringLiteral("No se puede ") + comando),
                 qPrintable(v.guion.llamadas.last().texto));
        QVERIFY(v.guion.llamadas.last().texto.contains(QStringLiteral("admite hasta 255 cuadros")));
    }

    // More boxes than a template holds (as only a page built by other means can have) are
    // neither copied short nor cut.
    void copiarYCortarDeMas() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        LlenarCuadros(f, 256);
        QApplication::clipboard()->setText(QStringLiteral("antes"));
        f.SeleccionarTodoClick();
        f.CopiarClick();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("antes"));
        f.CortarClick();
        QCOMPARE(f.ElementosEnPagina().size(), 256);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("antes"));
        const auto mensajes = v.guion.DelTipo(QStringLiteral("Mensaje"));
        QCOMPARE(mensajes.size(), 2);
        QVERIFY(mensajes[0].texto.startsWith(QStringLiteral("No se puede copiar")));
        QVERIFY(mensajes[1].texto.startsWith(QStringLiteral("No se puede cortar")));
    }

    // "Pegar" only with a document, and only with elements of ours on the clipboard.
    void pegarSoloConDocumento() {
        QApplication::clipboard()->clear();
        VentanaPrueba sin(false);
        VentanaPrueba con;
        ControlEtiqueta* e = con.AgregarTexto(QStringLiteral("Total"));
        QVERIFY(!sin.f->Pegar1->isEnabled());
        QVERIFY(!con.f->Pegar1->isEnabled());
        con.f->JvLblClick(e);
        con.f->CopiarClick();
        QVERIFY(con.f->Pegar1->isEnabled());
        QVERIFY(!sin.f->Pegar1->isEnabled());
        // Ctrl+V, or the command reached otherwise, does nothing without a document.
        sin.f->PegarClick();
        QVERIFY(sin.f->ElementosEnPagina().isEmpty());
        QVERIFY(!sin.f->Modificado());
        QApplication::clipboard()->setText(QStringLiteral("texto de otro programa"));
        QVERIFY(!con.f->Pegar1->isEnabled());
    }

    // A label copied left of the margin is pasted at the margin, not further left, so the
    // pointer passing over it does not move it afterwards.
    void pegarNoQuedaALaIzquierdaDelMargen() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        ControlEtiqueta* e = v.AgregarTexto(QStringLiteral("Total"));
        f.JvLblClick(e);
        f.SpnEditUbicacionHor->setValue(5);
        QCOMPARE(e->x(), 5);
        f.CopiarClick();
        f.PegarClick();
        const ControlElemento* pegado = f.ElementosSeleccionados().first();
        QVERIFY(pegado != e);
        QCOMPARE(pegado->x(), 20);
        QCOMPARE(pegado->y(), e->y() + 10);
    }

    // A paste into a smaller paper lands on the sheet, keeping the group's layout.
    void pegarEnUnPapelMenor() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        ControlFigura* a = f.AgregarCuadro(TDatosCuadro{});
        a->setGeometry(600, 1000, 100, 40);
        ControlFigura* b = f.AgregarCuadro(TDatosCuadro{});
        b->setGeometry(650, 1050, 50, 20);
        f.JvLblClick(a);
        f.Seleccionados->PonerVarios({a, b});
        f.CopiarClick();
        f.PaperSize->setCurrentText(QStringLiteral("A5 148 x 210 mm"));
        QCOMPARE(f.QRFrm->AnchoMm(), 148.0);
        const QRect hoja(-MmAPixeles(PaginaReporte::kMargenIzquierdoMm),
                         -MmAPixeles(PaginaReporte::kMargenSuperiorMm), MmAPixeles(148),
                         MmAPixeles(210));
        f.PegarClick();
        const QList<ControlElemento*> pegados = f.ElementosSeleccionados();
        QCOMPARE(pegados.size(), 2);
        QRect grupo;
        for (const ControlElemento* e : pegados) {
            QVERIFY2(hoja.contains(e->geometry()),
                     qPrintable(QStringLiteral("%1,%2").arg(e->x()).arg(e->y())));
            grupo |= e->geometry();
        }
        QCOMPARE(grupo.size(), QSize(100, 70));
    }
};

QTEST_MAIN(TestEdicionPagina)
#include "tst_edicion_pagina.moc"
