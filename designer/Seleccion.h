#pragma once
// The elements selected together on the page. The active element (the one the panel shows)
// is always one of them when there is one; the others carry a mark of their own, drawn by
// each element, so the two looks never mix. Elements that go away leave the selection by
// themselves.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

class ControlElemento;

class Seleccion : public QObject {
    Q_OBJECT

public:
    explicit Seleccion(QObject* parent = nullptr);

    // The selected elements still alive, in the order they were selected.
    QList<ControlElemento*> Elementos() const;
    int Cantidad() const;
    bool Contiene(const ControlElemento* e) const;
    bool Vacia() const { return Cantidad() == 0; }

    // Only e (none for a null e).
    void Poner(ControlElemento* e);
    void Agregar(ControlElemento* e);
    void Quitar(ControlElemento* e);
    // Every element of the list, in that order; with agregar, after those already selected.
    void PonerVarios(const QList<ControlElemento*>& elementos, bool agregar = false);
    void Vaciar();

    // The active element, which is marked as such and not as one of several.
    void SetActivo(ControlElemento* activo);

    // What the selection covers, in stored pixels; empty when nothing is selected.
    QRect Extension() const;

signals:
    void Cambiada();

private:
    void Desmarcar(ControlElemento* e);
    void Limpiar();
    // Each member's mark as the selection now stands; only a change repaints.
    void Remarcar();
    void Cambio();

    QList<QPointer<ControlElemento>> elementos_;
    QPointer<ControlElemento> activo_;
};
