// After a save, every command that changes an element or the page marks the template
// modified, so that closing asks before the change is lost; one that changes nothing does
// not.
#include "designer/PanelPropiedades.h"
#include "dialogs/DialogoFuente.h"
#include "dialogs/SelectorColor.h"
#include "tests/designer/VentanaPrueba.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QUndoStack>

// Runs designer commands on a template in a known clean state and checks what they do to the
// modified flag. The first test saves the template, runs one command and compares the flag, the
// Save action and the question asked on closing with the table. The second drives commands with
// mouse and keyboard and counts undo steps, flag signals and panel writes, so that a command doing
// its work twice is noticed. In both, the scripted answers must be queued before the command that
// asks for them, and the clean state set after the setup.
class TestModificado : public QObject {
    Q_OBJECT

private slots:
    void cadaCambioSeGuarda_data() {
        QTest::addColumn<QString>("activo"); // texto, renglon, cuadro or nada
        // Either the object name of an action or button, or a label handled in the branches of the
        // test. A label that no branch knows ends up as an action name in the last one.
        QTest::addColumn<QString>("comando");
        QTest::addColumn<bool>("cambia");
        QTest::newRow("fuente elegida") << "texto"
                                        << "fuente" << true;
        // Accepting the dialog is not a change in itself; only a different font is.
        QTest::newRow("fuente aceptada sin cambios") << "texto"
                                                     << "fuente igual" << false;
        QTest::newRow("fuente cancelada") << "texto"
                                          << "fuente cancelada" << false;
        QTest::newRow("Draft10") << "texto"
                                 << "MDraft10" << true;
        QTest::newRow("Draft12") << "texto"
                                 << "MDraft12" << true;
        QTest::newRow("pegar otra fuente por defecto") << "texto"
                                                       << "pegar otra" << true;
        QTest::newRow("pegar la misma fuente") << "texto"
                                               << "TomarFuenteXDefecto" << false;
        // The default font is not part of the template, so setting it from an element, or with its
        // own button in the next row, leaves nothing to save.
        QTest::newRow("copiar fuente por defecto") << "texto"
                                                   << "EstablecerFuenteXDefecto" << false;
        QTest::newRow("fuente por defecto") << "nada"
                                            << "BitBtn1" << false;
        QTest::newRow("subir 15") << "nada"
                                  << "subir -15" << true;
        QTest::newRow("subir 0") << "nada"
                                 << "subir 0" << false;
        QTest::newRow("subir cancelado") << "nada"
                                         << "subir cancelado" << false;
        QTest::newRow("derecha 5") << "nada"
                                   << "derecha 5" << true;
        QTest::newRow("copiar renglon") << "renglon"
                                        << "CopiarPropRenglon" << true;
        // The ending "alineado" is read by the setup, which puts both row fields at the same
        // height.
        QTest::newRow("copiar renglon ya alineado") << "renglon"
                                                    << "CopiarPropRenglon alineado" << false;
        QTest::newRow("duplicar texto") << "texto"
                                        << "PegarObjeto1" << true;
        QTest::newRow("duplicar cuadro") << "cuadro"
                                         << "PegarObjeto1" << true;
        QTest::newRow("panel mueve un texto") << "texto"
                                              << "panel vertical" << true;
        QTest::newRow("panel deja todo igual") << "texto"
                                               << "panel igual" << false;
        QTest::newRow("panel engrosa un cuadro") << "cuadro"
                                                 << "panel grosor" << true;
        QTest::newRow("panel pinta un cuadro") << "cuadro"
                                               << "panel color" << true;
        QTest::newRow("agregar cuadro") << "nada"
                                        << "BitBtnCuadros" << true;
        QTest::newRow("agregar imagen") << "nada"
                                        << "BitBtnAgregarImg" << true;
        QTest::newRow("cantidad de renglones") << "nada"
                                               << "renglones" << true;
        QTest::newRow("largo de la descripcion") << "nada"
                                                 << "descripcion" << true;
        QTest::newRow("texto fijo reescrito") << "texto"
                                              << "doble clic" << true;
        QTest::newRow("texto fijo igual") << "texto"
                                          << "doble clic igual" << false;
    }
    void cadaCambioSeGuarda() {
        QFETCH(QString, activo);
        QFETCH(QString, comando);
        QFETCH(bool, cambia);
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        f.NuevoClick();
        ControlEtiqueta* texto = v.AgregarTexto("Total");
        ControlElemento* renglon = v.AgregarCampo("Renglones", "CantidadRn");
        ControlElemento* otroRenglon = v.AgregarCampo("Renglones", "DescripcionRn");
        ControlFigura* cuadro = f.AgregarCuadro({});
        texto->move(30, 40);
        renglon->move(30, 200);
        // At 200 it is level with the active row field, and with both fonts as created there is
        // nothing to copy. At 230 the command has to move it.
        otroRenglon->move(200, comando.endsWith("alineado") ? 200 : 230);
        if (activo == "texto")
            f.JvLblClick(texto);
        else if (activo == "renglon")
            f.JvLblClick(renglon);
        else if (activo == "cuadro")
            f.JvLblClick(cuadro);
        // The default font has to differ from the element's before the save, so that afterwards
        // only the pasting can mark the template. The scripted dialog returns the font it was
        // offered, in red.
        if (comando == "pegar otra") {
            v.guion.fuentes << [](const DatosFuente& d) {
                DatosFuente otra = d;
                otra.color = clRed;
                return std::optional(otra);
            };
            f.BitBtn1->click();
        }

        QTemporaryDir dir;
        // The save asks for a file name, and this is the answer. The flag must then be off, or the
        // checks below would prove nothing.
        v.guion.archivos << dir.filePath("plantilla.frm");
        f.Guardar->trigger();
        QVERIFY(!f.Modificado());

        // The result of findChild is used unchecked, so the name must be that of an existing
        // action.
        auto accion = [&f](const char* nombre) { f.findChild<QAction*>(nombre)->trigger(); };
        if (comando == "fuente") {
            v.guion.fuentes << [](const DatosFuente& d) {
                DatosFuente otra = d;
                otra.tamano = 20;
                return std::optional(otra);
            };
            accion("CambiarFuente");
        } else if (comando == "fuente igual") {
            // Returns exactly what was offered, as when the user accepts without touching
            // anything.
            v.guion.fuentes << [](const DatosFuente& d) { return std::optional(d); };
            accion("CambiarFuente");
        } else if (comando == "fuente cancelada") {
            // An empty optional is a cancelled dialog.
            v.guion.fuentes << [](const DatosFuente&) { return std::optional<DatosFuente>(); };
            accion("CambiarFuente");
        } else if (comando == "pegar otra") {
            accion("TomarFuenteXDefecto");
        } else if (comando == "BitBtn1") {
            v.guion.fuentes << [](const DatosFuente& d) {
                DatosFuente otra = d;
                otra.nombre = "Arial";
                return std::optional(otra);
            };
            f.BitBtn1->click();
        } else if (comando.startsWith("subir") || comando.startsWith("derecha")) {
            // The number is what follows the first space: "subir -15" gives -15 and "derecha 5"
            // gives 5. The word "cancelado" is no number, so it is handled first.
            if (comando.endsWith("cancelado"))
                v.guion.enteros << std::nullopt;
            else
                v.guion.enteros << comando.section(' ', 1).toInt();
            accion(comando.startsWith("subir") ? "SubirBajarCampos1" : "IzqDerCampos1");
        } else if (comando.startsWith("CopiarPropRenglon")) {
            // Both rows trigger the same action and differ only in the setup. The prefix test
            // keeps "CopiarPropRenglon alineado" from reaching the last branch, where no action
            // has that name.
            accion("CopiarPropRenglon");
        } else if (comando == "panel vertical") {
            // Counted from the current position, so the value is sure to differ; a spin box does
            // not signal a change when it is set to the value it already has.
            f.SpnEditUbicacionVer->setValue(texto->y() + 3);
        } else if (comando == "panel igual") {
            // The signals are sent with the values untouched, as when the user passes through the
            // boxes without typing.
            emit f.SpnEditUbicacionVer->editingFinished();
            emit f.SpnEditUbicacionHor->editingFinished();
        } else if (comando == "panel grosor") {
            f.SpnEditGrosorCuadro->setValue(4);
        } else if (comando == "panel color") {
            f.cxColorCboCuadro->SetColor(clYellow);
        } else if (comando == "BitBtnCuadros" || comando == "BitBtnAgregarImg") {
            f.findChild<QPushButton*>(comando)->click();
        } else if (comando == "renglones") {
            f.JvSpinEditCRenglones->setValue(5);
        } else if (comando == "descripcion") {
            f.JvSpinEditCMaxDesc->setValue(40);
        } else if (comando.startsWith("doble clic")) {
            // The element was created with "Total", so that answer rewrites the same text.
            v.guion.lineas << (comando.endsWith("igual") ? QString("Total") : QString("Neto"));
            f.JvLblDblClick(texto);
        } else {
            // Reached by the rows named after an action that needs no scripted answer, such as
            // MDraft10 or PegarObjeto1.
            accion(qPrintable(comando));
        }
        QCOMPARE(f.Modificado(), cambia);
        QCOMPARE(f.Guardar->isEnabled(), cambia);
        QCOMPARE(v.guion.DelTipo("Mensaje").size(), 0);

        // Closing asks exactly when there is something to lose.
        const int preguntas = v.guion.DelTipo("SiNoCancelar").size();
        // An answer is queued only when the question is expected. Cancelling keeps the window
        // open, which is why its visibility equals cambia below.
        if (cambia)
            v.guion.respuestasSiNoCancelar << Presentador::Respuesta::Cancelar;
        f.close();
        QCOMPARE(v.guion.DelTipo("SiNoCancelar").size(), preguntas + (cambia ? 1 : 0));
        QCOMPARE(f.isVisible(), cambia);
    }

    // The direct changes, through the real input: each one step, the modified flag changed
    // once, the panel written at most once and showing the active element as it is now.
    void unaVezPorComando_data() {
        QTest::addColumn<QString>("comando");
        for (const char* c :
             {"doble clic", "CambiarFuente", "MDraft10", "MDraft12", "TomarFuenteXDefecto", "papel",
              "orientacion", "ancho de pagina", "multi pagina", "renglones"})
            QTest::newRow(c) << QString(c);
    }
    void unaVezPorComando() {
        QFETCH(QString, comando);
        VentanaActiva v;
        // The keyboard steps need the focus, which a widget gets only in an active window.
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        ControlEtiqueta* texto = v.AgregarTexto("Total");
        texto->move(60, 80);
        // The click is sent to the window at the centre of the text, so it passes through Qt's own
        // search for the widget under the pointer, as a real one does.
        QTest::mouseClick(v.ventana(), Qt::LeftButton, {},
                          texto->mapTo(&f, QPoint(texto->width() / 2, texto->height() / 2)));
        QCOMPARE(f.Activo(), texto);
        // Gives the default font a size of its own, so that TomarFuenteXDefecto has something to
        // change.
        TFuente otra;
        otra.Tamano = 16;
        f.MostrarFuenteXDefecto(otra);
        // Adding, moving and clicking the text may leave steps and set the flag, so both are
        // cleared before anything is counted.
        f.ReiniciarHistorial();
        f.SetModificado(false);
        // The panel's counter keeps running, so only the difference from this value belongs to the
        // command.
        const int escrituras = f.Panel->Escrituras();
        // Created after the flag is cleared, so that change is not among the signals counted.
        QSignalSpy modificado(&f, &TFrmPrincipal::ModificadoCambiado);

        if (comando == "doble clic") {
            v.guion.lineas << QString("Total a pagar en pesos");
            QTest::mouseDClick(v.ventana(), Qt::LeftButton, {},
                               texto->mapTo(&f, QPoint(texto->width() / 2, texto->height() / 2)));
        } else if (comando == "CambiarFuente" || comando.startsWith("MDraft") ||
                   comando == "TomarFuenteXDefecto") {
            // Of these commands only CambiarFuente opens the font dialog, so only it gets an
            // answer.
            if (comando == "CambiarFuente")
                v.guion.fuentes << [](const DatosFuente& d) {
                    DatosFuente otra = d;
                    otra.tamano = 24;
                    return std::optional(otra);
                };
            v.guion.elecciones << comando;
            QTest::mouseClick(texto, Qt::RightButton, {}, QPoint(2, 2));
        } else if (comando == "papel" || comando == "orientacion") {
            QComboBox* lista = comando == "papel" ? f.PaperSize : f.OrientationCB;
            lista->setFocus();
            // The Down key picks the next entry of the list, so the current one must not be the
            // last.
            QTest::keyClick(lista, Qt::Key_Down);
        } else if (comando == "ancho de pagina") {
            f.PageWidth->setFocus();
            f.PageWidth->selectAll();
            // Typed with the decimal separator of the locale, 150.50 or 150,50, because the box
            // reads it that way. It replaces the selected text, and Tab then leaves the box, which
            // ends the edit.
            QTest::keyClicks(f.PageWidth, QLocale().toString(150.5, 'f', 2));
            QTest::keyClick(f.PageWidth, Qt::Key_Tab);
        } else if (comando == "multi pagina") {
            f.cxChkBxMultiPage->setFocus();
            QTest::keyClick(f.cxChkBxMultiPage, Qt::Key_Space);
        } else if (comando == "renglones") {
            f.JvSpinEditCRenglones->setFocus();
            QTest::keyClick(f.JvSpinEditCRenglones, Qt::Key_Up);
        }
        QCOMPARE(v.guion.DelTipo("Mensaje").size(), 0);
        QCOMPARE(f.PilaDeshacer->count(), 1);
        // One signal for the change from clean to modified; a second would mean that the flag went
        // back and forth.
        QCOMPARE(modificado.size(), 1);
        QVERIFY(f.Modificado());
        // None is accepted as well, since a change to the page need not touch the panel.
        QVERIFY2(f.Panel->Escrituras() - escrituras <= 1,
                 qPrintable(QString::number(f.Panel->Escrituras() - escrituras)));
        // Compared with the element as it is now and not with values taken earlier, since a new
        // font or text can change its size.
        QCOMPARE(f.SpnEditUbicacionHor->value(), texto->x());
        QCOMPARE(f.SpnEditUbicacionVer->value(), texto->y());
        QCOMPARE(f.SpnEditAnchoCuadro->value(), texto->width());
        QCOMPARE(f.SpnEditAltoCuadro->value(), texto->height());
    }
};

VELMO_GUI_TEST_MAIN(TestModificado)
#include "tst_modificado.moc"
