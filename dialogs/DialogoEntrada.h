#pragma once
// What the two input dialogs share beyond their look: their own key handler sees the keys
// before the edit and the buttons do, so Enter, F2 and Esc mean the same wherever the focus
// is; and showing the dialog prepares its focus.

#include <QDialog>
#include <initializer_list>

class QKeyEvent;

class DialogoEntrada : public QDialog {
    Q_OBJECT

public:
    using QDialog::QDialog;

    // Runs each time the dialog is shown.
    virtual void FormShow() = 0;
    // True when the key was the dialog's own and must go no further.
    virtual bool FormKeyDown(QKeyEvent* evento) = 0;

protected:
    // The controls whose keys go through FormKeyDown first.
    void EnrutarTeclas(std::initializer_list<QWidget*> controles);

    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};
