#pragma once
// The pointer over the elements, as a small state machine: a press, the moves while a button
// is held, the release. It decides what a press does and where a drag takes the pressed
// element; the window applies that through the edit path. No widgets: tables of event
// sequences test it alone.
//
//   Libre ──left press──▶ Arrastre ──release──▶ Libre   (moves take the element along)
//   Libre ──Ctrl/Shift+left press──▶ Alternando ──release──▶ Libre   (never drags, whatever
//                                                                    the pointer does)
//   Libre ──right press──▶ Libre   (selects and opens the element menu)
//   Libre ──left press on the empty page──▶ Elastica ──release──▶ Libre   (a rubber band;
//                                          a click on nothing when it never travelled)
//
// Positions are the screen's; a drag's travel is turned into stored pixels at the zoom of the
// press, keeping what is left of a stored pixel for the next move, so a slow drag at any zoom
// moves as far as the pointer.

#include <QPoint>
#include <QRect>
#include <QString>
#include <Qt>

#include <optional>

class Puntero {
public:
    enum class Estado { Libre, Arrastre, Alternando, Elastica };
    // What a press asks the window to do.
    enum class Presion {
        Nada,       // not a button the elements answer
        Alternar,   // put the element in or out of the selection, nothing more
        Seleccionar // make it the active element (and, on the right button, open the menu)
    };

    // posicion: where the pressed element stands, in stored pixels.
    Presion Presionar(Qt::MouseButton boton, Qt::KeyboardModifiers modificadores, QPoint global,
                      QPoint posicion, int zoom);
    // A move with the given buttons held. Where the pressed element would go with the
    // pointer's whole travel since the press (stored pixels, not snapped), when the drag has
    // travelled since the last move; nothing when no drag is on or the travel is still under a
    // stored pixel.
    std::optional<QPoint> Mover(Qt::MouseButtons botones, QPoint global);
    struct Suelta {
        bool FinArrastre = false; // a drag ended: its changes make one step
        bool Movido = false;      // the drag moved anything
        bool Alternado = false;   // the press only changed the selection: its click selects
                                  // nothing more
        // A rubber band ended: what it covered, in stored pixels; none when it never
        // travelled, which makes the press a click on nothing.
        bool FinElastica = false;
        std::optional<QRect> Rectangulo;
    };
    Suelta Soltar(Qt::MouseButton boton);

    // The rubber band: positions are the band's own, in screen pixels.
    void PresionarEnVacio(QPoint enBanda, int zoom);
    // The band's rectangle to show once the pointer has travelled as far as the desktop counts
    // a drag; nothing before that, or when no band is on.
    std::optional<QRect> MoverElastica(QPoint enBanda);
    Suelta SoltarEnVacio(QPoint enBanda);
    // The left button went up somewhere the release never reached (the element went away).
    void Cancelar() { estado_ = Estado::Libre; }

    Estado EstadoActual() const { return estado_; }
    bool Arrastrando() const { return estado_ == Estado::Arrastre; }
    // The drag moved the element since its press.
    bool Movido() const { return movido_; }
    void MarcarMovido() { movido_ = true; }
    // Where the pressed element stood at the press, in stored pixels.
    QPoint Origen() const { return origen_; }
    // The pointer's screen position at the last press or drag step.
    QPoint oldPos;

    // The undo run of a drag that ended on the element named nombre: each drag is a run of its
    // own, which only the correction after it (ClaveDe the same element) joins.
    QString NombrarArrastre(const QString& nombre);
    QString ClaveDe(const QString& nombre) const;

private:
    // Below this travel a press and release is a click, as the desktop counts a drag.
    static constexpr int kUmbralElastica = 3;
    Estado estado_ = Estado::Libre;
    int zoom_ = 100;
    QPoint origen_;
    QPoint recorrido_;
    // What the drag has covered on the screen and not yet moved, in hundredths of a screen
    // pixel, so no rounding creeps in over a long drag.
    QPoint resto_;
    bool movido_ = false;
    QString claveArrastre_;
    int arrastres_ = 0;
    QPoint inicioBanda_;
    QPoint actualBanda_;
};
