#pragma once
// The report page: a paper code, an orientation and a size in millimetres, drawn at one
// pixel per 1/96 inch, with fixed margins. Its title band is the design surface that holds
// the elements.

#include <QWidget>
#include <cstdint>

// Millimetres to pixels of the page drawing (96 per inch), rounded.
int MmAPixeles(double mm);
// Pixels back to millimetres: the value with the fewest decimals (up to two) that gives the
// same pixels, so a typed 150 mm comes back as 150 and not 150.02.
double MmDePixeles(int pixeles);

class BandaTitulo : public QWidget {
    Q_OBJECT

public:
    explicit BandaTitulo(QWidget* pagina);

protected:
    void paintEvent(QPaintEvent*) override;
};

class PaginaReporte : public QWidget {
    Q_OBJECT

public:
    static constexpr double kMargenSuperiorMm = 5.0;
    static constexpr double kMargenIzquierdoMm = 2.0;
    static constexpr double kMargenDerechoMm = 0.0;
    static constexpr double kMargenInferiorMm = 0.0;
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

signals:
    void TamanoCambiado();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void Redimensionar();

    BandaTitulo* banda_;
    std::uint8_t papel_ = 10;
    int orientacion_ = 0;
    double anchoMm_ = 210.0;
    double largoMm_ = 297.0;
};
