// Pointer and keyboard editing, and the element menu.
#include "designer/TFrmPrincipal.h"

#include "designer/ControlEtiqueta.h"
#include "designer/ControlFigura.h"
#include "designer/Deshacer.h"
#include "designer/EdicionPagina.h"
#include "designer/FormaPagina.h"
#include "designer/Seleccion.h"
#include "designer/SeleccionPagina.h"
#include "dialogs/Linea.h"
#include "forms_lib/Catalogo.h"
#include "util/Presentador.h"

#include <QAction>
#include <QMenu>
#include <QSpinBox>

namespace {

bool EsFlecha(int tecla) {
    return tecla == Qt::Key_Left || tecla == Qt::Key_Up || tecla == Qt::Key_Right ||
           tecla == Qt::Key_Down;
}

} // namespace

TResultadoCambio TFrmPrincipal::Editar(const TCambioPagina& cambio) {
    return edicion_->Aplicar(cambio);
}

void TFrmPrincipal::JvLblMouseDown(ControlElemento* emisor, Qt::MouseButton boton, QPoint global,
                                   Qt::KeyboardModifiers modificadores) {
    if (!emisor)
        return;
    // Such a press only changes the selection: it starts no drag.
    if (PunteroElementos.Presionar(boton, modificadores, global, emisor->pos(), Zoom()) ==
        Puntero::Presion::Alternar) {
        seleccion_->Alternar(emisor);
        return;
    }
    JvLblClick(emisor);
    if (boton != Qt::RightButton)
        return;
    if (auto* etiqueta = qobject_cast<ControlEtiqueta*>(emisor)) {
        CopiarPropRenglon->setVisible(EsCampoRenglon(etiqueta));
        CambiarFuente->setVisible(true);
        FuentesMatriz1->menuAction()->setVisible(true);
        const QString nombre = etiqueta->Fuente().Nombre;
        if (nombre == QStringLiteral("Draft 10Cpi"))
            FuentesMatriz1->setDefaultAction(MDraft10);
        else if (nombre == QStringLiteral("Draft 12Cpi"))
            FuentesMatriz1->setDefaultAction(MDraft12);
        else
            FuentesMatriz1->setDefaultAction(nullptr);
    } else {
        CambiarFuente->setVisible(false);
        FuentesMatriz1->menuAction()->setVisible(false);
        // Its command has nothing to copy from a rectangle, so it is not offered.
        CopiarPropRenglon->setVisible(false);
    }
    // The presenter's menu runs the chosen command itself.
    PresentadorActual().MenuEmergente(PopupMenu, global);
}

void TFrmPrincipal::JvLblMouseUp(ControlElemento* emisor, Qt::MouseButton boton) {
    if (!PunteroElementos.Soltar(boton).FinArrastre)
        return;
    Forma->OcultarGuia();
    // Each drag is a step of its own; only the correction when the pointer leaves joins it.
    RegistrarPaso(QStringLiteral("mover"), kFusionArrastre,
                  PunteroElementos.NombrarArrastre(emisor->objectName()));
}

void TFrmPrincipal::JvLblMouseMove(ControlElemento* emisor, Qt::MouseButtons botones, QPoint global,
                                   Qt::KeyboardModifiers modificadores) {
    if (!emisor)
        return;
    MarcarPuntero(global);
    // A drag marks the template modified as it goes, also where a move takes it nowhere.
    if (PunteroElementos.Arrastrando() && botones.testFlag(Qt::LeftButton))
        SetModificado(true);
    const std::optional<QPoint> destino = PunteroElementos.Mover(botones, global);
    if (!destino)
        return;
    const QList<ControlElemento*> grupo = edicion_->GrupoDe(emisor);
    TCambioPagina cambio;
    cambio.Texto = QStringLiteral("mover");
    cambio.Fusion = kFusionArrastre;
    cambio.Reglas.Traslacion = true;
    cambio.Reglas.DetenerEnMargen = grupo.size() > 1;
    // Snapped, the dragged element's corner goes to the grid point nearest to where the
    // pointer alone would have taken it; Alt drags freely.
    cambio.Ajustar = !modificadores.testFlag(Qt::AltModifier);
    cambio.Reglas.PuntoAjuste = *destino;
    cambio.Reglas.TamanoAjuste = emisor->size();
    cambio.Reglas.RecorridoPrevio = emisor->pos() - PunteroElementos.Origen();
    // The drag is one step, recorded when it ends.
    cambio.PasoAlSoltar = true;
    // The dragged element first: its travel is the group's.
    const QPoint d = *destino - emisor->pos();
    auto pieza = [d](ControlElemento* e) {
        const QRect r = e->geometry().translated(d);
        return TCambioPagina::Pieza{e, {r.x(), r.y(), r.width(), r.height()}};
    };
    cambio.Piezas.push_back(pieza(emisor));
    for (ControlElemento* e : grupo) {
        if (e != emisor)
            cambio.Piezas.push_back(pieza(e));
    }
    if (Editar(cambio).Cambio)
        PunteroElementos.MarcarMovido();
}

void TFrmPrincipal::JvLblMouseLeave(ControlElemento* emisor) {
    // Text dragged too far left would be cut by printers that cannot reach the paper's edge.
    auto* etiqueta = qobject_cast<ControlEtiqueta*>(emisor);
    if (!etiqueta || etiqueta->x() >= kMargenEtiquetas)
        return;
    const QString nombre = etiqueta->objectName();
    TCambioPagina cambio;
    cambio.Texto = QStringLiteral("mover");
    cambio.Fusion = kFusionArrastre;
    cambio.Clave = PunteroElementos.ClaveDe(nombre);
    cambio.Piezas.push_back(
        {etiqueta,
         {kMargenEtiquetas, etiqueta->y(), etiqueta->width(), etiqueta->height()},
         TCambioPagina::Tamano::Propio});
    cambio.MostrarEnPanel = false;
    Editar(cambio);
}

void TFrmPrincipal::JvLblDblClick(ControlElemento* emisor) {
    auto* etiqueta = qobject_cast<ControlEtiqueta*>(emisor);
    if (!etiqueta)
        return;
    // A catalog field is edited by choosing another field, not by typing.
    TVariableFormulario variable;
    if (BuscarVariable(etiqueta->Texto(), variable))
        return;
    QString texto = etiqueta->Texto();
    if (!PedirLinea(QStringLiteral("Dato Fijo"), texto, true) || texto == etiqueta->Texto())
        return;
    // The text sizes itself to its new text where it stands.
    Editar(CambioEnSuLugar(QStringLiteral("cambiar texto"), etiqueta,
                           [etiqueta, texto] { etiqueta->SetTexto(texto); }));
}

bool TFrmPrincipal::EsCampoRenglon(const ControlEtiqueta* control) const {
    return control && ::EsCampoRenglon(control->Texto());
}

bool TFrmPrincipal::FormKeyDown(QObject*, int tecla, Qt::KeyboardModifiers modificadores) {
    const bool shift = modificadores.testFlag(Qt::ShiftModifier);
    const bool ctrl = modificadores.testFlag(Qt::ControlModifier);
    const bool alt = modificadores.testFlag(Qt::AltModifier);
    const auto sinEventos = SinEventosPropiedades();
    if (EsFlecha(tecla) && (ctrl || (shift && !alt))) {
        ControlElemento* activo = ObjActivo.data();
        return activo && edicion_->Tecla(edicion_->GrupoDe(activo), tecla, shift, ctrl, !alt);
    }
    if (tecla == Qt::Key_Escape)
        close();
    else if (tecla == Qt::Key_Delete)
        EliminarClick();
    else if (tecla == Qt::Key_F9)
        JvXPBtnPrevClick();
    return false;
}

void TFrmPrincipal::EliminarClick() {
    // Boxes and images go too, each kind with its own question; several, with one.
    if (Seleccionados->Cantidad() > 1)
        seleccion_->EliminarSeleccionados();
    else if (qobject_cast<ControlFigura*>(ObjActivo.data()))
        EliminarCuadro();
    else
        EliminarEtiqueta();
}
