#include "designer/DatosVista.h"

#include "report/AjustesUsuario.h"
#include "report/ProgresoLote.h"
#include "util/Mensajes.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const QString kGrupo = QStringLiteral("DatosVistaPrevia");

// Paths hold "/", which settings read as groups.
QString Clave(const QString& plantilla) {
    return QString::fromLatin1(QFileInfo(plantilla).absoluteFilePath().toUtf8().toBase64(
        QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace

QString DatosVista::Propuesto(const QString& plantilla) const {
    if (!plantilla.isEmpty()) {
        const auto ajustes = AjustesUsuario();
        const QString recordado = ajustes->value(kGrupo + u'/' + Clave(plantilla)).toString();
        if (!recordado.isEmpty())
            return recordado;
    }
    if (!ejemplo_.isEmpty()) {
        QString datos = ejemplo_;
        if (datos.endsWith(QStringLiteral(".frm"), Qt::CaseInsensitive))
            datos.chop(4);
        return datos + QStringLiteral(".datos.json");
    }
    return {};
}

void DatosVista::Recordar(const QString& plantilla, const QString& datos) {
    if (plantilla.isEmpty())
        return;
    const auto ajustes = AjustesUsuario();
    ajustes->setValue(kGrupo + u'/' + Clave(plantilla), QFileInfo(datos).absoluteFilePath());
}

bool DatosVista::Armar(QWidget* padre, const QString& archivo,
                       const std::vector<TElemento>& elementos, const TPagina& pagina,
                       const TOpcionesReporte& opciones, std::vector<TDocumentoReporte>& lote,
                       QStringList& avisos) const {
    lote.clear();
    std::vector<QJsonObject> documentos;
    QString error;
    if (!LeerArchivoDatos(archivo, documentos, error)) {
        MostrarMensaje(QStringLiteral("ERROR: Archivo de datos no válido: ") + error, false);
        return false;
    }
    const int total = int(documentos.size());
    ProgresoLote progreso(padre, QStringLiteral("Preparando los documentos…"), total);
    lote.reserve(documentos.size());
    for (int i = 0; i < total; ++i) {
        QStringList delDocumento;
        lote.push_back(ArmarDocumentoConDatos(elementos, pagina, opciones,
                                              documentos[std::size_t(i)], {}, delDocumento));
        for (const QString& aviso : delDocumento)
            avisos.append(AvisoDeDocumento(i + 1, total, aviso));
        // Each document's data is no longer needed once it is built.
        documentos[std::size_t(i)] = {};
        if (!progreso.Avanzar(i + 1)) {
            lote.clear();
            avisos.clear();
            return false;
        }
    }
    return true;
}

QString DatosVista::TextoAvisos(const QStringList& avisos) {
    constexpr int kMostrados = 20;
    QString texto = QStringLiteral("Los datos no se imprimen tal como dicen:\n");
    for (int i = 0; i < avisos.size() && i < kMostrados; ++i)
        texto += QStringLiteral("\n• ") + avisos[i];
    if (avisos.size() > kMostrados)
        texto += QStringLiteral("\n… y %1 avisos más.").arg(avisos.size() - kMostrados);
    return texto;
}
