#include "report/ProgresoLote.h"

#include <QCoreApplication>
#include <QProgressDialog>

std::function<void(QProgressDialog&, int)> ProgresoLote::AlAvanzar;

ProgresoLote::ProgresoLote(QWidget* padre, const QString& texto, int total)
    : dialogo_(
          std::make_unique<QProgressDialog>(texto, QStringLiteral("Cancelar"), 0, total, padre)) {
    dialogo_->setObjectName(QStringLiteral("ProgresoLote"));
    dialogo_->setWindowTitle(QStringLiteral("Vista previa con datos"));
    // Modal to its window: the user cannot change what is being built meanwhile.
    dialogo_->setWindowModality(Qt::WindowModal);
    dialogo_->setMinimumDuration(400);
    dialogo_->setAutoClose(false);
    dialogo_->setAutoReset(false);
    dialogo_->setValue(0);
}

ProgresoLote::~ProgresoLote() = default;

bool ProgresoLote::Cancelado() const {
    return dialogo_->wasCanceled();
}

bool ProgresoLote::Avanzar(int hechos) {
    dialogo_->setValue(hechos);
    // A modal dialog that is showing processes events itself; before it shows, the windows
    // are kept painted but take no input, so nothing the work reads can go meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (AlAvanzar)
        AlAvanzar(*dialogo_, hechos);
    return !dialogo_->wasCanceled();
}
