#include "designer/EdicionPagina.h"

#include "designer/ControlEtiqueta.h"
#include "designer/Cuadricula.h"
#include "designer/FormaPagina.h"
#include "designer/PanelPropiedades.h"
#include "designer/Seleccion.h"
#include "designer/SeleccionPagina.h"
#include "designer/TFrmPrincipal.h"
#include "designer/ValoresPagina.h"
#include "report/PaginaReporte.h"
#include "util/Mensajes.h"

#include <QStringList>
#include <optional>

namespace {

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

QRect Rect(const TGeometria& g) {
    return QRect(g.x, g.y, g.ancho, g.alto);
}

} // namespace

// By the control's class and name: a table lookup per element would cost a drag of the whole
// page more than moving it.
TTipoElemento TipoDe(const ControlElemento* e) {
    if (qobject_cast<const ControlEtiqueta*>(e))
        return e->objectName().startsWith(QLatin1String("jvLblBarCod")) ? TTipoElemento::CodBarras
                                                                        : TTipoElemento::Etiqueta;
    return e->objectName().startsWith(QLatin1String("ShpImg_")) ? TTipoElemento::Imagen
                                                                : TTipoElemento::Cuadro;
}

TCambioPagina CambioDeNuevos(const TFrmPrincipal& ventana, const QString& texto,
                             std::vector<TElemento> nuevos) {
    TCambioPagina cambio;
    cambio.Texto = texto;
    cambio.Reglas =
        ReglasDeNuevos(nuevos, InstantaneaElementos(ventana), ventana.QRFrm->HojaEnBanda());
    cambio.Ajustar = true;
    cambio.Agregados = std::move(nuevos);
    return cambio;
}

TCambioPagina CambioDePagina(const QString& texto, std::function<bool()> cambiar, int fusion) {
    TCambioPagina cambio;
    cambio.Texto = texto;
    cambio.Fusion = fusion;
    cambio.Valores = [cambiar = std::move(cambiar)] { return !cambiar || cambiar(); };
    return cambio;
}

TCambioPagina CambioEnSuLugar(const QString& texto, ControlEtiqueta* etiqueta,
                              std::function<void()> cambiar) {
    TCambioPagina cambio;
    cambio.Texto = texto;
    cambio.Acotar = false;
    cambio.Piezas.push_back({etiqueta, etiqueta->Geometria(), TCambioPagina::Tamano::Propio});
    cambio.Valores = [cambiar = std::move(cambiar)] {
        cambiar();
        return true;
    };
    return cambio;
}

QString EdicionPagina::AvisoMargen() {
    return QStringLiteral("Algunos campos no se corrieron más allá del margen izquierdo de %1 "
                          "píxeles.")
        .arg(kMargenEtiquetas);
}

TResultadoCambio EdicionPagina::Aplicar(const TCambioPagina& cambio) {
    TFrmPrincipal& v = ventana_;
    TResultadoCambio resultado;

    // 1. What the file can hold.
    if (!cambio.Agregados.empty()) {
        TCuentaTipos cantidades{}, ultimos{}, agregados{};
        for (const ControlElemento* e : v.ElementosEnPagina())
            ++cantidades[std::size_t(TipoDe(e))];
        for (const ControlElemento* e : cambio.Quitados)
            --cantidades[std::size_t(TipoDe(e))];
        ultimos = {v.UltimaEtiqueta(), v.UltimoCodBarras(), v.UltimoCuadro(), v.UltimaImagen()};
        for (const TElemento& e : cambio.Agregados)
            ++agregados[std::size_t(e.Tipo)];
        if (const QString falta = FaltaLugar(cantidades, ultimos, agregados); !falta.isEmpty()) {
            MostrarMensaje(QStringLiteral("No se puede %1: %2.").arg(cambio.Texto, falta), false);
            return resultado;
        }
    }
    resultado.Aceptado = true;
    // What the change shows in the panel on the way (each new element as it is made) goes in
    // once, at the end.
    const PanelPropiedades::Agrupados panelUnaVez(*v.Panel);

    // 3. One step for all of it: removals, values, places, new elements.
    ControlElemento* solo =
        cambio.Piezas.size() == 1 && cambio.Agregados.empty() && cambio.Quitados.isEmpty()
            ? cambio.Piezas.front().Elemento
            : nullptr;
    std::optional<PasoDeshacer> paso;
    if (!cambio.PasoAlSoltar)
        paso.emplace(v, cambio.Texto, cambio.Fusion, cambio.Clave, solo);
    bool hubo = false;
    if (!cambio.Quitados.isEmpty()) {
        v.seleccion_->Quitar(cambio.Quitados);
        hubo = true;
    }
    // Values before places: a label sizes itself to a new font or text, and the place given
    // holds.
    if (cambio.Valores && cambio.Valores())
        hubo = true;

    // 2. The rules, on the pieces and, when they move together, the new elements.
    std::vector<TGeometria> pedidos;
    pedidos.reserve(cambio.Piezas.size());
    for (const TCambioPagina::Pieza& p : cambio.Piezas) {
        TGeometria g = p.Geometria;
        if (p.Tamano != TCambioPagina::Tamano::Dado)
            g.ancho = p.Elemento->width();
        if (p.Tamano == TCambioPagina::Tamano::Propio)
            g.alto = p.Elemento->height();
        pedidos.push_back(g);
    }
    TOpcionesReglas reglas = cambio.Reglas;
    const bool rejilla = cambio.Ajustar && v.CuadriculaPagina->Ajustar();
    const bool forma = cambio.Ajustar && reglas.PuntoAjuste && v.Forma->Ajustar();
    if (rejilla) {
        reglas.PasoRejillaMm = v.CuadriculaPagina->TamanoMm();
        reglas.OrigenRejilla = v.CuadriculaPagina->Origen();
    }
    if (forma) {
        // The snapped element's edges: the first piece's, unless the command said.
        if (reglas.TamanoAjuste.isEmpty() && !cambio.Piezas.empty())
            reglas.TamanoAjuste = cambio.Piezas.front().Elemento->size();
        // A rule left slanted by the scan's turn counts where the element's edges meet it.
        const QPointF medio = QRectF(*reglas.PuntoAjuste, reglas.TamanoAjuste).center();
        reglas.LineasX = v.Forma->LineasX(medio.y());
        reglas.LineasY = v.Forma->LineasY(medio.x());
        reglas.AlcanceForma = v.Forma->AlcancePixeles();
    }
    if (!rejilla && !forma)
        reglas.PuntoAjuste.reset();
    // Without rules (the panel's typed values) the places are taken as given: they may lie
    // beyond what a rectangle can even describe.
    const bool conReglas = cambio.Acotar || reglas.Traslacion || reglas.DetenerEnMargen;
    const bool conAgregados = reglas.Traslacion;
    TResultadoReglas lugares;
    if (conReglas) {
        std::vector<TPiezaCambio> piezas;
        piezas.reserve(cambio.Piezas.size() + cambio.Agregados.size());
        for (std::size_t i = 0; i < cambio.Piezas.size(); ++i) {
            const ControlElemento* e = cambio.Piezas[i].Elemento;
            TPiezaCambio pieza{TipoDe(e), e->geometry(), Rect(pedidos[i])};
            pieza.DerechaFija = cambio.Piezas[i].DerechaFija;
            piezas.push_back(std::move(pieza));
        }
        if (conAgregados) {
            for (const TElemento& e : cambio.Agregados)
                piezas.push_back(PiezaNueva(e));
        }
        lugares = AplicarReglas(piezas, reglas);
    }

    // Places, then the new elements.
    for (std::size_t i = 0; i < cambio.Piezas.size(); ++i) {
        const TCambioPagina::Pieza& p = cambio.Piezas[i];
        ControlElemento* e = p.Elemento;
        if (conReglas) {
            const QRect& r = lugares.Geometrias[i];
            if (r == e->geometry())
                continue;
            // A move alone keeps a size the widget could only clamp.
            if (r.size() == e->size())
                e->move(r.topLeft());
            else
                e->setGeometry(r);
            hubo = true;
            continue;
        }
        // Kept as given, drawn clamped.
        const TGeometria& g = pedidos[i];
        const TGeometria antes = e->Geometria();
        if (p.Tamano == TCambioPagina::Tamano::Propio) {
            if (antes.x != g.x || antes.y != g.y) {
                e->Colocar(g.x, g.y);
                hubo = true;
            }
        } else if (antes != g) {
            e->Colocar(g);
            hubo = true;
        }
    }
    for (std::size_t i = 0; i < cambio.Agregados.size(); ++i) {
        TElemento e = cambio.Agregados[i];
        if (conAgregados) {
            const QRect& r = lugares.Geometrias[cambio.Piezas.size() + i];
            e.Izquierda = r.x();
            e.Arriba = r.y();
        }
        e.AvisoAlAbrir = false;
        if (ControlElemento* nuevo = v.AgregarElemento(e))
            resultado.Agregados << nuevo;
    }
    hubo = hubo || !resultado.Agregados.isEmpty();
    resultado.Cambio = hubo;

    // The guide along the rules the edges hold to; a key's goes by itself, a drag's at release.
    if (forma)
        v.Forma->MostrarGuia(lugares.GuiaX, lugares.GuiaY, !reglas.PasoTecla.isNull());

    // 4. The modified flag and the panel, once; 5. the selection and the margin's notice.
    if (hubo) {
        // What a template's own opening does is no change of the user's.
        if (!v.EstoyAbriendoFrm)
            v.SetModificado(true);
        // What a command makes is what the user works on next: the first new element becomes
        // the active one, which the panel shows, and the new ones the selection.
        if (!resultado.Agregados.isEmpty()) {
            v.JvLblClick(resultado.Agregados.first());
            if (resultado.Agregados.size() > 1)
                v.Seleccionados->PonerVarios(resultado.Agregados);
        } else if (cambio.MostrarEnPanel &&
                   (!cambio.Piezas.empty() || !cambio.Quitados.isEmpty())) {
            v.MostrarActivoEnPanel();
        }
    }
    if (lugares.Detenido && cambio.AvisarDetenido)
        MostrarAviso(AvisoMargen());
    return resultado;
}

QList<ControlElemento*> EdicionPagina::GrupoDe(ControlElemento* emisor) const {
    const Seleccion& s = *ventana_.Seleccionados;
    if (emisor && s.Cantidad() > 1 && s.Contiene(emisor))
        return s.Elementos();
    return {emisor};
}

bool EdicionPagina::MoverGrupo(const QList<ControlElemento*>& grupo, QPoint desplazamiento,
                               const QString& texto, int fusion, const QString& clave,
                               bool ajustar) {
    TCambioPagina cambio;
    cambio.Texto = texto;
    cambio.Fusion = fusion;
    cambio.Clave = clave;
    cambio.Reglas.Traslacion = true;
    // A key snaps to the form's rules it nears (the grid keeps out of a key's step).
    cambio.Ajustar = ajustar && !grupo.isEmpty();
    if (cambio.Ajustar) {
        cambio.Reglas.PuntoAjuste = grupo.front()->pos() + desplazamiento;
        cambio.Reglas.PasoTecla = desplazamiento;
    }
    // One element alone goes wherever it is taken; several stop together at the margin.
    cambio.Reglas.DetenerEnMargen = grupo.size() > 1;
    for (ControlElemento* e : grupo) {
        const QRect r = e->geometry().translated(desplazamiento);
        cambio.Piezas.push_back({e, {r.x(), r.y(), r.width(), r.height()}});
    }
    return Aplicar(cambio).Cambio;
}

bool EdicionPagina::Tecla(const QList<ControlElemento*>& grupo, int tecla, bool shift, bool ctrl,
                          bool ajustar) {
    // Ctrl moves by the step, Shift alone sizes the boxes and images. A run of them on the same
    // elements is one step.
    QStringList nombres;
    for (const ControlElemento* e : grupo)
        nombres << e->objectName();
    const QString clave = nombres.join(u',');
    if (ctrl) {
        MoverGrupo(grupo, Desplazamiento(tecla, shift ? 10 : 1), QStringLiteral("mover"),
                   kFusionTeclaMover, clave, ajustar);
        if (grupo.size() == 1)
            ventana_.SetModificado(true);
        return true;
    }
    TCambioPagina cambio;
    cambio.Texto = QStringLiteral("cambiar tamaño");
    cambio.Fusion = kFusionTeclaTamano;
    cambio.Clave = clave;
    // A rectangle of no width or height could no longer be seen or clicked: the limits keep a
    // pixel.
    const QPoint d = Desplazamiento(tecla, 1);
    for (ControlElemento* e : grupo) {
        if (qobject_cast<ControlFigura*>(e))
            cambio.Piezas.push_back({e, {e->x(), e->y(), e->width() + d.x(), e->height() + d.y()}});
    }
    if (cambio.Piezas.empty())
        return false;
    Aplicar(cambio);
    // A key used on one element marks the template modified also where it changes nothing
    // (a box of one pixel made narrower).
    if (grupo.size() == 1)
        ventana_.SetModificado(true);
    return true;
}
