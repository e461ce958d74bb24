#include "report/AvisosCampos.h"

#include "report/DocumentoReporte.h"

#include <QSet>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// Each field's samples: its own place first, then its repeated rows, top to bottom; placed
// by the same rules the preview uses. An empty one (a blank text) prints nothing.
std::vector<std::vector<QRect>> Muestras(const std::vector<TElemento>& elementos,
                                         const TOpcionesReporte& opciones) {
    std::vector<std::vector<QRect>> muestras = LugaresPorElemento(elementos, opciones);
    for (std::vector<QRect>& m : muestras)
        m.erase(std::remove_if(m.begin(), m.end(), [](const QRect& r) { return r.isEmpty(); }),
                m.end());
    return muestras;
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
    // Only a lower sum replaces the best, and i only grows: once i reaches it, stop.
    for (std::size_t i = 0; i < a.size() && i < mejor; ++i) {
        while (desde < b.size() && b[desde].bottom() < a[i].top())
            ++desde;
        for (std::size_t j = desde; j < b.size() && i + j < mejor && b[j].top() <= a[i].bottom();
             ++j) {
            if (a[i].intersects(b[j])) {
                mejor = i + j;
                ia = i;
                ib = j;
            }
        }
    }
    return mejor != std::numeric_limits<std::size_t>::max();
}

// A sample: its field and its row.
using TZona = std::pair<std::size_t, std::size_t>;

// Every warning, element by element and then pair by pair, to aviso(clase, elemento, otro,
// zonas, cuantas).
template <class F>
void RecorrerAvisos(const std::vector<std::vector<QRect>>& muestras, const TPagina& pagina,
                    F&& aviso) {
    // The band as the design surface draws it, and one sheet's printable height.
    const int ancho =
        MmAPixeles(pagina.AnchoMm) - MmAPixeles(MargenIzquierdoMm) - MmAPixeles(MargenDerechoMm);
    const double alto = AltoImprimible(pagina);

    std::vector<TZona> zonas;
    for (std::size_t k = 0; k < muestras.size(); ++k) {
        const std::vector<QRect>& m = muestras[k];
        if (m.empty())
            continue;
        // Rows share the field's left and width: its own place tells for all of them.
        const TZona propia{k, 0};
        if (m[0].left() + m[0].width() > ancho)
            aviso(TClaseAviso::BordeDerecho, k, -1, &propia, 1);
        if (PasaAbajo(m[0], alto)) {
            aviso(TClaseAviso::BordeInferior, k, -1, &propia, 1);
        } else if (!pagina.MultiPagina) {
            zonas.clear();
            for (std::size_t r = 1; r < m.size(); ++r)
                if (PasaAbajo(m[r], alto))
                    zonas.emplace_back(k, r);
            if (!zonas.empty())
                aviso(TClaseAviso::RenglonesFuera, k, -1, zonas.data(), zonas.size());
        }
    }

    const auto par = [&](std::size_t k, std::size_t l) {
        std::size_t i = 0;
        std::size_t j = 0;
        if (!PrimerCruce(muestras[k], muestras[l], i, j))
            return;
        const TZona enOrden[] = {{k, i}, {l, j}};
        const TZona alReves[] = {{l, j}, {k, i}};
        if (i == 0 && j == 0)
            aviso(TClaseAviso::Superpuestos, k, int(l), enOrden, 2);
        else if (i >= j)
            aviso(TClaseAviso::RenglonesSobre, k, int(l), enOrden, 2);
        else
            aviso(TClaseAviso::RenglonesSobre, l, int(k), alReves, 2);
    };
    // Only fields whose columns share some pixel can cross: found by their left edges, then
    // taken pair by pair in order.
    std::vector<std::size_t> porIzquierda;
    for (std::size_t k = 0; k < muestras.size(); ++k)
        if (!muestras[k].empty())
            porIzquierda.push_back(k);
    std::sort(porIzquierda.begin(), porIzquierda.end(), [&](std::size_t a, std::size_t b) {
        return muestras[a][0].left() < muestras[b][0].left();
    });
    std::vector<std::vector<std::size_t>> despues(muestras.size()); // the later ones it may cross
    for (std::size_t i = 0; i < porIzquierda.size(); ++i) {
        const std::size_t k = porIzquierda[i];
        const int derecha = muestras[k][0].right();
        for (std::size_t j = i + 1;
             j < porIzquierda.size() && muestras[porIzquierda[j]][0].left() <= derecha; ++j) {
            const std::size_t l = porIzquierda[j];
            despues[std::min(k, l)].push_back(std::max(k, l));
        }
    }
    for (std::size_t k = 0; k < despues.size(); ++k) {
        std::sort(despues[k].begin(), despues[k].end());
        for (const std::size_t l : despues[k])
            par(k, l);
    }
}

} // namespace

std::vector<TAvisoCampo> AvisosCampos(const std::vector<TElemento>& elementos,
                                      const TPagina& pagina, const TOpcionesReporte& opciones) {
    const std::vector<std::vector<QRect>> muestras = Muestras(elementos, opciones);
    std::vector<TAvisoCampo> avisos;
    RecorrerAvisos(muestras, pagina,
                   [&](TClaseAviso clase, std::size_t elemento, int otro, const TZona* zonas,
                       std::size_t cuantas) {
                       TAvisoCampo a{clase, int(elemento), otro, {}};
                       a.Zonas.reserve(cuantas);
                       for (std::size_t z = 0; z < cuantas; ++z)
                           a.Zonas.push_back(muestras[zonas[z].first][zonas[z].second]);
                       avisos.push_back(std::move(a));
                   });
    return avisos;
}

std::vector<QRect> ZonasAvisos(const std::vector<TElemento>& elementos, const TPagina& pagina,
                               const TOpcionesReporte& opciones) {
    const std::vector<std::vector<QRect>> muestras = Muestras(elementos, opciones);
    // A field in many warnings gives its samples many times: each sample once, and then
    // each place once (two fields may lie on the very same one).
    std::vector<std::vector<char>> vistas(muestras.size());
    for (std::size_t k = 0; k < muestras.size(); ++k)
        vistas[k].assign(muestras[k].size(), 0);
    std::vector<QRect> zonas;
    RecorrerAvisos(muestras, pagina,
                   [&](TClaseAviso, std::size_t, int, const TZona* deAviso, std::size_t cuantas) {
                       for (std::size_t z = 0; z < cuantas; ++z) {
                           const auto [k, i] = deAviso[z];
                           if (!vistas[k][i]) {
                               vistas[k][i] = 1;
                               zonas.push_back(muestras[k][i]);
                           }
                       }
                   });
    std::vector<QRect> unicas;
    unicas.reserve(zonas.size());
    QSet<std::pair<std::pair<int, int>, std::pair<int, int>>> lugares;
    for (const QRect& r : zonas)
        if (!lugares.contains({{r.left(), r.top()}, {r.width(), r.height()}})) {
            lugares.insert({{r.left(), r.top()}, {r.width(), r.height()}});
            unicas.push_back(r);
        }
    return unicas;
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
