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

#include <optional>

class QPainter;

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

    // One of several selected elements: marked apart from the active element's frame.
    bool EnSeleccion() const { return enSeleccion_; }
    void SetEnSeleccion(bool valor);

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
    void RatonAbajo(Qt::MouseButton boton, QPoint global, Qt::KeyboardModifiers modificadores);
    void RatonMovido(Qt::MouseButtons botones, QPoint global, Qt::KeyboardModifiers modificadores);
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
    // Last in every paintEvent: the selection's mark, in screen pixels so that it looks the
    // same at every zoom.
    void PintarMarcaSeleccion(QPainter& p) const;

private:
    void ActualizarNombreAccesible();
    void ColocarEnPantalla();
    QSize Acotado(QSize tamano) const;

    QPoint pos_;
    QSize tamano_;
    double escala_ = 1.0;
    bool izquierdoPresionado_ = false;
    bool enSeleccion_ = false;
    QString textoAccesible_;
    std::optional<TGeometria> colocada_;
    bool conTamano_ = false;
};

// The accessible name of the element whose control is named nombreControl ("jvLbl_3") and
// which carries texto (empty for boxes and images).
QString NombreAccesibleElemento(const QString& nombreControl, const QString& texto);
