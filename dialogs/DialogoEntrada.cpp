#include "dialogs/DialogoEntrada.h"

#include "util/Protegido.h"

#include <QKeyEvent>

namespace {

// True when the key was the dialog's own, or its command failed (the error is reported):
// either way the key goes no further.
bool TeclaPropia(DialogoEntrada& dialogo, QKeyEvent* evento) {
    bool propia = false;
    return !EjecutarProtegido(&dialogo, [&] { propia = dialogo.FormKeyDown(evento); }) || propia;
}

} // namespace

void DialogoEntrada::EnrutarTeclas(std::initializer_list<QWidget*> controles) {
    for (QWidget* w : controles)
        w->installEventFilter(this);
}

void DialogoEntrada::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    EjecutarProtegido(this, [this] { FormShow(); });
}

void DialogoEntrada::keyPressEvent(QKeyEvent* evento) {
    if (!TeclaPropia(*this, evento))
        QDialog::keyPressEvent(evento);
}

bool DialogoEntrada::eventFilter(QObject* objeto, QEvent* evento) {
    // Before the controls see the key, whatever they would make of it.
    if (evento->type() == QEvent::KeyPress && TeclaPropia(*this, static_cast<QKeyEvent*>(evento)))
        return true;
    return QDialog::eventFilter(objeto, evento);
}
