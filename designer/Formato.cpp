// The "Formato" menu: aligning, centring, spacing and sizing the selected elements alike, and
// placing fields into the form's boxes, each command one step. The geometry itself is
// GeometriaSeleccion's.
#include "designer/TFrmPrincipal.h"

#include "designer/MenusPrincipal.h"

#include "designer/ControlEtiqueta.h"
#include "designer/EdicionPagina.h"
#include "designer/FormaPagina.h"
#include "designer/Seleccion.h"
#include "report/GeometriaSeleccion.h"
#include "report/PaginaReporte.h"
#include "util/Mensajes.h"
#include "util/Protegido.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// One row per alignment, spacing or sizing command. CrearMenuFormato turns the rows into actions,
// ActualizarMenuFormato walks them again to enable those actions, and FormatoClick takes the name
// of the edit step from the row's text.
struct EntradaFormato {
    TFormato formato;
    const char* texto;
    const char* nombre;
    bool separadorAntes;
};

// The order here is the order in the menu. The texts are UTF-8 and carry & for the shortcut
// letter, which FormatoClick strips, so an & meant to be read would be lost there.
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

namespace {

// The box an element overlaps most; of boxes it overlaps alike (one inside another), the
// smallest. Null when it overlaps none.
const QRectF* CasillaDe(const QRect& elemento, const QVector<QRectF>& casillas) {
    const QRectF r(elemento);
    const QRectF* mejor = nullptr;
    double mayor = 0;
    for (const QRectF& c : casillas) {
        // Rectangles that are apart or only touch give an area of zero, so they never count as
        // overlapping.
        const QRectF comun = r.intersected(c);
        const double area = comun.width() * comun.height();
        if (area <= 0)
            continue;
        // An element of 100 x 20 wholly inside a 200 x 50 box that lies in a 400 x 300 one
        // overlaps both by 2000; the 200 x 50 box wins whichever comes first. The 1e-9 margin
        // keeps rounding in the products from breaking such a tie.
        if (!mejor || area > mayor + 1e-9 ||
            (area > mayor - 1e-9 && c.width() * c.height() < mejor->width() * mejor->height())) {
            mejor = &c;
            // A smaller box may win with an area a hair lower; keeping the larger figure stops the
            // tie margin from drifting down box after box.
            mayor = std::max(mayor, area);
        }
    }
    // The result points into the caller's vector, so it holds only while that vector is left
    // unchanged.
    return mejor;
}

// Gathers the new places of all the labels first and hands them over in a single edit, so that one
// command is one step. Labels over no box stay put and are named in a message at the end.
void ColocarEnCasilla(TFrmPrincipal& f) {
    if (f.QRFrm->Fondo().Vacio()) {
        MostrarAviso(QStringLiteral("No hay un formulario escaneado debajo de la página: elíjalo "
                                    "en «Ver > Fondo…»."));
        return;
    }
    // Must come before asking for the boxes: the list is empty both for a scan still being read
    // and for one without boxes, and each case has its own message.
    if (!f.Forma->Lista()) {
        MostrarAviso(QStringLiteral("Todavía se están buscando las casillas en el fondo: "
                                    "pruebe otra vez en un momento."));
        return;
    }
    const QVector<QRectF>& casillas = f.Forma->Casillas();
    if (casillas.isEmpty()) {
        MostrarAviso(QStringLiteral("No se encontraron casillas en el fondo."));
        return;
    }
    // A field keeps 1 mm from the box's left rule; a barcode keeps 1 mm from every rule.
    const double mm = 96.0 / 25.4;
    TCambioPagina cambio;
    cambio.Texto = QStringLiteral("colocar en la casilla");
    cambio.Reglas.DetenerEnMargen = true;
    cambio.AvisarDetenido = true;
    QStringList fuera;
    bool algunaEtiqueta = false;
    for (ControlElemento* e : f.ElementosSeleccionados()) {
        auto* etiqueta = qobject_cast<ControlEtiqueta*>(e);
        if (!etiqueta)
            continue;
        algunaEtiqueta = true;
        const QRectF* casilla = CasillaDe(e->geometry(), casillas);
        if (!casilla) {
            fuera << QStringLiteral("«%1»").arg(etiqueta->Texto());
            continue;
        }
        if (TipoDe(e) == TTipoElemento::CodBarras) {
            // For a box from x = 100 to 200 the edges become 103.78 and 196.22, rounded to 104 and
            // 196, so the width is 92. Subtracting rounded edges keeps the right one in place. A
            // box under 2 mm across turns its edges around, hence the minimum of 1.
            const QRectF r = casilla->adjusted(mm, mm, -mm, -mm);
            const int x = int(std::lround(r.left()));
            const int y = int(std::lround(r.top()));
            // Its right edge holds where the margin stops the left one: the bars stay in the box.
            cambio.Piezas.push_back({e,
                                     {x, y, std::max(1, int(std::lround(r.right())) - x),
                                      std::max(1, int(std::lround(r.bottom())) - y)},
                                     TCambioPagina::Tamano::Dado,
                                     true});
        } else {
            // Only the position changes. A label 17 high in a box from y = 100 to 130 has its
            // centre at 115, so its top is 106.5, rounded to 107.
            const int x = int(std::lround(casilla->left() + mm));
            const int y = int(std::lround(casilla->center().y() - e->height() / 2.0));
            cambio.Piezas.push_back(
                {e, {x, y, e->width(), e->height()}, TCambioPagina::Tamano::Propio});
        }
    }
    if (!algunaEtiqueta) {
        MostrarAviso(QStringLiteral("«Colocar en la casilla» coloca campos, textos fijos y códigos "
                                    "de barras: los cuadros y las imágenes seleccionados quedaron "
                                    "donde estaban."));
        return;
    }
    // Nothing is edited when every label lay outside the boxes; the message below still names
    // them.
    if (!cambio.Piezas.empty())
        f.Editar(cambio);
    if (!fuera.isEmpty())
        MostrarAviso(QStringLiteral("No están sobre ninguna casilla del formulario y quedaron "
                                    "donde estaban: %1.")
                         .arg(fuera.join(QStringLiteral(", "))));
}

} // namespace

void CrearMenuFormato(TFrmPrincipal& f, QMenuBar* barra) {
    f.Formato1 = barra->addMenu(QStringLiteral("&Formato"));
    f.Formato1->setObjectName(QStringLiteral("Formato1"));
    for (const EntradaFormato& e : kEntradas) {
        if (e.separadorAntes)
            f.Formato1->addSeparator();
        auto* a = f.Formato1->addAction(QString::fromUtf8(e.texto));
        a->setObjectName(QLatin1String(e.nombre));
        // AccionFormato finds the action again by this number.
        a->setData(int(e.formato));
        const TFormato formato = e.formato;
        QObject::connect(a, &QAction::triggered, &f,
                         Protegido(&f, [&f, formato] { f.FormatoClick(formato); }));
    }
    f.Formato1->addSeparator();
    f.ColocarEnCasilla1 = f.Formato1->addAction(QStringLiteral("C&olocar en la casilla"));
    f.ColocarEnCasilla1->setObjectName(QStringLiteral("ColocarEnCasilla1"));
    QObject::connect(f.ColocarEnCasilla1, &QAction::triggered, &f,
                     Protegido(&f, [&f] { ColocarEnCasilla(f); }));
    // Comes last because it uses the action of every row and ColocarEnCasilla1, which must all
    // exist by then.
    f.ActualizarMenuFormato();
}

// Returns the first match. The box-placing action carries no data, which reads as 0, so it has to
// stay after the table's actions or it could be taken for the format numbered 0.
QAction* TFrmPrincipal::AccionFormato(TFormato formato) const {
    for (QAction* a : Formato1->actions()) {
        if (!a->isSeparator() && a->data().toInt() == int(formato))
            return a;
    }
    return nullptr;
}

void TFrmPrincipal::ActualizarMenuFormato() {
    // Without a selection object the count is zero, which also lets the menu be built before there
    // is one.
    const int seleccionados = Seleccionados ? int(ElementosSeleccionados().size()) : 0;
    for (const EntradaFormato& e : kEntradas)
        AccionFormato(e.formato)->setEnabled(seleccionados >= ElementosNecesarios(e.formato));
    // Any one element enables it; whether it is a label is checked on the click.
    ColocarEnCasilla1->setEnabled(seleccionados >= 1);
}

void TFrmPrincipal::FormatoClick(TFormato formato) {
    const QList<ControlElemento*> grupo = ElementosSeleccionados();
    if (int(grupo.size()) < ElementosNecesarios(formato))
        return;
    std::vector<TCaja> cajas;
    cajas.reserve(std::size_t(grupo.size()));
    for (const ControlElemento* e : grupo) {
        const auto* etiqueta = qobject_cast<const ControlEtiqueta*>(e);
        // The flag is false only for a label that sizes itself; boxes, images and labels of fixed
        // size get true.
        cajas.push_back({e->geometry(), !(etiqueta && etiqueta->AutoTamano())});
    }
    const QRect hoja = QRFrm->HojaEnBanda();
    // The sheet's middle in band coordinates, like the elements' geometry: a sheet at x = 20 and
    // 793 wide gives 20 + 396 = 416.
    const int centro = hoja.x() + hoja.width() / 2;
    const std::vector<QRect> nuevos = AplicarFormato(formato, cajas, centro);
    TCambioPagina cambio;
    for (const EntradaFormato& e : kEntradas) {
        // "Alinear a la &izquierda" becomes "alinear a la izquierda".
        if (e.formato == formato)
            cambio.Texto = QString::fromUtf8(e.texto).remove(u'&').toLower();
    }
    cambio.Reglas.DetenerEnMargen = true;
    cambio.AvisarDetenido = true;
    for (qsizetype i = 0; i < grupo.size(); ++i) {
        // Relies on one rectangle per box, in the order the boxes were given.
        const QRect& r = nuevos[std::size_t(i)];
        cambio.Piezas.push_back({grupo[i], {r.x(), r.y(), r.width(), r.height()}});
    }
    Editar(cambio);
}
