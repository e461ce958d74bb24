// Pointer and keyboard editing, and the element menu.
#include "designer/TFrmPrincipal.h"

#include "designer/ControlEtiqueta.h"
#include "designer/ControlFigura.h"
#include "designer/Cuadricula.h"
#include "designer/Deshacer.h"
#include "designer/Seleccion.h"
#include "dialogs/Linea.h"
#include "forms_lib/Catalogo.h"
#include "report/GeometriaSeleccion.h"
#include "util/Presentador.h"

#include <QAction>
#include <QMenu>
#include <QSpinBox>
#include <algorithm>

namespace {

bool EsFlecha(int tecla) {
    return tecla == Qt::Key_Left || tecla == Qt::Key_Up || tecla == Qt::Key_Right ||
           tecla == Qt::Key_Down;
}

// How far an arrow key takes an element, or how much it grows it.
QPoint Desplazamiento(int tecla, int paso) {
    switch (tecla) {
    case Qt::Key_Left:
        return {-paso, 0};
    case Qt::Key_Right:
        return {paso, 0};
    case Qt::Key_Up:
        return {0, -paso};
    case Qt::Key_Down:
        return {0, paso};
    default:
        return {};
    }
}

} // namespace

void TFrmPrincipal::JvLblMouseDown(ControlElemento* emisor, Qt::MouseButton boton, QPoint global,
                                   Qt::KeyboardModifiers modificadores) {
    if (!emisor)
        return;
    arrastreMovido_ = false;
    clicAlternado_ = nullptr;
    if (boton == Qt::LeftButton && (modificadores & (Qt::ControlModifier | Qt::ShiftModifier))) {
        // Such a press only changes the selection: it starts no drag.
        clicAlternado_ = emisor;
        AlternarEnSeleccion(emisor);
        oldPos = global;
        restoArrastre_ = {};
        return;
    }
    JvLblClick(emisor);
    origenArrastre_ = emisor->pos();
    recorridoArrastre_ = {};
    if (boton == Qt::RightButton) {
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
    // What the left button moves until it is released is one step.
    if (boton == Qt::LeftButton)
        arrastre_ = emisor;
    oldPos = global;
    restoArrastre_ = {};
}

void TFrmPrincipal::JvLblMouseUp(ControlElemento* emisor, Qt::MouseButton boton) {
    if (boton != Qt::LeftButton || !arrastre_)
        return;
    arrastre_ = nullptr;
    // Each drag is a step of its own; only the correction when the pointer leaves joins it.
    claveArrastre_ = emisor->objectName() + u'#' + QString::number(++arrastres_);
    RegistrarPaso(QStringLiteral("mover"), kFusionArrastre, claveArrastre_);
}

QList<ControlElemento*> TFrmPrincipal::GrupoDe(ControlElemento* emisor) const {
    if (emisor && Seleccionados->Cantidad() > 1 && Seleccionados->Contiene(emisor))
        return Seleccionados->Elementos();
    return {emisor};
}

bool TFrmPrincipal::MoverGrupo(const QList<ControlElemento*>& grupo, QPoint desplazamiento) {
    QPoint d = desplazamiento;
    // One element alone goes wherever it is taken; several stop together at the limit.
    if (grupo.size() > 1) {
        std::vector<QRect> rects;
        rects.reserve(std::size_t(grupo.size()));
        for (const ControlElemento* e : grupo)
            rects.push_back(e->geometry());
        d = AcotarDesplazamiento(rects, d, ControlElemento::kLimite);
    }
    if (d.isNull())
        return false;
    for (ControlElemento* e : grupo)
        e->move(e->pos() + d);
    return true;
}

void TFrmPrincipal::JvLblMouseMove(ControlElemento* emisor, Qt::MouseButtons botones, QPoint global,
                                   Qt::KeyboardModifiers modificadores) {
    if (!emisor)
        return;
    MarcarPuntero(global);
    const auto sinEventos = SinEventosPropiedades();
    if (botones & Qt::LeftButton) {
        SetModificado(true);
        QPoint paso = PasoArrastre(global);
        recorridoArrastre_ += paso;
        // Snapped, the dragged element's corner goes to the grid point nearest to where the
        // pointer alone would have taken it; Alt drags freely.
        if (CuadriculaPagina->Ajustar() && !modificadores.testFlag(Qt::AltModifier))
            paso = CuadriculaPagina->Ajustado(origenArrastre_ + recorridoArrastre_) - emisor->pos();
        if (MoverGrupo(GrupoDe(emisor), paso))
            arrastreMovido_ = true;
        MostrarPosicionEnPanel(emisor->y(), emisor->x());
        if (qobject_cast<ControlFigura*>(emisor))
            MostrarTamanoEnPanel(emisor->height(), emisor->width());
    }
}

void TFrmPrincipal::JvLblMouseLeave(ControlElemento* emisor) {
    // Text dragged too far left would be cut by printers that cannot reach the paper's edge.
    auto* etiqueta = qobject_cast<ControlEtiqueta*>(emisor);
    if (!etiqueta || etiqueta->x() >= kMargenEtiquetas)
        return;
    const QString nombre = etiqueta->objectName();
    const PasoDeshacer paso(*this, QStringLiteral("mover"), kFusionArrastre,
                            claveArrastre_.startsWith(nombre + u'#') ? claveArrastre_ : nombre);
    etiqueta->move(kMargenEtiquetas, etiqueta->y());
    SetModificado(true);
}

void TFrmPrincipal::JvLblDblClick(ControlElemento* emisor) {
    auto* etiqueta = qobject_cast<ControlEtiqueta*>(emisor);
    if (!etiqueta)
        return;
    // A catalog field is edited by choosing another field, not by typing.
    TVariableFormulario variable;
    if (BuscarVariable(etiqueta->Texto(), variable))
        return;
    const PasoDeshacer paso(*this, QStringLiteral("cambiar texto"));
    QString texto = etiqueta->Texto();
    if (PedirLinea(QStringLiteral("Dato Fijo"), texto, true) && texto != etiqueta->Texto()) {
        etiqueta->SetTexto(texto);
        SetModificado(true);
    }
}

bool TFrmPrincipal::EsCampoRenglon(const ControlEtiqueta* control) const {
    return control && ::EsCampoRenglon(control->Texto());
}

bool TFrmPrincipal::FormKeyDown(QObject*, int tecla, Qt::KeyboardModifiers modificadores) {
    const bool shift = modificadores.testFlag(Qt::ShiftModifier);
    const bool ctrl = modificadores.testFlag(Qt::ControlModifier);
    const bool alt = modificadores.testFlag(Qt::AltModifier);
    ControlElemento* activo = ObjActivo.data();
    auto* figura = qobject_cast<ControlFigura*>(activo);
    bool usada = false;

    const auto sinEventos = SinEventosPropiedades();
    const QList<ControlElemento*> grupo = GrupoDe(activo);
    if (grupo.size() > 1 && EsFlecha(tecla) && (ctrl || (shift && !alt))) {
        usada = TeclaSobreSeleccion(grupo, tecla, shift, ctrl);
    } else if (figura && EsFlecha(tecla) && shift && !ctrl && !alt) {
        const PasoDeshacer paso(*this, QStringLiteral("cambiar tamaño"), kFusionTeclaTamano,
                                figura->objectName(), figura);
        // A rectangle of no width or height could no longer be seen or clicked.
        const QPoint cambio = Desplazamiento(tecla, 1);
        figura->resize(std::max(1, figura->width() + cambio.x()),
                       std::max(1, figura->height() + cambio.y()));
        MostrarTamanoEnPanel(figura->height(), figura->width());
        SetModificado(true);
        usada = true;
    } else if (ctrl && EsFlecha(tecla)) {
        if (activo) {
            const PasoDeshacer paso(*this, QStringLiteral("mover"), kFusionTeclaMover,
                                    activo->objectName(), activo);
            activo->move(activo->pos() + Desplazamiento(tecla, shift ? 10 : 1));
            MostrarPosicionEnPanel(activo->y(), activo->x());
            SetModificado(true);
            usada = true;
        }
    } else if (tecla == Qt::Key_Escape) {
        close();
    } else if (tecla == Qt::Key_Delete) {
        EliminarClick();
    } else if (tecla == Qt::Key_F9) {
        JvXPBtnPrevClick();
    }
    return usada;
}

bool TFrmPrincipal::TeclaSobreSeleccion(const QList<ControlElemento*>& grupo, int tecla, bool shift,
                                        bool ctrl) {
    // The same keys as for one element, on each selected: Ctrl moves by the step, Shift alone
    // sizes the boxes and images. A run of them on the same selection is one step.
    QStringList nombres;
    for (const ControlElemento* e : grupo)
        nombres << e->objectName();
    if (ctrl) {
        const PasoDeshacer paso(*this, QStringLiteral("mover"), kFusionTeclaMover,
                                nombres.join(u','));
        if (!MoverGrupo(grupo, Desplazamiento(tecla, shift ? 10 : 1)))
            return true;
    } else {
        const PasoDeshacer paso(*this, QStringLiteral("cambiar tamaño"), kFusionTeclaTamano,
                                nombres.join(u','));
        const QPoint cambio = Desplazamiento(tecla, 1);
        bool alguna = false;
        for (ControlElemento* e : grupo) {
            if (!qobject_cast<ControlFigura*>(e))
                continue;
            e->resize(std::clamp(e->width() + cambio.x(), 1, ControlElemento::kLimite - 1),
                      std::clamp(e->height() + cambio.y(), 1, ControlElemento::kLimite - 1));
            alguna = true;
        }
        if (!alguna)
            return false;
    }
    if (ControlElemento* activo = ObjActivo.data()) {
        MostrarPosicionEnPanel(activo->y(), activo->x());
        if (qobject_cast<ControlFigura*>(activo))
            MostrarTamanoEnPanel(activo->height(), activo->width());
    }
    SetModificado(true);
    return true;
}

void TFrmPrincipal::EliminarClick() {
    // Boxes and images go too, each kind with its own question; several, with one.
    if (Seleccionados->Cantidad() > 1)
        EliminarSeleccionados();
    else if (qobject_cast<ControlFigura*>(ObjActivo.data()))
        EliminarCuadro();
    else
        EliminarEtiqueta();
}
