#pragma once
// The preview window: the sheets of a report in Qt's print preview, opened maximised and
// fitted to the page. From it the user prints through the platform's print dialog or exports
// the same sheets to a PDF file. It is a window of its own, never run modally: the designer
// stays usable while it is open, and it deletes itself when closed.
//
// A printout (never the sheets shown, never the PDF export) is moved and scaled by the
// calibration the user keeps for the printer it goes to; "Calibrar impresora…" sets it and
// "Página de prueba" prints the ruler page to measure it with, uncalibrated.

#include "report/DocumentoReporte.h"
#include "report/Fondo.h"

#include <QMainWindow>
#include <functional>
#include <memory>
#include <vector>

class QPrinter;
class QPrintPreviewWidget;
class QAction;
class QSpinBox;

class VentanaPreview : public QMainWindow {
    Q_OBJECT

public:
    explicit VentanaPreview(TDocumentoReporte documento, QWidget* parent = nullptr);
    ~VentanaPreview() override;

    // The document shown: the template with its samples, or one document of a batch.
    const TDocumentoReporte& Documento() const { return lote_[std::size_t(actual_)]; }
    // A batch of documents filled with data in place of what is shown; the first one shows
    // and the toolbar steps through them. An empty batch changes nothing.
    void SetLote(std::vector<TDocumentoReporte> lote);
    int Documentos() const { return int(lote_.size()); }
    int DocumentoActual() const { return actual_; } // from 0
    void IrADocumento(int indice);
    QPrintPreviewWidget* Vista() const { return vista_; }
    QPrinter* Impresora() const { return impresora_.get(); }

    // "Exportar PDF…": asks for a file through the presenter and writes the sheets to it,
    // every document of a batch, with a progress that can be cancelled; an error box when it
    // cannot be written. True when written.
    bool ExportarPdf();
    // "Imprimir…": the platform's print dialog, then the printout.
    void Imprimir();

    // "Página de prueba": the print dialog, then the ruler page without any calibration.
    // True when printed.
    bool ImprimirPaginaPrueba();
    // "Calibrar impresora…": the printer to calibrate (a menu when there are several, the
    // one in use first), then CalibrarImpresora. A message when there is no printer.
    void CalibrarImpresoraElegida();
    // Asks the offsets and the scale for a printer through the presenter, offering what is
    // kept; all three given and valid are kept for it. True when kept.
    bool CalibrarImpresora(const QString& impresora);
    // The printer a printout goes to now; empty when it goes to a file.
    QString NombreImpresora() const;
    // The form's scan, shown under the sheets while "Mostrar fondo" is checked; the printout
    // and the PDF export never carry it.
    void SetFondo(TFondo fondo, bool mostrar);
    bool MuestraFondo() const;

    // How the print dialog is asked; replaceable so that nothing waits on a real dialog.
    std::function<bool(QPrinter&, QWidget*)> PedirImpresora;
    // The installed printers; replaceable, as machines running tests have none.
    std::function<QStringList()> Impresoras;

    QAction* AccionImprimir = nullptr;
    QAction* AccionExportarPdf = nullptr;
    QAction* AccionAjustar = nullptr;
    QAction* AccionCerrar = nullptr;
    QAction* AccionCalibrar = nullptr;
    QAction* AccionPaginaPrueba = nullptr;
    QAction* AccionMostrarFondo = nullptr;
    QAction* AccionConDatos = nullptr;
    QAction* AccionDocumentoAnterior = nullptr;
    QAction* AccionDocumentoSiguiente = nullptr;
    QSpinBox* NumeroDocumento = nullptr;

signals:
    // "Vista previa con datos…": the designer asks for a data file and calls SetLote.
    void PedirDatos();

private:
    void MostrarNavegacion();

    void Pintar(QPrinter* impresora);

    std::vector<TDocumentoReporte> lote_;
    int actual_ = 0;
    std::vector<QAction*> navegacion_; // shown only for a batch
    std::unique_ptr<QPrinter> impresora_;
    TFondo fondo_;
    bool imprimiendo_ = false;
    QPrintPreviewWidget* vista_ = nullptr;
};
