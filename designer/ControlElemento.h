#pragma once
// What the four element kinds share on the design surface: a widget on the band that
// reports the pointer to the designer window, which does all the editing.
//
// An element keeps its geometry in stored pixels (1/96 inch), the unit of the template and
// of the property panel, and is placed on the band at that geometry times the band's zoom.
// Its x(), y(), pos(), size(), geometry(), rect(), move(), resize() and setGeometry() hide
// QWidget's and speak stored pixels, so that every piece of the designer that handles an
// element as an element is right at every zoom; QWidget's own are the screen's (reached
// through a QWidget pointer or as GeometriaPantalla()). At 100 % both agree.

#include <QWidget>

class QPainter;

class ControlElemento : public QWidget {
    Q_OBJECT

public:
    explicit ControlElemento(QWidget* banda);

    // The name screen readers announce, told apart by kind and number and, for the elements
    // that carry a text, by that text ("Etiqueta 3: SubtotalComprobante", "Cuadro 2"). It
    // follows the control's name and the text given here.
    void EstablecerTextoAccesible(const QString& texto);

    // --- Geometry in stored pixels -------------------------------------------------------
    int x() const { return pos_.x(); }
    int y() const { return pos_.y(); }
    QPoint pos() const { return pos_; }
    int width() const { return tamano_.width(); }
    int height() const { return tamano_.height(); }
    QSize size() const { return tamano_; }
    QRect geometry() const { return QRect(pos_, tamano_); }
    QRect rect() const { return QRect(QPoint(), tamano_); }
    void move(int x, int y) { move(QPoint(x, y)); }
    void move(const QPoint& p);
    void resize(int ancho, int alto) { resize(QSize(ancho, alto)); }
    void resize(const QSize& tamano);
    void setGeometry(int x, int y, int ancho, int alto) { setGeometry(QRect(x, y, ancho, alto)); }
    void setGeometry(const QRect& r);

    // Screen pixels per stored pixel; the element is placed again when it changes.
    double Escala() const { return escala_; }
    void SetEscala(double escala);
    QRect GeometriaPantalla() const { return QWidget::geometry(); }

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

    // For painting: a painter on this widget set to draw in stored pixels.
    void EscalarPintor(QPainter& p) const;

private:
    void ActualizarNombreAccesible();
    void Colocar();
    QSize Acotado(QSize tamano) const;

    QPoint pos_;
    QSize tamano_;
    double escala_ = 1.0;
    bool izquierdoPresionado_ = false;
    QString textoAccesible_;
};

// The accessible name of the element whose control is named nombreControl ("jvLbl_3") and
// which carries texto (empty for boxes and images).
QString NombreAccesibleElemento(const QString& nombreControl, const QString& texto);
