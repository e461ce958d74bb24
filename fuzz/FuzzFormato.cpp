// The decoder and the encoder in memory, fast enough for millions of inputs: the input is
// a window of bytes laid into an otherwise zero record of the version its first byte
// chooses, at the offset its next three bytes give, so any field of any area can be hit.
// Beyond "no crash, no sanitizer report" it checks what must hold for any record read:
// writing it and reading that back gives the same record, and the catalog lookup of its
// first text agrees with a walk of the catalog.

#include "forms_lib/Catalogo.h"
#include "forms_lib/FormatoFormulario.h"
#include "fuzz/Exigir.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

int SlotRecorriendo(const QString& nombre) {
    static const std::vector<QString> nombres = [] {
        std::vector<QString> n;
        for (int slot = 0; slot < CantidadSlotsCatalogo; ++slot)
            n.push_back(CatalogoVariables[slot].NombreVar.Texto());
        return n;
    }();
    for (int slot = 0; slot < CantidadSlotsCatalogo; ++slot)
        if (nombres[std::size_t(slot)] == nombre)
            return slot;
    return -1;
}

constexpr TVersionFormulario kVersiones[] = {TVersionFormulario::V21, TVersionFormulario::V2,
                                             TVersionFormulario::V1};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    if (tamano < 4)
        return 0;
    const TVersionFormulario version = kVersiones[datos[0] % 3];
    const qsizetype total = FormatoFrm::Disposicion(version).Tamano;
    const qsizetype inicio = qsizetype(datos[1] | (datos[2] << 8) | (datos[3] << 16)) % total;
    const qsizetype largo = std::min<qsizetype>(qsizetype(tamano) - 4, total - inicio);

    // Kept between inputs: only the window is written, and cleared again afterwards.
    static QByteArray registro(FormatoFrm::TamanoV21, '\0');
    static auto d = std::make_unique<TDatosFormulario>();
    static auto otra = std::make_unique<TDatosFormulario>();
    char* bytes = registro.data();
    std::memcpy(bytes + inicio, datos + 4, std::size_t(largo));

    const QByteArrayView vista(bytes, total);
    DecodificarFormulario(vista, version, *d);
    const QByteArray escrito = CodificarFormulario(*d, version);
    Exigir(escrito.size() == total);
    DecodificarFormulario(escrito, version, *otra);
    Exigir(*otra == *d);
    // The marker written is the one read: the version of the bytes does not change.
    Exigir(DetectarVersion(vista) == DetectarVersion(escrito));

    const QString texto = d->Etiquetas[0].Texto.Texto();
    Exigir(SlotDeVariable(texto) == SlotRecorriendo(texto));

    std::memset(bytes + inicio, 0, std::size_t(largo));
    return 0;
}
