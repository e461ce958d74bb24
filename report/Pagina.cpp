/*
 * Converts between millimetres and pixels at 96 per inch, and builds a page whose size comes from
 * the paper table when it has one.
 */
#include "report/Pagina.h"

#include "report/TablaPapeles.h"

#include <cmath>

QPointF OrigenBanda() {
    return QPointF(MargenIzquierdoMm, MargenSuperiorMm) * (96.0 / 25.4);
}

int MmAPixeles(double mm) {
    return static_cast<int>(std::lround(mm * 96.0 / 25.4));
}

double MmDePixeles(int pixeles) {
    const double exacto = pixeles * 25.4 / 96.0;
    // The coarsest rounding that converts back to the same pixel wins: 794 is 210.08 mm, and 210
    // returns to 794.
    for (const double escala : {1.0, 10.0}) {
        const double redondeado = std::round(exacto * escala) / escala;
        if (MmAPixeles(redondeado) == pixeles)
            return redondeado;
    }
    return std::round(exacto * 100.0) / 100.0;
}

TPagina PaginaDePapel(std::uint8_t codigo, int orientacion, double anchoMm, double largoMm) {
    TPagina p;
    p.TamanoPapel = codigo;
    p.Orientacion = orientacion == 1 ? 1 : 0;
    p.AnchoMm = anchoMm;
    p.LargoMm = largoMm;
    const TPapel* papel = PapelPorCodigo(codigo);
    // Without a table size the caller's measures stand, unswapped even for orientation 1.
    if (papel && papel->TieneTamano) {
        p.AnchoMm = p.Orientacion == 1 ? papel->LargoMm : papel->AnchoMm;
        p.LargoMm = p.Orientacion == 1 ? papel->AnchoMm : papel->LargoMm;
    }
    return p;
}
