// The rulers, the millimetre grid, the form's boxes and snapping ("Ver"), and the position in
// millimetres beside the pixels of the panel.
#include "designer/TFrmPrincipal.h"

#include "designer/MenusPrincipal.h"

#include "designer/ControlElemento.h"
#include "designer/Cuadricula.h"
#include "designer/FormaPagina.h"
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

// Makes the actions and puts them in the menu, but gives them neither state nor effect:
// PrepararGuias does that, so this must run first.
void CrearAccionesGuias(TFrmPrincipal& f, QMenu* ver) {
    auto accion = [&f](const QString& texto, const char* nombre, bool marcable) {
        auto* a = new QAction(texto, &f);
        a->setObjectName(QLatin1String(nombre));
        a->setCheckable(marcable);
        return a;
    };
    f.Reglas1 = accion(QStringLiteral("&Reglas"), "Reglas1", true);
    f.Cuadricula1 = accion(QStringLiteral("&Cuadrícula"), "Cuadricula1", true);
    f.TamanoCuadricula1 =
        accion(QStringLiteral("Tamaño de la c&uadrícula…"), "TamanoCuadricula1", false);
    f.AjustarCuadricula1 =
        accion(QStringLiteral("Ajustar a la cuadrícula"), "AjustarCuadricula1", true);
    f.MostrarCasillas1 = accion(QStringLiteral("Mostrar ca&sillas del formulario"),
                                "MostrarCasillas1", true);
    f.AjustarCasillas1 =
        accion(QStringLiteral("Ajustar a las cas&illas"), "AjustarCasillas1", true);
    ver->addSeparator();
    ver->addActions({f.Reglas1, f.Cuadricula1, f.TamanoCuadricula1, f.AjustarCuadricula1});
    ver->addSeparator();
    ver->addActions({f.MostrarCasillas1, f.AjustarCasillas1});
}

// Needs f.QRFrm and the actions of CrearAccionesGuias. The area must be a QScrollArea, since its
// scroll bars are used below without a null test. The frame returned has no parent yet, so the
// caller has to place it.
QWidget* PrepararGuias(TFrmPrincipal& f, QWidget* area) {
    f.Forma = new FormaPagina(f.QRFrm);
    // The grid under the form's outlines.
    f.CuadriculaPagina = new Cuadricula(f.QRFrm);
    auto* marco = new QWidget;
    marco->setObjectName(QStringLiteral("MarcoPagina"));
    auto* rejilla = new QGridLayout(marco);
    rejilla->setContentsMargins(0, 0, 0, 0);
    rejilla->setSpacing(0);
    f.ReglaSuperior = new Regla(Qt::Horizontal, f.QRFrm);
    f.ReglaIzquierda = new Regla(Qt::Vertical, f.QRFrm);
    auto* esquina = new QWidget;
    esquina->setFixedSize(Regla::kGrosor, Regla::kGrosor);
    esquina->setObjectName(QStringLiteral("EsquinaReglas"));
    // Fills the square where the two rulers meet. With it the top ruler starts at the same column
    // as the area, and the left ruler at the same row.
    rejilla->addWidget(esquina, 0, 0);
    rejilla->addWidget(f.ReglaSuperior, 0, 1);
    rejilla->addWidget(f.ReglaIzquierda, 1, 0);
    rejilla->addWidget(area, 1, 1);

    // Without a stored setting the rulers start hidden.
    const bool reglas = AjustesUsuario()->value(kReglas, false).toBool();
    for (QWidget* w :
         {static_cast<QWidget*>(f.ReglaSuperior), static_cast<QWidget*>(f.ReglaIzquierda), esquina})
        w->setVisible(reglas);
    // The checks are set before the signals are connected, so showing the stored state here
    // neither runs the handlers nor writes the settings back.
    f.Reglas1->setChecked(reglas);
    f.Cuadricula1->setChecked(f.CuadriculaPagina->Mostrada());
    f.AjustarCuadricula1->setChecked(f.CuadriculaPagina->Ajustar());
    f.MostrarCasillas1->setChecked(f.Forma->Mostrada());
    f.AjustarCasillas1->setChecked(f.Forma->Ajustar());

    // The corner must follow the rulers, or an empty square would keep its row and column open. It
    // is captured because f holds no pointer to it.
    QObject::connect(f.Reglas1, &QAction::toggled, &f, Protegido(&f, [&f, esquina](bool mostrar) {
                         f.ReglaSuperior->setVisible(mostrar);
                         f.ReglaIzquierda->setVisible(mostrar);
                         esquina->setVisible(mostrar);
                         // Stored at each change and not when the window closes.
                         AjustesUsuario()->setValue(kReglas, mostrar);
                     }));
    QObject::connect(f.Cuadricula1, &QAction::toggled, &f, Protegido(&f, [&f](bool mostrar) {
                         f.CuadriculaPagina->SetMostrada(mostrar);
                     }));
    QObject::connect(f.AjustarCuadricula1, &QAction::toggled, &f, Protegido(&f, [&f](bool ajustar) {
                         f.CuadriculaPagina->SetAjustar(ajustar);
                     }));
    // FormaPagina stores this setting and the next by itself, so nothing is written here.
    QObject::connect(f.MostrarCasillas1, &QAction::toggled, &f,
                     Protegido(&f, [&f](bool mostrar) { f.Forma->SetMostrada(mostrar); }));
    QObject::connect(f.AjustarCasillas1, &QAction::toggled, &f,
                     Protegido(&f, [&f](bool ajustar) { f.Forma->SetAjustar(ajustar); }));
    QObject::connect(f.TamanoCuadricula1, &QAction::triggered, &f,
                     Protegido(&f, &TFrmPrincipal::TamanoCuadriculaClick));
    // Scrolling moves the page under the rulers.
    auto* desplaza = qobject_cast<QScrollArea*>(area);
    // The rulers are outside the scroll area and do not move with its contents; without these
    // repaints their marks would stay at the old position.
    for (QScrollBar* barra : {desplaza->horizontalScrollBar(), desplaza->verticalScrollBar()})
        QObject::connect(barra, &QScrollBar::valueChanged, &f, Protegido(&f, [&f] {
                             f.ReglaSuperior->update();
                             f.ReglaIzquierda->update();
                         }));
    return marco;
}

// The variable is both the value first shown and the answer. Both limits are allowed; a number
// outside them brings the notice and leaves the grid as it was, without asking again.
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
    // Testing one ruler is enough, as both are shown and hidden together.
    if (!ReglaSuperior->isVisible())
        return;
    // Both rulers get the same point in screen coordinates, not in those of the page.
    ReglaSuperior->MarcarPuntero(global);
    ReglaIzquierda->MarcarPuntero(global);
}

void TFrmPrincipal::MarcarExtensionEnReglas() {
    // The null test lets the selection report before PrepararGuias has made the rulers.
    if (!ReglaSuperior || !ReglaSuperior->isVisible())
        return;
    const QRect r = Seleccionados->Extension();
    // The end is one past the last pixel: x = 10 with a width of 50 marks 10 to 60, where
    // QRect::right() would give 59.
    ReglaSuperior->MarcarExtension(r.x(), r.x() + r.width());
    ReglaIzquierda->MarcarExtension(r.y(), r.y() + r.height());
}
