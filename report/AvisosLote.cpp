/*
 * Gathers the warnings of a batch into two groups and turns them into lines of text. The public
 * Agregar picks the group for a warning, and the private one merges a repeated text into its entry
 * or adds a new entry. Lineas and Vacio read both groups without changing them.
 */
#include "report/AvisosLote.h"

#include "report/DatosReporte.h"

void TAvisosLote::Agregar(int documento, const QStringList& avisos) {
    for (const QString& aviso : avisos)
        Agregar(AvisoCambiaLoImpreso(aviso) ? graves_ : otros_, documento, aviso);
}

void TAvisosLote::Agregar(TGrupo& grupo, int documento, const QString& aviso) {
    const auto it = grupo.Indice.constFind(aviso);
    if (it != grupo.Indice.constEnd()) {
        TEntrada& e = grupo.Entradas[*it];
        // Ultimo remembers just the latest document, so the count relies on documents arriving in
        // order: 3, 3, 5 counts 2, but 3, 5, 3 would count 3.
        if (e.Ultimo != documento) {
            e.Ultimo = documento;
            ++e.Documentos;
        }
        return;
    }
    if (grupo.Entradas.size() >= std::size_t(kMaximoDistintos)) {
        ++grupo.Omitidos;
        return;
    }
    // The size before push_back is the index the new entry is about to get, so these two lines
    // must keep this order.
    grupo.Indice.insert(aviso, grupo.Entradas.size());
    grupo.Entradas.push_back({aviso, documento, 1, documento});
}

bool TAvisosLote::Vacio() const {
    return graves_.Entradas.empty() && otros_.Entradas.empty() && graves_.Omitidos == 0 &&
           otros_.Omitidos == 0;
}

QStringList TAvisosLote::Lineas(bool lote) const {
    QStringList lineas;
    lineas.reserve(qsizetype(graves_.Entradas.size() + otros_.Entradas.size()) + 1);
    for (const TGrupo* grupo : {&graves_, &otros_})
        for (const TEntrada& e : grupo->Entradas) {
            if (e.Documentos > 1)
                lineas.append(
                    QStringLiteral("en %1 documentos: ").arg(CifraAgrupada(e.Documentos)) +
                    e.Texto);
            else
                lineas.append(AvisoDeDocumento(e.Primero, lote, e.Texto));
        }
    const qint64 omitidos = graves_.Omitidos + otros_.Omitidos;
    if (omitidos > 0)
        lineas.append(QStringLiteral("… y %1 %2 que no se listan")
                          .arg(CifraAgrupada(omitidos), omitidos == 1
                                                            ? QStringLiteral("aviso más")
                                                            : QStringLiteral("avisos más")));
    return lineas;
}

QString CifraAgrupada(qint64 n) {
    QString cifras = QString::number(n < 0 ? -n : n);
    // Spaces go in from the right, so the positions still to come do not shift: 1234567 becomes
    // 1234 567 and then 1 234 567.
    if (cifras.size() > 4)
        for (qsizetype i = cifras.size() - 3; i > 0; i -= 3)
            cifras.insert(i, u' ');
    return n < 0 ? u'-' + cifras : cifras;
}
