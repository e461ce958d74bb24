#include "dialogs/EditEntero.h"

namespace {

bool SinNumero(const QString& texto) {
    const QString limpio = texto.trimmed();
    return limpio.isEmpty() || limpio == u"-" || limpio == u"+";
}

} // namespace

EditEntero::EditEntero(QWidget* padre) : QSpinBox(padre) {}

QValidator::State EditEntero::validate(QString& texto, int& posicion) const {
    // Otherwise the spin edit would put its last number back when it loses the focus.
    if (SinNumero(texto))
        return QValidator::Acceptable;
    return QSpinBox::validate(texto, posicion);
}

int EditEntero::valueFromText(const QString& texto) const {
    return SinNumero(texto) ? 0 : QSpinBox::valueFromText(texto);
}
