#pragma once
// What the four element kinds share on the design surface: a widget on the band that
// reports the pointer to the designer window, which does all the editing.

#include <QWidget>

class ControlElemento : public QWidget {
    Q_OBJECT

public:
    explicit ControlElemento(QWidget* banda);

    // The name screen readers announce, told apart by kind and number and, for the elements
    // that carry a text, by that text ("Etiqueta 3: SubtotalComprobante", "Cuadro 2"). It
    // follows the control's name and the text given here.
    void EstablecerTextoAccesible(const QString& texto);

signals:
    // A left-button press and release over the element.
    void Clic();
    void DobleClic();
    void RatonAbajo(Qt::MouseButton boton, QPoint global);
    void RatonMovido(Qt::MouseButtons botones, QPoint global);
    void RatonSalio();
    // Every release of a button that was pressed over the element.
    void RatonArriba(Qt::MouseButton boton);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void ActualizarNombreAccesible();

    bool izquierdoPresionado_ = false;
    QString textoAccesible_;
};

// The accessible name of the element whose control is named nombreControl ("jvLbl_3") and
// which carries texto (empty for boxes and images).
QString NombreAccesibleElemento(const QString& nombreControl, const QString& texto);
