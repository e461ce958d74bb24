/*
 * Holds the program's single template record and the operations on its four fixed-size areas.
 * Filling appends entries behind a counter for each area, compacting closes gaps left by unused
 * entries, and the height search walks labels and barcodes. Whether an entry is in use rests on
 * EnUso() alone.
 */
#include "forms_lib/Formulario.h"

#include "forms_lib/Catalogo.h"

#include <algorithm>

namespace {

// Zero-initialised static storage: no constructor runs for it at start-up.
constinit TDatosFormulario gDatosFormulario{};

// usadas is both the count and the next index: with N = 255, the call that finds 254 fills the
// last entry, and the next one returns false.
template <typename T, std::size_t N> bool Agregar(std::array<T, N>& area, int& usadas, const T& e) {
    if (usadas >= static_cast<int>(N))
        return false;
    area[static_cast<std::size_t>(usadas++)] = e;
    return true;
}

// destino never passes i, so no unread entry is overwritten: entries in use at 0, 2 and 5 end at
// 0, 1 and 2.
template <typename T, std::size_t N> void Compactar(std::array<T, N>& area) {
    std::size_t destino = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (!area[i].EnUso())
            continue;
        if (destino != i)
            area[destino] = area[i];
        ++destino;
    }
    // Clears the old places of moved entries too, which would otherwise appear twice.
    std::fill(area.begin() + static_cast<std::ptrdiff_t>(destino), area.end(), T{});
}

int AltoDeRenglon(const TDatosEtiqueta& e) {
    // The first slot of the name decides, exactly as BuscarVariable finds it.
    const int slot = SlotDeVariable(e.Texto.Texto());
    // The sign test must come first, since a negative slot cannot index the catalog.
    return slot >= 0 && EsCategoriaRenglon(CatalogoVariables[slot].Categoria) ? e.Alto : 0;
}

} // namespace

TDatosFormulario& DatosFormulario() {
    return gDatosFormulario;
}

void LimpiarFormulario(TDatosFormulario& Datos) {
    Datos = TDatosFormulario{};
}

TLlenadoFormulario::TLlenadoFormulario(TDatosFormulario& Datos) : datos_(Datos) {
    LimpiarFormulario(datos_);
    datos_.Version.AsignarBytes(std::string_view("V21"));
}

bool TLlenadoFormulario::AgregarEtiqueta(const TDatosEtiqueta& Entrada) {
    return Agregar(datos_.Etiquetas, etiquetas_, Entrada);
}

bool TLlenadoFormulario::AgregarCuadro(const TDatosCuadro& Entrada) {
    return Agregar(datos_.Cuadros, cuadros_, Entrada);
}

bool TLlenadoFormulario::AgregarImagen(const TDatosImagen& Entrada) {
    return Agregar(datos_.Imagenes, imagenes_, Entrada);
}

bool TLlenadoFormulario::AgregarCodigoBarras(const TDatosEtiqueta& Entrada) {
    return Agregar(datos_.CodigosBarras, codigosBarras_, Entrada);
}

void CompactarFormulario(TDatosFormulario& Datos) {
    Compactar(Datos.Etiquetas);
    Compactar(Datos.Cuadros);
    Compactar(Datos.Imagenes);
    Compactar(Datos.CodigosBarras);
}

int AltoMaximoRenglon() {
    return AltoMaximoRenglon(gDatosFormulario);
}

int AltoMaximoRenglon(const TDatosFormulario& Datos) {
    // Starting at 0 keeps a negative Alto from winning.
    int alto = 0;
    for (const TDatosEtiqueta& e : Datos.Etiquetas)
        alto = std::max(alto, AltoDeRenglon(e));
    for (const TDatosEtiqueta& e : Datos.CodigosBarras)
        alto = std::max(alto, AltoDeRenglon(e));
    return alto;
}
