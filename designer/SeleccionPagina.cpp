// Several elements selected at once: clicks with Ctrl or Shift, the rubber band, "Seleccionar
// todo", and deleting what is selected.
#include "designer/SeleccionPagina.h"
#include "designer/ValoresPagina.h"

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

SeleccionPagina::SeleccionPagina(TFrmPrincipal& ventana) : ventana_(ventana) {
    TFrmPrincipal* f = &ventana;
    f->Seleccionados = new Seleccion(f);
    SeleccionElastica::Acciones acciones;
    acciones.Rectangulo = [this](QRect r, bool agregar) { EnRectangulo(r, agregar); };
    acciones.ClicEnVacio = [this](bool agregar) { ClicEnVacio(agregar); };
    acciones.PunteroSobrePagina = [f](QPoint global) { f->MarcarPuntero(global); };
    new SeleccionElastica(
        f->QRFrm, f->TitleBand1, f->PunteroElementos, [f] { return f->Zoom(); },
        std::move(acciones));
    QObject::connect(f->SeleccionarTodo1, &QAction::triggered, f,
                     Protegido(f, &TFrmPrincipal::SeleccionarTodoClick));
    QObject::connect(f->Seleccionados, &Seleccion::Cambiada, f, Protegido(f, [f] {
                         f->ActualizarMenuFormato();
                         f->MarcarExtensionEnReglas();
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

void SeleccionPagina::EnRectangulo(QRect rectangulo, bool agregar) {
    QList<ControlElemento*> tocados;
    for (ControlElemento* e : ventana_.ElementosEnPagina()) {
        if (e->geometry().intersects(rectangulo))
            tocados << e;
    }
    if (!agregar && tocados.isEmpty()) {
        ClicEnVacio(false);
        return;
    }
    if (tocados.isEmpty())
        return;
    ventana_.Seleccionados->PonerVarios(tocados, agregar);
    if (!ventana_.ObjActivo || !ventana_.Seleccionados->Contiene(ventana_.ObjActivo.data()))
        ventana_.JvLblClick(tocados.first());
}

void SeleccionPagina::ClicEnVacio(bool agregar) {
    if (agregar)
        return;
    // The others leave the selection; the active element stays active, as a click beside the
    // elements always left it, so the panel and the keys keep working on it.
    ventana_.Seleccionados->Poner(ventana_.ObjActivo.data());
}

void SeleccionPagina::Alternar(ControlElemento* elemento) {
    if (!elemento)
        return;
    if (!ventana_.Seleccionados->Contiene(elemento)) {
        // A first element joins whatever is active but not yet counted as selected.
        if (ventana_.ObjActivo && ventana_.Seleccionados->Vacia())
            ventana_.Seleccionados->Agregar(ventana_.ObjActivo.data());
        ventana_.Seleccionados->Agregar(elemento);
        ventana_.JvLblClick(elemento);
        return;
    }
    ventana_.Seleccionados->Quitar(elemento);
    if (ventana_.ObjActivo != elemento)
        return;
    // The active one left: the last one selected takes its place.
    const QList<ControlElemento*> quedan = ventana_.Seleccionados->Elementos();
    if (quedan.isEmpty()) {
        ventana_.ObjActivo = nullptr;
        ventana_.Seleccionados->SetActivo(nullptr);
        ventana_.DesmarcarOtros(nullptr);
    } else {
        ventana_.JvLblClick(quedan.last());
    }
}

void SeleccionPagina::ClicEnElemento(ControlElemento* elemento) {
    // A Ctrl or Shift press only put the element in or out: its click selects nothing more.
    if (ventana_.PunteroElementos.EstadoActual() == Puntero::Estado::Alternando)
        return;
    // A click that moved nothing on one of several selected keeps that one alone.
    if (!ventana_.PunteroElementos.Movido() && ventana_.Seleccionados->Cantidad() > 1 &&
        ventana_.Seleccionados->Contiene(elemento))
        ventana_.Seleccionados->Poner(elemento);
    ventana_.JvLblClick(elemento);
}

void SeleccionPagina::EliminarSeleccionados() {
    const QList<ControlElemento*> elementos = ventana_.ElementosSeleccionados();
    if (elementos.isEmpty())
        return;
    if (!Confirmar(
            QStringLiteral("¿Eliminar los %1 elementos seleccionados?").arg(elementos.size())))
        return;
    TCambioPagina cambio;
    cambio.Texto = QStringLiteral("eliminar");
    cambio.Quitados = elementos;
    ventana_.Editar(cambio);
}

void SeleccionPagina::Quitar(const QList<ControlElemento*>& elementos) {
    ventana_.Seleccionados->Vaciar();
    for (ControlElemento* e : elementos) {
        if (const auto lugar = TipoYSlot(ventana_, e))
            ventana_.QuitarControl(lugar->first, lugar->second);
    }
    ventana_.ObjActivo = nullptr;
    ventana_.DesmarcarOtros(nullptr);
}
