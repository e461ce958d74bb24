#pragma once
// The preview window: the sheets of a report in Qt's print preview, opened maximised and
// fitted to the page. From it the user prints through the platform's print dialog or exports
// the same sheets to a PDF file. It is a window of its own, never run modally: the designer
// stays usable while it is open, and it deletes itself when closed.
//
// A printout (never the sheets shown, never the PDF export) is moved and scaled by the
// calibration the user keeps for the printer it goes to; "Calibrar impresora…" sets it and
// "Página de prueba" prints the ruler page to measure it with, uncalibrated.

#include "report/DatosReporte.h"
#include "report/DocumentoReporte.h"
#include "report/Fondo.h"

#include <QMainWindow>
#include <functional>
#include <memory>
#include <vector>

class QPrinter;
class QPrintPreviewWidget;
class QAction;
class QDockWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

// A batch filled with data, built one document at a time as it is shown, printed or exported,
// so that only the document on screen is ever held.
struct TLoteVista {
    int Documentos = 0;
    // Builds document Indice (from 0); false, with the reason for the user in Error, when
    // the data file cannot give it any more.
    std::function<bool(int indice, const TOpcionesDatos& opciones, TDocumentoReporte& documento,
                       QString& error)>
        Armar;
    bool SoloDatos = false; // as the data preview was last left for this data file
};

class VentanaPreview : public QMainWindow {
    Q_OBJECT

public:
    explicit VentanaPreview(TDocumentoReporte documento, QWidget* parent = nullptr);
    ~VentanaPreview() override;

    // The document shown: the template with its samples, or one document of a batch.
    const TDocumentoReporte& Documento() const { return documento_; }
    // A batch of documents filled with data in place of what is shown; the first one shows
    // and the toolbar steps through them. False, with a message, when its first document
    // cannot be built; what is shown then stays.
    bool SetLote(TLoteVista lote);
    int Documentos() const { return lote_.Armar ? lote_.Documentos : 1; }
    int DocumentoActual() const { return actual_; } // from 0
    // Shows another document of the batch; a message, and the one shown stays, when it
    // cannot be built.
    void IrADocumento(int indice);
    bool SoloDatos() const;
    QPrintPreviewWidget* Vista() const { return vista_; }
    QPrinter* Impresora() const { return impresora_.get(); }

    // "Exportar PDF…": for a batch, which documents (all, the one shown, or a range); then a
    // file through the presenter, and the sheets written to it with a progress that can be
    // cancelled; an error box when it cannot be written. True when written.
    bool ExportarPdf();
    // "Imprimir…": for a batch, which documents; then the platform's print dialog, and the
    // printout: the sheets of its page range, copies and collation, of each document as the
    // dialog says, with a progress that can be cancelled.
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
    // The warnings of the batch shown, one a line, in the list "Avisos" under the sheets,
    // which scrolls through them all and saves them; an empty list hides it.
    void SetAvisos(const QStringList& avisos);
    const QStringList& Avisos() const { return avisos_; }
    // "Guardar…" of the list: a text file through the presenter, one warning a line in UTF-8;
    // an error box when it cannot be written. True when written.
    bool GuardarAvisos();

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
    QAction* AccionSoloDatos = nullptr; // "Solo datos": fields without a value stay blank
    QAction* AccionDocumentoAnterior = nullptr;
    QAction* AccionDocumentoSiguiente = nullptr;
    QSpinBox* NumeroDocumento = nullptr;
    QAction* AccionAvisos = nullptr; // shows and hides the list of warnings
    QDockWidget* PanelAvisos = nullptr;
    QPlainTextEdit* ListaAvisos = nullptr;
    QPushButton* BotonGuardarAvisos = nullptr;

signals:
    // "Vista previa con datos…": the designer asks for a data file and calls SetLote.
    void PedirDatos();
    // "Solo datos" was switched: the designer remembers it with the data file.
    void SoloDatosCambiado(bool soloDatos);

private:
    void MostrarNavegacion();
    bool ArmarDocumento(int indice, TDocumentoReporte& documento, QString& error) const;
    // Asks which documents of a batch go out; false when the user declined.
    bool PedirDocumentos(const QString& titulo, int& desde, int& hasta);
    // Documents Desde to Hasta (from 0) one after another; a failure leaves its reason in
    // Error.
    TSiguienteDocumento Documentos(int desde, int hasta, QString& error) const;
    void ImprimirLote();

    void Pintar(QPrinter* impresora);

    TDocumentoReporte documento_;
    TLoteVista lote_;
    int actual_ = 0;
    std::vector<QAction*> navegacion_; // shown only for a batch
    std::unique_ptr<QPrinter> impresora_;
    TFondo fondo_;
    QStringList avisos_;
    bool imprimiendo_ = false;
    QPrintPreviewWidget* vista_ = nullptr;
};
