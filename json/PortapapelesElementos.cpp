/*
 * Carries elements through a whole template record: encoding puts them in a template, converts
 * that to a record and writes it as JSON, and decoding takes the same steps backwards. The plain
 * text form is one-way. No state is kept between calls.
 */
#include "json/PortapapelesElementos.h"

#include "json/JsonFormulario.h"

#include <QStringList>
#include <memory>

QByteArray ElementosAJson(const std::vector<TElemento>& elementos) {
    // A record is some 300 KB: not for the stack.
    auto datos = std::make_unique<TDatosFormulario>();
    TPlantilla plantilla;
    plantilla.Elementos = elementos;
    FormularioDePlantilla(plantilla, *datos);
    // V21 is the one version ElementosDesdeJson accepts, so any other here would make our own
    // copies unreadable.
    return FormularioAJson(*datos, TVersionFormulario::V21);
}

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
    const QString version = datos->Version.Texto();
    if (version != QStringLiteral("V21")) {
        Error =
            QStringLiteral("Los elementos del portapapeles son de otra versión (%1).").arg(version);
        return false;
    }
    // Assigned only after both checks pass, so a refused paste leaves the caller's list as it was.
    elementos = PlantillaDeFormulario(*datos).Elementos;
    return true;
}
