#pragma once
// The look both input dialogs share: a tool-window frame without system menu or close
// button, centred on the screen, and the fonts and panels of their design.

#include <QString>

class QDialog;
class QFont;
class QFrame;
class QPushButton;
class QWidget;

// Fixed client size, the tool-window frame, the form font and the centred position.
void PrepararMarcoDialogo(QDialog* dialogo, int ancho, int alto);
// A font given by family and height in pixels, so it is the same size on every screen.
QFont FuentePixeles(const QString& familia, int pixeles);
// A panel with a lowered bevel.
QFrame* CrearPanelHundido(QWidget* padre, const QString& nombre);
// A bottom-panel button of the dialogs: caption, Tahoma 13 px, no default-button role (the
// dialogs decide themselves what Enter does).
QPushButton* CrearBotonDialogo(QWidget* padre, const QString& nombre, const QString& texto);
