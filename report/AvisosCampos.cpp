#include "AvisosCampos.h"

#include "DocumentoReporte.h"

#include <algorithm>
#include <limits>

namespace {

// One field's samples: its own place first, then its repeated rows, top to bottom.
std::vector<QRect> Muestras(const TElemento& e, const TOpcionesReporte& opciones) {
    std::vector<QRect> zonas;
    if (!e.EsTexto())
        return zonas;
    // The report built for this element alone: the same function the preview uses.
    const TReporte r = ArmarReporte({e}, opciones);
    for (const auto* tabla : {&r.AQRLbl, &r.AQRBarCod})
        for (const TObjetoReporte& o : *tabla)
            if (!o.Rect.isEmpty())
                zonas.push_back(o.Rect);
    return zonas;
}

bool PasaAbajo(const QRect& r, double alto) {
    return r.top() + r.height() > alto;
}

// The first pair of samples, one of each field, that overlap: the one with the lowest sum of
// row numbers. Rows of one field share their left and width and go down, so one pass over
// both lists finds it.
bool PrimerCruce(const std::vector<QRect>& a, const std::vector<QRect>& b, std::size_t& ia,
                 std::size_t& ib) {
    if (a.empty() || b.empty() || a[0].left() > b[0].right() || b[0].left() > a[0].right())
        return false;
    std::size_t mejor = std::numeric_limits<std::size_t>::max();
    std::size_t desde = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        while (desde < b.size() && b[desde].bottom() < a[i].top())
            ++desde;
        for (std::size_t j = desde; j < b.size() && b[j].top() <= a[i].bottom(); ++j) {
            if (a[i].intersects(b[j]) && i + j < mejor) {
                mejor = i + j;
                ia = i;
                ib = j;
            }
        }
    }
    return mejor != std::numeric_limits<std::size_t>::max();
}

} // namespace

std::vector<TAvisoCampo> AvisosCampos(const std::vector<TElemento>& elementos,
                                      const TPagina& pagina, const TOpcionesReporte& opciones) {
    // The band as the design surface draws it, and one sheet's printable height.
    const int ancho =
        MmAPixeles(pagina.AnchoMm) - MmAPixeles(MargenIzquierdoMm) - MmAPixeles(MargenDerechoMm);
    const double alto = AltoImprimible(pagina);

    std::vector<std::vector<QRect>> muestras;
    muestras.reserve(elementos.size());
    for (const TElemento& e : elementos)
        muestras.push_back(Muestras(e, opciones));

    std::vector<TAvisoCampo> avisos;
    for (std::size_t k = 0; k < muestras.size(); ++k) {
        const std::vector<QRect>& m = muestras[k];
        if (m.empty())
            continue;
        const int indice = int(k);
        // Rows share the field's left and width: its own place tells for all of them.
        if (m[0].left() + m[0].width() > ancho)
            avisos.push_back({TClaseAviso::BordeDerecho, indice, -1, {m[0]}});
        if (PasaAbajo(m[0], alto)) {
            avisos.push_back({TClaseAviso::BordeInferior, indice, -1, {m[0]}});
        } else if (!pagina.MultiPagina) {
            std::vector<QRect> fuera;
            for (std::size_t r = 1; r < m.size(); ++r)
                if (PasaAbajo(m[r], alto))
                    fuera.push_back(m[r]);
            if (!fuera.empty())
                avisos.push_back({TClaseAviso::RenglonesFuera, indice, -1, std::move(fuera)});
        }
    }
    for (std::size_t k = 0; k < muestras.size(); ++k) {
        for (std::size_t l = k + 1; l < muestras.size(); ++l) {
            std::size_t i = 0;
            std::size_t j = 0;
            if (!PrimerCruce(muestras[k], muestras[l], i, j))
                continue;
            const QRect zonaK = muestras[k][i];
            const QRect zonaL = muestras[l][j];
            if (i == 0 && j == 0)
                avisos.push_back({TClaseAviso::Superpuestos, int(k), int(l), {zonaK, zonaL}});
            else if (i >= j)
                avisos.push_back({TClaseAviso::RenglonesSobre, int(k), int(l), {zonaK, zonaL}});
            else
                avisos.push_back({TClaseAviso::RenglonesSobre, int(l), int(k), {zonaL, zonaK}});
        }
    }
    return avisos;
}

QString NombreElemento(const TElemento& e) {
    const char* prefijo = "jvLbl_";
    switch (e.Tipo) {
    case TTipoElemento::Etiqueta:
        break;
    case TTipoElemento::CodBarras:
        prefijo = "jvLblBarCod_";
        break;
    case TTipoElemento::Cuadro:
        prefijo = "Shp_";
        break;
    case TTipoElemento::Imagen:
        prefijo = "ShpImg_";
        break;
    }
    return QLatin1String(prefijo) + QString::number(e.Slot);
}

QString TextoAviso(const TAvisoCampo& aviso, const std::vector<TElemento>& elementos) {
    auto nombre = [&](int i) {
        if (i < 0 || i >= int(elementos.size()))
            return QStringLiteral("?");
        const TElemento& e = elementos[std::size_t(i)];
        return NombreElemento(e) + QStringLiteral(" \"") + e.Texto + u'"';
    };
    const QString uno = nombre(aviso.Elemento);
    switch (aviso.Clase) {
    case TClaseAviso::BordeDerecho:
        return uno + QStringLiteral(": la muestra pasa del borde derecho de la página");
    case TClaseAviso::BordeInferior:
        return uno + QStringLiteral(": la muestra pasa del pie de la página");
    case TClaseAviso::Superpuestos:
        return uno + QStringLiteral(" y ") + nombre(aviso.Otro) +
               QStringLiteral(": las muestras se superponen");
    case TClaseAviso::RenglonesSobre:
        return uno + QStringLiteral(": los renglones alcanzan a ") + nombre(aviso.Otro);
    case TClaseAviso::RenglonesFuera:
        return uno + QStringLiteral(": los renglones pasan del pie de la página");
    }
    return uno;
}
