/*
 * Puts the program's questions on the screen with Qt and returns plain answers. Message boxes pass
 * through CrearCaja, which gives each button a role, and the yes/no questions then through
 * RespuestaDeCaja, which turns the clicked button's role into an answer. Line, number, font and
 * document questions share one path: prepare a dialog, run it modally, read it while it still
 * exists. File and menu questions go to Qt's own dialogs and menu.
 */
#include "dialogs/PresentadorQt.h"

#include "dialogs/DialogoDocumentos.h"
#include "dialogs/DialogoFuente.h"
#include "dialogs/IntDlg.h"
#include "dialogs/Linea.h"

#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>

namespace {

QMessageBox::Icon IconoQt(Presentador::Icono icono) {
    switch (icono) {
    case Presentador::Icono::Error:
        return QMessageBox::Critical;
    case Presentador::Icono::Pregunta:
        return QMessageBox::Question;
    case Presentador::Icono::Aviso:
        return QMessageBox::Warning;
    case Presentador::Icono::Ninguno:
        // Ninguno leaves the switch here and ends at NoIcon, as would a value outside the
        // enumeration.
        break;
    }
    return QMessageBox::NoIcon;
}

// "Formularios de sistema|*.frm" becomes "Formularios de sistema (*.frm)"; pairs may follow.
QString FiltroQt(const QString& filtro) {
    const QStringList partes = filtro.split(u'|');
    QStringList filtros;
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2)
        filtros << QStringLiteral("%1 (%2)").arg(partes[i],
                                                 QString(partes[i + 1]).replace(u';', u' '));
    return filtros.join(QStringLiteral(";;"));
}

} // namespace

std::unique_ptr<QMessageBox> CrearCaja(TipoCaja tipo, Presentador::Icono icono,
                                       const QString& titulo, const QString& texto) {
    auto caja = std::make_unique<QMessageBox>(IconoQt(icono), titulo, texto);
    if (tipo == TipoCaja::Mensaje) {
        QPushButton* ok = caja->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        caja->setDefaultButton(ok);
        caja->setEscapeButton(ok);
        return caja;
    }
    QPushButton* si = caja->addButton(QStringLiteral("&Sí"), QMessageBox::YesRole);
    QPushButton* no = caja->addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    caja->setDefaultButton(si);
    // In a box with two buttons Esc counts as No.
    caja->setEscapeButton(no);
    if (tipo == TipoCaja::SiNoCancelar) {
        // Takes the Esc role over from No, so that leaving the box with Esc is told apart from a
        // real No.
        caja->setEscapeButton(caja->addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole));
    }
    return caja;
}

Presentador::Respuesta RespuestaDeCaja(const QMessageBox& caja) {
    // Null while no button has been clicked, for instance in a box that was never run; that case
    // falls through to Cancelar, as does a button of any role other than yes or no.
    QAbstractButton* b = caja.clickedButton();
    if (b && caja.buttonRole(b) == QMessageBox::YesRole)
        return Presentador::Respuesta::Si;
    if (b && caja.buttonRole(b) == QMessageBox::NoRole)
        return Presentador::Respuesta::No;
    return Presentador::Respuesta::Cancelar;
}

void PresentadorQt::Mensaje(Icono icono, const QString& titulo, const QString& texto) {
    // The temporary box lives until the end of this statement, and so for as long as exec() runs.
    CrearCaja(TipoCaja::Mensaje, icono, titulo, texto)->exec();
}

bool PresentadorQt::SiNo(const QString& titulo, const QString& texto) {
    auto caja = CrearCaja(TipoCaja::SiNo, Icono::Pregunta, titulo, texto);
    caja->exec();
    // Only the yes button gives true; Esc and No both give false.
    return RespuestaDeCaja(*caja) == Respuesta::Si;
}

Presentador::Respuesta PresentadorQt::SiNoCancelar(const QString& titulo, const QString& texto) {
    auto caja = CrearCaja(TipoCaja::SiNoCancelar, Icono::Pregunta, titulo, texto);
    caja->exec();
    return RespuestaDeCaja(*caja);
}

QString PresentadorQt::AbrirArchivo(const DialogoArchivo& d) {
    // A proposed file (the data file last used, say) comes selected.
    const QString inicio =
        d.nombre.isEmpty() || d.carpeta.isEmpty() ? d.carpeta : QDir(d.carpeta).filePath(d.nombre);
    // Folder "/datos" with name "a.csv" starts at "/datos/a.csv"; a name without a folder is
    // ignored. Cancelling returns an empty string.
    return QFileDialog::getOpenFileName(nullptr, d.titulo, inicio, FiltroQt(d.filtro));
}

QString PresentadorQt::GuardarArchivo(const DialogoArchivo& d) {
    QFileDialog dialogo(nullptr, d.titulo, d.carpeta, FiltroQt(d.filtro));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    // Added only when the typed name has no suffix: with "csv", "lista" becomes "lista.csv" and
    // "lista.txt" stays.
    dialogo.setDefaultSuffix(d.extension);
    if (!d.nombre.isEmpty())
        dialogo.selectFile(d.nombre);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    return dialogo.selectedFiles().constFirst();
}

QAction* PresentadorQt::MenuEmergente(QMenu* menu, const QPoint& puntoGlobal) {
    // Returns the chosen action, or null when the menu closes without a choice. The menu is not
    // deleted here.
    return menu->exec(puntoGlobal);
}

bool PresentadorQt::Linea(const QString& titulo, QString& texto, bool obligatorio) {
    auto dialogo = PrepararLinea(titulo, texto, obligatorio);
    dialogo->exec();
    return LeerLinea(*dialogo, texto);
}

bool PresentadorQt::Entero(const QString& titulo, int& valor) {
    auto dialogo = PrepararEntero(titulo, valor);
    dialogo->exec();
    return LeerEntero(*dialogo, valor);
}

bool PresentadorQt::Fuente(DatosFuente& fuente) {
    auto dialogo = PrepararFuente(fuente);
    dialogo->exec();
    return LeerFuente(*dialogo, fuente);
}

bool PresentadorQt::Documentos(const QString& titulo, int total, int actual, int& desde,
                               int& hasta) {
    // The dialog starts from total and actual alone; desde and hasta are not read here, only
    // handed on to receive the answer.
    auto dialogo = PrepararDocumentos(titulo, total, actual);
    dialogo->exec();
    return LeerDocumentos(*dialogo, desde, hasta);
}
