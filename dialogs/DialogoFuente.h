#pragma once
// The font dialog and PedirFuente, which asks the user for a font: name, style, size,
// underline, strike-out, colour and character set, with a sample.
//
// Our own dialog rather than QFontDialog: that one has no colour and no character set, and
// it resolves a name it does not find to some installed face. A template's font name is kept
// exactly, installed or not ("Draft 10Cpi" lives only in matrix printers), and whatever the
// user leaves alone comes back as it was given.

#include "report/Fuente.h"
#include "util/Presentador.h"

#include <QDialog>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class SelectorColor;

class DialogoFuente : public QDialog {
    Q_OBJECT

public:
    explicit DialogoFuente(QWidget* padre = nullptr);

    // Shows the font; what the user does not change comes back as given.
    void MostrarFuente(const DatosFuente& fuente);
    // The font as the dialog shows it now.
    DatosFuente FuenteElegida() const;
    // The size as typed: the one given while its text is unchanged, none when the text is
    // no size from 1 to 1638 points.
    std::optional<int> TamanoElegido() const;

    // Refuses, with a message, a name that a template cannot keep.
    void accept() override;

    // A colour outside the list, chosen in the platform's colour dialog. The dialog opens
    // without a modal loop of its own and is named "DlgOtroColor".
    void OtroColorClick();

    QComboBox* CboNombre = nullptr;
    QComboBox* CboEstilo = nullptr;
    QComboBox* CboTamano = nullptr;
    QCheckBox* ChkTachado = nullptr;
    QCheckBox* ChkSubrayado = nullptr;
    SelectorColor* CboColor = nullptr;
    QPushButton* BtnOtroColor = nullptr;
    QComboBox* CboAlfabeto = nullptr;
    QLabel* LblMuestra = nullptr;
    QPushButton* BtnAceptar = nullptr;
    QPushButton* BtnCancelar = nullptr;

private:
    // The sample follows every change; "Aceptar" waits for a name and a valid size.
    void Actualizar();

    DatosFuente dada_;
};

// The template's font value and the presenter's plain one, both ways, all five attributes.
DatosFuente ADatosFuente(const TFuente& fuente);
TFuente DeDatosFuente(const DatosFuente& datos);

// Builds the dialog and fills it for one question, ready to be shown modally.
std::unique_ptr<DialogoFuente> PrepararFuente(const DatosFuente& fuente);
// True when the dialog closed with OK; fuente then receives the chosen font, and is left
// alone otherwise.
bool LeerFuente(const DialogoFuente& dialogo, DatosFuente& fuente);

// Asks for a font, starting from the one given. True when the user accepted a font whose
// name a template can keep; another name is refused with a message.
bool PedirFuente(TFuente& fuente);
