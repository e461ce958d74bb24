#pragma once
// The user's own settings of the program (on Linux ~/.config/Velmo/Velmo.conf): the recent
// templates, each printer's calibration. Never the configuration file beside the
// executable, which the program writes once and leaves alone.

#include <memory>

class QSettings;

std::unique_ptr<QSettings> AjustesUsuario();
