// Copy, cut and paste of elements through the system clipboard, so that two windows, also of
// two processes, exchange them. The content's form is PortapapelesElementos'.
#include "designer/TFrmPrincipal.h"

#include "designer/ControlElemento.h"
#include "designer/EdicionPagina.h"
#include "designer/Seleccion.h"
#include "util/Mensajes.h"
#include "util/Protegido.h"
#include "json/PortapapelesElementos.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <algorithm>
#include <set>
#include <tuple>

namespace {

// How far a paste goes from the elements it would cover exactly.
constexpr int kCorrimientoPegado = 10;

using Lugar = std::tuple<int, int, int, QString>;
Lugar LugarDe(const TElemento& e) {
    return {int(e.Tipo), e.Izquierda, e.Arriba, e.Texto};
}

} // namespace

void TFrmPrincipal::PrepararPortapapeles(QMenu* edicion) {
    auto accion = [this](const QString& texto, const char* nombre, QKeySequence::StandardKey k) {
        auto* a = new QAction(texto, this);
        a->setObjectName(QLatin1String(nombre));
        a->setShortcut(k);
        return a;
    };
    Cortar1 = accion(QStringLiteral("Cor&tar"), "Cortar1", QKeySequence::Cut);
    Copiar1 = accion(QStringLiteral("&Copiar"), "Copiar1", QKeySequence::Copy);
    Pegar1 = accion(QStringLiteral("&Pegar"), "Pegar1", QKeySequence::Paste);
    edicion->addActions({Cortar1, Copiar1, Pegar1});
    connect(Cortar1, &QAction::triggered, this, Protegido(this, &TFrmPrincipal::CortarClick));
    connect(Copiar1, &QAction::triggered, this, Protegido(this, &TFrmPrincipal::CopiarClick));
    connect(Pegar1, &QAction::triggered, this, Protegido(this, &TFrmPrincipal::PegarClick));
    // Offered only with a document to paste into and elements of ours on the clipboard.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this,
            Protegido(this, &TFrmPrincipal::ActualizarPegar));
    ActualizarPegar();
}

bool TFrmPrincipal::PuedePegar() const {
    const QMimeData* datos = QApplication::clipboard()->mimeData();
    return hayDocumento_ && datos && datos->hasFormat(QLatin1String(kTipoPortapapelesElementos));
}

void TFrmPrincipal::ActualizarPegar() {
    Pegar1->setEnabled(PuedePegar());
}

std::vector<TElemento> TFrmPrincipal::ValoresSeleccionados() const {
    std::vector<TElemento> valores;
    for (ControlElemento* e : Seleccionados->Elementos()) {
        if (const auto lugar = TipoYSlot(e))
            valores.push_back(ValorElemento(e, lugar->first, lugar->second));
    }
    // Each kind in slot order, as a template keeps them.
    std::stable_sort(valores.begin(), valores.end(), [](const TElemento& a, const TElemento& b) {
        return std::pair(int(a.Tipo), a.Slot) < std::pair(int(b.Tipo), b.Slot);
    });
    return valores;
}

bool TFrmPrincipal::CopiarSeleccionados(const QString& orden) {
    const std::vector<TElemento> valores = ValoresSeleccionados();
    if (valores.empty())
        return false;
    // The clipboard speaks the template's JSON: what a template cannot hold is not cut short
    // there without a word.
    TCuentaTipos cantidades{};
    for (const TElemento& e : valores)
        ++cantidades[std::size_t(e.Tipo)];
    if (const QString falta = FaltaLugar({}, {}, cantidades); !falta.isEmpty()) {
        MostrarMensaje(QStringLiteral("No se puede %1: %2.").arg(orden, falta), false);
        return false;
    }
    auto* datos = new QMimeData;
    datos->setData(QLatin1String(kTipoPortapapelesElementos), ElementosAJson(valores));
    datos->setText(TextoDeElementos(valores));
    QApplication::clipboard()->setMimeData(datos);
    return true;
}

void TFrmPrincipal::CopiarClick() {
    CopiarSeleccionados(QStringLiteral("copiar"));
}

void TFrmPrincipal::CortarClick() {
    const QList<ControlElemento*> elementos = Seleccionados->Elementos();
    // What is cut can be pasted back: no question. What could not be copied stays.
    if (elementos.isEmpty() || !CopiarSeleccionados(QStringLiteral("cortar")))
        return;
    TCambioPagina cambio;
    cambio.Texto = QStringLiteral("cortar");
    cambio.Quitados = elementos;
    Editar(cambio);
}

void TFrmPrincipal::PegarClick() {
    if (!PuedePegar())
        return;
    const QMimeData* datos = QApplication::clipboard()->mimeData();
    std::vector<TElemento> elementos;
    QString error;
    if (!ElementosDesdeJson(datos->data(QLatin1String(kTipoPortapapelesElementos)), elementos,
                            error)) {
        MostrarAviso(QStringLiteral("No se puede pegar. ") + error);
        return;
    }
    if (elementos.empty())
        return;

    // Over the very elements they came from, they go down and right until they stand apart.
    std::set<Lugar> ocupados;
    for (const TElemento& e : InstantaneaElementos())
        ocupados.insert(LugarDe(e));
    QPoint corrimiento;
    auto cubre = [&] {
        return std::any_of(elementos.begin(), elementos.end(), [&](TElemento e) {
            e.Izquierda += corrimiento.x();
            e.Arriba += corrimiento.y();
            return ocupados.count(LugarDe(e)) > 0;
        });
    };
    for (int i = 0; i < 1000 && cubre(); ++i)
        corrimiento += QPoint(kCorrimientoPegado, kCorrimientoPegado);

    TCambioPagina cambio;
    cambio.Texto = QStringLiteral("pegar");
    for (TElemento& e : elementos) {
        e.Izquierda += corrimiento.x();
        e.Arriba += corrimiento.y();
    }
    QPoint esquina(elementos.front().Izquierda, elementos.front().Arriba);
    for (const TElemento& e : elementos)
        esquina = QPoint(std::min(esquina.x(), e.Izquierda), std::min(esquina.y(), e.Arriba));
    cambio.Agregados = std::move(elementos);
    // Together: snapping takes the group's corner to the grid, keeping the group's own layout,
    // and a paste off a smaller sheet comes onto it.
    cambio.Reglas.Traslacion = true;
    // Pasted labels come no further left than the margin, as one dragged there would go back.
    cambio.Reglas.DetenerEnMargen = true;
    cambio.Ajustar = true;
    cambio.Reglas.PuntoAjuste = esquina;
    cambio.Reglas.Hoja = HojaEnBanda();
    const TResultadoCambio hecho = Editar(cambio);
    if (hecho.Agregados.isEmpty())
        return;
    JvLblClick(hecho.Agregados.first());
    Seleccionados->PonerVarios(hecho.Agregados);
}
