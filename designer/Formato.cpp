// The "Formato" menu: aligning, centring, spacing and sizing the selected elements alike, each
// command one step. The geometry itself is GeometriaSeleccion's.
#include "designer/TFrmPrincipal.h"

#include "designer/MenusPrincipal.h"

#include "designer/ControlEtiqueta.h"
#include "designer/EdicionPagina.h"
#include "designer/Seleccion.h"
#include "report/GeometriaSeleccion.h"
#include "report/PaginaReporte.h"
#include "util/Protegido.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

struct EntradaFormato {
    TFormato formato;
    const char* texto;
    const char* nombre;
    bool separadorAntes;
};

constexpr EntradaFormato kEntradas[] = {
    {TFormato::AlinearIzquierda, "Alinear a la &izquierda", "AlinearIzquierda1", false},
    {TFormato::AlinearDerecha, "Alinear a la &derecha", "AlinearDerecha1", false},
    {TFormato::AlinearArriba, "Alinear a&rriba", "AlinearArriba1", false},
    {TFormato::AlinearAbajo, "Alinear a&bajo", "AlinearAbajo1", false},
    {TFormato::CentrarHorizontal, "Centrar &horizontalmente", "CentrarHorizontal1", true},
    {TFormato::CentrarVertical, "Centrar &verticalmente", "CentrarVertical1", false},
    {TFormato::DistribuirHorizontal, "Distribuir hori&zontalmente", "DistribuirHorizontal1", true},
    {TFormato::DistribuirVertical, "Distribuir ver&ticalmente", "DistribuirVertical1", false},
    {TFormato::IgualarAncho, "Igualar &ancho", "IgualarAncho1", true},
    {TFormato::IgualarAlto, "Igualar a&lto", "IgualarAlto1", false},
    {TFormato::CentrarEnPagina, "Centrar en la &página", "CentrarEnPagina1", true},
};

} // namespace

void CrearMenuFormato(TFrmPrincipal& f, QMenuBar* barra) {
    f.Formato1 = barra->addMenu(QStringLiteral("&Formato"));
    f.Formato1->setObjectName(QStringLiteral("Formato1"));
    for (const EntradaFormato& e : kEntradas) {
        if (e.separadorAntes)
            f.Formato1->addSeparator();
        auto* a = f.Formato1->addAction(QString::fromUtf8(e.texto));
        a->setObjectName(QLatin1String(e.nombre));
        a->setData(int(e.formato));
        const TFormato formato = e.formato;
        QObject::connect(a, &QAction::triggered, &f,
                         Protegido(&f, [&f, formato] { f.FormatoClick(formato); }));
    }
    f.ActualizarMenuFormato();
}

QAction* TFrmPrincipal::AccionFormato(TFormato formato) const {
    for (QAction* a : Formato1->actions()) {
        if (!a->isSeparator() && a->data().toInt() == int(formato))
            return a;
    }
    return nullptr;
}

void TFrmPrincipal::ActualizarMenuFormato() {
    const int seleccionados = Seleccionados ? int(ElementosSeleccionados().size()) : 0;
    for (const EntradaFormato& e : kEntradas)
        AccionFormato(e.formato)->setEnabled(seleccionados >= ElementosNecesarios(e.formato));
}

void TFrmPrincipal::FormatoClick(TFormato formato) {
    const QList<ControlElemento*> grupo = ElementosSeleccionados();
    if (int(grupo.size()) < ElementosNecesarios(formato))
        return;
    std::vector<TCaja> cajas;
    cajas.reserve(std::size_t(grupo.size()));
    for (const ControlElemento* e : grupo) {
        const auto* etiqueta = qobject_cast<const ControlEtiqueta*>(e);
        cajas.push_back({e->geometry(), !(etiqueta && etiqueta->AutoTamano())});
    }
    const QRect hoja = QRFrm->HojaEnBanda();
    const int centro = hoja.x() + hoja.width() / 2;
    const std::vector<QRect> nuevos = AplicarFormato(formato, cajas, centro);
    TCambioPagina cambio;
    for (const EntradaFormato& e : kEntradas) {
        if (e.formato == formato)
            cambio.Texto = QString::fromUtf8(e.texto).remove(u'&').toLower();
    }
    cambio.Reglas.DetenerEnMargen = true;
    cambio.AvisarDetenido = true;
    for (qsizetype i = 0; i < grupo.size(); ++i) {
        const QRect& r = nuevos[std::size_t(i)];
        cambio.Piezas.push_back({grupo[i], {r.x(), r.y(), r.width(), r.height()}});
    }
    Editar(cambio);
}
