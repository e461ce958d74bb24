#pragma once
// The preview window: the sheets of a report in Qt's print preview, opened maximised and
// fitted to the page. From it the user prints through the platform's print dialog or exports
// the same sheets to a PDF file. It is a window of its own, never run modally: the designer
// stays usable while it is open, and it deletes itself when closed.

#include "DocumentoReporte.h"
#include "Fondo.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class QPrinter;
class QPrintPreviewWidget;
class QAction;

class VentanaPreview : public QMainWindow {
    Q_OBJECT

public:
    explicit VentanaPreview(TDocumentoReporte documento, QWidget* parent = nullptr);
    ~VentanaPreview() override;

    const TDocumentoReporte& Documento() const { return documento_; }
    QPrintPreviewWidget* Vista() const { return vista_; }
    QPrinter* Impresora() const { return impresora_.get(); }

    // "Exportar PDF…": asks for a file through the presenter and writes the sheets to it;
    // an error box when it cannot be written. True when written.
    bool ExportarPdf();
    // "Imprimir…": the platform's print dialog, then the printout.
    void Imprimir();

    // The form's scan, shown under the sheets while "Mostrar fondo" is checked; the printout
    // and the PDF export never carry it.
    void SetFondo(TFondo fondo, bool mostrar);
    bool MuestraFondo() const;

    // How the print dialog is asked; replaceable so that nothing waits on a real dialog.
    std::function<bool(QPrinter&, QWidget*)> PedirImpresora;

    QAction* AccionImprimir = nullptr;
    QAction* AccionExportarPdf = nullptr;
    QAction* AccionAjustar = nullptr;
    QAction* AccionCerrar = nullptr;
    QAction* AccionMostrarFondo = nullptr;

private:
    void Pintar(QPrinter* impresora);

    TDocumentoReporte documento_;
    std::unique_ptr<QPrinter> impresora_;
    TFondo fondo_;
    bool imprimiendo_ = false;
    QPrintPreviewWidget* vista_ = nullptr;
};
