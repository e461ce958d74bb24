// The JSON input of "velmo-frm build": arbitrary bytes as the JSON of a template. Beyond
// "no crash, no hang, no sanitizer report" it checks that whatever the parser accepts is
// written as a record that reads back the same, and that the JSON the tool prints for that
// record is accepted again and gives the same record.

#include "forms_lib/FormatoFormulario.h"
#include "fuzz/Exigir.h"
#include "json/JsonFormulario.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    static auto d = std::make_unique<TDatosFormulario>();
    static auto otra = std::make_unique<TDatosFormulario>();
    const QByteArray json = QByteArray::fromRawData(reinterpret_cast<const char*>(datos),
                                                    static_cast<qsizetype>(tamano));
    QString error;
    if (!FormularioDesdeJson(json, *d, error)) {
        Exigir(!error.isEmpty());
        return 0;
    }
    // What "build" writes.
    const QByteArray escrito = CodificarFormulario(*d);
    Exigir(escrito.size() == FormatoFrm::TamanoV21);
    DecodificarFormulario(escrito, TVersionFormulario::V21, *otra);
    Exigir(*otra == *d);
    // What "dump" prints of it, read back.
    Exigir(FormularioDesdeJson(FormularioAJson(*otra, TVersionFormulario::V21), *otra, error));
    Exigir(*otra == *d);
    return 0;
}
