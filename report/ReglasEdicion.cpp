#include "report/ReglasEdicion.h"

#include "report/GeometriaSeleccion.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

bool EsTexto(TTipoElemento tipo) {
    return tipo == TTipoElemento::Etiqueta || tipo == TTipoElemento::CodBarras;
}

std::int64_t Acotado(std::int64_t v, std::int64_t minimo, std::int64_t maximo) {
    return std::clamp(v, minimo, maximo);
}

// A displacement in 64 bits: a hostile element's corner may lie anywhere in int's range, and
// the rules may take it across the whole of it.
struct Paso64 {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

int EnRangoInt(std::int64_t v) {
    return int(Acotado(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The rectangle moved by d; its far edges stay within int's range (a width near int's whole
// range reaches past it once the corner comes onto the sheet).
QRect Trasladado(const QRect& r, Paso64 d) {
    const std::int64_t x = r.left() + d.x;
    const std::int64_t y = r.top() + d.y;
    return QRect(QPoint(int(x), int(y)),
                 QPoint(EnRangoInt(r.right() + d.x), EnRangoInt(r.bottom() + d.y)));
}

// The displacement that takes the group's bounding box onto the sheet (none when it is on it).
Paso64 HaciaLaHoja(std::int64_t x, std::int64_t ancho, std::int64_t y, std::int64_t alto,
                   const QRect& hoja) {
    auto eje = [](std::int64_t inicio, std::int64_t largo, std::int64_t hInicio,
                  std::int64_t hLargo) -> std::int64_t {
        // Larger than the sheet: its start on the sheet's.
        if (largo > hLargo)
            return hInicio - inicio;
        return Acotado(inicio, hInicio, hInicio + hLargo - largo) - inicio;
    };
    return {eje(x, ancho, hoja.x(), hoja.width()), eje(y, alto, hoja.y(), hoja.height())};
}

// How far the nearest rule lies from one of the edges (inicio, and inicio + largo when there
// is a length), within alcance; sentido non-zero takes only rules ahead of where the edges
// stood (antes). The rule itself goes to guia.
std::optional<int> HaciaLinea(std::span<const double> lineas, int inicio, int largo, double alcance,
                              int antes, int sentido, double& guia) {
    std::optional<int> mejor;
    double distancia = alcance;
    const int bordes = largo > 0 ? 2 : 1;
    for (int b = 0; b < bordes; ++b) {
        const std::int64_t borde = std::int64_t(inicio) + (b ? largo : 0);
        const std::int64_t previo = std::int64_t(antes) + (b ? largo : 0);
        const auto desde = std::lower_bound(lineas.begin(), lineas.end(), borde - alcance);
        for (auto it = desde; it != lineas.end() && *it <= borde + alcance; ++it) {
            const std::int64_t destino = std::llround(*it);
            if (sentido != 0 && (destino - previo) * sentido <= 0)
                continue;
            const double d = std::abs(*it - double(borde));
            if (d <= distancia) {
                distancia = d;
                mejor = int(destino - borde);
                guia = *it;
            }
        }
    }
    return mejor;
}

// Snapping: the grid and the form's rules, on each axis the nearer.
QPoint Ajuste(const TPiezaCambio& primera, const TOpcionesReglas& o, QPoint p,
              TResultadoReglas& r) {
    const bool tecla = !o.PasoTecla.isNull();
    std::optional<int> rejilla[2];
    if (o.PasoRejillaMm > 0 && !tecla) {
        const QPoint a = AjustarACuadricula(p, o.PasoRejillaMm, o.OrigenRejilla) - p;
        rejilla[0] = a.x();
        rejilla[1] = a.y();
    }
    std::optional<int> forma[2];
    double guia[2] = {0, 0};
    if (o.AlcanceForma > 0) {
        // The snap point's travel: where the snapped rectangle stood before.
        const QPoint antes(
            EnRangoInt(std::int64_t(o.PuntoAjuste->x()) - primera.Despues.x() + primera.Antes.x()),
            EnRangoInt(std::int64_t(o.PuntoAjuste->y()) - primera.Despues.y() + primera.Antes.y()));
        if (!tecla || o.PasoTecla.x() != 0)
            forma[0] = HaciaLinea(o.LineasX, p.x(), o.TamanoAjuste.width(), o.AlcanceForma,
                                  antes.x(), tecla ? (o.PasoTecla.x() > 0 ? 1 : -1) : 0, guia[0]);
        if (!tecla || o.PasoTecla.y() != 0)
            forma[1] = HaciaLinea(o.LineasY, p.y(), o.TamanoAjuste.height(), o.AlcanceForma,
                                  antes.y(), tecla ? (o.PasoTecla.y() > 0 ? 1 : -1) : 0, guia[1]);
    }
    int ajuste[2] = {0, 0};
    for (int eje = 0; eje < 2; ++eje) {
        const bool usarForma =
            forma[eje] && (!rejilla[eje] || std::abs(*forma[eje]) <= std::abs(*rejilla[eje]));
        if (usarForma) {
            ajuste[eje] = *forma[eje];
            (eje == 0 ? r.GuiaX : r.GuiaY) = guia[eje];
        } else if (rejilla[eje]) {
            ajuste[eje] = *rejilla[eje];
        }
    }
    return {ajuste[0], ajuste[1]};
}

// The displacement that takes the pieces moved by d onto the sheet.
Paso64 HaciaLaHoja(const std::vector<TPiezaCambio>& piezas, Paso64 d, const QRect& hoja) {
    std::int64_t x0 = std::numeric_limits<std::int64_t>::max(), y0 = x0;
    std::int64_t x1 = std::numeric_limits<std::int64_t>::min(), y1 = x1;
    for (const TPiezaCambio& p : piezas) {
        x0 = std::min<std::int64_t>(x0, p.Antes.left());
        y0 = std::min<std::int64_t>(y0, p.Antes.top());
        x1 = std::max<std::int64_t>(x1, std::int64_t(p.Antes.right()) + 1);
        y1 = std::max<std::int64_t>(y1, std::int64_t(p.Antes.bottom()) + 1);
    }
    return HaciaLaHoja(x0 + d.x, x1 - x0, y0 + d.y, y1 - y0, hoja);
}

// Where one placement leaves the pieces: before the margin (where standing apart compares
// them) and after it.
struct Colocacion {
    Paso64 AntesDelMargen;
    Paso64 Final;
};

// Snapping, the sheet and the margin, on what the command asks. Extra steps (standing apart)
// count from where the sheet brings the pieces, and snap with them: a step the grid or the
// sheet took back would be no step.
Colocacion Colocar(const std::vector<TPiezaCambio>& piezas, const TOpcionesReglas& o, Paso64 extra,
                   TResultadoReglas& r) {
    const TPiezaCambio& primera = piezas.front();
    const Paso64 pedido{std::int64_t(primera.Despues.x()) - primera.Antes.x(),
                        std::int64_t(primera.Despues.y()) - primera.Antes.y()};
    std::int64_t dx = pedido.x;
    std::int64_t dy = pedido.y;
    if (extra.x != 0 || extra.y != 0) {
        const Paso64 aHoja = o.Hoja ? HaciaLaHoja(piezas, {dx, dy}, *o.Hoja) : Paso64{};
        dx += aHoja.x + extra.x;
        dy += aHoja.y + extra.y;
    }
    if (o.PuntoAjuste) {
        const QPoint punto(EnRangoInt(o.PuntoAjuste->x() + (dx - pedido.x)),
                           EnRangoInt(o.PuntoAjuste->y() + (dy - pedido.y)));
        const QPoint ajuste = Ajuste(primera, o, punto, r);
        dx += ajuste.x();
        dy += ajuste.y();
    }
    if (o.Hoja) {
        const Paso64 aHoja = HaciaLaHoja(piezas, {dx, dy}, *o.Hoja);
        r.MovidoAHoja = aHoja.x != 0 || aHoja.y != 0;
        dx += aHoja.x;
        dy += aHoja.y;
    }
    const Paso64 antesDelMargen{dx, dy};
    if (o.DetenerEnMargen) {
        // New labels come right to the margin, taking the group along.
        for (const TPiezaCambio& p : piezas) {
            if (p.Nueva && EsTexto(p.Tipo))
                dx = std::max<std::int64_t>(dx, kMargenEtiquetas - std::int64_t(p.Antes.x()));
        }
        const std::int64_t traido = dx;
        for (const TPiezaCambio& p : piezas) {
            if (!EsTexto(p.Tipo) || p.Nueva || dx >= 0)
                continue;
            // Not left of the margin, nor left of where the command found it when that was.
            const std::int64_t desde = std::int64_t(p.Antes.x()) - o.RecorridoPrevio.x();
            const std::int64_t minimo = std::min<std::int64_t>(kMargenEtiquetas, desde);
            dx = std::max(dx, std::min<std::int64_t>(0, minimo - p.Antes.x()));
        }
        r.Detenido = dx != traido;
    }
    return {antesDelMargen, {dx, dy}};
}

// A new piece moved by d would stand exactly where the same element stands.
bool Cubre(const std::vector<TPiezaCambio>& piezas, const TOpcionesReglas& o, Paso64 d) {
    const auto enRango = [](std::int64_t v) {
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    };
    for (const TPiezaCambio& p : piezas) {
        const std::int64_t x = p.Antes.x() + d.x;
        const std::int64_t y = p.Antes.y() + d.y;
        if (p.Nueva && enRango(x) && enRango(y) &&
            std::binary_search(o.Ocupados.begin(), o.Ocupados.end(),
                               TLugarElemento{p.Tipo, QPoint(int(x), int(y)), p.Texto}))
            return true;
    }
    return false;
}

// The step that takes the group apart: down and right, or back on an axis where the sheet's
// far edge leaves no room for it and its near edge does.
Paso64 PasoApartado(const std::vector<TPiezaCambio>& piezas, const TOpcionesReglas& o, Paso64 d) {
    Paso64 paso{o.Corrimiento, o.Corrimiento};
    if (!o.Hoja)
        return paso;
    std::int64_t x0 = std::numeric_limits<std::int64_t>::max(), y0 = x0;
    std::int64_t x1 = std::numeric_limits<std::int64_t>::min(), y1 = x1;
    for (const TPiezaCambio& p : piezas) {
        x0 = std::min<std::int64_t>(x0, p.Antes.left() + d.x);
        y0 = std::min<std::int64_t>(y0, p.Antes.top() + d.y);
        x1 = std::max<std::int64_t>(x1, std::int64_t(p.Antes.right()) + 1 + d.x);
        y1 = std::max<std::int64_t>(y1, std::int64_t(p.Antes.bottom()) + 1 + d.y);
    }
    const QRect& h = *o.Hoja;
    if (x1 + paso.x > std::int64_t(h.x()) + h.width() && x0 - paso.x >= h.x())
        paso.x = -paso.x;
    if (y1 + paso.y > std::int64_t(h.y()) + h.height() && y0 - paso.y >= h.y())
        paso.y = -paso.y;
    return paso;
}

TResultadoReglas Trasladar(const std::vector<TPiezaCambio>& piezas, const TOpcionesReglas& o) {
    TResultadoReglas r;
    Colocacion c = Colocar(piezas, o, {}, r);
    // Over the same elements where the rules left them, or where the margin took them.
    auto cubre = [&](const Colocacion& c) {
        return Cubre(piezas, o, c.AntesDelMargen) || Cubre(piezas, o, c.Final);
    };
    if (o.Corrimiento > 0 && !o.Ocupados.empty() && cubre(c)) {
        const Paso64 paso = PasoApartado(piezas, o, c.AntesDelMargen);
        for (std::int64_t k = 1; k <= 1000; ++k) {
            TResultadoReglas intento;
            c = Colocar(piezas, o, {paso.x * k, paso.y * k}, intento);
            r = intento;
            if (!cubre(c))
                break;
        }
    }
    Paso64 d = c.Final;
    // The limits: no corner past them.
    const std::int64_t limite = kLimiteElementos;
    for (const TPiezaCambio& p : piezas) {
        d.x = std::clamp<std::int64_t>(d.x, -limite - p.Antes.x(), limite - p.Antes.x());
        d.y = std::clamp<std::int64_t>(d.y, -limite - p.Antes.y(), limite - p.Antes.y());
    }
    r.Geometrias.reserve(piezas.size());
    for (const TPiezaCambio& p : piezas)
        r.Geometrias.push_back(Trasladado(p.Antes, d));
    return r;
}

TResultadoReglas PorElemento(const std::vector<TPiezaCambio>& piezas, const TOpcionesReglas& o) {
    TResultadoReglas r;
    for (const TPiezaCambio& p : piezas) {
        QRect g = p.Despues;
        // Not past the margin: the pointer would put each back as it passed, and an aligned
        // column would go ragged. One already further left stays where it is.
        if (o.DetenerEnMargen && EsTexto(p.Tipo) && g.x() < kMargenEtiquetas &&
            g.x() < p.Antes.x()) {
            const int izquierda = std::min(p.Antes.x(), kMargenEtiquetas);
            // A barcode fitted into a box keeps within it: its bars narrow instead.
            if (p.DerechaFija)
                g.setLeft(izquierda);
            else
                g.moveLeft(izquierda);
            r.Detenido = true;
        }
        const int limite = kLimiteElementos;
        g = QRect(int(Acotado(g.x(), -limite, limite)), int(Acotado(g.y(), -limite, limite)),
                  int(Acotado(g.width(), 1, limite - 1)), int(Acotado(g.height(), 1, limite - 1)));
        r.Geometrias.push_back(g);
    }
    return r;
}

} // namespace

TResultadoReglas AplicarReglas(const std::vector<TPiezaCambio>& piezas,
                               const TOpcionesReglas& opciones) {
    if (piezas.empty())
        return {};
    return opciones.Traslacion ? Trasladar(piezas, opciones) : PorElemento(piezas, opciones);
}

const TCapacidad& CapacidadDe(TTipoElemento tipo) {
    // Labels: 512 entries and slots; barcodes 255 of each; boxes 255 entries over 512 slots;
    // image areas 8 slots (the file's 255 entries are never reached).
    static constexpr TCapacidad kCapacidades[] = {{512, 512}, {255, 255}, {255, 512}, {255, 8}};
    return kCapacidades[std::size_t(tipo)];
}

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

QString FaltaLugar(const TCuentaTipos& cantidades, const TCuentaTipos& ultimos,
                   const TCuentaTipos& agregados) {
    QStringList faltas;
    for (std::size_t i = 0; i < cantidades.size(); ++i) {
        const int mas = agregados[i];
        if (mas <= 0)
            continue;
        const auto tipo = TTipoElemento(i);
        const TCapacidad& c = CapacidadDe(tipo);
        const std::int64_t total = std::int64_t(cantidades[i]) + mas;
        if (total > c.Archivo) {
            faltas << QStringLiteral("la plantilla admite hasta %1 %2 y tendría %3")
                          .arg(c.Archivo)
                          .arg(NombreTipo(tipo, c.Archivo))
                          .arg(total);
        } else if (std::int64_t(ultimos[i]) + mas > c.Slots) {
            // The page numbers its elements after the highest in use: gaps left by deleted
            // ones are not filled again.
            faltas << QStringLiteral("la plantilla numera hasta %1 %2 y no quedan números "
                                     "libres para %3 más después del %4")
                          .arg(c.Slots)
                          .arg(NombreTipo(tipo, c.Slots))
                          .arg(mas)
                          .arg(ultimos[i]);
        }
    }
    return faltas.join(QStringLiteral("; "));
}

TPiezaCambio PiezaNueva(const TElemento& e) {
    TPiezaCambio p;
    p.Tipo = e.Tipo;
    p.Nueva = true;
    p.Texto = e.Texto;
    const QPoint esquina(e.Izquierda, e.Arriba);
    const QPoint lejos(EnRangoInt(std::int64_t(e.Izquierda) + std::max(1, e.Ancho) - 1),
                       EnRangoInt(std::int64_t(e.Arriba) + std::max(1, e.Alto) - 1));
    p.Antes = p.Despues = QRect(esquina, lejos);
    return p;
}

TOpcionesReglas ReglasDeNuevos(const std::vector<TElemento>& nuevos,
                               const std::vector<TElemento>& enPagina, const QRect& hoja) {
    TOpcionesReglas o;
    o.Traslacion = true;
    // Labels come no further left than the margin, as one dragged there would go back.
    o.DetenerEnMargen = true;
    o.Hoja = hoja;
    // Snapped, the group's corner goes to the grid, keeping the group's own layout.
    if (!nuevos.empty()) {
        QPoint esquina(nuevos.front().Izquierda, nuevos.front().Arriba);
        for (const TElemento& e : nuevos)
            esquina = QPoint(std::min(esquina.x(), e.Izquierda), std::min(esquina.y(), e.Arriba));
        o.PuntoAjuste = esquina;
    }
    o.Ocupados.reserve(enPagina.size());
    for (const TElemento& e : enPagina)
        o.Ocupados.push_back({e.Tipo, QPoint(e.Izquierda, e.Arriba), e.Texto});
    std::sort(o.Ocupados.begin(), o.Ocupados.end());
    o.Corrimiento = kCorrimientoPegado;
    return o;
}
