// Bulk commands: shifting all fields, duplicating the active element, giving the row fields
// the line of the active one.
#include "designer/TFrmPrincipal.h"

#include "designer/ControlEtiqueta.h"
#include "designer/ControlFigura.h"
#include "designer/EdicionPagina.h"
#include "dialogs/IntDlg.h"
#include "util/Mensajes.h"

#include <QWidget>
#include <algorithm>

namespace {

// A position moved by a number the user typed: any 32-bit number may come, and a place past
// what a widget can be given would overflow, so it stops there.
int Sumar(int posicion, std::int64_t desplazamiento) {
    return int(std::clamp<std::int64_t>(std::int64_t(posicion) + desplazamiento, -QWIDGETSIZE_MAX,
                                        QWIDGETSIZE_MAX));
}

// The group of generic-values rows a field's text names: the last of "GenA", "GenB",
// "GenC" it contains; none when it contains none of them.
QString GrupoGenerico(const QString& texto) {
    QString grupo;
    for (const QChar letra : {u'A', u'B', u'C'}) {
        if (texto.contains(QStringLiteral("Gen") + letra))
            grupo = QStringLiteral("Gen") + letra;
    }
    return grupo;
}

// Every label element by the pixels asked, one way.
void DesplazarEtiquetas(TFrmPrincipal& f, const QString& titulo, Qt::Orientation direccion) {
    int pixeles = 0;
    if (!PedirEntero(titulo, pixeles) || pixeles == 0)
        return;
    TCambioPagina cambio;
    cambio.Texto = direccion == Qt::Vertical ? QStringLiteral("subir / bajar campos")
                                             : QStringLiteral("izq / der campos");
    // Not past the left margin, with a word when something stopped there.
    cambio.Reglas.DetenerEnMargen = true;
    cambio.AvisarDetenido = true;
    // Label elements only: catalog fields and fixed texts. Barcodes, boxes and images stay.
    for (std::size_t i = 1; i < f.ALbl.size(); ++i) {
        ControlEtiqueta* etiqueta = f.ALbl[i].data();
        if (!etiqueta)
            continue;
        TGeometria g{etiqueta->x(), etiqueta->y(), etiqueta->width(), etiqueta->height()};
        if (direccion == Qt::Vertical)
            g.y = Sumar(g.y, pixeles);
        else
            g.x = Sumar(g.x, pixeles);
        cambio.Piezas.push_back({etiqueta, g, TCambioPagina::Tamano::Propio});
    }
    f.Editar(cambio);
}

} // namespace

void TFrmPrincipal::SubirBajarCampos1Click() {
    DesplazarEtiquetas(*this, QStringLiteral("Subir / Bajar todos los campos"), Qt::Vertical);
}

void TFrmPrincipal::IzqDerCampos1Click() {
    DesplazarEtiquetas(*this, QStringLiteral("Izq / Der todos los campos"), Qt::Horizontal);
}

void TFrmPrincipal::PegarObjeto1Click() {
    ControlElemento* activo = ObjActivo.data();
    // The copy goes 10 px down and right of the original, and then as a pasted one would:
    // onto the sheet, apart from the same element standing there.
    std::vector<TElemento> copia;
    if (auto* etiqueta = qobject_cast<ControlEtiqueta*>(activo)) {
        // A barcode element comes back as a label element showing the same field name.
        TDatosEtiqueta datos;
        datos.Texto.AsignarTexto(etiqueta->Texto());
        datos.PosVertical = Sumar(etiqueta->y(), 10);
        datos.PosHorizontal = Sumar(etiqueta->x(), 10);
        datos.Alto = etiqueta->height();
        datos.Ancho = etiqueta->width();
        FuenteAEtiqueta(etiqueta->Fuente(), datos);
        // The copy is selected as it is created.
        copia.push_back(ElementoDeEtiqueta(datos, TTipoElemento::Etiqueta, 0));
    } else if (auto* figura = qobject_cast<ControlFigura*>(activo)) {
        // An image element comes back as a box of the same rectangle.
        TDatosCuadro datos;
        datos.Texto.AsignarTexto(QStringLiteral("Shp_") + QString::number(UltimoCuadro() + 1));
        datos.PosVertical = Sumar(figura->y(), 10);
        datos.PosHorizontal = Sumar(figura->x(), 10);
        datos.Alto = figura->height();
        datos.Ancho = figura->width();
        datos.GrosorTrazo = figura->GrosorPluma();
        datos.EstiloTrazo = figura->EstiloPluma();
        datos.ColorFondo = figura->ColorRelleno();
        copia.push_back(ElementoDeCuadro(datos, 0));
    } else {
        return;
    }
    Editar(CambioDeNuevos(*this, QStringLiteral("duplicar"), std::move(copia)));
}

void TFrmPrincipal::CopiarPropRenglonClick() {
    const auto* activo = qobject_cast<ControlEtiqueta*>(ObjActivo.data());
    if (!activo)
        return;
    const QString grupo = GrupoGenerico(activo->Texto());
    const int arriba = activo->y();
    const int alto = activo->height();
    const TFuente fuente = activo->Fuente();
    TCambioPagina cambio;
    cambio.Texto = QStringLiteral("copiar prop. de renglón");
    QList<ControlEtiqueta*> renglones;
    for (std::size_t i = 1; i < ALbl.size(); ++i) {
        ControlEtiqueta* etiqueta = ALbl[i].data();
        if (!etiqueta || etiqueta == activo || !EsCampoRenglon(etiqueta))
            continue;
        // The three groups of generic-values rows line up only within the active one's group.
        const QString texto = etiqueta->Texto();
        if (texto.contains(QStringLiteral("RValorGen")) &&
            (grupo.isEmpty() || !texto.contains(grupo)))
            continue;
        renglones << etiqueta;
        cambio.Piezas.push_back({etiqueta,
                                 {etiqueta->x(), arriba, etiqueta->width(), alto},
                                 TCambioPagina::Tamano::AnchoPropio});
    }
    cambio.Valores = [renglones, fuente] {
        bool cambiada = false;
        for (ControlEtiqueta* etiqueta : renglones) {
            if (!(etiqueta->Fuente() == fuente)) {
                etiqueta->SetFuente(fuente);
                cambiada = true;
            }
        }
        return cambiada;
    };
    Editar(cambio);
}
