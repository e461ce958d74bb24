#pragma once
// The report page: a paper code, an orientation and a size in millimetres, drawn at one
// pixel per 1/96 inch times the zoom, with fixed margins. Its title band is the design
// surface that holds the elements. Under both lies the form's scan, when there is one.

#include "report/Fondo.h"
#include "report/Pagina.h"

#include <QWidget>
#include <cstdint>

class BandaTitulo : public QWidget {
    Q_OBJECT

public:
    explicit BandaTitulo(QWidget* pagina);

    // Screen pixels per stored pixel; the elements on the band follow it.
    double Escala() const { return escala_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    friend class PaginaReporte;
    double escala_ = 1.0;
};

class PaginaReporte : public QWidget {
    Q_OBJECT

public:
    static constexpr double kMargenSuperiorMm = MargenSuperiorMm;
    static constexpr double kMargenIzquierdoMm = MargenIzquierdoMm;
    static constexpr double kMargenDerechoMm = MargenDerechoMm;
    static constexpr double kMargenInferiorMm = MargenInferiorMm;
    static constexpr int kAltoBandaInicial = 2347;

    explicit PaginaReporte(QWidget* parent = nullptr);

    BandaTitulo* Banda() const { return banda_; }

    std::uint8_t TamanoPapel() const { return papel_; }
    // Codes 1 to 68 take the table's size (swapped in landscape); 0 and 69 keep the size.
    void SetTamanoPapel(std::uint8_t codigo);

    // 0 portrait, 1 landscape. A custom page (69) exchanges its width and length when the
    // orientation really changes; other codes take their size again from SetTamanoPapel.
    int Orientacion() const { return orientacion_; }
    void SetOrientacion(int orientacion);

    // Everything at once, as an opened template gives it: codes 1 to 68 take the table's
    // size for the orientation, other codes (even ones outside the table, which are kept
    // as they are) the given size.
    void SetPagina(std::uint8_t codigo, int orientacion, double anchoMm, double largoMm);

    double AnchoMm() const { return anchoMm_; }
    double LargoMm() const { return largoMm_; }
    void SetAnchoMm(double mm);
    void SetLargoMm(double mm);
    // The paper in the band's stored pixels (the band starts at the top and left margins),
    // in whole pixels as the page draws it.
    QRect HojaEnBanda() const;
    // The paper's corner in the band's stored pixels as the printout has it, unrounded: where
    // the millimetres shown beside positions, on the rulers and on the grid count from.
    static QPointF EsquinaHoja() { return -OrigenBanda(); }

    // The zoom: screen pixels per pixel of 1/96 inch. Sizes in millimetres do not change.
    double Escala() const { return escala_; }
    void SetEscala(double escala);

    // The scan under the page; an empty one removes it.
    const TFondo& Fondo() const { return fondo_; }
    void SetFondo(TFondo fondo);
    // The scan on a painter of a widget of this page whose origin lies at origen.
    void PintarFondoEn(QPainter& p, QPoint origen, const QRect& expuesto) const;

signals:
    void TamanoCambiado();
    // A scan laid, moved, turned or removed.
    void FondoCambiado();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void Redimensionar();
    int AEscala(int pixeles) const;

    BandaTitulo* banda_;
    double escala_ = 1.0;
    TFondo fondo_;
    std::uint8_t papel_ = 10;
    int orientacion_ = 0;
    double anchoMm_ = 210.0;
    double largoMm_ = 297.0;
};
