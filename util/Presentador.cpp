/*
 * Holds the one global pointer through which boxes reach the presenter, with a built-in fallback
 * while it is null. Installing swaps the pointer and hands back the old one.
 */
#include "util/Presentador.h"

#include <QDebug>

Presentador::~Presentador() = default;

namespace {

// Stands in until the application installs its presenter: nothing is shown, nothing is
// lost silently, and every question gets the answer that changes nothing.
class PresentadorInicial : public Presentador {
public:
    void Mensaje(Icono, const QString& titulo, const QString& texto) override {
        qWarning().noquote() << titulo << ":" << texto;
    }
    bool SiNo(const QString&, const QString&) override { return false; }
    Respuesta SiNoCancelar(const QString&, const QString&) override { return Respuesta::Cancelar; }
    QString AbrirArchivo(const DialogoArchivo&) override { return {}; }
    QString GuardarArchivo(const DialogoArchivo&) override { return {}; }
    QAction* MenuEmergente(QMenu*, const QPoint&) override { return nullptr; }
    // The output arguments stay untouched on refusal, as the interface promises.
    bool Linea(const QString&, QString&, bool) override { return false; }
    bool Entero(const QString&, int&) override { return false; }
    bool Fuente(DatosFuente&) override { return false; }
    bool Documentos(const QString&, int, int, int&, int&) override { return false; }
};

Presentador* gPresentador = nullptr;

} // namespace

Presentador& PresentadorActual() {
    // Built on the first call, so it is ready however early a box is asked for.
    static PresentadorInicial inicial;
    return gPresentador ? *gPresentador : inicial;
}

// The result is null when only the fallback was in force; passing that null back restores the
// fallback.
Presentador* InstalarPresentador(Presentador* p) {
    Presentador* anterior = gPresentador;
    gPresentador = p;
    return anterior;
}
