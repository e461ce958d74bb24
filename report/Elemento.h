#pragma once
// One element of a template as a plain value: what the design surface shows and what a
// template entry stores, without any widget. The designer takes these from its element
// controls; the command-line tool takes them from a template record. Qt Core only.

#include "report/ValorColor.h"
#include "report/ValorFuente.h"

#include <QString>
#include <Qt>
#include <cstdint>

// The Qt pen style for a stored one (TEstiloPluma).
Qt::PenStyle EstiloPlumaQt(std::uint8_t estilo);

enum class TTipoElemento : std::uint8_t { Etiqueta, CodBarras, Cuadro, Imagen };

struct TElemento {
    TTipoElemento Tipo = TTipoElemento::Etiqueta;
    int Slot = 0;  // its number in its kind's table, from 1
    QString Texto; // labels and barcodes: a catalog field name or a fixed text
    int Arriba = 0;
    int Izquierda = 0;
    int Alto = 0;
    int Ancho = 0;
    TFuente Fuente;                           // labels and barcodes
    Qt::Alignment Alineacion = Qt::AlignLeft; // labels and barcodes
    int GrosorPluma = 1;                      // boxes and images
    std::uint8_t EstiloPluma = 0;             // stored pen-style code
    TColor ColorRelleno = clWhite;            // boxes
    bool AvisoAlAbrir = false;                // labels read from a file: show the text

    bool EsTexto() const {
        return Tipo == TTipoElemento::Etiqueta || Tipo == TTipoElemento::CodBarras;
    }
    friend bool operator==(const TElemento&, const TElemento&) = default;
};
