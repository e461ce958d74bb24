#pragma once
// The pointer on the empty page: hands the page's presses, moves and releases to the
// pointer's state machine, draws the rubber band it gives, and reports what the band
// selected or the click on nothing. The pointer's moves over the page are reported too (the
// rulers mark it). Events reach this filter from the page and its band only: elements take
// their own.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <functional>

class Puntero;
class QRubberBand;
class QWidget;

class SeleccionElastica : public QObject {
    Q_OBJECT

public:
    struct Acciones {
        // The rectangle in stored pixels of the band; agregar with Ctrl held.
        std::function<void(QRect, bool agregar)> Rectangulo;
        std::function<void(bool agregar)> ClicEnVacio;
        std::function<void(QPoint global)> PunteroSobrePagina;
    };

    // zoom gives the page's zoom in per cent at a press.
    SeleccionElastica(QWidget* pagina, QWidget* banda, Puntero& puntero, std::function<int()> zoom,
                      Acciones acciones);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QWidget* pagina_;
    QWidget* banda_;
    Puntero& puntero_;
    std::function<int()> zoom_;
    Acciones acciones_;
    QPointer<QRubberBand> goma_;
};
