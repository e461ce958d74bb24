#pragma once
// The zoom of the design surface: its steps, the status bar's figure, the "Ver" menu's zoom
// commands and Ctrl+wheel over the page. Zooming places the page, the band and every element
// again at their stored geometry times the zoom; nothing stored changes.

#include <QObject>

class QWheelEvent;
class TFrmPrincipal;

class ZoomPagina : public QObject {
public:
    // Per cent.
    static constexpr int kMinimo = 25;
    static constexpr int kMaximo = 400;

    // Puts its figure in the window's status bar and listens to the wheel over the page.
    explicit ZoomPagina(TFrmPrincipal& ventana);

    int Porcentaje() const { return porcentaje_; }
    void Establecer(int porcentaje);
    void Acercar();
    void Alejar();
    void TamanoReal();
    // The whole sheet with its grey border in the visible area.
    void AjustarPagina();
    // Ctrl+wheel over the page; true when the event was used.
    bool Rueda(QWheelEvent* evento);

private:
    // The zoom that keeps the point en of the viewport over the same place of the page.
    void EnPunto(int porcentaje, QPoint en);

    TFrmPrincipal& ventana_;
    int porcentaje_ = 100;
    int rueda_ = 0;
};
