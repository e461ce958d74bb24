#pragma once
// Menus of the window built by the file of their concern; the window's CrearMenus lays out
// the bar, the tool bar and the element menu and calls these. They name and wire the
// window's actions; the commands themselves are the window's handlers.

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class TFrmPrincipal;

void CrearMenuVer(TFrmPrincipal& f, QMenuBar* barra, QAction* antesDe);
void CrearMenuFormato(TFrmPrincipal& f, QMenuBar* barra);
void CrearMenuRecientes(TFrmPrincipal& f, QMenu* archivo, QAction* antesDe);
void CrearMenuEjemplos(TFrmPrincipal& f, QMenu* archivo, QAction* antesDe);
// "Ayuda > Acerca de Velmo…": the version, the licence and the components.
void CrearMenuAyuda(TFrmPrincipal& f, QMenuBar* barra);
// "Reglas", "Cuadrícula" and their settings in "Ver".
void CrearAccionesGuias(TFrmPrincipal& f, QMenu* ver);
// The page's scroll area with the rulers around it.
QWidget* PrepararGuias(TFrmPrincipal& f, QWidget* area);
