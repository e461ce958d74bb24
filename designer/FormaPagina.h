#pragma once
// The form the scan under the page shows: its printed boxes outlined faintly ("Ver > Mostrar
// casillas del formulario"), its printed rules for the pointer's and the keys' work to snap to
// ("Ver > Ajustar a las casillas"), the thin guide along a rule an edge holds to, and the box
// a field goes into ("Formato > Colocar en la casilla"). The scan is read once per image, in
// a worker thread, so that the window paints and answers meanwhile; moving or turning the
// scan only lays the result anew, where the scan is drawn. Its two settings are the user's,
// like the grid's.

#include "designer/CapaBanda.h"
#include "report/AnalisisFondo.h"
#include "report/FormaFondo.h"

#include <QFutureWatcher>
#include <QImage>
#include <QRect>
#include <QTimer>
#include <QVector>

#include <functional>
#include <optional>
#include <vector>

class PaginaReporte;

class FormaPagina : public CapaBanda {
    Q_OBJECT

public:
    // How near an edge must come to a rule to snap to it, on the paper at any zoom.
    static constexpr double kAlcanceMm = 1.5;

    // A child of the page's band over the elements, following its size and the page's zoom.
    explicit FormaPagina(PaginaReporte* pagina);
    ~FormaPagina() override;

    bool Mostrada() const { return mostrada_; }
    void SetMostrada(bool valor);
    bool Ajustar() const { return ajustar_; }
    void SetAjustar(bool valor);

    // The rules and boxes of the page's scan in the band's stored pixels, as the scan lies on
    // the page; empty without a scan, when it shows none, and until it has been read. The x of
    // each vertical rule where it crosses the height y, the y of each horizontal one where it
    // crosses the abscissa x: a rule the scan's turn leaves slanted holds an edge where the
    // edge meets it.
    const std::vector<double>& LineasX(double y);
    const std::vector<double>& LineasY(double x);
    // Each box level, centred where the box is: what a field is laid into.
    const QVector<QRectF>& Casillas();
    double AlcancePixeles() const;

    // Reads imagen at dpi in a worker thread, unless it is the image read last, and then calls
    // listo on this thread with what it shows and the resolution it was read at (at once for
    // an image read already). The answer is dropped when the page's scan changes or another
    // reading is asked for before it comes, and with the window: it is never applied stale.
    using TListo = std::function<void(const TAnalisisFondo& analisis, int dpi)>;
    void Leer(const QImage& imagen, int dpi, TListo listo);
    // A reading is under way.
    bool Leyendo() const { return lectura_ != nullptr; }
    // The page's scan has been read (or there is none).
    bool Lista() const;

    // Places the layers among the band's elements: the grid under every element, the form's
    // outlines and the guide over them all (the pointer goes through both).
    void ColocarCapas();
    // A new element, which stands in front of the others, goes under the outlines while they
    // are shown (they are raised over everything when shown): opening a large template pays
    // nothing for them.
    void PonerDebajo(QWidget* elemento);

    // The guide along the rules an edge snapped to (band's stored pixels); none hides it.
    // With ocultarLuego it goes by itself shortly after (a key's snap, which no release ends).
    void MostrarGuia(std::optional<double> x, std::optional<double> y, bool ocultarLuego = false);
    void OcultarGuia();
    bool GuiaVisible() const;

signals:
    // The page's scan has been read: its rules and boxes are there to outline and snap to.
    void Leida();

protected:
    void BandaRedimensionada() override { ColocarGuias(); }
    void paintEvent(QPaintEvent* evento) override;

private:
    void FondoCambiado();
    void Empezar(const QImage& imagen, int dpi);
    void Terminada();
    // Drops the answer awaited, and the reading with it when the page's scan does not need it.
    void Abandonar();
    void Esperando(bool espera);
    // Lays the last reading on the band, when it is of the page's scan.
    void Preparar();
    void ColocarGuias();
    void Guardar() const;

    PaginaReporte* pagina_;
    bool mostrada_ = false;
    bool ajustar_ = false;

    // The last reading and what it was made of.
    qint64 imagenAnalizada_ = 0;
    int dpiAnalizado_ = 0;
    TAnalisisFondo analisis_;
    // The reading under way, of which image at which resolution, and who awaits it.
    QFutureWatcher<TAnalisisFondo>* lectura_ = nullptr;
    qint64 imagenLeyendo_ = 0;
    int dpiLeyendo_ = 0;
    TListo listo_;
    bool esperando_ = false;

    bool preparada_ = false;
    TFormaFondo forma_;
    // The rules' crossings last asked for, and where.
    std::vector<double> lineasX_;
    std::vector<double> lineasY_;
    std::optional<double> lineasXEn_;
    std::optional<double> lineasYEn_;
    bool verticalesRectas_ = true;
    bool horizontalesRectas_ = true;

    QWidget* guiaVertical_ = nullptr;
    QWidget* guiaHorizontal_ = nullptr;
    std::optional<double> guiaX_;
    std::optional<double> guiaY_;
    QTimer ocultar_;
};
