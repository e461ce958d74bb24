#pragma once
// The data set of "Vista previa con datos…": which data file each template was last
// previewed with and whether only its data was shown (kept in the user's settings), and
// reading a data file into a batch for the preview. The file is read off the GUI thread with
// a progress the user can cancel; what stays is where each document lies in the file, so
// the preview builds only the document it shows, prints or exports. A file that is not a
// data file is refused with a message and changes nothing.

#include "report/DatosReporte.h"
#include "report/VentanaPreview.h"

#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

class DatosVista {
public:
    // The data file to offer for a template: the one last chosen for it, else, for the copy
    // of an example, the example's data file; empty when there is none. Plantilla is empty
    // for a template without a name.
    QString Propuesto(const QString& plantilla) const;
    // Remembers the data file chosen for a named template.
    void Recordar(const QString& plantilla, const QString& datos);
    // "Solo datos", remembered with each data file.
    bool SoloDatos(const QString& datos) const;
    void RecordarSoloDatos(const QString& datos, bool soloDatos);
    // The data file the preview shows now.
    const QString& Actual() const { return actual_; }
    void SetActual(const QString& datos) { actual_ = datos; }
    // The example the document on screen was copied from, whose data file is offered for it
    // and for nothing else; empty for any other document.
    void SetEjemplo(const QString& ejemplo) { ejemplo_ = ejemplo; }
    // The copy of an example saved under a name keeps the example's data file.
    void Guardado(const QString& plantilla);

    // Reads the data file and makes a batch of it for the preview: every document checked,
    // and the batch's warnings, one line each, gathered as TAvisosLote gathers them. The
    // progress shows over Padre. False when the file is refused (an error box says why) or
    // the user cancelled.
    bool Leer(QWidget* padre, const QString& archivo, const std::vector<TElemento>& elementos,
              const TPagina& pagina, const TOpcionesReporte& opciones, TLoteVista& lote,
              QStringList& avisos) const;

    // The warnings as one message, the first ones listed and the rest told.
    static QString TextoAvisos(const QStringList& avisos);
    // How many warnings a message lists.
    static constexpr int kMostrados = 20;

private:
    QString DatosDelEjemplo() const;

    QString ejemplo_;
    QString actual_;
};
