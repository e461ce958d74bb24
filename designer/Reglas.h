#pragma once
// A ruler in millimetres along one side of the page, counting from the paper's corner as a
// ruler laid on the paper form does (the band, where stored positions count from, starts
// inside the printer margins). It follows zoom and scrolling by asking the band where it is on
// the screen each time it paints, and marks the pointer and the selection's extent.

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class PaginaReporte;

class Regla : public QWidget {
    Q_OBJECT

public:
    static constexpr int kGrosor = 22;

    Regla(Qt::Orientation orientacion, PaginaReporte* pagina, QWidget* parent = nullptr);

    void SetEscala(double escala);
    // The pointer, in global coordinates; a null point hides its mark.
    void MarcarPuntero(QPoint global);
    // Begin and end (exclusive) of the selection along this ruler, in stored pixels; an empty
    // span hides it.
    void MarcarExtension(int desde, int hasta);

protected:
    void changeEvent(QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    // Where the band's origin falls along this ruler, in its pixels.
    double Origen() const;
    // Where the paper's corner, millimetre 0, falls along this ruler, in its pixels.
    double OrigenHoja(double origenBanda) const;
    // The ticks and numbers from this millimetre 0, drawn again only when it moved, or the
    // zoom, the size or the look changed: the pointer and the selection marks change far
    // more often.
    const QPixmap& Marcas(double origen);

    Qt::Orientation orientacion_;
    QPointer<PaginaReporte> pagina_;
    QPointer<QWidget> banda_;
    double escala_ = 1.0;
    int puntero_ = -1;
    bool conPuntero_ = false;
    int desde_ = 0;
    int hasta_ = 0;
    QPixmap marcas_;
    double origenMarcas_ = 0;
    double escalaMarcas_ = 0;
};
