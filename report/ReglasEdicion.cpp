#include "report/ReglasEdicion.h"

#include "report/GeometriaSeleccion.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

bool EsTexto(TTipoElemento tipo) {
    return tipo == TTipoElemento::Etiqueta || tipo == TTipoElemento::CodBarras;
}

std::int64_t Acotado(std::int64_t v, std::int64_t minimo, std::int64_t maximo) {
    return std::clamp(v, minimo, maximo);
}

// The displacement that takes the group's bounding box onto the sheet (none when it is on it).
QPoint HaciaLaHoja(const QRect& grupo, const QRect& hoja) {
    auto eje = [](std::int64_t inicio, std::int64_t largo, std::int64_t hInicio,
                  std::int64_t hLargo) -> std::int64_t {
        // Larger than the sheet: its start on the sheet's.
        if (largo > hLargo)
            return hInicio - inicio;
        return Acotado(inicio, hInicio, hInicio + hLargo - largo) - inicio;
    };
    return QPoint(int(eje(grupo.x(), grupo.width(), hoja.x(), hoja.width())),
                  int(eje(grupo.y(), grupo.height(), hoja.y(), hoja.height())));
}

// How far the nearest rule lies from one of the edges (inicio, and inicio + largo when there
// is a length), within alcance; sentido non-zero takes only rules ahead of where the edges
// stood (antes). The rule itself goes to guia.
std::optional<int> HaciaLinea(std::span<const double> lineas, int inicio, int largo,
                              double alcance, int antes, int sentido, double& guia) {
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
QPoint Ajuste(const TPiezaCambio& primera, const TOpcionesReglas& o, TResultadoReglas& r) {
    const QPoint p = *o.PuntoAjuste;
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
        const QPoint antes = p - (primera.Despues.topLeft() - primera.Antes.topLeft());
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

TResultadoReglas Trasladar(const std::vector<TPiezaCambio>& piezas, const TOpcionesReglas& o) {
    TResultadoReglas r;
    const QPoint pedido = piezas.front().Despues.topLeft() - piezas.front().Antes.topLeft();
    std::int64_t dx = pedido.x();
    std::int64_t dy = pedido.y();
    if (o.PuntoAjuste) {
        const QPoint ajuste = Ajuste(piezas.front(), o, r);
        dx += ajuste.x();
        dy += ajuste.y();
    }
    if (o.DetenerEnMargen) {
        // New labels come right to the margin, taking the group along.
        for (const TPiezaCambio& p : piezas) {
            if (p.Nueva && EsTexto(p.Tipo))
                dx = std::max<std::int64_t>(dx, kMargenEtiquetas - p.Antes.x());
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
    std::vector<QRect> antes;
    antes.reserve(piezas.size());
    for (const TPiezaCambio& p : piezas)
        antes.push_back(p.Antes);
    QPoint d(int(Acotado(dx, -2 * std::int64_t(kLimiteElementos), 2 * kLimiteElementos)),
             int(Acotado(dy, -2 * std::int64_t(kLimiteElementos), 2 * kLimiteElementos)));
    if (o.Hoja) {
        QRect grupo;
        for (const QRect& a : antes)
            grupo |= a.translated(d);
        const QPoint aHoja = HaciaLaHoja(grupo, *o.Hoja);
        r.MovidoAHoja = !aHoja.isNull();
        d += aHoja;
    }
    d = AcotarDesplazamiento(antes, d, kLimiteElementos);
    for (const QRect& a : antes)
        r.Geometrias.push_back(a.translated(d));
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
            g.moveLeft(std::min(p.Antes.x(), kMargenEtiquetas));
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
