#pragma once
// The pointer on the empty page: a press and drag draws a rubber band whose rectangle, in
// stored pixels, selects what it touches; a press and release without a drag is a click on
// nothing. The pointer's moves over the page are reported too (the rulers mark it). Events
// reach this filter from the page and its band only: elements take their own.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <functional>

class QRubberBand;
class QWidget;

class SeleccionElastica : public QObject {
    Q_OBJECT

public:
    struct Acciones {
        // The rectangle in stored pixels of the band; agregar with Ctrl held.
        std::function<void(QRect, bool agregar)> Rectangulo;
        std::function<void(bool agregar)> ClicEnVacio;
        std::function<void(QPoint global)> Puntero;
    };

    SeleccionElastica(QWidget* pagina, QWidget* banda, Acciones acciones);

    // Screen pixels per stored pixel of the band.
    void SetEscala(double escala) { escala_ = escala; }
    bool Activa() const { return activa_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QRect EnBanda() const;

    QWidget* pagina_;
    QWidget* banda_;
    Acciones acciones_;
    QPointer<QRubberBand> goma_;
    QPoint inicio_;
    QPoint actual_;
    bool activa_ = false;
    bool movida_ = false;
    double escala_ = 1.0;
};
