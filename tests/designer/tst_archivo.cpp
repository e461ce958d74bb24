// Document commands: new, open with history copies, save, save as, and closing.
#include "designer/Historial.h"
#include "dialogs/SelectorColor.h"
#include "report/PaginaReporte.h"
#include "tests/designer/VentanaPrueba.h"
#include "tests/support/LimiteDeArchivos.h"
#include "tests/support/ReportadorPrueba.h"
#include "util/Errores.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <optional>

namespace {

// Gives empty bytes when the file cannot be opened, so a missing file and an empty one look the
// same to the caller.
QByteArray Leer(const QString& archivo) {
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed read does not stop the test by itself: it leaves a warning and returns the record as it
// stands, and the caller's field comparisons then fail.
TDatosFormulario LeerRegistro(const QString& archivo) {
    TDatosFormulario d;
    const TLecturaArchivo r = LeerArchivoFormulario(archivo, d);
    if (!r.Leido)
        qWarning() << "no se pudo leer" << archivo << r.Mensaje;
    return d;
}

// The %1 takes the path of the open template, or "Sin Nombre.frm" for one that was not saved yet.
const QString kPregunta = QStringLiteral("Desea guardar los cambios hechos a %1?");

} // namespace

// Each case works the real window while the scripted presenter stands in for the user. Answers and
// file names are queued before the action that asks for them and are taken in order; the calls
// made are recorded in llamadas. Keep in mind that the page arrays such as ALbl and AShp count
// from 1, while the entries of a record read from disk count from 0.
class TestArchivo : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each case and each data row. The folder is deleted and made again
    // under the same path, so history copies from one row cannot change the numbering expected in
    // the next.
    void init() {
        QVERIFY(dir_.isValid());
        QDir(dir_.path()).removeRecursively();
        QDir().mkpath(dir_.path());
    }

    void nuevoYGuardarSinCambiosDePagina() {
        // Editing is left disabled here, so the enabled paper list below must be the work of
        // NuevoClick.
        VentanaPrueba v(false);
        TFrmPrincipal& f = *v.f;
        f.NuevoClick();
        QCOMPARE(f.windowTitle(), QString("Editor de Formularios Version 2 - Sin Nombre"));
        QCOMPARE(f.AAbierto, QString("Sin Nombre.frm"));
        QVERIFY(f.PaperSize->isEnabled());
        // Not modified: save does nothing, not even ask for a name.
        f.GuardarClick();
        QVERIFY(v.guion.llamadas.isEmpty());

        v.AgregarTexto("Factura");
        const QString archivo = Ruta("nuevo.frm");
        v.guion.archivos << Ruta("nuevo"); // the extension is added
        f.Guardar->trigger();
        QCOMPARE(v.guion.llamadas.last().tipo, QString("GuardarArchivo"));
        QCOMPARE(v.guion.llamadas.last().titulo, QString("Guardar Formulario"));
        QCOMPARE(v.guion.llamadas.last().dialogo.filtro, QString("Formularios de sistema|*.frm"));
        QCOMPARE(v.guion.llamadas.last().dialogo.extension, QString("frm"));
        const QByteArray bytes = Leer(archivo);
        QCOMPARE(bytes.size(), 305472);
        // The bytes are length 3 followed by "V21".
        QVERIFY(bytes.startsWith(QByteArray::fromHex("03563231")));
        const TDatosFormulario d = LeerRegistro(archivo);
        // No page setting was touched, so these are the values of a new template as they reach the
        // disk.
        QCOMPARE(d.TamanoPapel, 10);
        QCOMPARE(d.AnchoPagina, 794);
        QCOMPARE(d.AltoPagina, 1123);
        QCOMPARE(d.Orientacion, 0);
        QCOMPARE(d.CantRenglones, 1);
        QCOMPARE(d.LargoMaxDesc, 120);
        QCOMPARE(d.MultiPagina, 0);
        QCOMPARE(d.Etiquetas[0].Texto.Texto(), QString("Factura"));
        QCOMPARE(f.windowTitle(), "Editor de Formularios Version 2 - " + archivo);
        QCOMPARE(f.AAbierto, archivo);
        QVERIFY(!f.Modificado());

        // Further changes: the next save writes that file without a dialog.
        v.AgregarTexto("Remito");
        // The call count is taken before saving; if it has not grown afterwards, the known file
        // name was used without asking.
        const int llamadas = v.guion.llamadas.size();
        f.GuardarClick();
        QCOMPARE(v.guion.llamadas.size(), llamadas);
        QCOMPARE(LeerRegistro(archivo).Etiquetas[1].Texto.Texto(), QString("Remito"));
    }

    // Builds a page with gaps and elements of several kinds, saves it and checks the record, then
    // opens the file in a second window and saves it again. The first half proves that the page
    // reaches the file, the second that nothing is lost on the way back.
    void loGuardadoEsLoQueMuestraLaPagina() {
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        f.NuevoClick();
        // Labels in slots 2, 5 and 9 become entries 1, 2 and 3.
        for (int i = 1; i <= 9; ++i)
            v.AgregarTexto(QString("T%1").arg(i));
        // One yes for each of the six deletions below, since each asks for confirmation.
        v.guion.respuestasSiNo << true << true << true << true << true << true;
        for (int i : {1, 3, 4, 6, 7, 8}) {
            // The click makes the label the active element, which is what EliminarEtiqueta acts
            // on. Slots are not renumbered by a deletion, so the list of original numbers stays
            // valid through the loop.
            f.JvLblClick(f.ALbl[i]);
            f.EliminarEtiqueta();
        }
        // The values differ from field to field, so two fields swapped on the way to disk would
        // break the comparison of the whole entry further down.
        TDatosEtiqueta fuente;
        fuente.Texto.AsignarTexto("CodBarrasIdComp");
        fuente.PosVertical = 11;
        fuente.PosHorizontal = 22;
        fuente.Alto = 33;
        fuente.Ancho = 144;
        fuente.FuenteNombre.AsignarTexto("Draft 12Cpi");
        fuente.FuenteTamano = 10;
        fuente.FuenteColor = 0x000000FF;
        fuente.FuenteEstilo = 0x05;
        fuente.FuenteCharset = 0xEE;
        f.AgregarCodBarras(fuente);
        // Slot 5 holds T5, which becomes entry 1 of the file: x 40 must arrive as the horizontal
        // position and y 50 as the vertical one.
        f.ALbl[5]->move(40, 50);
        f.BitBtnCuadros->click();
        // The box is selected first, because the panel fields that follow change the active
        // element.
        f.JvLblClick(f.AShp[1]);
        f.SpnEditGrosorCuadro->setValue(3);
        f.cxColorCboCuadro->SetColor(clYellow);
        f.SpnEditUbicacionVer->setValue(200);
        f.BitBtnAgregarImg->click();
        f.JvSpinEditCRenglones->setValue(12);
        f.cxChkBxMultiPage->click();

        const QString archivo = Ruta("todo.frm");
        QVERIFY(f.GuardarFormulario(archivo));
        const TDatosFormulario d = LeerRegistro(archivo);
        QCOMPARE(d.Etiquetas[0].Texto.Texto(), QString("T2"));
        QCOMPARE(d.Etiquetas[1].Texto.Texto(), QString("T5"));
        QCOMPARE(d.Etiquetas[2].Texto.Texto(), QString("T9"));
        // Entry 3 must be free: three labels were left and they are stored without gaps.
        QVERIFY(!d.Etiquetas[3].EnUso());
        QCOMPARE(d.Etiquetas[1].PosHorizontal, 40);
        QCOMPARE(d.Etiquetas[1].PosVertical, 50);
        QCOMPARE(d.Etiquetas[1].Ancho, f.ALbl[5]->width());
        QCOMPARE(d.Etiquetas[1].FuenteNombre.Texto(), QString("MS Sans Serif"));
        QCOMPARE(d.Etiquetas[1].FuenteTamano, 8);
        QCOMPARE(d.Etiquetas[1].AvisoAlAbrir, 0);
        TDatosEtiqueta b = d.CodigosBarras[0];
        QCOMPARE(b, fuente);
        QCOMPARE(d.Cuadros[0].Texto.Texto(), QString("Shp_1"));
        QCOMPARE(d.Cuadros[0].PosVertical, 200);
        QCOMPARE(d.Cuadros[0].GrosorTrazo, 3);
        QCOMPARE(d.Cuadros[0].ColorFondo, clYellow);
        // The width was not set above, so 313 is what the button gives a new box.
        QCOMPARE(d.Cuadros[0].Ancho, 313);
        QCOMPARE(d.Imagenes[0].Texto.Texto(), QString("ShpImg_1"));
        QCOMPARE(d.Imagenes[0].Alto, 50);
        QCOMPARE(d.CantRenglones, 12);
        QCOMPARE(d.MultiPagina, 1);

        // Opened again into a fresh window, the same template saves to the same bytes.
        VentanaPrueba otra;
        otra.guion.archivos << archivo;
        otra.f->Abrir1Click();
        // Filling the page and the panel from a file must not count as an edit, or closing would
        // ask about changes the user did not make.
        QVERIFY(!otra.f->Modificado());
        QVERIFY(otra.f->GuardarFormulario(Ruta("otra.frm")));
        QCOMPARE(Leer(Ruta("otra.frm")), Leer(archivo));
    }

    void historialYTitulo() {
        const QString plantilla = Ruta("factura.frm");
        Plantilla(plantilla);
        QDir().mkpath(Ruta("__frm-history"));
        // Two copies already exist, so the next number is 3. They are empty files: the name alone
        // takes a number.
        for (int n : {1, 2})
            QVERIFY(QFile(Ruta(QString("__frm-history/factura.frm.~%1~").arg(n)))
                        .open(QIODevice::WriteOnly));
        VentanaPrueba v;
        v.guion.archivos << plantilla;
        v.f->Abrir1Click();
        const QString copia = Ruta("__frm-history/factura.frm.~3~");
        QCOMPARE(v.f->BakOriTmp, copia);
        // The copy is made on opening and holds the template as it was at that moment.
        QCOMPARE(Leer(copia), Leer(plantilla));
        QCOMPARE(v.f->windowTitle(), "Editor de Formularios Version 2 v16.0.0.7 - " + plantilla);
        QCOMPARE(v.guion.llamadas.first().titulo, QString("Abrir Formulario"));
    }

    // The history copy outlives the window when the template on disk was changed. With no edits,
    // or with edits thrown away, it would duplicate the template and is removed.
    void destinoDeLaCopiaAlCerrar_data() {
        QTest::addColumn<bool>("cambiar");
        QTest::addColumn<int>("respuesta"); // -1 no question
        QTest::addColumn<bool>("copiaQueda");
        QTest::addColumn<bool>("plantillaCambia");
        QTest::newRow("sin cambios") << false << -1 << false << false;
        QTest::newRow("cambios guardados")
            << true << int(Presentador::Respuesta::Si) << true << true;
        QTest::newRow("cambios descartados")
            << true << int(Presentador::Respuesta::No) << false << false;
    }
    void destinoDeLaCopiaAlCerrar() {
        QFETCH(bool, cambiar);
        QFETCH(int, respuesta);
        QFETCH(bool, copiaQueda);
        QFETCH(bool, plantillaCambia);
        const QString plantilla = Ruta("x.frm");
        Plantilla(plantilla);
        const QByteArray antes = Leer(plantilla);
        VentanaPrueba v;
        v.guion.archivos << plantilla;
        v.f->Abrir1Click();
        // The path is taken before closing, because a save clears BakOriTmp and the name would be
        // lost.
        const QString copia = v.f->BakOriTmp;
        QVERIFY(QFile::exists(copia));
        if (cambiar)
            v.AgregarTexto("cambio");
        if (respuesta >= 0)
            v.guion.respuestasSiNoCancelar << Presentador::Respuesta(respuesta);
        QVERIFY(v.f->close());
        QCOMPARE(QFile::exists(copia), copiaQueda);
        // Both outcomes are compared as booleans, so a template changed after "No" fails just as
        // one left unchanged after "Sí" does.
        QCOMPARE(Leer(plantilla) != antes, plantillaCambia);
        if (respuesta >= 0) {
            QCOMPARE(v.guion.llamadas.last().texto, kPregunta.arg(plantilla));
            QCOMPARE(v.guion.llamadas.last().titulo, QString("Confirmar"));
        }
    }

    void cerrarConCancelarNoCierra() {
        VentanaPrueba v;
        v.f->NuevoClick();
        v.AgregarTexto("sin guardar");
        v.guion.respuestasSiNoCancelar << Presentador::Respuesta::Cancelar;
        // A refused close returns false; the window has to stay on screen with the document.
        QVERIFY(!v.f->close());
        QVERIFY(v.f->isVisible());
        QCOMPARE(v.guion.llamadas.last().texto, kPregunta.arg("Sin Nombre.frm"));
    }

    // Two ways in which the answer "Sí" leads to no saved file. In both the window must stay open
    // with the text still on the page.
    void siSinGuardarNoPierdeElTrabajo_data() {
        QTest::addColumn<bool>("dialogoCancelado");
        QTest::newRow("dialogo cancelado") << true;
        QTest::newRow("guardado fallido") << false;
    }
    void siSinGuardarNoPierdeElTrabajo() {
        QFETCH(bool, dialogoCancelado);
        VentanaPrueba v;
        v.f->NuevoClick();
        v.AgregarTexto("trabajo");
        v.guion.respuestasSiNoCancelar << Presentador::Respuesta::Si;
        // A folder cannot be written as a template.
        QDir().mkpath(Ruta("carpeta.frm"));
        // An empty name is the scripted form of a cancelled file dialog; the other row picks the
        // folder, where the write fails.
        v.guion.archivos << (dialogoCancelado ? QString() : Ruta("carpeta.frm"));
        QVERIFY(!v.f->close());
        QVERIFY(v.f->isVisible());
        QVERIFY(v.f->Modificado());
        QCOMPARE(v.f->ALbl[1]->Texto(), QString("trabajo"));
        // Cancelling is the user's own choice, so the error message is checked just for the failed
        // write.
        if (!dialogoCancelado)
            QCOMPARE(v.guion.DelTipo("Mensaje").last().texto,
                     "ERROR: Imposible guardar el archivo " + Ruta("carpeta.frm"));
        // The user can still answer No.
        v.guion.respuestasSiNoCancelar << Presentador::Respuesta::No;
        QVERIFY(v.f->close());
    }

    // Closing with "Sí" when the save fails, by an error part-way or by a false result, in
    // every way the window can be asked to close: it stays open with the work, still
    // modified, and the user is told why.
    void guardadoFallidoAlCerrarNoPierdeElTrabajo_data() {
        QTest::addColumn<QString>("camino");
        QTest::addColumn<bool>("conError"); // else the folder is gone: a false result
        // Four ways to close times two ways to fail give eight rows. The last two names are also
        // the object names of the actions, which the test uses to find them.
        for (const char* camino : {"cerrar", "Escape", "Salir", "Salir1"}) {
            QTest::addRow("%s, escritura interrumpida", camino) << camino << true;
            QTest::addRow("%s, carpeta borrada", camino) << camino << false;
        }
    }
    void guardadoFallidoAlCerrarNoPierdeElTrabajo() {
        QFETCH(QString, camino);
        QFETCH(bool, conError);
        // Collects errors that are reported outside the scripted presenter. The interrupted write
        // is expected here, the false result among the presenter's messages.
        ReportadorPrueba reportador;
        VentanaPrueba v;
        TFrmPrincipal& f = *v.f;
        // Saved once, so closing saves to that file without a dialog.
        const QString carpeta = Ruta("sub");
        QVERIFY(QDir().mkpath(carpeta));
        const QString archivo = carpeta + "/limite.frm";
        f.NuevoClick();
        v.AgregarTexto("primero");
        // The first save gives the document a file name and a good version on disk to compare with
        // later.
        QVERIFY(f.GuardarFormulario(archivo));
        const QByteArray guardado = Leer(archivo);
        v.AgregarTexto("trabajo");
        // With the folder gone, the save cannot even start and returns false.
        if (!conError)
            QVERIFY(QDir(carpeta).removeRecursively());

        v.guion.respuestasSiNoCancelar << Presentador::Respuesta::Si;
        {
            // Far below the template's size: the write starts and cannot finish.
            std::optional<LimiteDeArchivos> limite;
            // 65536 bytes against the 305472 of a template. The optional leaves the other rows
            // without a limit, and the block ends its life before the checks and the final close.
            if (conError)
                limite.emplace(64 * 1024);
            if (camino == "cerrar")
                f.close();
            else if (camino == "Escape")
                QTest::keyClick(f.cxTextEditFocus, Qt::Key_Escape);
            else
                f.findChild<QAction*>(camino)->trigger();
        }
        // A single question: the failed save must not make the window ask again.
        QCOMPARE(v.guion.DelTipo("SiNoCancelar").size(), 1);
        QVERIFY(f.isVisible());
        QVERIFY(f.Modificado());
        QCOMPARE(f.ALbl[2]->Texto(), QString("trabajo"));
        QCOMPARE(f.AAbierto, archivo);
        // The two failures reach the user by different routes, and each row also depends on the
        // route it does not use: no reported error when the folder is missing.
        if (conError) {
            QCOMPARE(reportador.mensajes.size(), 1);
            QVERIFY2(
                reportador.mensajes[0].startsWith("Error de escritura en el archivo " + archivo),
                qPrintable(reportador.mensajes[0]));
            // The template on disk is as it was, and no partial file is left beside it.
            QCOMPARE(Leer(archivo), guardado);
            // A temporary file left behind by the broken write would appear in this list.
            QCOMPARE(QDir(carpeta).entryList(QDir::Files), QStringList({"limite.frm"}));
        } else {
            QVERIFY(reportador.mensajes.isEmpty());
            QCOMPARE(v.guion.DelTipo("Mensaje").last().texto,
                     "ERROR: Imposible guardar el archivo " + archivo);
        }
        // The user can still save elsewhere, or leave without saving.
        v.guion.respuestasSiNoCancelar << Presentador::Respuesta::No;
        QVERIFY(f.close());
    }

    // The question comes before the file dialog, so Cancel ends the command with one recorded call
    // and the old page intact.
    void abrirSobreDocumentoModificadoPregunta() {
        const QString plantilla = Ruta("otra.frm");
        Plantilla(plantilla);
        VentanaPrueba v;
        v.f->NuevoClick();
        v.AgregarTexto("mío");
        v.guion.respuestasSiNoCancelar << Presentador::Respuesta::Cancelar;
        v.f->Abrir1Click();
        QCOMPARE(v.guion.llamadas.size(), 1); // no open dialog after Cancel
        QCOMPARE(v.f->ALbl[1]->Texto(), QString("mío"));

        // The second attempt answers No and then supplies the file; the answers are used in that
        // order.
        v.guion.respuestasSiNoCancelar << Presentador::Respuesta::No;
        v.guion.archivos << plantilla;
        v.f->Abrir1Click();
        QCOMPARE(v.f->AAbierto, plantilla);
        QCOMPARE(v.f->ALbl[1]->Texto(), QString("De la plantilla"));
        QVERIFY(!v.f->Modificado());
    }

    // Fills a page with elements of several kinds, then opens a template with one label and one
    // box. Leftovers of the old page, or panel values that do not follow the new one, fail here.
    void abrirReemplazaTodoYNoQuedaModificado() {
        const QString plantilla = Ruta("p.frm");
        Plantilla(plantilla);
        VentanaPrueba v;
        v.f->NuevoClick();
        v.AgregarTexto("viejo");
        v.AgregarCampo("Comprobante", "CodBarrasIdComp");
        v.f->BitBtnCuadros->click();
        v.f->BitBtnAgregarImg->click();
        // Clears the flag so that opening asks nothing; the unsaved elements are meant to be
        // replaced.
        v.f->SetModificado(false);
        v.guion.archivos << plantilla;
        v.f->Abrir1Click();
        QStringList nombres;
        // TerminarBorrados is not called first, so the replaced elements must already be out of
        // the band at this point.
        for (auto* e : v.f->TitleBand1->findChildren<ControlElemento*>())
            nombres << e->objectName();
        nombres.sort();
        // The file names its box Shp_4, but on the page it takes the name of its slot, Shp_1.
        // Capitals sort before small letters, hence the order.
        QCOMPARE(nombres, QStringList({"Shp_1", "jvLbl_1"}));
        QVERIFY(!v.f->Modificado());
        QVERIFY(!v.f->Guardar->isEnabled());
        QCOMPARE(v.f->Activo(), v.f->ALbl[1].data());
        QCOMPARE(v.f->PaperSize->currentText(), QString("Legal 8 1/2 x 14 in"));
        QCOMPARE(v.f->OrientationCB->currentIndex(), 1);
        // 1344 pixels at 96 per inch are 14 inches, or 355.60 mm; 816 pixels are 8.5 inches, or
        // 215.90 mm. The page is landscape, so the longer side is the width.
        QCOMPARE(v.f->PageWidth->text(), QString("355.60"));
        QCOMPARE(v.f->PageLength->text(), QString("215.90"));
        QCOMPARE(v.f->JvSpinEditCRenglones->value(), 20);
        QCOMPARE(v.f->JvSpinEditCMaxDesc->value(), 7);
        QVERIFY(v.f->cxChkBxMultiPage->isChecked());
    }

    // Opening fails after the history folder was made but before the page is touched, so the
    // folder exists and is empty while the document and the title stay.
    void abrirArchivoQueNoExiste() {
        VentanaPrueba v;
        v.f->NuevoClick();
        auto* previo = v.AgregarTexto("queda");
        v.f->SetModificado(false);
        const QString titulo = v.f->windowTitle();
        const QString falta = Ruta("no-esta.frm");
        v.guion.archivos << falta;
        v.f->Abrir1Click();
        QVERIFY(QFileInfo(Ruta("__frm-history")).isDir());
        QVERIFY(QDir(Ruta("__frm-history")).isEmpty());
        QCOMPARE(v.guion.DelTipo("Mensaje").last().texto,
                 "ERROR: Imposible acceder al Formulario de Impresión " + falta);
        // The pointer is compared, not the text: the label must be the same control and not one
        // built again.
        QCOMPARE(v.f->ALbl[1].data(), previo);
        QCOMPARE(v.f->windowTitle(), titulo);
        QVERIFY(!v.f->EstoyAbriendoFrm);
    }

    // A file too short to be a template raises the error out of the command as well as showing a
    // message. The opening flag must be reset even so, and the damaged file must keep its bytes.
    void abrirArchivoDanado() {
        QFile f(Ruta("corto.frm"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100, 'x'));
        f.close();
        VentanaPrueba v;
        v.guion.archivos << Ruta("corto.frm");
        QVERIFY_THROWS_EXCEPTION(ErrorArchivo, v.f->Abrir1Click());
        QVERIFY(!v.f->EstoyAbriendoFrm);
        QCOMPARE(v.guion.DelTipo("Mensaje").last().texto,
                 "ERROR Archivo corrupto: Imposible acceder al archivo " + Ruta("corto.frm"));
        QCOMPARE(Leer(Ruta("corto.frm")), QByteArray(100, 'x'));
    }

    void guardarComoYLuegoGuardar() {
        const QString a = Ruta("a.frm");
        const QString b = Ruta("b.frm");
        Plantilla(a);
        const QByteArray original = Leer(a);
        VentanaPrueba v;
        // The first name answers the open dialog, the second the save-as dialog.
        v.guion.archivos << a << b;
        v.f->Abrir1Click();
        v.AgregarTexto("nuevo");
        v.f->GuardarcomoClick();
        QCOMPARE(v.f->AAbierto, b);
        v.AgregarTexto("más");
        v.f->GuardarClick();
        // Entry 0 comes from the template, entry 1 was added before the save-as, and entry 2 shows
        // that the later save went to b.
        QCOMPARE(LeerRegistro(b).Etiquetas[2].Texto.Texto(), QString("más"));
        QCOMPARE(Leer(a), original);
        // The copy of a was kept by the save.
        QVERIFY(v.f->BakOriTmp.isEmpty());
        QVERIFY(QFile::exists(Ruta("__frm-history/a.frm.~1~")));
    }

    // Ctrl+S saves, Ctrl+O opens, Ctrl+N starts a new template, pressed wherever the focus
    // is: on the design surface after a click on an element, or in a panel field.
    void teclasDeArchivo() {
        const QString a = Ruta("a.frm");
        const QString b = Ruta("b.frm");
        Plantilla(a);
        Plantilla(b);
        VentanaActiva v;
        // Without an active window the key presses would not reach the shortcuts, so the case
        // stops here.
        QVERIFY(v.activa);
        TFrmPrincipal& f = *v.f;
        v.guion.archivos << a;
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(f.AAbierto, a);
        v.AgregarTexto("guardado con Ctrl+S");
        // Adding a text must return the focus to the design surface, or the shortcut would be
        // tried from the panel instead.
        QVERIFY(f.cxTextEditFocus->hasFocus());
        QTest::keyClick(f.cxTextEditFocus, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!f.Modificado());
        QCOMPARE(LeerRegistro(a).Etiquetas[1].Texto.Texto(), QString("guardado con Ctrl+S"));
        // From a panel field, with a change to save.
        v.AgregarTexto("otro");
        f.SpnEditUbicacionVer->setFocus();
        QTest::keyClick(f.SpnEditUbicacionVer, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!f.Modificado());
        QCOMPARE(LeerRegistro(a).Etiquetas[2].Texto.Texto(), QString("otro"));
        QTest::keyClick(f.SpnEditUbicacionVer, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(f.windowTitle(), QString("Editor de Formularios Version 2 - Sin Nombre"));
        // The open dialog and nothing else: the saves asked nothing, nor did the new template.
        QCOMPARE(v.guion.llamadas.size(), 1);
        QCOMPARE(v.guion.llamadas.first().tipo, QString("AbrirArchivo"));
    }

    // A file has room for 255 boxes. With 256 on the page the save returns false, creates no file
    // and leaves the document modified; after deleting one it must succeed.
    void masCuadrosQueLosDelArchivo() {
        VentanaPrueba v;
        v.f->NuevoClick();
        // The button refuses the 256th (the edit path's own test); a page can still come to
        // hold more by other means, and the save must refuse them.
        for (int i = 0; i < 256; ++i)
            v.f->AgregarCuadro(TDatosCuadro{});
        v.AgregarTexto("modifica");
        QVERIFY(!v.f->GuardarFormulario(Ruta("muchos.frm")));
        QVERIFY(!QFile::exists(Ruta("muchos.frm")));
        QVERIFY(v.guion.DelTipo("Mensaje").last().texto.contains("256 cuadros"));
        QVERIFY(v.f->Modificado());
        v.guion.respuestasSiNo << true;
        // The last box is the one removed, so boxes 1 to 255 remain and entry 254, the last in the
        // file, is Shp_255.
        v.f->JvLblClick(v.f->AShp[256]);
        v.f->EliminarCuadro();
        QVERIFY(v.f->GuardarFormulario(Ruta("muchos.frm")));
        QCOMPARE(LeerRegistro(Ruta("muchos.frm")).Cuadros[254].Texto.Texto(), QString("Shp_255"));
    }

    // The file holds more images than a page accepts. The surplus is dropped with one message that
    // tells how many the file had.
    void masImagenesQueLasDelDisenador() {
        TDatosFormulario d;
        TLlenadoFormulario llenado(d);
        d.TamanoPapel = 9;
        d.CantRenglones = 1;
        d.LargoMaxDesc = 120;
        for (int i = 1; i <= 10; ++i) {
            TDatosImagen img;
            img.Texto.AsignarTexto(QString("ShpImg_%1").arg(i));
            // Each height equals its number, so the check on slot 8 proves that the first eight
            // were kept in their order.
            img.Alto = i;
            img.Ancho = 10;
            llenado.AgregarImagen(img);
        }
        QVERIFY(EscribirFormulario(Ruta("imagenes.frm"), d, {}));
        VentanaPrueba v;
        v.guion.archivos << Ruta("imagenes.frm");
        v.f->Abrir1Click();
        QCOMPARE(v.f->UltimaImagen(), 8);
        QCOMPARE(v.f->AShpImg[8]->height(), 8);
        const auto mensajes = v.guion.DelTipo("Mensaje");
        QCOMPARE(mensajes.size(), 1);
        QVERIFY(mensajes[0].texto.contains("10 áreas de imagen"));
    }

    // A page of 100 x 150 mm matches no listed paper, so it is stored as code 69 and must come
    // back with the same size in pixels and millimetres.
    void tamanoPersonalizadoSeConserva() {
        VentanaPrueba v;
        v.f->NuevoClick();
        v.f->PageWidth->setText("100");
        // Setting the text does not end the editing, so the exit handler is called by hand for
        // each field.
        v.f->PageWidthExit(v.f->PageWidth);
        v.f->PageLength->setText("150");
        v.f->PageWidthExit(v.f->PageLength);
        QCOMPARE(v.f->QRFrm->TamanoPapel(), 69);
        QVERIFY(v.f->GuardarFormulario(Ruta("propio.frm")));
        VentanaPrueba otra;
        otra.guion.archivos << Ruta("propio.frm");
        otra.f->Abrir1Click();
        QCOMPARE(otra.f->PaperSize->currentText(), QString("Custom Size"));
        QCOMPARE(otra.f->QRFrm->size(), v.f->QRFrm->size());
        QCOMPARE(otra.f->PageWidth->text(), QString("100.00"));
        QCOMPARE(otra.f->PageLength->text(), QString("150.00"));
        // At 96 pixels per inch these would be about 210.08 and 297.13 mm, but the A4 measures are
        // expected exactly. The last check demands that converting to millimetres and back does
        // not shift a pixel.
        QCOMPARE(MmDePixeles(794), 210.0);
        QCOMPARE(MmDePixeles(1123), 297.0);
        QCOMPARE(MmAPixeles(MmDePixeles(555)), 555);
    }

    void copiaDeHistorialNuncaParcial() {
        // A folder named like a template: no copy can be made, and none is left behind.
        QDir().mkpath(Ruta("raro.frm"));
        // The name is returned even when the copy fails, so a caller has to look at the disk to
        // know whether it exists.
        const QString copia = CrearCopiaHistorial(Ruta("raro.frm"));
        QCOMPARE(copia, Ruta("__frm-history/raro.frm.~1~"));
        QVERIFY(!QFileInfo::exists(copia));
        QVERIFY(QDir(Ruta("__frm-history")).isEmpty());
        // An existing copy is never replaced.
        Plantilla(Ruta("y.frm"));
        QCOMPARE(CrearCopiaHistorial(Ruta("y.frm")), Ruta("__frm-history/y.frm.~1~"));
        // The second call finds number 1 taken and moves on to 2.
        QCOMPARE(CrearCopiaHistorial(Ruta("y.frm")), Ruta("__frm-history/y.frm.~2~"));
    }

private:
    QString Ruta(const QString& nombre) const { return dir_.path() + u'/' + nombre; }

    // A template with one label and one box on a landscape Legal page.
    static void Plantilla(const QString& archivo) {
        // The page measures are Legal turned on its side: 14 inches by 96 are 1344 pixels and 8.5
        // by 96 are 816. Row count, description length and multi-page differ from those of a new
        // template, so a value that was not read stands out.
        TDatosFormulario d;
        TLlenadoFormulario llenado(d);
        d.TamanoPapel = 5;
        d.AnchoPagina = 1344;
        d.AltoPagina = 816;
        d.Orientacion = 1;
        d.CantRenglones = 20;
        d.LargoMaxDesc = 7;
        d.MultiPagina = 1;
        TDatosEtiqueta e;
        e.Texto.AsignarTexto("De la plantilla");
        e.FuenteNombre.AsignarTexto("Arial");
        e.FuenteTamano = 10;
        llenado.AgregarEtiqueta(e);
        TDatosCuadro c;
        c.Texto.AsignarTexto("Shp_4");
        c.Alto = 10;
        c.Ancho = 20;
        c.GrosorTrazo = 1;
        c.ColorFondo = clWhite;
        llenado.AgregarCuadro(c);
        // A failure here is recorded for the running case but leaves just this helper; the case
        // itself goes on to its next line.
        QVERIFY(EscribirFormulario(archivo, d, {}));
    }

    // Removes the folder when the test object is destroyed; between cases, init empties it.
    QTemporaryDir dir_;
};

VELMO_GUI_TEST_MAIN(TestArchivo)
#include "tst_archivo.moc"
