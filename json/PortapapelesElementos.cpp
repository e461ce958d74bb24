/*
 * Carries elements to and from the clipboard by way of a whole template record. Encoding puts them
 * in an otherwise default template, converts it to a record and prints that as JSON. Decoding runs
 * the same steps backwards and adds its own checks on version and position. The functions share no
 * state.
 */
#include "json/PortapapelesElementos.h"

#include "json/JsonFormulario.h"

#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

QByteArray ElementosAJson(const std::vector<TElemento>& elementos) {
    // A record is some 300 KB: not for the stack.
    auto datos = std::make_unique<TDatosFormulario>();
    TPlantilla plantilla;
    plantilla.Elementos = elementos;
    FormularioDePlantilla(plantilla, *datos);
    return FormularioAJson(*datos, TVersionFormulario::V21);
}

// Lines are joined without a trailing break, so an empty list gives an empty string.
QString TextoDeElementos(const std::vector<TElemento>& elementos) {
    QStringList lineas;
    for (const TElemento& e : elementos) {
        switch (e.Tipo) {
        case TTipoElemento::Cuadro:
            lineas << QStringLiteral("Cuadro");
            break;
        case TTipoElemento::Imagen:
            lineas << QStringLiteral("Imagen");
            break;
        default:
            lineas << e.Texto;
        }
    }
    return lineas.join(u'\n');
}

bool ElementosDesdeJson(const QByteArray& json, std::vector<TElemento>& elementos, QString& Error) {
    auto datos = std::make_unique<TDatosFormulario>();
    QString error;
    if (!FormularioDesdeJson(json, *datos, error)) {
        Error = QStringLiteral("Los elementos del portapapeles no son válidos (%1).").arg(error);
        return false;
    }
    // The parser can accept a record of another version, so the version is checked separately
    // here.
    const QString version = datos->Version.Texto();
    if (version != QStringLiteral("V21")) {
        Error =
            QStringLiteral("Los elementos del portapapeles son de otra versión (%1).").arg(version);
        return false;
    }
    std::vector<TElemento> leidos = PlantillaDeFormulario(*datos).Elementos;
    // A template places elements by signed 32-bit positions: an element whose far edge lies
    // past them has no place a page can describe, and placing it would overflow.
    constexpr std::int64_t kMaximo = std::numeric_limits<std::int32_t>::max();
    for (const TElemento& e : leidos) {
        // Widening to 64 bits before adding keeps the sum itself from overflowing: 2147483600 plus
        // a width of 100 gives 2147483700, above 2147483647, and is refused. A negative size
        // counts as zero.
        if (std::int64_t(e.Izquierda) + std::max(0, e.Ancho) > kMaximo ||
            std::int64_t(e.Arriba) + std::max(0, e.Alto) > kMaximo) {
            const QString cual = e.EsTexto() ? QStringLiteral("«%1»").arg(e.Texto)
                                 : e.Tipo == TTipoElemento::Cuadro
                                     ? QStringLiteral("un cuadro")
                                     : QStringLiteral("un área de imagen");
            Error = QStringLiteral("Los elementos del portapapeles no son válidos (%1 se extiende "
                                   "más allá de las posiciones que una plantilla admite).")
                        .arg(cual);
            return false;
        }
    }
    // Handed over only after every element has passed, so a refused paste leaves the caller's
    // vector as it was.
    elementos = std::move(leidos);
    return true;
}
