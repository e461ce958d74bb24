// The rulers, the millimetre grid and snapping ("Ver"), and the position in millimetres
// beside the pixels of the panel.
#include "designer/TFrmPrincipal.h"

#include "designer/ControlElemento.h"
#include "designer/Cuadricula.h"
#include "designer/Reglas.h"
#include "designer/Seleccion.h"
#include "dialogs/IntDlg.h"
#include "report/GeometriaSeleccion.h"
#include "report/PaginaReporte.h"
#include "util/Mensajes.h"
#include "util/Protegido.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>

#include "report/AjustesUsuario.h"

namespace {
const QString kReglas = QStringLiteral("Reglas/Mostradas");
} // namespace

void TFrmPrincipal::CrearAccionesGuias(QMenu* ver) {
    auto accion = [this](const QString& texto, const char* nombre, bool marcable) {
        auto* a = new QAction(texto, this);
        a->setObjectName(QLatin1String(nombre));
        a->setCheckable(marcable);
        return a;
    };
    Reglas1 = accion(QStringLiteral("&Reglas"), "Reglas1", true);
    Cuadricula1 = accion(QStringLiteral("&Cuadrícula"), "Cuadricula1", true);
    TamanoCuadricula1 =
        accion(QStringLiteral("Tamaño de la c&uadrícula…"), "TamanoCuadricula1", false);
    AjustarCuadricula1 =
        accion(QStringLiteral("Ajustar a la cuadrícula"), "AjustarCuadricula1", true);
    ver->addSeparator();
    ver->addActions({Reglas1, Cuadricula1, TamanoCuadricula1, AjustarCuadricula1});
}

QWidget* TFrmPrincipal::PrepararGuias(QWidget* area) {
    CuadriculaPagina = new Cuadricula(TitleBand1);
    auto* marco = new QWidget;
    marco->setObjectName(QStringLiteral("MarcoPagina"));
    auto* rejilla = new QGridLayout(marco);
    rejilla->setContentsMargins(0, 0, 0, 0);
    rejilla->setSpacing(0);
    ReglaSuperior = new Regla(Qt::Horizontal, TitleBand1);
    ReglaIzquierda = new Regla(Qt::Vertical, TitleBand1);
    auto* esquina = new QWidget;
    esquina->setFixedSize(Regla::kGrosor, Regla::kGrosor);
    esquina->setObjectName(QStringLiteral("EsquinaReglas"));
    rejilla->addWidget(esquina, 0, 0);
    rejilla->addWidget(ReglaSuperior, 0, 1);
    rejilla->addWidget(ReglaIzquierda, 1, 0);
    rejilla->addWidget(area, 1, 1);

    const bool reglas = AjustesUsuario()->value(kReglas, false).toBool();
    for (QWidget* w :
         {static_cast<QWidget*>(ReglaSuperior), static_cast<QWidget*>(ReglaIzquierda), esquina})
        w->setVisible(reglas);
    Reglas1->setChecked(reglas);
    Cuadricula1->setChecked(CuadriculaPagina->Mostrada());
    AjustarCuadricula1->setChecked(CuadriculaPagina->Ajustar());

    connect(Reglas1, &QAction::toggled, this, Protegido(this, [this, esquina](bool mostrar) {
                ReglaSuperior->setVisible(mostrar);
                ReglaIzquierda->setVisible(mostrar);
                esquina->setVisible(mostrar);
                AjustesUsuario()->setValue(kReglas, mostrar);
            }));
    connect(Cuadricula1, &QAction::toggled, this,
            Protegido(this, [this](bool mostrar) { CuadriculaPagina->SetMostrada(mostrar); }));
    connect(AjustarCuadricula1, &QAction::toggled, this,
            Protegido(this, [this](bool ajustar) { CuadriculaPagina->SetAjustar(ajustar); }));
    connect(TamanoCuadricula1, &QAction::triggered, this,
            Protegido(this, &TFrmPrincipal::TamanoCuadriculaClick));
    // Scrolling moves the page under the rulers.
    auto* desplaza = qobject_cast<QScrollArea*>(area);
    for (QScrollBar* barra : {desplaza->horizontalScrollBar(), desplaza->verticalScrollBar()})
        connect(barra, &QScrollBar::valueChanged, this, Protegido(this, [this] {
                    ReglaSuperior->update();
                    ReglaIzquierda->update();
                }));
    return marco;
}

void TFrmPrincipal::TamanoCuadriculaClick() {
    int mm = CuadriculaPagina->TamanoMm();
    if (!PedirEntero(QStringLiteral("Tamaño de la cuadrícula (mm)"), mm))
        return;
    if (mm < Cuadricula::kMinimoMm || mm > Cuadricula::kMaximoMm) {
        MostrarAviso(QStringLiteral("El tamaño de la cuadrícula va de %1 a %2 mm.")
                         .arg(Cuadricula::kMinimoMm)
                         .arg(Cuadricula::kMaximoMm));
        return;
    }
    CuadriculaPagina->SetTamanoMm(mm);
}

void TFrmPrincipal::MarcarPuntero(QPoint global) {
    if (!ReglaSuperior->isVisible())
        return;
    ReglaSuperior->MarcarPuntero(global);
    ReglaIzquierda->MarcarPuntero(global);
}

void TFrmPrincipal::MarcarExtensionEnReglas() {
    if (!ReglaSuperior || !ReglaSuperior->isVisible())
        return;
    const QRect r = Seleccionados->Extension();
    ReglaSuperior->MarcarExtension(r.x(), r.x() + r.width());
    ReglaIzquierda->MarcarExtension(r.y(), r.y() + r.height());
}
