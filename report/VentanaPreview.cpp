#include "VentanaPreview.h"

#include "Mensajes.h"
#include "Presentador.h"
#include "Protegido.h"

#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScopedValueRollback>
#include <QToolBar>

VentanaPreview::VentanaPreview(TDocumentoReporte documento, QWidget* parent)
    : QMainWindow(parent, Qt::Window), documento_(std::move(documento)),
      impresora_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("VentanaPreview"));
    setWindowTitle(QStringLiteral("Vista previa"));
    setAttribute(Qt::WA_DeleteOnClose);
    impresora_->setPageLayout(DisposicionDePagina(documento_.Pagina));
    impresora_->setFullPage(true);
    impresora_->setDocName(QStringLiteral("Formulario"));

    vista_ = new QPrintPreviewWidget(impresora_.get(), this);
    vista_->setObjectName(QStringLiteral("VistaPaginas"));
    vista_->setViewMode(QPrintPreviewWidget::SinglePageView);
    vista_->setZoomMode(QPrintPreviewWidget::FitInView);
    connect(vista_, &QPrintPreviewWidget::paintRequested, this,
            Protegido(this, &VentanaPreview::Pintar));
    setCentralWidget(vista_);

    PedirImpresora = [](QPrinter& impresora, QWidget* padre) {
        QPrintDialog dialogo(&impresora, padre);
        dialogo.setWindowTitle(QStringLiteral("Imprimir"));
        return dialogo.exec() == QDialog::Accepted;
    };

    auto* barra = addToolBar(QStringLiteral("Vista previa"));
    barra->setObjectName(QStringLiteral("BarraPreview"));
    barra->setMovable(false);
    auto accion = [barra](const QString& texto, const char* nombre) {
        auto* a = barra->addAction(texto);
        a->setObjectName(QLatin1String(nombre));
        return a;
    };
    AccionImprimir = accion(QStringLiteral("&Imprimir…"), "AccionImprimir");
    AccionImprimir->setShortcut(QKeySequence::Print);
    AccionExportarPdf = accion(QStringLiteral("Exportar PDF…"), "AccionExportarPdf");
    barra->addSeparator();
    AccionAjustar = accion(QStringLiteral("&Ajustar a la página"), "AccionAjustar");
    auto* acercar = accion(QStringLiteral("Acercar"), "AccionAcercar");
    acercar->setShortcut(QKeySequence::ZoomIn);
    auto* alejar = accion(QStringLiteral("Alejar"), "AccionAlejar");
    alejar->setShortcut(QKeySequence::ZoomOut);
    barra->addSeparator();
    auto* anterior = accion(QStringLiteral("Página anterior"), "AccionAnterior");
    anterior->setShortcut(Qt::Key_PageUp);
    auto* siguiente = accion(QStringLiteral("Página siguiente"), "AccionSiguiente");
    siguiente->setShortcut(Qt::Key_PageDown);
    barra->addSeparator();
    AccionMostrarFondo = accion(QStringLiteral("Mostrar &fondo"), "AccionMostrarFondo");
    AccionMostrarFondo->setCheckable(true);
    AccionMostrarFondo->setVisible(false);
    barra->addSeparator();
    AccionCerrar = accion(QStringLiteral("&Cerrar"), "AccionCerrar");
    AccionCerrar->setShortcut(Qt::Key_Escape);

    connect(AccionImprimir, &QAction::triggered, this, Protegido(this, &VentanaPreview::Imprimir));
    connect(AccionExportarPdf, &QAction::triggered, this,
            Protegido(this, &VentanaPreview::ExportarPdf));
    connect(AccionAjustar, &QAction::triggered, vista_, &QPrintPreviewWidget::fitInView);
    connect(acercar, &QAction::triggered, vista_, [this] { vista_->zoomIn(); });
    connect(alejar, &QAction::triggered, vista_, [this] { vista_->zoomOut(); });
    connect(anterior, &QAction::triggered, vista_,
            [this] { vista_->setCurrentPage(vista_->currentPage() - 1); });
    connect(siguiente, &QAction::triggered, vista_,
            [this] { vista_->setCurrentPage(vista_->currentPage() + 1); });
    connect(AccionCerrar, &QAction::triggered, this, &QWidget::close);
    connect(AccionMostrarFondo, &QAction::toggled, vista_, &QPrintPreviewWidget::updatePreview);
}

void VentanaPreview::SetFondo(TFondo fondo, bool mostrar) {
    fondo_ = std::move(fondo);
    AccionMostrarFondo->setVisible(!fondo_.Vacio());
    const QSignalBlocker bloqueo(AccionMostrarFondo);
    AccionMostrarFondo->setChecked(mostrar && !fondo_.Vacio());
    // Before the window is shown its sheets are not drawn yet; they will be with this.
    if (vista_->isVisible())
        vista_->updatePreview();
}

bool VentanaPreview::MuestraFondo() const {
    return AccionMostrarFondo->isChecked() && !fondo_.Vacio();
}

VentanaPreview::~VentanaPreview() = default;

void VentanaPreview::Pintar(QPrinter* impresora) {
    // The printout goes through here too: the scan is for the screen only.
    PintarDocumento(*impresora, documento_, MuestraFondo() && !imprimiendo_ ? &fondo_ : nullptr);
}

bool VentanaPreview::ExportarPdf() {
    QString archivo = PresentadorActual().GuardarArchivo({QStringLiteral("Exportar PDF"),
                                                          QStringLiteral("Documentos PDF|*.pdf"),
                                                          {},
                                                          QStringLiteral("pdf"),
                                                          QStringLiteral("Formulario.pdf")});
    if (archivo.isEmpty())
        return false;
    if (QFileInfo(archivo).suffix().isEmpty())
        archivo += QStringLiteral(".pdf");
    if (!EscribirPdf(archivo, documento_)) {
        MostrarMensaje(QStringLiteral("ERROR: Imposible guardar el archivo ") + archivo, false);
        return false;
    }
    return true;
}

void VentanaPreview::Imprimir() {
    if (PedirImpresora && PedirImpresora(*impresora_, this)) {
        const QScopedValueRollback enCurso(imprimiendo_, true);
        vista_->print();
    }
}
