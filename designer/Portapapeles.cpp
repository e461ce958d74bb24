/*
 * Copies, cuts and pastes the selected elements of the page through the system clipboard. Copying
 * turns the selection into values, checks that a template could hold them, and publishes them as
 * JSON together with a plain text; cutting does the same and then removes the selection through
 * the window's Editar. Pasting parses that JSON and hands the new elements to Editar as one
 * change. The paste action is enabled again or disabled whenever the clipboard changes or a
 * document comes or goes.
 */
#include "designer/Portapapeles.h"
#include "designer/ValoresPagina.h"

#include "designer/TFrmPrincipal.h"

#include "designer/ControlElemento.h"
#include "designer/EdicionPagina.h"
#include "designer/Seleccion.h"
#include "report/PaginaReporte.h"
#include "util/Mensajes.h"
#include "util/Protegido.h"
#include "json/PortapapelesElementos.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <algorithm>

// The window is the QObject parent, so it destroys this object, and the actions are its children
// too.
PortapapelesPagina::PortapapelesPagina(TFrmPrincipal& ventana, QMenu* edicion)
    : QObject(&ventana), ventana_(ventana) {
    TFrmPrincipal& f = ventana_;
    auto accion = [&f](const QString& texto, const char* nombre, QKeySequence::StandardKey k) {
        auto* a = new QAction(texto, &f);
        a->setObjectName(QLatin1String(nombre));
        a->setShortcut(k);
        return a;
    };
    f.Cortar1 = accion(QStringLiteral("Cor&tar"), "Cortar1", QKeySequence::Cut);
    f.Copiar1 = accion(QStringLiteral("&Copiar"), "Copiar1", QKeySequence::Copy);
    f.Pegar1 = accion(QStringLiteral("&Pegar"), "Pegar1", QKeySequence::Paste);
    edicion->addActions({f.Cortar1, f.Copiar1, f.Pegar1});
    connect(f.Cortar1, &QAction::triggered, this, Protegido(&f, [this] { Cortar(); }));
    connect(f.Copiar1, &QAction::triggered, this, Protegido(&f, [this] { Copiar(); }));
    connect(f.Pegar1, &QAction::triggered, this, Protegido(&f, [this] { Pegar(); }));
    // Offered only with a document to paste into and elements of ours on the clipboard.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this,
            Protegido(&f, [this] { ActualizarPegar(); }));
    // Must follow the creation of Pegar1, which it dereferences. With hayDocumento_ still false,
    // paste starts disabled whatever the clipboard holds.
    ActualizarPegar();
}

void PortapapelesPagina::HayDocumento(bool hay) {
    hayDocumento_ = hay;
    ActualizarPegar();
}

bool PortapapelesPagina::PuedePegar() const {
    const QMimeData* datos = QApplication::clipboard()->mimeData();
    return hayDocumento_ && datos && datos->hasFormat(QLatin1String(kTipoPortapapelesElementos));
}

void PortapapelesPagina::ActualizarPegar() {
    ventana_.Pegar1->setEnabled(PuedePegar());
}

std::vector<TElemento> PortapapelesPagina::ValoresSeleccionados() const {
    std::vector<TElemento> valores;
    for (ControlElemento* e : ventana_.Seleccionados->Elementos()) {
        // An element for which TipoYSlot finds no kind and slot is left out of the values.
        if (const auto lugar = TipoYSlot(ventana_, e))
            valores.push_back(ValorElemento(e, lugar->first, lugar->second));
    }
    // Each kind in slot order, as a template keeps them.
    std::stable_sort(valores.begin(), valores.end(), [](const TElemento& a, const TElemento& b) {
        // Compares kind first and slot second: (1,0), (0,5), (0,2) become (0,2), (0,5), (1,0).
        return std::pair(int(a.Tipo), a.Slot) < std::pair(int(b.Tipo), b.Slot);
    });
    return valores;
}

bool PortapapelesPagina::CopiarSeleccionados(const QString& orden) {
    // With nothing to copy the result is false without a message, and the clipboard keeps its
    // content.
    const std::vector<TElemento> valores = ValoresSeleccionados();
    if (valores.empty())
        return false;
    // The clipboard speaks the template's JSON: what a template cannot hold is not cut short
    // there without a word.
    TCuentaTipos cantidades{};
    for (const TElemento& e : valores)
        ++cantidades[std::size_t(e.Tipo)];
    // A text in falta refuses the whole copy before the clipboard is touched; orden is the verb
    // put into the message.
    if (const QString falta = FaltaLugar({}, {}, cantidades); !falta.isEmpty()) {
        MostrarMensaje(QStringLiteral("No se puede %1: %2.").arg(orden, falta), false);
        return false;
    }
    auto* datos = new QMimeData;
    datos->setData(QLatin1String(kTipoPortapapelesElementos), ElementosAJson(valores));
    datos->setText(TextoDeElementos(valores));
    // The clipboard takes ownership of datos, so it is not deleted here.
    QApplication::clipboard()->setMimeData(datos);
    return true;
}

// These handlers reach the same commands as the menu actions, which are connected to this object
// directly; portapapeles_ must be set before they run.
void TFrmPrincipal::CopiarClick() {
    portapapeles_->Copiar();
}

void TFrmPrincipal::CortarClick() {
    portapapeles_->Cortar();
}

void TFrmPrincipal::PegarClick() {
    portapapeles_->Pegar();
}

void PortapapelesPagina::Copiar() {
    CopiarSeleccionados(QStringLiteral("copiar"));
}

void PortapapelesPagina::Cortar() {
    // Taken before copying, so the removal below works on the selection as it was when the command
    // began.
    const QList<ControlElemento*> elementos = ventana_.Seleccionados->Elementos();
    // What is cut can be pasted back: no question. What could not be copied stays.
    if (elementos.isEmpty() || !CopiarSeleccionados(QStringLiteral("cortar")))
        return;
    TCambioPagina cambio;
    cambio.Texto = QStringLiteral("cortar");
    cambio.Quitados = elementos;
    ventana_.Editar(cambio);
}

void PortapapelesPagina::Pegar() {
    // Checked here as well because PegarClick does not depend on the action being enabled; it also
    // rules out a null datos below.
    if (!PuedePegar())
        return;
    const QMimeData* datos = QApplication::clipboard()->mimeData();
    std::vector<TElemento> elementos;
    QString error;
    // Content that does not parse gives a notice with its error and leaves the page unchanged; an
    // empty list ends silently.
    if (!ElementosDesdeJson(datos->data(QLatin1String(kTipoPortapapelesElementos)), elementos,
                            error)) {
        MostrarAviso(QStringLiteral("No se puede pegar. ") + error);
        return;
    }
    if (elementos.empty())
        return;

    // Over the very elements they came from, they go down and right until they stand apart;
    // off a larger sheet they come onto this one.
    TCambioPagina cambio = CambioDeNuevos(ventana_, QStringLiteral("pegar"), std::move(elementos));
    ventana_.Editar(cambio);
}
