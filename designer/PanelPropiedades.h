#pragma once
// The right-hand panel of the designer window: the tabs "Formulario" and "Variables", the fixed
// texts, the buttons that add boxes and images, and "Propiedades del Item Activo" with the
// preview buttons. It builds its controls into the window's named members (the window wires
// them to its handlers) and owns what the program writes into them:
//   - the active element's fields, whose change events are not applied back while the
//     program writes them, and whose values wait while a template opens (only the last value
//     of each field is shown then: laying out each one would cost more than the element);
//   - the page's size fields: the text a field had when the user entered it (Saver), which
//     its exit check compares with, and whether that check is running.
// The active element's group stays at the foot of the panel and the rest scrolls above it, so
// that position, size, line and fill are in sight on a 1366 x 768 screen without scrolling.

#include <QHash>
#include <QPointer>
#include <QScopedValueRollback>
#include <QString>
#include <QtGlobal>

struct ControlesPrincipal;
class QLineEdit;
class QSpinBox;
class QWidget;

class PanelPropiedades {
public:
    explicit PanelPropiedades(ControlesPrincipal& controles);
    // The panel, to place at the window's right; it dies with the window.
    QWidget* Widget() const { return widget_; }

    // While the guard lives, the values the program writes into the active element's fields
    // are not applied back to the element; when it goes, the state before it returns.
    [[nodiscard]] QScopedValueRollback<bool> SinEventos();
    bool EventosActivos() const { return eventos_; }
    // Shows a value in a field of the panel; while deferred, only once MostrarPendientes runs.
    void MostrarValor(QSpinBox* campo, int valor);
    void MostrarPosicion(int arriba, int izquierda);
    void MostrarTamano(int alto, int ancho);
    // No active element: the fields show what they show before any element exists, never
    // the values of one that is gone.
    void MostrarSinActivo();
    void Diferir() { diferido_ = true; }
    void MostrarPendientes();
    // While the guard lives the values shown wait, and then go into the fields together when
    // it goes (unless they were waiting already): a change of many elements writes the panel
    // once, not once per element.
    class Agrupados {
    public:
        explicit Agrupados(PanelPropiedades& panel) : panel_(panel), ya_(panel.diferido_) {
            panel_.diferido_ = true;
        }
        ~Agrupados() {
            if (!ya_)
                panel_.MostrarPendientes();
        }
        Agrupados(const Agrupados&) = delete;
        Agrupados& operator=(const Agrupados&) = delete;

    private:
        PanelPropiedades& panel_;
        bool ya_;
    };
    // How many times the program wrote the active element's values into the fields: a value
    // shown at once is a write, the values that waited go in as one.
    int Escrituras() const { return escrituras_; }

    // The page's width and length as the size fields show them ("##0.00", the user's decimal
    // separator), and back (an ErrorConversion for a text that is no number).
    static QString FormatoMm(double mm);
    static double MmDeCampo(const QLineEdit* campo);
    void MostrarTamanoPagina(double anchoMm, double largoMm);
    // A length in stored pixels as the panel shows it beside the pixels ("12,7 mm"); the
    // positions it shows are lengths from the paper's corner.
    static QString TextoMm(double pixeles);

    // The size field the user is in (entered and not yet left for another control), the text
    // it had on entry, and whether its exit check is running (its message box must not run
    // it again).
    QPointer<QLineEdit> CampoTamanoEnEdicion;
    QString Saver;
    bool SaliendoDeTamano = false;

private:
    QWidget* CrearPestanaFormulario();
    QWidget* CrearPestanaVariables();
    QWidget* CrearPropiedades();

    ControlesPrincipal& c_;
    QWidget* widget_ = nullptr;
    bool eventos_ = true;
    bool diferido_ = false;
    QHash<QSpinBox*, int> pendientes_;
    int escrituras_ = 0;
};
