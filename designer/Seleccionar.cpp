// Several elements selected at once: clicks with Ctrl or Shift, the rubber band, "Seleccionar
// todo", and deleting what is selected.
#include "designer/TFrmPrincipal.h"

#include "designer/ControlElemento.h"
#include "designer/ControlFigura.h"
#include "designer/EdicionPagina.h"
#include "designer/Seleccion.h"
#include "designer/SeleccionElastica.h"
#include "report/PaginaReporte.h"
#include "util/Mensajes.h"
#include "util/Protegido.h"

#include <QAction>

void TFrmPrincipal::PrepararSeleccion() {
    Seleccionados = new Seleccion(this);
    SeleccionElastica::Acciones acciones;
    acciones.Rectangulo = [this](QRect r, bool agregar) { SeleccionarEnRectangulo(r, agregar); };
    acciones.ClicEnVacio = [this](bool agregar) { ClicEnVacio(agregar); };
    acciones.PunteroSobrePagina = [this](QPoint global) { MarcarPuntero(global); };
    new SeleccionElastica(QRFrm, TitleBand1, PunteroElementos, [this] { return Zoom(); },
                          std::move(acciones));
    connect(SeleccionarTodo1, &QAction::triggered, this,
            Protegido(this, &TFrmPrincipal::SeleccionarTodoClick));
    connect(Seleccionados, &Seleccion::Cambiada, this, Protegido(this, [this] {
                ActualizarMenuFormato();
                MarcarExtensionEnReglas();
            }));
}

QList<ControlElemento*> TFrmPrincipal::ElementosEnPagina() const {
    QList<ControlElemento*> r;
    auto agregar = [&r](const auto& tabla) {
        for (const auto& e : tabla) {
            if (e)
                r << e.data();
        }
    };
    agregar(ALbl);
    agregar(AShp);
    agregar(AShpImg);
    agregar(ALblBarCod);
    return r;
}

QList<ControlElemento*> TFrmPrincipal::ElementosSeleccionados() const {
    QList<ControlElemento*> r = Seleccionados->Elementos();
    if (ControlElemento* activo = ObjActivo.data(); activo && r.removeOne(activo))
        r.prepend(activo);
    return r;
}

void TFrmPrincipal::SeleccionarTodoClick() {
    const QList<ControlElemento*> todos = ElementosEnPagina();
    if (todos.isEmpty())
        return;
    // The active element stays the one the panel shows; without one, the first becomes it.
    if (!ObjActivo || !todos.contains(ObjActivo.data()))
        JvLblClick(todos.first());
    Seleccionados->PonerVarios(todos);
}

void TFrmPrincipal::SeleccionarEnRectangulo(QRect rectangulo, bool agregar) {
    QList<ControlElemento*> tocados;
    for (ControlElemento* e : ElementosEnPagina()) {
        if (e->geometry().intersects(rectangulo))
            tocados << e;
    }
    if (!agregar && tocados.isEmpty()) {
        ClicEnVacio(false);
        return;
    }
    if (tocados.isEmpty())
        return;
    Seleccionados->PonerVarios(tocados, agregar);
    if (!ObjActivo || !Seleccionados->Contiene(ObjActivo.data()))
        JvLblClick(tocados.first());
}

void TFrmPrincipal::ClicEnVacio(bool agregar) {
    if (agregar)
        return;
    // The others leave the selection; the active element stays active, as a click beside the
    // elements always left it, so the panel and the keys keep working on it.
    Seleccionados->Poner(ObjActivo.data());
}

void TFrmPrincipal::AlternarEnSeleccion(ControlElemento* elemento) {
    if (!elemento)
        return;
    if (!Seleccionados->Contiene(elemento)) {
        // A first element joins whatever is active but not yet counted as selected.
        if (ObjActivo && Seleccionados->Vacia())
            Seleccionados->Agregar(ObjActivo.data());
        Seleccionados->Agregar(elemento);
        JvLblClick(elemento);
        return;
    }
    Seleccionados->Quitar(elemento);
    if (ObjActivo != elemento)
        return;
    // The active one left: the last one selected takes its place.
    const QList<ControlElemento*> quedan = Seleccionados->Elementos();
    if (quedan.isEmpty()) {
        ObjActivo = nullptr;
        Seleccionados->SetActivo(nullptr);
        DesmarcarOtros(nullptr);
    } else {
        JvLblClick(quedan.last());
    }
}

void TFrmPrincipal::ClicEnElemento(ControlElemento* elemento) {
    // A Ctrl or Shift press only put the element in or out: its click selects nothing more.
    if (PunteroElementos.EstadoActual() == Puntero::Estado::Alternando)
        return;
    // A click that moved nothing on one of several selected keeps that one alone.
    if (!PunteroElementos.Movido() && Seleccionados->Cantidad() > 1 &&
        Seleccionados->Contiene(elemento))
        Seleccionados->Poner(elemento);
    JvLblClick(elemento);
}

void TFrmPrincipal::EliminarSeleccionados() {
    const QList<ControlElemento*> elementos = ElementosSeleccionados();
    if (elementos.isEmpty())
        return;
    if (!Confirmar(
            QStringLiteral("¿Eliminar los %1 elementos seleccionados?").arg(elementos.size())))
        return;
    TCambioPagina cambio;
    cambio.Texto = QStringLiteral("eliminar");
    cambio.Quitados = elementos;
    Editar(cambio);
}

void TFrmPrincipal::QuitarElementos(const QList<ControlElemento*>& elementos) {
    Seleccionados->Vaciar();
    for (ControlElemento* e : elementos) {
        if (const auto lugar = TipoYSlot(e))
            QuitarControl(lugar->first, lugar->second);
    }
    ObjActivo = nullptr;
    DesmarcarOtros(nullptr);
}
