#pragma once
// What the four element kinds share on the design surface: a widget on the band that
// reports the pointer to the designer window, which does all the editing.

#include <QWidget>

class ControlElemento : public QWidget {
    Q_OBJECT

public:
    explicit ControlElemento(QWidget* banda);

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
};
