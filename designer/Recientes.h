#pragma once
// The templates used last: newest first, each file once, at most eight. The list lives in
// the user's own settings, never in the configuration file beside the executable, which
// the program writes once and leaves alone.

#include "report/AjustesUsuario.h"

#include <QStringList>
#include <memory>

class QSettings;
class TFrmPrincipal;

inline constexpr int kMaxRecientes = 8;

// The list after archivo was opened or saved: archivo first, as an absolute clean path,
// without its earlier mention, cut to kMaxRecientes.
QStringList AgregarReciente(QStringList lista, const QString& archivo);
// The list without archivo.
QStringList QuitarReciente(QStringList lista, const QString& archivo);

// The list kept in ajustes, cleaned as AgregarReciente leaves it (a settings file edited by
// hand gives no repeats, no blanks and no more than eight).
QStringList LeerRecientes(QSettings& ajustes);
void GuardarRecientes(QSettings& ajustes, const QStringList& lista);

// Puts archivo first in the user's list (after an open or a save) and in the window's menu.
void RecordarReciente(TFrmPrincipal& f, const QString& archivo);
