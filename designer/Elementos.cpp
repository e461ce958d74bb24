// Element tables, numbering, selection, highlight and deletion.
#include "TFrmPrincipal.h"

#include "ControlEtiqueta.h"
#include "ControlFigura.h"
#include "Deshacer.h"
#include "Mensajes.h"
#include "NvString.h"
#include "SelectorColor.h"

#include <QAction>
#include <QLineEdit>
#include <QSpinBox>

namespace {

template <typename Tabla> std::uint16_t Ultimo(const Tabla& tabla) {
    for (std::size_t i = tabla.size() - 1; i >= 1; --i) {
        if (tabla[i])
            return static_cast<std::uint16_t>(i);
    }
    return 0;
}

template <typename Tabla, typename F> void ParaCada(const Tabla& tabla, F&& f) {
    for (std::size_t i = 1; i < tabla.size(); ++i) {
        if (tabla[i])
            f(tabla[i].data());
    }
}

// The slot named by an element's control name, when it lies inside the table.
template <typename Tabla> void VaciarSlot(Tabla& tabla, const QString& nombre) {
    const std::int64_t n = ExtraerNumero(nombre);
    if (n >= 1 && n < static_cast<std::int64_t>(tabla.size()))
        tabla[static_cast<std::size_t>(n)] = nullptr;
}

// The element may be the one whose own event (a right click and its menu) asked for the
// deletion: it goes at once from the page and the tables, and from memory once that event
// is over.
void Destruir(ControlElemento* control) {
    control->hide();
    control->deleteLater();
}

} // namespace

void TFrmPrincipal::SetModificado(bool valor) {
    AModificado = valor;
    Guardar->setEnabled(valor);
    Guardarcomo->setEnabled(valor);
}

std::uint16_t TFrmPrincipal::UltimaEtiqueta() const {
    return Ultimo(ALbl);
}

std::uint16_t TFrmPrincipal::UltimoCuadro() const {
    return Ultimo(AShp);
}

std::uint16_t TFrmPrincipal::UltimaImagen() const {
    return Ultimo(AShpImg);
}

std::uint16_t TFrmPrincipal::UltimoCodBarras() const {
    return Ultimo(ALblBarCod);
}

void TFrmPrincipal::EventosPropiedades(bool activos) {
    eventosPropiedades_ = activos;
}

void TFrmPrincipal::MostrarEnPanel(int arriba, int izquierda, int alto, int ancho) {
    SpnEditUbicacionVer->setValue(arriba);
    SpnEditUbicacionHor->setValue(izquierda);
    MostrarTamanoEnPanel(alto, ancho);
}

void TFrmPrincipal::MostrarTamanoEnPanel(int alto, int ancho) {
    SpnEditAltoCuadro->setValue(alto);
    SpnEditAnchoCuadro->setValue(ancho);
}

void TFrmPrincipal::JvLblClick(ControlElemento* emisor) {
    if (!emisor)
        return;
    if (!EstoyAbriendoFrm)
        SetModificado(true);
    ObjActivo = emisor;
    EventosPropiedades(false);
    if (auto* etiqueta = qobject_cast<ControlEtiqueta*>(emisor)) {
        etiqueta->SetColorMarco(clTeal);
        MostrarEnPanel(etiqueta->y(), etiqueta->x(), etiqueta->height(), etiqueta->width());
    } else if (auto* figura = qobject_cast<ControlFigura*>(emisor)) {
        figura->SetColorPluma(clTeal);
        MostrarEnPanel(figura->y(), figura->x(), figura->height(), figura->width());
        SpnEditGrosorCuadro->setValue(figura->GrosorPluma());
        cxColorCboCuadro->SetColor(figura->ColorRelleno());
    }
    DesmarcarOtros(emisor);
    EventosPropiedades(true);
    cxTextEditFocus->setFocus();
}

void TFrmPrincipal::DesmarcarOtros(ControlElemento* elegido) {
    const QString nombre = elegido ? elegido->objectName() : QString();
    auto etiqueta = [&nombre](ControlEtiqueta* e) {
        if (e->objectName() != nombre)
            e->SetColorMarco(clNone);
    };
    auto figura = [&nombre](ControlFigura* f) {
        if (f->objectName() != nombre)
            f->SetColorPluma(clBlack);
    };
    ParaCada(ALbl, etiqueta);
    ParaCada(ALblBarCod, etiqueta);
    ParaCada(AShp, figura);
    ParaCada(AShpImg, figura);
}

void TFrmPrincipal::EliminarEtiqueta() {
    auto* etiqueta = qobject_cast<ControlEtiqueta*>(ObjActivo.data());
    if (!etiqueta)
        return;
    if (!Confirmar(QStringLiteral("Elimina Item : ") + etiqueta->Texto()))
        return;
    const PasoDeshacer paso(*this, QStringLiteral("eliminar"));
    SetModificado(true);
    const QString nombre = etiqueta->objectName();
    if (nombre.left(11) == QStringLiteral("jvLblBarCod"))
        VaciarSlot(ALblBarCod, nombre);
    else
        VaciarSlot(ALbl, nombre);
    ObjActivo = nullptr;
    Destruir(etiqueta);
}

void TFrmPrincipal::EliminarCuadro() {
    auto* figura = qobject_cast<ControlFigura*>(ObjActivo.data());
    if (!figura)
        return;
    if (!Confirmar(QStringLiteral("Elimina Cuadro?")))
        return;
    const PasoDeshacer paso(*this, QStringLiteral("eliminar"));
    const QString nombre = figura->objectName();
    ObjActivo = nullptr;
    Destruir(figura);
    if (nombre.startsWith(QStringLiteral("ShpImg_")))
        VaciarSlot(AShpImg, nombre);
    else
        VaciarSlot(AShp, nombre);
    SetModificado(true);
}

void TFrmPrincipal::LiberarElementos() {
    auto liberar = [](auto& tabla) {
        for (auto& slot : tabla) {
            delete slot.data();
            slot = nullptr;
        }
    };
    liberar(ALbl);
    liberar(AShp);
    liberar(AShpImg);
    liberar(ALblBarCod);
    ObjActivo = nullptr;
}
