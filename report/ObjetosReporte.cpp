#include "ObjetosReporte.h"

#include "NvString.h"
#include "PintorReporte.h"

#include <algorithm>

namespace {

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

std::vector<const TObjetoReporte*> TReporte::EnOrden() const {
    std::vector<const TObjetoReporte*> orden;
    orden.reserve(AQRLbl.size() + AQRShp.size() + AQRImg.size() + AQRBarCod.size());
    for (auto it = AQRShp.rbegin(); it != AQRShp.rend(); ++it)
        orden.push_back(&*it);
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

std::vector<TObjetoReporte> ArmarQRLbl(const std::vector<TElemento>& elementos,
                                       const TOpcionesReporte& op) {
    const int renglones = std::max(0, op.CantRenglones);
    // Each element's catalog entry once, and the table sized before it is filled.
    std::vector<TVariableFormulario> campos(elementos.size());
    std::vector<char> esCampo(elementos.size(), 0);
    std::size_t total = 0;
    for (std::size_t i = 0; i < elementos.size(); ++i) {
        if (elementos[i].Tipo != TTipoElemento::Etiqueta)
            continue;
        esCampo[i] = BuscarCampo(elementos[i].Texto, campos[i]) ? 1 : 0;
        total += esCampo[i] && EsCategoriaRenglon(campos[i].Categoria) ? std::size_t(renglones) : 1;
    }
    std::vector<TObjetoReporte> tabla;
    tabla.reserve(total);
    for (std::size_t i = 0; i < elementos.size(); ++i) {
        const TElemento& e = elementos[i];
        if (e.Tipo != TTipoElemento::Etiqueta)
            continue;
        const TVariableFormulario& v = campos[i];
        if (!esCampo[i]) {
            // A fixed text prints as it is, left-aligned.
            tabla.push_back(Rotulo(Posicion(e.Izquierda), Posicion(e.Arriba), e.Texto, e.Fuente,
                                   Qt::AlignLeft, TamanoTexto(e.Texto, e.Fuente)));
            continue;
        }
        const QString muestra = TextoMuestra(v);
        const QSize tamano = TamanoTexto(muestra, e.Fuente);
        const Qt::Alignment alineacion = AlineacionDe(v.Justificado);
        if (!EsCategoriaRenglon(v.Categoria)) {
            tabla.push_back(Rotulo(Posicion(e.Izquierda), Posicion(e.Arriba), muestra, e.Fuente,
                                   alineacion, tamano));
            continue;
        }
        // ArmarRenglonesQRLbl: one label per row, each one pitch below the previous.
        qint64 y = e.Arriba;
        for (int r = 0; r < renglones; ++r) {
            tabla.push_back(
                Rotulo(Posicion(e.Izquierda), Posicion(y), muestra, e.Fuente, alineacion, tamano));
            y += op.PasoRenglon;
        }
    }
    for (std::size_t i = 0; i < tabla.size(); ++i)
        tabla[i].Slot = int(i) + 1;
    return tabla;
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
    std::vector<TObjetoReporte> tabla;
    const int renglones = std::max(0, op.CantRenglones);
    for (const TElemento& e : elementos) {
        if (e.Tipo != TTipoElemento::CodBarras)
            continue;
        TVariableFormulario v;
        if (!BuscarCampo(e.Texto, v) || v.TipoDato != tdCodBarras)
            continue;
        TObjetoReporte o;
        o.Clase = TClaseObjeto::CodBarras;
        o.Rect = Area(e);
        o.Fuente = e.Fuente;
        o.Texto = TextoMuestra(v);
        o.Transparente = false;
        o.Fondo = clWhite;
        o.TipoCodBarras = op.TipoCodBarras;
        o.MuestraValor = op.MuestraValorCodBarras;
        // Only document-line barcodes repeat, each row one element height below the last.
        if (v.Categoria != Renglon) {
            tabla.push_back(o);
            continue;
        }
        for (int r = 0; r < renglones; ++r) {
            tabla.push_back(o);
            o.Rect.translate(0, Tamano(e.Alto));
        }
    }
    for (std::size_t i = 0; i < tabla.size(); ++i)
        tabla[i].Slot = int(i) + 1;
    return tabla;
}

TReporte ArmarReporte(const std::vector<TElemento>& elementos, const TOpcionesReporte& op) {
    TReporte r;
    r.AQRBarCod = ArmarQRBarCod(elementos, op);
    r.AQRLbl = ArmarQRLbl(elementos, op);
    r.AQRShp = ArmarQRShp(elementos);
    r.AQRImg = ArmarQRImg(elementos);
    return r;
}
