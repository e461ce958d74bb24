#pragma once
// The data set of "Vista previa con datos…": which data file each template was last
// previewed with (kept in the user's settings), and reading a data file into the documents
// of a batch with a progress the user can cancel. A file that is not a data file is refused
// with a message and changes nothing.

#include "report/DatosReporte.h"

#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

class DatosVista {
public:
    // The data file to offer for a template: the one last chosen for it, else the data file
    // of the example it was copied from; empty when there is none. Plantilla is empty for a
    // template without a name.
    QString Propuesto(const QString& plantilla) const;
    // Remembers the data file chosen for a named template.
    void Recordar(const QString& plantilla, const QString& datos);
    // The example a new document was copied from, whose data file is offered for it.
    void SetEjemplo(const QString& ejemplo) { ejemplo_ = ejemplo; }

    // Reads the data file and builds one document per entry. False when the file is refused
    // (an error box says why) or the user cancelled; the batch is then empty.
    bool Armar(QWidget* padre, const QString& archivo, const std::vector<TElemento>& elementos,
               const TPagina& pagina, const TOpcionesReporte& opciones,
               std::vector<TDocumentoReporte>& lote, QStringList& avisos) const;

    // The warnings as one message, the first ones listed.
    static QString TextoAvisos(const QStringList& avisos);

private:
    QString ejemplo_;
};
