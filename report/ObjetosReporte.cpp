#include "report/ObjetosReporte.h"

#include "report/PintorReporte.h"
#include "util/NvString.h"

#include <QSet>

#include <algorithm>

namespace {

// A label sizing itself to its caption, with a transparent background.
TObjetoReporte Rotulo(int izquierda, int arriba, const QString& texto, const TFuente& fuente,
                      Qt::Alignment alineacion, QSize tamano) {
    TObjetoReporte o;
    o.Clase = TClaseObjeto::Rotulo;
    o.Rect = QRect(QPoint(izquierda, arriba), tamano);
    o.Texto = texto;
    o.Fuente = fuente;
    o.Alineacion = alineacion;
    o.Transparente = true;
    return o;
}

// Stored geometry may hold any 32-bit value; the report draws it clamped to far beyond any
// paper (about a kilometre), where a position plus a size plus every row's pitch still fits.
constexpr int kLimite = 1 << 22;

int Posicion(qint64 v) {
    return int(std::clamp<qint64>(v, -kLimite, kLimite));
}

int Tamano(int v) {
    return std::clamp(v, 0, kLimite);
}

QRect Area(const TElemento& e) {
    return QRect(Posicion(e.Izquierda), Posicion(e.Arriba), Tamano(e.Ancho), Tamano(e.Alto));
}

bool BuscarCampo(const QString& texto, TVariableFormulario& variable) {
    return !texto.isEmpty() && BuscarVariable(texto, variable);
}

} // namespace

Qt::Alignment AlineacionDe(TAlineacion a) {
    switch (a) {
    case alDerecha:
        return Qt::AlignRight;
    case alCentro:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

std::vector<const TObjetoReporte*> TReporte::EnOrden() const {
    std::vector<const TObjetoReporte*> orden;
    orden.reserve(AQRLbl.size() + AQRShp.size() + AQRImg.size() + AQRBarCod.size());
    for (const TObjetoReporte& o : AQRShp)
        orden.push_back(&o);
    for (const TObjetoReporte& o : AQRBarCod)
        orden.push_back(&o);
    for (const TObjetoReporte& o : AQRLbl)
        orden.push_back(&o);
    for (const TObjetoReporte& o : AQRImg)
        orden.push_back(&o);
    return orden;
}

QString TextoMuestra(const TVariableFormulario& v) {
    const std::uint8_t largo = v.LargoFVar;
    switch (v.TipoDato) {
    case tdImporte:
        return RellenarIzq(QStringLiteral("0.00"), largo, u'X');
    case tdFecha:
        return RellenarDer(QStringLiteral("00/00/0000"), largo, u'X');
    case tdHora:
        return RellenarDer(QStringLiteral("00:00:00"), largo, u'X');
    case tdCodBarras:
        return QString(largo, u'0');
    case tdTexto:
    case tdNota:
    default:
        return RellenarDer(QStringLiteral("X"), largo, u'X');
    }
}

int AltoMaximoRenglon(const std::vector<TElemento>& elementos) {
    int alto = 0;
    for (const TElemento& e : elementos) {
        if (e.EsTexto() && EsCampoRenglon(e.Texto))
            alto = std::max(alto, e.Alto);
    }
    return alto;
}

namespace {

// One text element's report objects: the first, and the rows repeated below it, each one
// step lower. ArmarQRLbl, ArmarQRBarCod and LugaresPorElemento all place them from here.
struct TColumna {
    TObjetoReporte primero;
    int filas = 0; // the first included
    int paso = 0;
};

// The texts of one build, each kept once: fields of one kind share one sample, and labels
// sharing their text's characters are quicker to draw.
using TTextos = QSet<QString>;

TColumna RotulosDe(const TElemento& e, const TOpcionesReporte& op, TMedidorTexto& medidor,
                   TTextos& textos) {
    TColumna c;
    c.filas = 1;
    TVariableFormulario v;
    if (!BuscarCampo(e.Texto, v)) {
        // A fixed text prints as it is, left-aligned.
        c.primero = Rotulo(Posicion(e.Izquierda), Posicion(e.Arriba), e.Texto, e.Fuente,
                           Qt::AlignLeft, medidor.Tamano(e.Texto, e.Fuente));
        return c;
    }
    const QString muestra = *textos.insert(TextoMuestra(v));
    c.primero = Rotulo(Posicion(e.Izquierda), Posicion(e.Arriba), muestra, e.Fuente,
                       AlineacionDe(v.Justificado), medidor.Tamano(muestra, e.Fuente));
    if (EsCategoriaRenglon(v.Categoria)) {
        // ArmarRenglonesQRLbl: one label per row, each one pitch below the previous.
        c.filas = std::max(0, op.CantRenglones);
        c.paso = Tamano(op.PasoRenglon);
    }
    return c;
}

// False for a barcode element naming no barcode field: it has no area.
bool CodigosDe(const TElemento& e, const TOpcionesReporte& op, TColumna& c) {
    TVariableFormulario v;
    if (!BuscarCampo(e.Texto, v) || v.TipoDato != tdCodBarras)
        return false;
    TObjetoReporte& o = c.primero;
    o.Clase = TClaseObjeto::CodBarras;
    o.Rect = Area(e);
    o.Fuente = e.Fuente;
    o.Texto = TextoMuestra(v);
    o.Transparente = false;
    o.Fondo = clWhite;
    o.TipoCodBarras = op.TipoCodBarras;
    o.MuestraValor = op.MuestraValorCodBarras;
    c.filas = 1;
    // Only document-line barcodes repeat, each row one element height below the last.
    if (v.Categoria == Renglon) {
        c.filas = std::max(0, op.CantRenglones);
        c.paso = Tamano(e.Alto);
    }
    return true;
}

// The objects of the columns in order, numbered from 1.
std::vector<TObjetoReporte> Desplegar(const std::vector<TColumna>& columnas) {
    std::size_t total = 0;
    for (const TColumna& c : columnas)
        total += std::size_t(c.filas);
    std::vector<TObjetoReporte> tabla;
    tabla.reserve(total);
    for (const TColumna& c : columnas) {
        for (int r = 0; r < c.filas; ++r) {
            tabla.push_back(c.primero);
            tabla.back().Rect.translate(0, r * c.paso);
            tabla.back().Slot = int(tabla.size());
        }
    }
    return tabla;
}

} // namespace

std::vector<TObjetoReporte> ArmarQRLbl(const std::vector<TElemento>& elementos,
                                       const TOpcionesReporte& op) {
    // Every row of a field repeats one sample: measure each sample once.
    TMedidorTexto medidor;
    TTextos textos;
    std::vector<TColumna> columnas;
    for (const TElemento& e : elementos)
        if (e.Tipo == TTipoElemento::Etiqueta)
            columnas.push_back(RotulosDe(e, op, medidor, textos));
    return Desplegar(columnas);
}

std::vector<TObjetoReporte> ArmarQRShp(const std::vector<TElemento>& elementos) {
    std::vector<TObjetoReporte> tabla;
    for (const TElemento& e : elementos) {
        if (e.Tipo != TTipoElemento::Cuadro)
            continue;
        TObjetoReporte o;
        o.Clase = TClaseObjeto::Figura;
        o.Slot = e.Slot;
        o.Rect = Area(e);
        // The box's pen in black; its fill stays on the design surface.
        o.GrosorPluma = e.GrosorPluma;
        o.EstiloPluma = e.EstiloPluma;
        o.ColorPluma = clBlack;
        o.Relleno = clNone;
        tabla.push_back(o);
    }
    return tabla;
}

std::vector<TObjetoReporte> ArmarQRImg(const std::vector<TElemento>& elementos) {
    // The report has eight image places, as the designer has eight image elements.
    constexpr int kMaxImagenes = 8;
    std::vector<TObjetoReporte> tabla;
    for (const TElemento& e : elementos) {
        if (e.Tipo != TTipoElemento::Imagen || e.Slot < 1 || e.Slot > kMaxImagenes)
            continue;
        TObjetoReporte o;
        o.Clase = TClaseObjeto::Imagen;
        o.Slot = e.Slot;
        o.Rect = Area(e);
        tabla.push_back(o);
    }
    return tabla;
}

std::vector<TObjetoReporte> ArmarQRBarCod(const std::vector<TElemento>& elementos,
                                          const TOpcionesReporte& op) {
    std::vector<TColumna> columnas;
    for (const TElemento& e : elementos) {
        TColumna c;
        if (e.Tipo == TTipoElemento::CodBarras && CodigosDe(e, op, c))
            columnas.push_back(std::move(c));
    }
    return Desplegar(columnas);
}

std::vector<std::vector<QRect>> LugaresPorElemento(const std::vector<TElemento>& elementos,
                                                   const TOpcionesReporte& op) {
    TMedidorTexto medidor;
    TTextos textos;
    std::vector<std::vector<QRect>> lugares(elementos.size());
    for (std::size_t i = 0; i < elementos.size(); ++i) {
        const TElemento& e = elementos[i];
        TColumna c;
        if (e.Tipo == TTipoElemento::Etiqueta)
            c = RotulosDe(e, op, medidor, textos);
        else if (e.Tipo != TTipoElemento::CodBarras || !CodigosDe(e, op, c))
            continue;
        lugares[i].reserve(std::size_t(c.filas));
        for (int r = 0; r < c.filas; ++r)
            lugares[i].push_back(c.primero.Rect.translated(0, r * c.paso));
    }
    return lugares;
}

TReporte ArmarReporte(const std::vector<TElemento>& elementos, const TOpcionesReporte& op) {
    TReporte r;
    r.AQRBarCod = ArmarQRBarCod(elementos, op);
    r.AQRLbl = ArmarQRLbl(elementos, op);
    r.AQRShp = ArmarQRShp(elementos);
    r.AQRImg = ArmarQRImg(elementos);
    return r;
}
