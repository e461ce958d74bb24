/*
 * Converts a stored template record into a page and a flat list of element values, and back again.
 * On opening, PlantillaDeFormulario walks the record's four entry tables and passes each entry in
 * use to the converter for its kind; on saving, FormularioDePlantilla sorts the list back into
 * those tables through the reverse converters. Position and font go through shared helper pairs,
 * so both halves of a pair must change together. The trip is not lossless: alignment, the opening
 * notice and an image's outline are set by rule on opening and are not saved from the element.
 */
#include "report/ElementosFormulario.h"

#include <algorithm>

// Codes without a case of their own draw a solid line, and psAlternate shares the dotted line with
// psDot.
Qt::PenStyle EstiloPlumaQt(std::uint8_t estilo) {
    switch (estilo) {
    case psDash:
        return Qt::DashLine;
    case psDot:
    case psAlternate:
        return Qt::DotLine;
    case psDashDot:
        return Qt::DashDotLine;
    case psDashDotDot:
        return Qt::DashDotDotLine;
    case psClear:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

TFuente FuenteDeEtiqueta(const TDatosEtiqueta& d) {
    // The values are matched by position, so this order must follow that of TFuente.
    return TFuente{d.FuenteNombre.Texto(), d.FuenteTamano, d.FuenteColor, d.FuenteEstilo,
                   d.FuenteCharset};
}

void FuenteAEtiqueta(const TFuente& f, TDatosEtiqueta& d) {
    d.FuenteNombre.AsignarTexto(f.Nombre);
    d.FuenteTamano = f.Tamano;
    d.FuenteColor = f.Color;
    d.FuenteEstilo = f.Estilo;
    d.FuenteCharset = f.Charset;
}

namespace {

// A template because label, box and image entries are separate types that share these four field
// names.
template <typename Entrada> void Geometria(const Entrada& d, TElemento& e) {
    e.Arriba = d.PosVertical;
    e.Izquierda = d.PosHorizontal;
    e.Alto = d.Alto;
    e.Ancho = d.Ancho;
}

template <typename Entrada> void GeometriaAEntrada(const TElemento& e, Entrada& d) {
    d.PosVertical = e.Arriba;
    d.PosHorizontal = e.Izquierda;
    d.Alto = e.Alto;
    d.Ancho = e.Ancho;
}

} // namespace

TElemento ElementoDeEtiqueta(const TDatosEtiqueta& d, TTipoElemento tipo, int slot) {
    TElemento e;
    // Anything other than CodBarras becomes a label, so the lines below test e.Tipo and not the
    // argument.
    e.Tipo = tipo == TTipoElemento::CodBarras ? TTipoElemento::CodBarras : TTipoElemento::Etiqueta;
    e.Slot = slot;
    e.Texto = d.Texto.Texto();
    Geometria(d, e);
    e.Fuente = FuenteDeEtiqueta(d);
    // The entry holds no alignment that is read here; it follows from the kind at each opening.
    e.Alineacion = e.Tipo == TTipoElemento::CodBarras ? Qt::AlignHCenter : Qt::AlignLeft;
    // Only labels show their text on opening.
    e.AvisoAlAbrir = e.Tipo == TTipoElemento::Etiqueta && d.AvisoAlAbrir == 1;
    return e;
}

TElemento ElementoDeCuadro(const TDatosCuadro& d, int slot) {
    TElemento e;
    e.Tipo = TTipoElemento::Cuadro;
    e.Slot = slot;
    Geometria(d, e);
    e.GrosorPluma = d.GrosorTrazo;
    // Kept as the raw code and not as a Qt style, so that codes EstiloPlumaQt merges stay distinct
    // through an open and a save.
    e.EstiloPluma = d.EstiloTrazo;
    e.ColorRelleno = d.ColorFondo;
    return e;
}

TElemento ElementoDeImagen(const TDatosImagen& d, int slot) {
    TElemento e;
    e.Tipo = TTipoElemento::Imagen;
    e.Slot = slot;
    Geometria(d, e);
    // An image area is only marked: a thin dashed outline, nothing stored.
    e.GrosorPluma = 1;
    e.EstiloPluma = psDash;
    return e;
}

TDatosEtiqueta EtiquetaDeElemento(const TElemento& e) {
    TDatosEtiqueta d;
    d.Texto.AsignarTexto(e.Texto);
    GeometriaAEntrada(e, d);
    FuenteAEtiqueta(e.Fuente, d);
    // Never written: the notice is a one-time message of files made elsewhere.
    d.AvisoAlAbrir = 0;
    return d;
}

TDatosCuadro CuadroDeElemento(const TElemento& e) {
    TDatosCuadro d;
    // The name is rebuilt from the slot, and opening does not read the stored one. If box entries
    // 1 and 3 are in use, they open as slots 1 and 2 and are saved as Shp_1 and Shp_2.
    d.Texto.AsignarTexto(QStringLiteral("Shp_") + QString::number(e.Slot));
    GeometriaAEntrada(e, d);
    d.GrosorTrazo = e.GrosorPluma;
    d.EstiloTrazo = e.EstiloPluma;
    d.ColorFondo = e.ColorRelleno;
    return d;
}

TDatosImagen ImagenDeElemento(const TElemento& e) {
    TDatosImagen d;
    d.Texto.AsignarTexto(QStringLiteral("ShpImg_") + QString::number(e.Slot));
    GeometriaAEntrada(e, d);
    return d;
}

TPlantilla PlantillaDeFormulario(const TDatosFormulario& datos) {
    TPlantilla p;
    p.Pagina = PaginaDePapel(datos.TamanoPapel, datos.Orientacion, MmDePixeles(datos.AnchoPagina),
                             MmDePixeles(datos.AltoPagina));
    // A stored 0 becomes 1 and a stored 200 becomes 64. The cast to int gives std::clamp one type
    // for its three arguments.
    p.Pagina.CantRenglones = std::clamp(int(datos.CantRenglones), 1, 64);
    p.Pagina.LargoMaxDesc = std::clamp(int(datos.LargoMaxDesc), 1, 120);
    p.Pagina.MultiPagina = datos.MultiPagina != 0;

    // The counter advances only for entries in use, so gaps in a table leave none in the slots; it
    // restarts for each kind.
    int slot = 0;
    for (const TDatosEtiqueta& d : datos.Etiquetas)
        if (d.EnUso())
            p.Elementos.push_back(ElementoDeEtiqueta(d, TTipoElemento::Etiqueta, ++slot));
    slot = 0;
    for (const TDatosCuadro& d : datos.Cuadros)
        if (d.EnUso())
            p.Elementos.push_back(ElementoDeCuadro(d, ++slot));
    slot = 0;
    for (const TDatosImagen& d : datos.Imagenes)
        if (d.EnUso())
            p.Elementos.push_back(ElementoDeImagen(d, ++slot));
    slot = 0;
    for (const TDatosEtiqueta& d : datos.CodigosBarras)
        if (d.EnUso())
            p.Elementos.push_back(ElementoDeEtiqueta(d, TTipoElemento::CodBarras, ++slot));
    return p;
}

bool FormularioDePlantilla(const TPlantilla& plantilla, TDatosFormulario& datos) {
    // Comes before the page fields are set, because starting the fill resets the record and would
    // wipe them afterwards.
    TLlenadoFormulario llenado(datos);
    const TPagina& p = plantilla.Pagina;
    datos.TamanoPapel = p.TamanoPapel;
    // Only the low 16 bits are kept, so 65535 pixels is the largest measure stored unchanged.
    datos.AnchoPagina = static_cast<std::uint16_t>(MmAPixeles(p.AnchoMm) & 0xFFFF);
    datos.AltoPagina = static_cast<std::uint16_t>(MmAPixeles(p.LargoMm) & 0xFFFF);
    datos.Orientacion = static_cast<std::uint8_t>(p.Orientacion);
    datos.CantRenglones = static_cast<std::uint8_t>(p.CantRenglones);
    datos.LargoMaxDesc = static_cast<std::uint8_t>(p.LargoMaxDesc);
    datos.MultiPagina = p.MultiPagina ? 1 : 0;

    // Gathered with &=, which still makes every call: one label too many gives false, yet the
    // boxes, images and barcodes after it are still offered to the record.
    bool completo = true;
    // Area by area, in the record's order, so each kind fills its area from the first entry.
    for (const TTipoElemento tipo : {TTipoElemento::Etiqueta, TTipoElemento::Cuadro,
                                     TTipoElemento::Imagen, TTipoElemento::CodBarras}) {
        // The whole list is scanned once per kind, so the kinds may arrive mixed. List order, not
        // Slot, decides the order in which entries are added.
        for (const TElemento& e : plantilla.Elementos) {
            if (e.Tipo != tipo)
                continue;
            switch (tipo) {
            case TTipoElemento::Etiqueta:
                completo &= llenado.AgregarEtiqueta(EtiquetaDeElemento(e));
                break;
            case TTipoElemento::Cuadro:
                completo &= llenado.AgregarCuadro(CuadroDeElemento(e));
                break;
            case TTipoElemento::Imagen:
                completo &= llenado.AgregarImagen(ImagenDeElemento(e));
                break;
            case TTipoElemento::CodBarras:
                completo &= llenado.AgregarCodigoBarras(EtiquetaDeElemento(e));
                break;
            }
        }
    }
    return completo;
}
