/*
 * Small builders that the input dialogs call while constructing themselves, so size, fonts, panels
 * and buttons are set in one place; widgets made here belong to the parent passed in.
 */
#include "dialogs/AparienciaDialogos.h"

#include <QDialog>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

void PrepararMarcoDialogo(QDialog* dialogo, int ancho, int alto) {
    // Changing window flags hides a visible window in Qt, so this belongs before the dialog is
    // shown.
    dialogo->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialogo->setFixedSize(ancho, alto);
    dialogo->setFont(FuentePixeles(QStringLiteral("MS Sans Serif"), 11));
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        dialogo->move(pantalla->geometry().center() - QPoint(ancho / 2, alto / 2));
}

QFont FuentePixeles(const QString& familia, int pixeles) {
    QFont fuente(familia);
    fuente.setPixelSize(pixeles);
    return fuente;
}

QFrame* CrearPanelHundido(QWidget* padre, const QString& nombre) {
    auto* panel = new QFrame(padre);
    panel->setObjectName(nombre);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    return panel;
}

QPushButton* CrearBotonDialogo(QWidget* padre, const QString& nombre, const QString& texto) {
    auto* boton = new QPushButton(texto, padre);
    boton->setObjectName(nombre);
    boton->setFont(FuentePixeles(QStringLiteral("Tahoma"), 13));
    // Inside a QDialog push buttons are auto-default unless told otherwise, and a focused one
    // would take Enter.
    boton->setAutoDefault(false);
    boton->setDefault(false);
    return boton;
}
