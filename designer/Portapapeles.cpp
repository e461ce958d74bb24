// Copy, cut and paste of elements through the system clipboard, so that two windows, also of
// two processes, exchange them. The content's form is PortapapelesElementos'.
#include "designer/TFrmPrincipal.h"

#include "cli/PortapapelesElementos.h"
#include "designer/ControlElemento.h"
#include "designer/Cuadricula.h"
#include "designer/Deshacer.h"
#include "designer/Seleccion.h"
#include "util/Mensajes.h"
#include "util/Protegido.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace {

// How far a paste goes from the elements it would cover exactly.
constexpr int kCorrimientoPegado = 10;

QString NombreTipo(TTipoElemento tipo, int cantidad) {
    const bool uno = cantidad == 1;
    switch (tipo) {
    case TTipoElemento::Etiqueta:
        return uno ? QStringLiteral("etiqueta") : QStringLiteral("etiquetas");
    case TTipoElemento::CodBarras:
        return uno ? QStringLiteral("código de barras") : QStringLiteral("códigos de barras");
    case TTipoElemento::Cuadro:
        return uno ? QStringLiteral("cuadro") : QStringLiteral("cuadros");
    case TTipoElemento::Imagen:
        return uno ? QStringLiteral("imagen") : QStringLiteral("imágenes");
    }
    return {};
}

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

void TFrmPrincipal::CopiarClick() {
    const std::vector<TElemento> valores = ValoresSeleccionados();
    if (valores.empty())
        return;
    auto* datos = new QMimeData;
    datos->setData(QLatin1String(kTipoPortapapelesElementos), ElementosAJson(valores));
    datos->setText(TextoDeElementos(valores));
    QApplication::clipboard()->setMimeData(datos);
}

void TFrmPrincipal::CortarClick() {
    const QList<ControlElemento*> elementos = Seleccionados->Elementos();
    if (elementos.isEmpty())
        return;
    CopiarClick();
    // What is cut can be pasted back: no question.
    const PasoDeshacer paso(*this, QStringLiteral("cortar"));
    QuitarElementos(elementos);
}

void TFrmPrincipal::PegarClick() {
    const QMimeData* datos = QApplication::clipboard()->mimeData();
    const QString tipo = QLatin1String(kTipoPortapapelesElementos);
    if (!datos || !datos->hasFormat(tipo))
        return;
    std::vector<TElemento> elementos;
    QString error;
    if (!ElementosDesdeJson(datos->data(tipo), elementos, error)) {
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
    // Snapping takes the group's corner to the grid, keeping the group's own layout.
    QPoint esquina(elementos.front().Izquierda, elementos.front().Arriba);
    for (const TElemento& e : elementos)
        esquina = QPoint(std::min(esquina.x(), e.Izquierda), std::min(esquina.y(), e.Arriba));
    esquina += corrimiento;
    corrimiento += CuadriculaPagina->Ajustado(esquina) - esquina;

    std::map<TTipoElemento, int> libres = {
        {TTipoElemento::Etiqueta, kMaxEtiquetas - UltimaEtiqueta()},
        {TTipoElemento::CodBarras, kMaxCodBarras - UltimoCodBarras()},
        {TTipoElemento::Cuadro, kMaxCuadros - UltimoCuadro()},
        {TTipoElemento::Imagen, kMaxImagenes - UltimaImagen()},
    };
    std::map<TTipoElemento, int> sobrantes;
    QList<ControlElemento*> pegados;
    {
        const PasoDeshacer paso(*this, QStringLiteral("pegar"));
        for (TElemento e : elementos) {
            if (libres[e.Tipo] <= 0) {
                ++sobrantes[e.Tipo];
                continue;
            }
            --libres[e.Tipo];
            e.Izquierda += corrimiento.x();
            e.Arriba += corrimiento.y();
            e.AvisoAlAbrir = false;
            if (ControlElemento* nuevo = AgregarElemento(e))
                pegados << nuevo;
        }
        if (!pegados.isEmpty()) {
            JvLblClick(pegados.first());
            Seleccionados->PonerVarios(pegados);
            SetModificado(true);
        }
    }
    if (!sobrantes.empty()) {
        QStringList partes;
        for (const auto& [t, n] : sobrantes)
            partes << QStringLiteral("%1 %2").arg(n).arg(NombreTipo(t, n));
        MostrarAviso(QStringLiteral("La plantilla no tiene lugar para todos los elementos: no "
                                    "se pegaron ") +
                     partes.join(QStringLiteral(", ")) + u'.');
    }
}
