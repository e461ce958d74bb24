// Feeds arbitrary bytes to the template decoder and to the file reader. Beyond "no crash,
// no hang, no sanitizer report", it checks what must hold for any input: decoding is
// stable under a write and a read, and a name lookup agrees with a walk of the catalog.

#include "ArchivoFormulario.h"
#include "Catalogo.h"
#include "Errores.h"
#include "FormatoFormulario.h"

#include <QByteArrayView>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

void Exigir(bool condicion) {
    if (!condicion)
        std::abort();
}

int SlotRecorriendo(const QString& nombre) {
    for (int slot = 0; slot < CantidadSlotsCatalogo; ++slot)
        if (CatalogoVariables[slot].NombreVar.Texto() == nombre)
            return slot;
    return -1;
}

const QString& ArchivoDePrueba() {
    static QTemporaryDir carpeta;
    static const QString archivo = carpeta.filePath(QStringLiteral("fuzz.frm"));
    return archivo;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    const QByteArrayView bytes(datos, static_cast<qsizetype>(tamano));
    auto d = std::make_unique<TDatosFormulario>();
    auto otra = std::make_unique<TDatosFormulario>();

    for (TVersionFormulario v :
         {TVersionFormulario::V21, TVersionFormulario::V2, TVersionFormulario::V1}) {
        DecodificarFormulario(bytes, v, *d);
        const QByteArray escrito = CodificarFormulario(*d, v);
        Exigir(escrito.size() == FormatoFrm::Disposicion(v).Tamano);
        DecodificarFormulario(escrito, v, *otra);
        Exigir(*otra == *d);
        Exigir(CodificarFormulario(*otra, v) == escrito);
    }

    const std::optional<TVersionFormulario> version = DetectarVersion(bytes);
    Exigir(!version || bytes.size() >= FormatoFrm::Disposicion(*version).Tamano);

    const QString texto = d->Etiquetas[0].Texto.Texto();
    Exigir(SlotDeVariable(texto) == SlotRecorriendo(texto));
    const int alto = AltoMaximoRenglon(*d);
    Exigir(alto >= 0);

    // The reader on a file of these bytes, upgrade on disk included.
    const QString& archivo = ArchivoDePrueba();
    {
        QFile f(archivo);
        Exigir(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        Exigir(f.write(bytes.data(), bytes.size()) == bytes.size());
    }
    int mensajes = 0;
    try {
        const bool leido = LeerFormulario(archivo, *d, [&](const QString&) { ++mensajes; });
        Exigir(leido ? mensajes == 0 : mensajes >= 1);
        Exigir(leido == (version.has_value()));
    } catch (const ErrorArchivo&) {
        // A damaged file shorter than a version-1 record: the corrupt-file message came first.
        Exigir(mensajes == 1 && bytes.size() < FormatoFrm::TamanoV1);
    }
    return 0;
}
