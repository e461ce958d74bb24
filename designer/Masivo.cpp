// Bulk commands: shifting all fields, duplicating the active element, giving the row fields
// the line of the active one.
#include "designer/TFrmPrincipal.h"

#include "designer/ControlEtiqueta.h"
#include "designer/ControlFigura.h"
#include "designer/Deshacer.h"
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

} // namespace

void TFrmPrincipal::SubirBajarCampos1Click() {
    DesplazarEtiquetas(QStringLiteral("Subir / Bajar todos los campos"), Qt::Vertical);
}

void TFrmPrincipal::IzqDerCampos1Click() {
    DesplazarEtiquetas(QStringLiteral("Izq / Der todos los campos"), Qt::Horizontal);
}

void TFrmPrincipal::DesplazarEtiquetas(const QString& titulo, Qt::Orientation direccion) {
    int pixeles = 0;
    if (!PedirEntero(titulo, pixeles) || pixeles == 0)
        return;
    const PasoDeshacer paso(*this, direccion == Qt::Vertical
                                       ? QStringLiteral("subir / bajar campos")
                                       : QStringLiteral("izq / der campos"));
    // Label elements only: catalog fields and fixed texts. Barcodes, boxes and images stay.
    bool movido = false;
    bool detenido = false;
    for (std::size_t i = 1; i < ALbl.size(); ++i) {
        ControlEtiqueta* etiqueta = ALbl[i].data();
        if (!etiqueta)
            continue;
        const QPoint antes = etiqueta->pos();
        if (direccion == Qt::Vertical) {
            etiqueta->move(antes.x(), Sumar(antes.y(), pixeles));
        } else {
            // Not past the left margin: the pointer would put each field back there as it
            // passed over it, and an aligned column would go ragged. One already further left
            // stays where it is.
            int x = Sumar(antes.x(), pixeles);
            if (pixeles < 0 && x < kMargenEtiquetas) {
                x = std::min(antes.x(), kMargenEtiquetas);
                detenido = true;
            }
            etiqueta->move(x, antes.y());
        }
        movido = movido || etiqueta->pos() != antes;
    }
    if (movido) {
        SetModificado(true);
        MostrarActivoEnPanel();
    }
    if (detenido)
        MostrarAviso(QStringLiteral("Algunos campos no se corrieron más allá del margen "
                                    "izquierdo de %1 píxeles.")
                         .arg(kMargenEtiquetas));
}

void TFrmPrincipal::PegarObjeto1Click() {
    const PasoDeshacer paso(*this, QStringLiteral("duplicar"));
    ControlElemento* activo = ObjActivo.data();
    if (auto* etiqueta = qobject_cast<ControlEtiqueta*>(activo)) {
        // A barcode element comes back as a label element showing the same field name.
        TDatosEtiqueta datos;
        datos.Texto.AsignarTexto(etiqueta->Texto());
        datos.PosVertical = Sumar(etiqueta->y(), 10);
        datos.PosHorizontal = Sumar(etiqueta->x(), 10);
        datos.Alto = etiqueta->height();
        datos.Ancho = etiqueta->width();
        FuenteARegistro(etiqueta->Fuente(), datos);
        // The copy is selected, which marks the template modified; a full table is refused
        // with a message.
        AgregarEtiqueta(datos);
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
        // The copy is not selected, so nothing else would tell the template it changed.
        if (AgregarCuadro(datos))
            SetModificado(true);
    }
}

void TFrmPrincipal::CopiarPropRenglonClick() {
    const auto* activo = qobject_cast<ControlEtiqueta*>(ObjActivo.data());
    if (!activo)
        return;
    const PasoDeshacer paso(*this, QStringLiteral("copiar prop. de renglón"));
    const QString grupo = GrupoGenerico(activo->Texto());
    const int arriba = activo->y();
    const int alto = activo->height();
    const TFuente fuente = activo->Fuente();
    bool cambiado = false;
    for (std::size_t i = 1; i < ALbl.size(); ++i) {
        ControlEtiqueta* etiqueta = ALbl[i].data();
        if (!etiqueta || etiqueta == activo || !EsCampoRenglon(etiqueta))
            continue;
        // The three groups of generic-values rows line up only within the active one's group.
        const QString texto = etiqueta->Texto();
        if (texto.contains(QStringLiteral("RValorGen")) &&
            (grupo.isEmpty() || !texto.contains(grupo)))
            continue;
        if (etiqueta->y() == arriba && etiqueta->Fuente() == fuente && etiqueta->height() == alto)
            continue;
        etiqueta->move(etiqueta->x(), arriba);
        etiqueta->SetFuente(fuente);
        etiqueta->resize(etiqueta->width(), alto);
        cambiado = true;
    }
    if (cambiado)
        SetModificado(true);
}
