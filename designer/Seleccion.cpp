/*
 * Keeps the selected elements as weak pointers in selection order, so a destroyed element leaves a
 * null entry that the readers skip. Methods that change the list drop null entries or rebuild it,
 * then go through Cambio, which sets the marks before emitting Cambiada, so listeners find them up
 * to date. SetActivo only redoes the marks and emits nothing.
 */
#include "designer/Seleccion.h"

#include "designer/ControlElemento.h"

#include <algorithm>

Seleccion::Seleccion(QObject* parent) : QObject(parent) {}

void Seleccion::Limpiar() {
    elementos_.removeIf([](const QPointer<ControlElemento>& p) { return p.isNull(); });
}

QList<ControlElemento*> Seleccion::Elementos() const {
    QList<ControlElemento*> r;
    r.reserve(elementos_.size());
    for (const auto& p : elementos_) {
        if (p)
            r << p.data();
    }
    return r;
}

int Seleccion::Cantidad() const {
    return int(std::count_if(elementos_.begin(), elementos_.end(),
                             [](const QPointer<ControlElemento>& p) { return !p.isNull(); }));
}

// The null check matters: a dead entry's data() is null too and would match a null e.
bool Seleccion::Contiene(const ControlElemento* e) const {
    return e && std::any_of(elementos_.begin(), elementos_.end(),
                            [e](const QPointer<ControlElemento>& p) { return p.data() == e; });
}

void Seleccion::Desmarcar(ControlElemento* e) {
    if (e)
        e->SetEnSeleccion(false);
}

// With three selected, the two that are not active get the mark; down to one, varios is false and
// its mark is cleared. With no active element, several selected are all marked.
void Seleccion::Remarcar() {
    // One element alone looks as it always did: the active element's frame says it all.
    const bool varios = Cantidad() > 1;
    for (const auto& p : elementos_) {
        if (p)
            p->SetEnSeleccion(varios && p.data() != activo_.data());
    }
}

void Seleccion::Cambio() {
    Remarcar();
    emit Cambiada();
}

void Seleccion::SetActivo(ControlElemento* activo) {
    if (activo_.data() == activo)
        return;
    activo_ = activo;
    Remarcar();
}

void Seleccion::Poner(ControlElemento* e) {
    if (Cantidad() == (e ? 1 : 0) && (!e || Contiene(e)))
        return;
    // Remarcar visits only listed elements, so those leaving must lose their mark before the list
    // is cleared.
    for (const auto& p : elementos_) {
        if (p.data() != e)
            Desmarcar(p.data());
    }
    elementos_.clear();
    if (e)
        elementos_ << e;
    Cambio();
}

void Seleccion::Agregar(ControlElemento* e) {
    if (!e || Contiene(e))
        return;
    Limpiar();
    elementos_ << e;
    Cambio();
}

void Seleccion::Quitar(ControlElemento* e) {
    if (!Contiene(e))
        return;
    elementos_.removeIf([e](const QPointer<ControlElemento>& p) { return p.data() == e; });
    Desmarcar(e);
    Limpiar();
    Cambio();
}

void Seleccion::PonerVarios(const QList<ControlElemento*>& elementos, bool agregar) {
    if (!agregar) {
        for (const auto& p : elementos_) {
            if (p && !elementos.contains(p.data()))
                Desmarcar(p.data());
        }
        elementos_.clear();
    }
    Limpiar();
    // Contiene sees what this loop has just added, so a, b, a goes in as a, b.
    for (ControlElemento* e : elementos) {
        if (e && !Contiene(e))
            elementos_ << e;
    }
    Cambio();
}

void Seleccion::Vaciar() {
    if (elementos_.isEmpty())
        return;
    for (const auto& p : elementos_)
        Desmarcar(p.data());
    elementos_.clear();
    Cambio();
}

QRect Seleccion::Extension() const {
    QRect r;
    for (const auto& p : elementos_) {
        if (p)
            r = r.united(p->geometry());
    }
    return r;
}
