/*
 * Shows a report's sheets on screen and sends them to a printer or a PDF, for one document or a
 * batch of them. One QPrinter serves the preview and the printing: every repaint of the view comes
 * to Pintar, and a flag held while the view prints tells paper from screen. Of a batch only the
 * document shown is kept; moving to another, exporting or printing builds each one when its turn
 * comes. A document that cannot be built leaves the shown one in place. SetLote has to accept a
 * batch before the navigation or the data option can build anything.
 */
#include "report/VentanaPreview.h"

#include "report/AjustesUsuario.h"
#include "report/Calibracion.h"
#include "report/ProgresoLote.h"
#include "util/Mensajes.h"
#include "util/Presentador.h"
#include "util/Protegido.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMenu>
#include <QPageRanges>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSaveFile>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSettings>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// The highest sheet the print dialog offers for a batch, whose documents may have more
// sheets than the one shown.
constexpr int kHojasDeLote = 9999;

// The sheets a printout carries, in order: the pages of the range chosen in the print dialog
// (all when none), each copy after the other when collated, and as many copies as the
// printer does not make by itself.
// A document of a batch (CopiasLote > 0) takes the range's sheets of its own, as the preview
// numbers them, and makes its own copies, so that each document's copies come together.
std::vector<int> HojasPedidas(const QPrinter& impresora, int cantidad, int copiasLote = 0) {
    const bool lote = copiasLote > 0;
    std::vector<int> hojas;
    const QPageRanges rango =
        impresora.printRange() == QPrinter::PageRange ? impresora.pageRanges() : QPageRanges();
    // Sheets are counted from 0 here and from 1 in the dialog, hence i + 1. A range that reaches
    // past the document simply matches fewer sheets, possibly none, which a batch needs since its
    // documents differ in length.
    for (int i = 0; i < cantidad; ++i)
        if (rango.isEmpty() || rango.contains(i + 1))
            hojas.push_back(i);
    if (impresora.pageOrder() == QPrinter::LastPageFirst)
        std::reverse(hojas.begin(), hojas.end());
    // In a batch the caller's count is used even if the printer can repeat sheets itself, because
    // the printer would be asked for one copy of the whole job. For a single document a capable
    // printer gets each sheet once, and any other gets them repeated here.
    const int copias = lote                                 ? copiasLote
                       : impresora.supportsMultipleCopies() ? 1
                                                            : std::max(1, impresora.copyCount());
    std::vector<int> impresas;
    impresas.reserve(hojas.size() * std::size_t(copias));
    // With sheets 2 and 3 chosen and two copies, the indices come out as 1, 2, 1, 2 when collated
    // and 1, 1, 2, 2 when not. Last page first has already turned the list round, so collated
    // copies then read 2, 1, 2, 1.
    if (impresora.collateCopies()) {
        for (int c = 0; c < copias; ++c)
            impresas.insert(impresas.end(), hojas.begin(), hojas.end());
    } else {
        for (const int h : hojas)
            impresas.insert(impresas.end(), std::size_t(copias), h);
    }
    return impresas;
}

// The name of a file to write, asked through the presenter, with its extension when the
// user gave none; empty when cancelled.
QString ArchivoAGuardar(const QString& titulo, const QString& filtro, const QString& extension,
                        const QString& propuesto) {
    QString archivo =
        PresentadorActual().GuardarArchivo({titulo, filtro, {}, extension, propuesto});
    // Only a name with no suffix gets the extension: "informe" becomes "informe.pdf", while
    // "informe.v2" stays as typed because "v2" counts as its suffix. The empty name of a cancelled
    // dialog must stay empty, as the callers test for it.
    if (!archivo.isEmpty() && QFileInfo(archivo).suffix().isEmpty())
        archivo += u'.' + extension;
    return archivo;
}

// Shared by the PDF and the warnings; the path is shown with the separators the user's system
// writes.
void NoSeGuardo(const QString& archivo) {
    MostrarMensaje(QStringLiteral("ERROR: Imposible guardar el archivo ") +
                       QDir::toNativeSeparators(archivo),
                   false);
}

} // namespace

// Builds the printer, the view, the two tool bars and the warnings panel, and connects the signals
// last, so that filling the controls here sets nothing off. The window deletes itself when closed,
// so it must be created with new and not used after close().
VentanaPreview::VentanaPreview(TDocumentoReporte documento, QWidget* parent)
    : QMainWindow(parent, Qt::Window), documento_(std::move(documento)),
      impresora_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("VentanaPreview"));
    setWindowTitle(QStringLiteral("Vista previa"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The page is set before the view is made on this printer, so the first preview already has
    // the template's paper. Full page puts the origin at the paper's corner instead of at the
    // printer's margins.
    impresora_->setPageLayout(DisposicionDePagina(Documento().Pagina));
    impresora_->setFullPage(true);
    impresora_->setDocName(QStringLiteral("Formulario"));

    vista_ = new QPrintPreviewWidget(impresora_.get(), this);
    vista_->setObjectName(QStringLiteral("VistaPaginas"));
    vista_->setViewMode(QPrintPreviewWidget::SinglePageView);
    vista_->setZoomMode(QPrintPreviewWidget::FitInView);
    connect(vista_, &QPrintPreviewWidget::paintRequested, this,
            Protegido(this, &VentanaPreview::Pintar));
    setCentralWidget(vista_);

    // The two questions to the system, which printer to use and which are installed, are kept as
    // replaceable callables. The methods that use them take an empty one as a cancelled dialog or
    // an empty list.
    PedirImpresora = [this](QPrinter& impresora, QWidget* padre) {
        QPrintDialog dialogo(&impresora, padre);
        dialogo.setWindowTitle(QStringLiteral("Imprimir"));
        // The range counts the sheets of one document, of each one in a batch: the batch's
        // documents were chosen before.
        dialogo.setMinMax(1, Documentos() > 1 ? kHojasDeLote
                                              : std::max(1, int(Documento().Hojas.size())));
        dialogo.setOption(QAbstractPrintDialog::PrintPageRange, true);
        return dialogo.exec() == QDialog::Accepted;
    };
    Impresoras = [] { return QPrinterInfo::availablePrinterNames(); };

    auto* barra = addToolBar(QStringLiteral("Vista previa"));
    barra->setObjectName(QStringLiteral("BarraPreview"));
    barra->setMovable(false);
    // The lambda holds this pointer by reference: pointing it at the second bar further down sends
    // the later actions there without a second helper.
    QToolBar* enBarra = barra;
    auto accion = [&enBarra](const QString& texto, const char* nombre) {
        auto* a = enBarra->addAction(texto);
        a->setObjectName(QLatin1String(nombre));
        return a;
    };
    AccionImprimir = accion(QStringLiteral("&Imprimir…"), "AccionImprimir");
    AccionImprimir->setShortcut(QKeySequence::Print);
    AccionExportarPdf = accion(QStringLiteral("Exportar PDF…"), "AccionExportarPdf");
    barra->addSeparator();
    AccionCalibrar = accion(QStringLiteral("Calibrar impresora…"), "AccionCalibrar");
    AccionPaginaPrueba = accion(QStringLiteral("Página de prueba"), "AccionPaginaPrueba");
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

    // The data and a batch's documents on a row of their own, so that a screen of any width
    // shows them all.
    addToolBarBreak();
    auto* datos = addToolBar(QStringLiteral("Datos"));
    datos->setObjectName(QStringLiteral("BarraDatos"));
    datos->setMovable(false);
    enBarra = datos;
    AccionConDatos = accion(QStringLiteral("Vista previa con &datos…"), "AccionConDatos");
    datos->addSeparator();
    AccionDocumentoAnterior = accion(QStringLiteral("Anterior"), "AccionDocumentoAnterior");
    AccionDocumentoAnterior->setToolTip(QStringLiteral("Documento anterior del lote"));
    NumeroDocumento = new QSpinBox(datos);
    NumeroDocumento->setObjectName(QStringLiteral("NumeroDocumento"));
    NumeroDocumento->setPrefix(QStringLiteral("Documento "));
    // A number typed goes once it is whole, not digit by digit.
    NumeroDocumento->setKeyboardTracking(false);
    // A widget inside a tool bar is shown and hidden through the action addWidget returns, not
    // through the widget itself, so that action is what goes into the list MostrarNavegacion
    // walks.
    navegacion_ = {AccionDocumentoAnterior, datos->addWidget(NumeroDocumento)};
    AccionDocumentoSiguiente = accion(QStringLiteral("Siguiente"), "AccionDocumentoSiguiente");
    AccionDocumentoSiguiente->setToolTip(QStringLiteral("Documento siguiente del lote"));
    navegacion_.push_back(AccionDocumentoSiguiente);
    // Needs the spin box and both arrow actions to exist already, as it sets their range and
    // state.
    MostrarNavegacion();
    datos->addSeparator();
    AccionSoloDatos = accion(QStringLiteral("&Solo datos"), "AccionSoloDatos");
    AccionSoloDatos->setCheckable(true);
    AccionSoloDatos->setToolTip(
        QStringLiteral("Los campos que los datos no traen quedan en blanco, sin su muestra"));
    AccionSoloDatos->setVisible(false);

    // The warnings of a batch may be thousands of lines: a list of their own that scrolls,
    // beside the sheets they are about.
    PanelAvisos = new QDockWidget(QStringLiteral("Avisos de los datos"), this);
    PanelAvisos->setObjectName(QStringLiteral("PanelAvisos"));
    PanelAvisos->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    auto* panel = new QWidget(PanelAvisos);
    auto* columna = new QVBoxLayout(panel);
    columna->setContentsMargins(4, 4, 4, 4);
    ListaAvisos = new QPlainTextEdit(panel);
    ListaAvisos->setObjectName(QStringLiteral("ListaAvisos"));
    ListaAvisos->setReadOnly(true);
    ListaAvisos->setLineWrapMode(QPlainTextEdit::NoWrap);
    columna->addWidget(ListaAvisos);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    BotonGuardarAvisos = new QPushButton(QStringLiteral("&Guardar…"), panel);
    BotonGuardarAvisos->setObjectName(QStringLiteral("BotonGuardarAvisos"));
    botones->addWidget(BotonGuardarAvisos);
    columna->addLayout(botones);
    PanelAvisos->setWidget(panel);
    addDockWidget(Qt::BottomDockWidgetArea, PanelAvisos);
    PanelAvisos->hide();
    datos->addSeparator();
    // The dock's own action stays checked or unchecked with the panel, also when the user closes
    // it from its title bar, so nothing here has to keep the two in step.
    AccionAvisos = PanelAvisos->toggleViewAction();
    AccionAvisos->setText(QStringLiteral("A&visos"));
    AccionAvisos->setObjectName(QStringLiteral("AccionAvisos"));
    AccionAvisos->setToolTip(QStringLiteral("La lista de los avisos de los datos"));
    AccionAvisos->setVisible(false);
    datos->addAction(AccionAvisos);

    connect(BotonGuardarAvisos, &QPushButton::clicked, this,
            Protegido(this, [this] { GuardarAvisos(); }));
    connect(AccionImprimir, &QAction::triggered, this, Protegido(this, &VentanaPreview::Imprimir));
    connect(AccionExportarPdf, &QAction::triggered, this,
            Protegido(this, &VentanaPreview::ExportarPdf));
    connect(AccionCalibrar, &QAction::triggered, this,
            Protegido(this, &VentanaPreview::CalibrarImpresoraElegida));
    connect(AccionPaginaPrueba, &QAction::triggered, this,
            Protegido(this, &VentanaPreview::ImprimirPaginaPrueba));
    connect(AccionAjustar, &QAction::triggered, vista_, &QPrintPreviewWidget::fitInView);
    connect(acercar, &QAction::triggered, vista_, [this] { vista_->zoomIn(); });
    connect(alejar, &QAction::triggered, vista_, [this] { vista_->zoomOut(); });
    connect(anterior, &QAction::triggered, vista_,
            [this] { vista_->setCurrentPage(vista_->currentPage() - 1); });
    connect(siguiente, &QAction::triggered, vista_,
            [this] { vista_->setCurrentPage(vista_->currentPage() + 1); });
    connect(AccionCerrar, &QAction::triggered, this, &QWidget::close);
    connect(AccionConDatos, &QAction::triggered, this, &VentanaPreview::PedirDatos);
    // actual_ counts from 0 and the spin box from 1, which is why the arrows pass actual_ plus or
    // minus one and the box passes its number less one. IrADocumento brings any of them into
    // range.
    connect(AccionDocumentoAnterior, &QAction::triggered, this,
            Protegido(this, [this] { IrADocumento(actual_ - 1); }));
    connect(AccionDocumentoSiguiente, &QAction::triggered, this,
            Protegido(this, [this] { IrADocumento(actual_ + 1); }));
    connect(NumeroDocumento, &QSpinBox::valueChanged, this,
            Protegido(this, [this](int numero) { IrADocumento(numero - 1); }));
    connect(AccionMostrarFondo, &QAction::toggled, vista_, &QPrintPreviewWidget::updatePreview);
    // By the time toggled arrives the action already has its new state, so ArmarDocumento builds
    // the shown document with the new choice. The signal goes out only after that worked.
    connect(AccionSoloDatos, &QAction::toggled, this, Protegido(this, [this](bool solo) {
                TDocumentoReporte documento;
                QString error;
                if (!ArmarDocumento(actual_, documento, error)) {
                    // What is shown stays, and so does the option that shows it.
                    const QSignalBlocker bloqueo(AccionSoloDatos);
                    AccionSoloDatos->setChecked(!solo);
                    MostrarMensaje(QStringLiteral("ERROR: ") + error, false);
                    return;
                }
                documento_ = std::move(documento);
                vista_->updatePreview();
                emit SoloDatosCambiado(solo);
            }));
}

// Gives the view a background, or takes it away when it is empty: the option is then hidden and
// unchecked whatever mostrar asks.
void VentanaPreview::SetFondo(TFondo fondo, bool mostrar) {
    fondo_ = std::move(fondo);
    AccionMostrarFondo->setVisible(!fondo_.Vacio());
    // Keeps the check from redrawing the preview through its toggled connection; the redraw below
    // is then the only one.
    const QSignalBlocker bloqueo(AccionMostrarFondo);
    AccionMostrarFondo->setChecked(mostrar && !fondo_.Vacio());
    // Before the window is shown its sheets are not drawn yet; they will be with this.
    if (vista_->isVisible())
        vista_->updatePreview();
}

// Replaces the whole list. The panel opens by itself when there are warnings, and an empty list
// hides both it and its action.
void VentanaPreview::SetAvisos(const QStringList& avisos) {
    avisos_ = avisos;
    ListaAvisos->setPlainText(avisos.join(u'\n'));
    AccionAvisos->setVisible(!avisos.isEmpty());
    PanelAvisos->setVisible(!avisos.isEmpty());
}

// Writes one warning per line in UTF-8. False means cancelled or failed, and only a failure shows
// a message.
bool VentanaPreview::GuardarAvisos() {
    const QString archivo =
        ArchivoAGuardar(QStringLiteral("Guardar los avisos"), QStringLiteral("Texto|*.txt"),
                        QStringLiteral("txt"), QStringLiteral("Avisos.txt"));
    if (archivo.isEmpty())
        return false;
    QSaveFile f(archivo);
    QByteArray texto;
    for (const QString& aviso : Avisos())
        texto += aviso.toUtf8() + '\n';
    // QSaveFile writes beside the target and replaces it only in commit(), so a file already there
    // survives a failed open, a short write or a failed commit. The three steps must run in this
    // order, and the first that fails skips the rest.
    if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size() || !f.commit()) {
        NoSeGuardo(archivo);
        return false;
    }
    return true;
}

bool VentanaPreview::MuestraFondo() const {
    return AccionMostrarFondo->isChecked() && !fondo_.Vacio();
}

// Defined here, where QPrinter is a complete type, as deleting it through the unique_ptr requires.
VentanaPreview::~VentanaPreview() = default;

bool VentanaPreview::SoloDatos() const {
    return AccionSoloDatos->isChecked();
}

// Builds the document of a batch at an index counted from 0, with the data option as it stands
// now. It changes nothing in the window, so callers build into a local document and replace the
// shown one only on success.
bool VentanaPreview::ArmarDocumento(int indice, TDocumentoReporte& documento,
                                    QString& error) const {
    return lote_.Armar(indice, {SoloDatos()}, documento, error);
}

// Takes a batch only when it has a document, a way to build them, and its first one can be built;
// otherwise the window keeps what it had and the answer is false.
bool VentanaPreview::SetLote(TLoteVista lote) {
    if (lote.Documentos < 1 || !lote.Armar)
        return false;
    TDocumentoReporte primero;
    QString error;
    // The first document is built with the batch's own option, not through ArmarDocumento, which
    // would use the batch and the check box still in place.
    if (!lote.Armar(0, {lote.SoloDatos}, primero, error)) {
        MostrarMensaje(QStringLiteral("ERROR: ") + error, false);
        return false;
    }
    lote_ = std::move(lote);
    documento_ = std::move(primero);
    actual_ = 0;
    {
        // Setting the option from the batch is not a choice of the user: blocked, it neither
        // builds the first document again nor emits SoloDatosCambiado.
        const QSignalBlocker bloqueo(AccionSoloDatos);
        AccionSoloDatos->setChecked(lote_.SoloDatos);
        AccionSoloDatos->setVisible(true);
    }
    impresora_->setPageLayout(DisposicionDePagina(Documento().Pagina));
    // Must follow the new lote_ and actual_, from which it takes the count and the number shown.
    MostrarNavegacion();
    if (vista_->isVisible())
        vista_->updatePreview();
    return true;
}

// Shows the document at an index counted from 0, brought into the batch's range first. Asking for
// the one already shown does nothing, which also saves a rebuild.
void VentanaPreview::IrADocumento(int indice) {
    indice = std::clamp(indice, 0, Documentos() - 1);
    if (indice == actual_)
        return;
    TDocumentoReporte documento;
    QString error;
    if (!ArmarDocumento(indice, documento, error)) {
        MostrarMensaje(QStringLiteral("ERROR: ") + error, false);
        // Puts the spin box back on the document still shown: if 7 was typed while 3 is on screen
        // and 7 cannot be built, the box returns to 3.
        MostrarNavegacion();
        return;
    }
    documento_ = std::move(documento);
    actual_ = indice;
    MostrarNavegacion();
    vista_->updatePreview();
}

// Returns a source that builds one document per call, from desde to hasta, both included and
// counted from 0: 1 to 3 gives three documents and then Fin. It keeps its own position and leaves
// the shown document alone. It holds error by reference, so the caller's string, like this window,
// must outlive it.
TSiguienteDocumento VentanaPreview::Documentos(int desde, int hasta, QString& error) const {
    return [this, i = desde, hasta, &error](TDocumentoReporte& documento) mutable {
        if (i > hasta)
            return TSiguiente::Fin;
        if (!ArmarDocumento(i++, documento, error))
            return TSiguiente::Error;
        return TSiguiente::Documento;
    };
}

// Asks which documents of the batch to take, counted from 1 with both ends included, proposing all
// of them. False when cancelled.
bool VentanaPreview::PedirDocumentos(const QString& titulo, int& desde, int& hasta) {
    desde = 1;
    hasta = Documentos();
    if (!PresentadorActual().Documentos(titulo, Documentos(), actual_ + 1, desde, hasta))
        return false;
    // The first number is settled before the last, which may not fall below it: in a batch of 10,
    // an answer of 8 to 3 becomes 8 to 8, a single document. Callers can therefore count hasta -
    // desde + 1 and get at least one.
    desde = std::clamp(desde, 1, Documentos());
    hasta = std::clamp(hasta, desde, Documentos());
    return true;
}

// Brings the navigation into line with lote_ and actual_; to be called after either changes, and
// after a failed move.
void VentanaPreview::MostrarNavegacion() {
    const bool lote = Documentos() > 1;
    for (QAction* a : navegacion_)
        a->setVisible(lote);
    // Both setRange and setValue may change the number, and an unblocked change would call
    // IrADocumento from here. The range goes first because the box would cut a value to its old
    // limits.
    const QSignalBlocker bloqueo(NumeroDocumento);
    NumeroDocumento->setRange(1, Documentos());
    NumeroDocumento->setSuffix(QStringLiteral(" de %1").arg(Documentos()));
    NumeroDocumento->setValue(actual_ + 1);
    AccionDocumentoAnterior->setEnabled(actual_ > 0);
    AccionDocumentoSiguiente->setEnabled(actual_ + 1 < Documentos());
}

// Draws for the view, on screen or on paper according to imprimiendo_. A batch's printout and the
// test page draw on the printer directly and do not pass through here.
void VentanaPreview::Pintar(QPrinter* impresora) {
    // The printout of one document goes through here too: calibrated, never with the scan,
    // which is for the screen only, and the sheets the print dialog asked for.
    if (imprimiendo_) {
        // Read at each printout, so a calibration saved since the last one counts, and for the
        // printer the dialog has just left chosen.
        const TCalibracion calibracion = LeerCalibracion(*AjustesUsuario(), NombreImpresora());
        PintarHojas(*impresora, Documento(),
                    HojasPedidas(*impresora, int(Documento().Hojas.size())), calibracion);
        return;
    }
    // The screen gets a neutral calibration: the corrections are for a printer's paper and would
    // only displace the preview.
    PintarDocumento(*impresora, Documento(), TCalibracion{}, MuestraFondo() ? &fondo_ : nullptr);
}

QString VentanaPreview::NombreImpresora() const {
    // A printout to a file is a PDF: it keeps the template's own geometry.
    if (impresora_->outputFormat() != QPrinter::NativeFormat)
        return {};
    return impresora_->printerName();
}

// A batch is asked for its range first and then for the file; a single document goes straight to
// the file. False covers a cancelled question as well as a failure.
bool VentanaPreview::ExportarPdf() {
    int desde = 1;
    int hasta = 1;
    if (Documentos() > 1 && !PedirDocumentos(QStringLiteral("Exportar PDF"), desde, hasta))
        return false;
    const QString archivo =
        ArchivoAGuardar(QStringLiteral("Exportar PDF"), QStringLiteral("Documentos PDF|*.pdf"),
                        QStringLiteral("pdf"), QStringLiteral("Formulario.pdf"));
    if (archivo.isEmpty())
        return false;
    bool escrito = false;
    if (Documentos() == 1) {
        escrito = EscribirPdf(archivo, Documento());
    } else {
        QString error;
        ProgresoLote progreso(this, QStringLiteral("Exportando los documentos…"),
                              hasta - desde + 1);
        // The numbers asked for count from 1 and the source counts from 0, hence the two
        // subtractions; the progress total stays the same, 5 documents for 3 to 7.
        escrito = EscribirPdf(archivo, Documento().Pagina, Documentos(desde - 1, hasta - 1, error),
                              1200, progreso.Funcion());
        // Cancelled: nothing was written, and the user knows why.
        if (!escrito && progreso.Cancelado())
            return false;
        // A document that could not be built left its reason here, which tells the user more than
        // the general message about the file below.
        if (!error.isEmpty()) {
            MostrarMensaje(QStringLiteral("ERROR: ") + error, false);
            return false;
        }
    }
    if (!escrito) {
        NoSeGuardo(archivo);
        return false;
    }
    return true;
}

void VentanaPreview::Imprimir() {
    if (Documentos() > 1) {
        ImprimirLote();
        return;
    }
    if (PedirImpresora && PedirImpresora(*impresora_, this)) {
        // Raised only while the view prints and put back on leaving, by an exception too; left up,
        // the next preview would be drawn as a printout.
        const QScopedValueRollback<bool> papel(imprimiendo_, true);
        vista_->print();
    }
}

// Prints a range of the batch as one job: first the documents are chosen, then the printer. The
// calibration and the copy count are read after the dialog, since both depend on what was accepted
// there.
void VentanaPreview::ImprimirLote() {
    int desde = 1;
    int hasta = 1;
    if (!PedirDocumentos(QStringLiteral("Imprimir"), desde, hasta))
        return;
    if (!PedirImpresora || !PedirImpresora(*impresora_, this))
        return;
    const TCalibracion calibracion = LeerCalibracion(*AjustesUsuario(), NombreImpresora());
    // Each document makes its own copies, so the printer is asked for one.
    const int copias = std::max(1, impresora_->copyCount());
    // Each document asks for its own sheets with the count saved above. With two collated copies,
    // a document of two sheets gives 0, 1, 0, 1 before the next one begins.
    const auto hojas = [this, copias](const TDocumentoReporte& d) {
        return HojasPedidas(*impresora_, int(d.Hojas.size()), copias);
    };
    impresora_->setCopyCount(1);
    // The count chosen by the user comes back however the method ends, so the single copy set for
    // this job does not stay in the shared printer.
    const QScopeGuard copiasDeVuelta([&] { impresora_->setCopyCount(copias); });
    QString error;
    ProgresoLote progreso(this, QStringLiteral("Imprimiendo los documentos…"), hasta - desde + 1);
    const bool impreso = PintarLote(*impresora_, Documentos(desde - 1, hasta - 1, error),
                                    progreso.Funcion(), calibracion, hojas);
    // A printer or a file that cannot be written is told, never taken for a printout.
    if (!error.isEmpty())
        MostrarMensaje(QStringLiteral("ERROR: ") + error, false);
    else if (!impreso && !progreso.Cancelado())
        MostrarMensaje(QStringLiteral("ERROR: No se pueden imprimir los documentos."), false);
}

// Draws the test page straight on the chosen printer. True only when the painter also closed the
// job without an error.
bool VentanaPreview::ImprimirPaginaPrueba() {
    if (!PedirImpresora || !PedirImpresora(*impresora_, this))
        return false;
    QPainter p;
    if (!p.begin(impresora_.get())) {
        MostrarMensaje(QStringLiteral("ERROR: No se puede imprimir la página de prueba."), false);
        return false;
    }
    // Lets the page be drawn in pixels of 1/96 inch whatever the printer's resolution: at 1200 dpi
    // each one covers 12.5 device units.
    const double escala = impresora_->logicalDpiX() / 96.0;
    p.scale(escala, escala);
    PintarPaginaPrueba(p, impresora_->pageLayout().fullRect(QPageLayout::Millimeter).size());
    return p.end();
}

// Chooses the printer to calibrate: the only one installed without asking, or one from a menu when
// there are several. Leaving the menu without a choice calibrates nothing.
void VentanaPreview::CalibrarImpresoraElegida() {
    QStringList impresoras = Impresoras ? Impresoras() : QStringList{};
    if (impresoras.isEmpty()) {
        MostrarMensaje(QStringLiteral("No hay ninguna impresora instalada para calibrar."), false);
        return;
    }
    const QString actual = NombreImpresora();
    // The printer in use goes to the head of the menu. When the output is a file its name is
    // empty, and the list normally keeps its order.
    if (impresoras.contains(actual))
        impresoras.move(impresoras.indexOf(actual), 0);
    QString elegida = impresoras.first();
    if (impresoras.size() > 1) {
        QMenu menu(this);
        for (const QString& nombre : impresoras) {
            QAction* a = menu.addAction(nombre);
            a->setObjectName(nombre);
        }
        QAction* a = PresentadorActual().MenuEmergente(&menu, QCursor::pos());
        if (!a)
            return;
        elegida = a->text();
    }
    CalibrarImpresora(elegida);
}

namespace {

// Both decimal marks are taken, and a unit typed after the number.
bool LeerNumero(QString texto, double& valor) {
    // Trimmed before the unit is looked for and again after it is cut off: " 2,5 mm " loses its
    // ends, then "mm", then the blank left behind, and reads as 2.5. A number with both marks,
    // such as "1.234,5", ends up with two points and is refused.
    texto = texto.trimmed();
    if (texto.endsWith(QStringLiteral("mm"), Qt::CaseInsensitive))
        texto.chop(2);
    else if (texto.endsWith(u'%'))
        texto.chop(1);
    texto = texto.trimmed().replace(u',', u'.');
    bool ok = false;
    const double v = texto.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    valor = v;
    return true;
}

// Writes a value the way LeerNumero reads it back, with a decimal comma and at most six
// significant digits: 99.5 is shown as "99,5".
QString TextoNumero(double valor) {
    return QString::number(valor, 'g', 6).replace(u'.', u',');
}

} // namespace

// Asks for the two offsets and the scale in turn, each proposed with its current value. Answers go
// into a local copy that is saved only at the end, so cancelling or mistyping at any question
// leaves the stored calibration as it was.
bool VentanaPreview::CalibrarImpresora(const QString& impresora) {
    if (impresora.isEmpty())
        return false;
    const auto ajustes = AjustesUsuario();
    TCalibracion c = LeerCalibracion(*ajustes, impresora);
    // A question and the field of c its answer goes to; the pointers are good only while c lives.
    struct TPregunta {
        QString Titulo;
        double* Valor;
    };
    const TPregunta preguntas[] = {
        {QStringLiteral("%1: desplazamiento horizontal en mm (positivo: a la derecha)"),
         &c.HorizontalMm},
        {QStringLiteral("%1: desplazamiento vertical en mm (positivo: hacia abajo)"),
         &c.VerticalMm},
        {QStringLiteral("%1: escala en %"), &c.EscalaPorCiento},
    };
    for (const TPregunta& pregunta : preguntas) {
        QString texto = TextoNumero(*pregunta.Valor);
        if (!PresentadorActual().Linea(pregunta.Titulo.arg(impresora), texto, true))
            return false;
        if (!LeerNumero(texto, *pregunta.Valor)) {
            MostrarMensaje(QStringLiteral("ERROR: \"%1\" no es un número.").arg(texto.trimmed()),
                           false);
            return false;
        }
    }
    // Tested once all three answers are in; a value out of range ends the command with the limits,
    // and the questions start again from the stored values next time.
    if (!CalibracionValida(c)) {
        MostrarMensaje(QStringLiteral("ERROR: Los desplazamientos van de -%1 a %1 mm y la "
                                      "escala de %2 a %3 %.")
                           .arg(kMaxDesplazamientoMm)
                           .arg(kMinEscalaPorCiento)
                           .arg(kMaxEscalaPorCiento),
                       false);
        return false;
    }
    GuardarCalibracion(*ajustes, impresora, c);
    return true;
}
