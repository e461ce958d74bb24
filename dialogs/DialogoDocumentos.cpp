/*
 * Asks which documents of a batch to process and turns the answer into a first and last number.
 * PrepararDocumentos builds the dialog, the caller shows it, and LeerDocumentos reads it once it
 * has closed. The two number boxes keep each other in order and select the range option when
 * either changes.
 */
#include "dialogs/DialogoDocumentos.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

DialogoDocumentos::DialogoDocumentos(const QString& titulo, int total, int actual, QWidget* padre)
    : QDialog(padre), actual_(actual) {
    setObjectName(QStringLiteral("DialogoDocumentos"));
    setWindowTitle(titulo);
    auto* grilla = new QGridLayout(this);
    Todos = new QRadioButton(QStringLiteral("&Todo el lote (%1 documentos)").arg(total), this);
    Mostrado = new QRadioButton(QStringLiteral("El documento &mostrado (%1)").arg(actual), this);
    Rango = new QRadioButton(QStringLiteral("&Documentos desde"), this);
    Desde = new QSpinBox(this);
    Hasta = new QSpinBox(this);
    // The range is set before the values, because a spin box starts with 0 to 99 and would cut a
    // total of 250 to 99. The lower bound of 1 on the maximum keeps the limits in order when total
    // is 0.
    for (QSpinBox* s : {Desde, Hasta}) {
        s->setRange(1, std::max(1, total));
        // A number counts once it is whole: "20" typed must not pass through 2, which would
        // pull the other end of the range along.
        s->setKeyboardTracking(false);
    }
    // Set before the signals are connected; otherwise filling in the initial numbers would already
    // select the range instead of the whole batch.
    Desde->setValue(actual);
    Hasta->setValue(total);
    auto* hasta = new QLabel(QStringLiteral("&hasta"), this);
    hasta->setBuddy(Hasta);
    Todos->setChecked(true);
    grilla->addWidget(Todos, 0, 0, 1, 4);
    grilla->addWidget(Mostrado, 1, 0, 1, 4);
    grilla->addWidget(Rango, 2, 0);
    grilla->addWidget(Desde, 2, 1);
    grilla->addWidget(hasta, 2, 2);
    grilla->addWidget(Hasta, 2, 3);
    // Touching a number means the range.
    for (QSpinBox* s : {Desde, Hasta})
        connect(s, &QSpinBox::valueChanged, Rango, [this] { Rango->setChecked(true); });
    // The range never runs backwards.
    connect(Desde, &QSpinBox::valueChanged, Hasta, [this](int v) {
        if (Hasta->value() < v)
            Hasta->setValue(v);
    });
    // The two handlers do not chase each other: with 3 to 5, setting Desde to 8 moves Hasta to 8,
    // whose own handler then finds 8 > 8 false and stops.
    connect(Hasta, &QSpinBox::valueChanged, Desde, [this](int v) {
        if (Desde->value() > v)
            Desde->setValue(v);
    });
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
    botones->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    grilla->addWidget(botones, 3, 0, 1, 4);
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

std::unique_ptr<DialogoDocumentos> PrepararDocumentos(const QString& titulo, int total,
                                                      int actual) {
    return std::make_unique<DialogoDocumentos>(titulo, total, actual);
}

bool LeerDocumentos(const DialogoDocumentos& dialogo, int& desde, int& hasta) {
    // On cancel desde and hasta are left untouched.
    if (dialogo.result() != QDialog::Accepted)
        return false;
    if (dialogo.Mostrado->isChecked()) {
        desde = hasta = dialogo.actual_;
    } else if (dialogo.Rango->isChecked()) {
        desde = dialogo.Desde->value();
        hasta = dialogo.Hasta->value();
    } else {
        desde = 1;
        // The batch size is not stored; it is read back from the box's upper limit, so a batch of
        // 12 gives 1 to 12.
        hasta = dialogo.Desde->maximum();
    }
    return true;
}
