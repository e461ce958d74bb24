/*
 * Supplies Qt's accessibility layer with its own interface for combo boxes. Once the factory is
 * registered, Qt calls it when it needs an interface for an object, and a null answer leaves that
 * object to Qt's other factories. The interface keeps no copy of the list's state: each query
 * reads the live combo box, so text, state and children follow its changes.
 */
#include "designer/ListaAccesible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace {

class ListaAccesible : public QAccessibleWidget {
public:
    explicit ListaAccesible(QComboBox* lista) : QAccessibleWidget(lista, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name: {
            // A closed list's entry reaches screen readers only as its name; the label it is
            // the buddy of names it through the "labelled by" relation, so both are heard. A
            // list given a name of its own keeps it.
            const QString nombre = Lista()->accessibleName();
            return nombre.isEmpty() ? Texto() : nombre;
        }
        case QAccessible::Value:
            return Texto();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = Lista()->view() && Lista()->view()->isVisible();
        s.editable = Lista()->isEditable();
        return s;
    }

    // The list of entries, and the edit of an editable list.
    int childCount() const override { return Lista()->isEditable() ? 2 : 1; }

    // Child 0 is the popup's view and child 1 the line edit; childCount and indexOfChild must keep
    // this same numbering. An editable list thus answers for 0 and 1, a closed one only for 0.
    QAccessibleInterface* child(int indice) const override {
        if (indice == 0 && Lista()->view())
            return QAccessible::queryAccessibleInterface(Lista()->view());
        if (indice == 1 && Lista()->isEditable())
            return QAccessible::queryAccessibleInterface(Lista()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* hijo) const override {
        if (!hijo)
            return -1;
        if (hijo->object() == Lista()->view())
            return 0;
        if (Lista()->isEditable() && hijo->object() == Lista()->lineEdit())
            return 1;
        return -1;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    // Both actions toggle the popup: either one closes it when its view is visible and opens it
    // otherwise.
    void doAction(const QString& accion) override {
        if (accion != showMenuAction() && accion != pressAction())
            return;
        if (Lista()->view() && Lista()->view()->isVisible())
            Lista()->hidePopup();
        else
            Lista()->showPopup();
    }

private:
    // The cast holds because the constructor accepts nothing but a QComboBox.
    QComboBox* Lista() const { return static_cast<QComboBox*>(widget()); }
    QString Texto() const {
        return Lista()->isEditable() ? Lista()->lineEdit()->text() : Lista()->currentText();
    }
};

QAccessibleInterface* FabricaListas(const QString& clase, QObject* objeto) {
    // Qt tries an object's class name first and then those of its base classes, so lists of a
    // derived class get here too.
    if (clase != QLatin1String("QComboBox"))
        return nullptr;
    auto* lista = qobject_cast<QComboBox*>(objeto);
    return lista ? new ListaAccesible(lista) : nullptr;
}

} // namespace

void InstalarListasAccesibles() {
    static const bool instalada = [] {
        QAccessible::installFactory(FabricaListas);
        return true;
    }();
    (void)instalada;
}
