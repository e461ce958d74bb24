#pragma once
// Progress of long work on a batch of documents, done on the GUI thread: a dialog that shows
// after a moment, keeps the windows painted and answers its "Cancelar" button while the
// work goes on, so thousands of documents never freeze the program.

#include "report/DocumentoReporte.h"

#include <QString>
#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

class ProgresoLote {
public:
    ProgresoLote(QWidget* padre, const QString& texto, int total);
    ~ProgresoLote();
    ProgresoLote(const ProgresoLote&) = delete;
    ProgresoLote& operator=(const ProgresoLote&) = delete;

    // How many are done; false once the user cancelled.
    bool Avanzar(int hechos);
    bool Cancelado() const;
    // For the batch functions that take a progress.
    TProgresoLote Funcion() {
        return [this](int hechos) { return Avanzar(hechos); };
    }

    // Called after each step with the dialog, so that tests press its buttons; empty in the
    // program.
    static std::function<void(QProgressDialog&, int hechos)> AlAvanzar;

private:
    std::unique_ptr<QProgressDialog> dialogo_;
};
