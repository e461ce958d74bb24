/*
 * Reads the design window and returns its state by value, changing nothing in it.
 * InstantaneaElementos walks the four control tables and has ValorElemento turn each occupied slot
 * into a TElemento; the resulting list is what OpcionesReporte needs to derive the row pitch. The
 * tables are used from index 1, which leaves 0 free to mean "not found" when TipoYSlot searches
 * them the other way, from control to slot.
 */
#include "designer/ValoresPagina.h"

#include "designer/TFrmPrincipal.h"
#include "report/PaginaReporte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

TElemento ValorElemento(const ControlElemento* control, TTipoElemento tipo, int slot) {
    TElemento e;
    e.Tipo = tipo;
    e.Slot = slot;
    // In stored pixels, whatever the zoom, and as the template holds them where the page
    // can only show them clamped.
    const TGeometria g = control->Geometria();
    e.Arriba = g.y;
    e.Izquierda = g.x;
    e.Alto = g.alto;
    e.Ancho = g.ancho;
    // The control's class, not tipo, decides which extra fields are read; a control of neither
    // class leaves them as TElemento initialises them.
    if (const auto* c = qobject_cast<const ControlEtiqueta*>(control)) {
        e.Texto = c->Texto();
        e.Fuente = c->Fuente();
        e.Alineacion = c->Alineacion();
    } else if (const auto* c = qobject_cast<const ControlFigura*>(control)) {
        e.GrosorPluma = c->GrosorPluma();
        e.EstiloPluma = c->EstiloPluma();
        e.ColorRelleno = c->ColorRelleno();
    }
    return e;
}

std::optional<std::pair<TTipoElemento, int>> TipoYSlot(const TFrmPrincipal& f,
                                                       const ControlElemento* control) {
    // Compares by identity and gives the index, or 0 for no match, which the ifs below read as
    // false. A control held in AShp[3] misses ALbl and comes back as Cuadro with slot 3.
    auto buscar = [control](const auto& tabla) {
        for (std::size_t i = 1; i < tabla.size(); ++i)
            if (tabla[i] && tabla[i].data() == control)
                return int(i);
        return 0;
    };
    if (!control)
        return std::nullopt;
    if (const int i = buscar(f.ALbl))
        return std::pair{TTipoElemento::Etiqueta, i};
    if (const int i = buscar(f.AShp))
        return std::pair{TTipoElemento::Cuadro, i};
    if (const int i = buscar(f.AShpImg))
        return std::pair{TTipoElemento::Imagen, i};
    if (const int i = buscar(f.ALblBarCod))
        return std::pair{TTipoElemento::CodBarras, i};
    return std::nullopt;
}

std::vector<TElemento> InstantaneaElementos(const TFrmPrincipal& f) {
    std::vector<TElemento> elementos;
    // Empty slots are skipped but the number is kept: with slots 1 and 3 filled, two elements are
    // added whose Slot is 1 and 3, so a position in the list is not a slot.
    auto agregar = [&](const auto& tabla, int cantidad, TTipoElemento tipo) {
        for (int i = 1; i <= cantidad; ++i)
            if (tabla[std::size_t(i)])
                elementos.push_back(ValorElemento(tabla[std::size_t(i)], tipo, i));
    };
    agregar(f.ALbl, TFrmPrincipal::kMaxEtiquetas, TTipoElemento::Etiqueta);
    agregar(f.AShp, TFrmPrincipal::kMaxCuadros, TTipoElemento::Cuadro);
    agregar(f.AShpImg, TFrmPrincipal::kMaxImagenes, TTipoElemento::Imagen);
    agregar(f.ALblBarCod, TFrmPrincipal::kMaxCodBarras, TTipoElemento::CodBarras);
    return elementos;
}

TPagina PaginaActual(const TFrmPrincipal& f) {
    TPagina p;
    p.TamanoPapel = f.QRFrm->TamanoPapel();
    p.Orientacion = f.QRFrm->Orientacion();
    p.AnchoMm = f.QRFrm->AnchoMm();
    p.LargoMm = f.QRFrm->LargoMm();
    p.CantRenglones = f.JvSpinEditCRenglones->value();
    p.LargoMaxDesc = f.JvSpinEditCMaxDesc->value();
    p.MultiPagina = f.cxChkBxMultiPage->isChecked();
    return p;
}

TOpcionesReporte OpcionesReporte(const TFrmPrincipal& f, const std::vector<TElemento>& elementos) {
    TOpcionesReporte op;
    op.CantRenglones = f.JvSpinEditCRenglones->value();
    // The pitch follows the surface as it is now, not the last saved record.
    op.PasoRenglon = AltoMaximoRenglon(elementos);
    op.TipoCodBarras = f.CboBxCodBar->currentText().trimmed();
    op.MuestraValorCodBarras = f.ChkMuestraValorCodBar->isChecked();
    return op;
}
