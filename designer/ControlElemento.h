#pragma once
// What the four element kinds share on the design surface: a widget on the band that
// reports the pointer to the designer window, which does all the editing.

#include <QWidget>

#include <optional>

// An element's position and size as a template keeps them: any 32-bit values.
struct TGeometria {
    int x = 0;
    int y = 0;
    int ancho = 0;
    int alto = 0;
    friend bool operator==(const TGeometria&, const TGeometria&) = default;
};

class ControlElemento : public QWidget {
    Q_OBJECT

public:
    // How far from the band a widget may be placed, and how large (QWIDGETSIZE_MAX, one
    // less): far beyond any page, and small enough that no position plus a size overflows.
    static constexpr int kLimite = 1 << 24;
    static_assert(kLimite == QWIDGETSIZE_MAX + 1);

    explicit ControlElemento(QWidget* banda);

    // Places the element where a template, or the property panel, says. The widget takes the
    // values clamped to what it can hold (at least a pixel wide and high, so that it can be
    // seen and clicked); Geometria() gives the values themselves back for as long as nothing
    // else moves or resizes the widget. Without a size, the widget keeps its own.
    void Colocar(int x, int y);
    void Colocar(const TGeometria& g);
    // The values given to Colocar where the widget still shows them (position and size each
    // on its own); the widget's own where it was moved or resized otherwise.
    TGeometria Geometria() const;

signals:
    // A left-button press and release over the element.
    void Clic();
    void DobleClic();
    void RatonAbajo(Qt::MouseButton boton, QPoint global);
    void RatonMovido(Qt::MouseButtons botones, QPoint global);
    void RatonSalio();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    bool izquierdoPresionado_ = false;
    std::optional<TGeometria> colocada_;
    bool conTamano_ = false;
};
