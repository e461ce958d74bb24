// The clipboard's content as the designer pastes it: arbitrary bytes as the elements' JSON.
// Beyond "no crash, no hang, no sanitizer report" it checks that whatever is accepted is
// copied again as JSON that reads back as the same elements.

#include "fuzz/Exigir.h"
#include "json/PortapapelesElementos.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    const QByteArray json = QByteArray::fromRawData(reinterpret_cast<const char*>(datos),
                                                    static_cast<qsizetype>(tamano));
    std::vector<TElemento> elementos;
    QString error;
    if (!ElementosDesdeJson(json, elementos, error)) {
        Exigir(!error.isEmpty());
        return 0;
    }
    std::vector<TElemento> otra;
    Exigir(ElementosDesdeJson(ElementosAJson(elementos), otra, error));
    // A copy never carries the notice shown when a file is opened: a record written back
    // clears it.
    for (TElemento& e : elementos)
        e.AvisoAlAbrir = false;
    Exigir(otra == elementos);
    TextoDeElementos(elementos);
    return 0;
}
