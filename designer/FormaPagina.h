#pragma once
// The form the scan under the page shows: its printed boxes outlined faintly ("Ver > Mostrar
// casillas del formulario"), its printed rules for the pointer's and the keys' work to snap to
// ("Ver > Ajustar a las casillas"), the thin guide along a rule an edge holds to, and the box
// a field goes into ("Formato > Colocar en la casilla"). The scan is read once per image,
// when one of them first needs it; moving or turning the scan only lays the result anew. Its
// two settings are the user's, like the grid's.

#include "designer/CapaBanda.h"
#include "report/AnalisisFondo.h"
#include "report/FormaFondo.h"

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QVector>

#include <optional>
#include <vector>

class PaginaReporte;

class FormaPagina : public CapaBanda {
    Q_OBJECT

public:
    // How near an edge must come to a rule to snap to it, on the paper at any zoom.
    static constexpr double kAlcanceMm = 1.5;

    // A child of the page's band under the elements, following its size and the page's zoom.
    explicit FormaPagina(PaginaReporte* pagina);

    bool Mostrada() const { return mostrada_; }
    void SetMostrada(bool valor);
    bool Ajustar() const { return ajustar_; }
    void SetAjustar(bool valor);

    // The rules and boxes in the band's stored pixels, read from the scan if not yet; empty
    // without a scan or when it shows none.
    const std::vector<double>& LineasX();
    const std::vector<double>& LineasY();
    const QVector<QRectF>& Casillas();
    double AlcancePixeles() const;
    // What the scan shows by itself, read once per image: at the resolution it was first read
    // at, through which its positions are laid at any other. Proposing the scan's place reads
    // it here too, so that the boxes shown after need no second reading.
    const TAnalisisFondo& Analisis(const QImage& imagen, int dpi);
    // The resolution the last analysis was read at: its millimetres are of that resolution.
    int DpiAnalisis() const { return dpiAnalizado_; }

    // The guide along the rules an edge snapped to (band's stored pixels); none hides it.
    // With ocultarLuego it goes by itself shortly after (a key's snap, which no release ends).
    void MostrarGuia(std::optional<double> x, std::optional<double> y, bool ocultarLuego = false);
    void OcultarGuia();
    bool GuiaVisible() const;

protected:
    void BandaRedimensionada() override { ColocarGuias(); }
    void paintEvent(QPaintEvent* evento) override;

private:
    void FondoCambiado();
    // Reads the scan when it changed since, and lays the result on the band.
    void Preparar();
    void ColocarGuias();
    void Guardar() const;

    PaginaReporte* pagina_;
    bool mostrada_ = false;
    bool ajustar_ = false;

    // The last analysis and what it was made of.
    qint64 imagenAnalizada_ = 0;
    int dpiAnalizado_ = 0;
    TAnalisisFondo analisis_;
    bool preparada_ = false;
    std::vector<double> lineasX_;
    std::vector<double> lineasY_;
    QVector<QRectF> casillas_;

    QWidget* guiaVertical_;
    QWidget* guiaHorizontal_;
    std::optional<double> guiaX_;
    std::optional<double> guiaY_;
    QTimer ocultar_;
};
