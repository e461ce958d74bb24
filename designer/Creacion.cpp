// The variable list and the four routines that build elements from element records or
// element values.
#include "designer/TFrmPrincipal.h"

#include "designer/CapaBanda.h"
#include "designer/Categorias.h"
#include "designer/ControlEtiqueta.h"
#include "designer/ControlFigura.h"
#include "designer/EdicionPagina.h"
#include "designer/FormaPagina.h"
#include "designer/SeleccionPagina.h"
#include "report/PaginaReporte.h"
#include "util/Mensajes.h"
#include "util/Protegido.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// maximo is the highest slot number, not the length of the table: OcuparSlot passes N - 1.
void TablaLlena(const QString& queCosa, int maximo) {
    MostrarMensaje(QStringLiteral("No se puede agregar %1: el formulario admite hasta %2 y la "
                                  "última posición ya está ocupada.")
                       .arg(queCosa)
                       .arg(maximo),
                   false);
}

// Takes the slot and names the new control after it; null, once the user is told, when that
// slot lies past the table.
template <typename Control, std::size_t N>
Control* OcuparSlot(std::array<QPointer<Control>, N>& tabla, int numero, QWidget* banda,
                    const QString& prefijo, const QString& queCosa) {
    if (numero >= int(N)) {
        TablaLlena(queCosa, int(N) - 1);
        return nullptr;
    }
    auto* control = new Control(banda);
    tabla[std::size_t(numero)] = control;
    control->setObjectName(prefijo + QString::number(numero));
    return control;
}

} // namespace

void TFrmPrincipal::LlenarVariables() {
    LstBoxVars->clear();
    // A typed text selects the entry it names; any other text lists nothing.
    const int posicion = CboBoxTVar->findText(CboBoxTVar->currentText(), Qt::MatchFixedString);
    // The combo box's entries and kEntradasCategoria must be in the same order, because the
    // position in one indexes the other. The match ignores case, and -1 means that no entry has
    // the text.
    if (posicion < 0 || posicion >= int(kEntradasCategoria.size()))
        return;
    LstBoxVars->addItems(NombresDeCategoria(kEntradasCategoria[std::size_t(posicion)].categoria));
}

void TFrmPrincipal::CboBoxTVarChange() {
    LlenarVariables();
}

// Serves both the variable list and the fixed text button; emisor tells them apart. Either way the
// outcome is one new element, passed to Editar as a change with its own description.
void TFrmPrincipal::LstBoxVarsDblClick(QObject* emisor) {
    TDatosEtiqueta datos;
    FuenteAEtiqueta(DefFont, datos);
    TCambioPagina cambio;
    TTipoElemento tipo = TTipoElemento::Etiqueta;
    if (emisor == BitBtnDFijo) {
        if (EditDFijo->text().isEmpty())
            return;
        datos.Texto.AsignarTexto(EditDFijo->text());
        cambio.Texto = QStringLiteral("agregar texto");
    } else {
        const QListWidgetItem* item = LstBoxVars->currentItem();
        // Qt keeps a current item even after it is deselected, so being current is not enough to
        // add it.
        if (!item || !item->isSelected())
            return;
        const QString nombre = item->text();
        datos.Texto.AsignarTexto(nombre);
        cambio.Texto = QStringLiteral("agregar campo");
        TVariableFormulario variable;
        // A name that BuscarVariable does not find is still added, as a plain label.
        if (BuscarVariable(nombre, variable) && variable.TipoDato == tdCodBarras) {
            // A barcode control does not size itself to its text (see CrearCodBarras), so the
            // record has to bring a size.
            datos.Alto = 35;
            datos.Ancho = 308;
            tipo = TTipoElemento::CodBarras;
        }
    }
    cambio.Agregados.push_back(ElementoDeEtiqueta(datos, tipo, 0));
    Editar(cambio);
    // The click left the focus on the list or the button; this gives it back to the edit that
    // takes the elements' keys.
    cxTextEditFocus->setFocus();
}

namespace {

// A new box or image area: the size of the buttons' ones, a thin line and a white fill.
TElemento FiguraNueva(TTipoElemento tipo) {
    TElemento nuevo;
    nuevo.Tipo = tipo;
    nuevo.Alto = 50;
    nuevo.Ancho = 313;
    return nuevo;
}

} // namespace

void TFrmPrincipal::BitBtnCuadrosClick() {
    TCambioPagina cambio;
    cambio.Texto = QStringLiteral("agregar cuadro");
    cambio.Agregados.push_back(FiguraNueva(TTipoElemento::Cuadro));
    Editar(cambio);
}

void TFrmPrincipal::BitBtnAgregarImgClick() {
    TCambioPagina cambio;
    cambio.Texto = QStringLiteral("agregar imagen");
    cambio.Agregados.push_back(FiguraNueva(TTipoElemento::Imagen));
    Editar(cambio);
}

// Routes the control's signals to the window's handlers, adding which control sent them. The
// lambdas hold a bare pointer, which cannot outlive its target here: Qt drops the connections when
// the sending control is destroyed. Call it once for each control, or every handler would run
// twice.
void TFrmPrincipal::ConectarElemento(ControlElemento* control, bool dobleClic) {
    connect(control, &ControlElemento::Clic, this,
            Protegido(this, [this, control] { seleccion_->ClicEnElemento(control); }));
    connect(control, &ControlElemento::RatonAbajo, this,
            Protegido(this, [this, control](Qt::MouseButton b, QPoint p, Qt::KeyboardModifiers m) {
                JvLblMouseDown(control, b, p, m);
            }));
    connect(control, &ControlElemento::RatonMovido, this,
            Protegido(this, [this, control](Qt::MouseButtons b, QPoint p, Qt::KeyboardModifiers m) {
                JvLblMouseMove(control, b, p, m);
            }));
    // Only label and barcode elements are pushed back from the left edge.
    if (qobject_cast<ControlEtiqueta*>(control))
        connect(control, &ControlElemento::RatonSalio, this,
                Protegido(this, [this, control] { JvLblMouseLeave(control); }));
    connect(control, &ControlElemento::RatonArriba, this,
            Protegido(this, [this, control](Qt::MouseButton b) { JvLblMouseUp(control, b); }));
    if (dobleClic)
        connect(control, &ControlElemento::DobleClic, this,
                Protegido(this, [this, control] { JvLblDblClick(control); }));
}

namespace {

// Common to labels and barcodes. The caller switches automatic sizing off first, as a new control
// starts with it on.
void PrepararTexto(ControlEtiqueta* control, const TElemento& e, TColor fondo) {
    control->SetFuente(e.Fuente);
    control->SetTexto(e.Texto);
    // SetTexto does not touch the tooltip, so code that changes the text later has to set both.
    control->setToolTip(e.Texto);
    control->SetColorFondo(fondo);
}

ControlEtiqueta* CrearEtiqueta(TFrmPrincipal& f, const TElemento& e, int numero) {
    auto* etiqueta = OcuparSlot(f.ALbl, numero, f.TitleBand1, QStringLiteral("jvLbl_"),
                                QStringLiteral("otra etiqueta"));
    if (!etiqueta)
        return nullptr;
    // Sized once, with its font and its text: each of them alone would measure it again.
    etiqueta->SetAutoTamano(false);
    PrepararTexto(etiqueta, e, clWhite);
    etiqueta->SetAutoTamano(true);
    etiqueta->Colocar(e.Izquierda, e.Arriba);
    etiqueta->show();
    if (e.AvisoAlAbrir)
        MostrarAviso(etiqueta->Texto());
    // A template being opened makes its last label the active one once, when all are made.
    if (!f.EstoyAbriendoFrm)
        f.JvLblClick(etiqueta);
    return etiqueta;
}

ControlEtiqueta* CrearCodBarras(TFrmPrincipal& f, const TElemento& e, int numero) {
    auto* codigo = OcuparSlot(f.ALblBarCod, numero, f.TitleBand1, QStringLiteral("jvLblBarCod_"),
                              QStringLiteral("otro código de barras"));
    if (!codigo)
        return nullptr;
    codigo->SetAutoTamano(false);
    PrepararTexto(codigo, e, clGray);
    codigo->Colocar({e.Izquierda, e.Arriba, e.Ancho, e.Alto});
    codigo->SetAlineacion(Qt::AlignHCenter);
    codigo->show();
    return codigo;
}

// The panel is left alone here: it shows the active element, and whoever makes a new one the
// active element shows it there.
ControlFigura* CrearCuadro(TFrmPrincipal& f, const TElemento& e, int numero) {
    auto* cuadro = OcuparSlot(f.AShp, numero, f.TitleBand1, QStringLiteral("Shp_"),
                              QStringLiteral("otro cuadro"));
    if (!cuadro)
        return nullptr;
    cuadro->Colocar({e.Izquierda, e.Arriba, e.Ancho, e.Alto});
    cuadro->SetGrosorPluma(e.GrosorPluma);
    cuadro->SetEstiloPluma(e.EstiloPluma);
    cuadro->SetColorRelleno(e.ColorRelleno);
    cuadro->show();
    return cuadro;
}

ControlFigura* CrearImagen(TFrmPrincipal& f, const TElemento& e, int numero) {
    auto* imagen = OcuparSlot(f.AShpImg, numero, f.TitleBand1, QStringLiteral("ShpImg_"),
                              QStringLiteral("otra imagen"));
    if (!imagen)
        return nullptr;
    // An image area is always marked with a thin dashed outline.
    imagen->SetEstiloPluma(psDash);
    imagen->SetGrosorPluma(1);
    imagen->Colocar({e.Izquierda, e.Arriba, e.Ancho, e.Alto});
    imagen->show();
    return imagen;
}

// Directly over debajo among the band's children: Qt only stacks a widget under another.
void SobreHermano(QWidget* control, const QWidget* debajo) {
    const QObjectList& hijos = control->parentWidget()->children();
    for (qsizetype i = hijos.indexOf(debajo) + 1; i < hijos.size(); ++i) {
        if (auto* w = qobject_cast<QWidget*>(hijos[i]); w && w != control) {
            control->stackUnder(w);
            return;
        }
    }
    control->raise();
}

// Where an element of each kind and slot stands among its siblings on the band, for every
// way one comes there (creation, paste, undo, opening). Boxes stand as the printout paints
// them: behind every other element, each slot in front of the lower ones, so a box added
// over a white-filled one shows as it prints. Labels and barcode areas stand in front as they
// come (a new widget already does), an image area in front of everything. The layers of the
// band (the grid, the form's outlines) and its guides keep their own places. masAlto: the
// slot lies above every box's (a new one), so there is none of a higher slot to look for.
void Apilar(TFrmPrincipal& f, ControlElemento* control, TTipoElemento tipo, int numero,
            bool masAlto) {
    if (tipo == TTipoElemento::Imagen) {
        control->raise();
        return;
    }
    if (tipo != TTipoElemento::Cuadro)
        return;
    // Behind the nearest box of a higher slot, which stands behind everything but boxes.
    for (std::size_t i = std::size_t(numero) + 1; !masAlto && i < f.AShp.size(); ++i) {
        if (ControlFigura* c = f.AShp[i]) {
            control->stackUnder(c);
            return;
        }
    }
    // Else in front of the nearest of a lower slot, still behind every other element.
    for (int i = numero - 1; i >= 1; --i) {
        if (const ControlFigura* c = f.AShp[std::size_t(i)]) {
            SobreHermano(control, c);
            return;
        }
    }
    // The only box: over the layers, behind the rest.
    for (QObject* o : f.TitleBand1->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w != control && !dynamic_cast<const CapaBanda*>(w)) {
            control->stackUnder(w);
            return;
        }
    }
}

} // namespace

// Goes straight to CrearControl, without the Editar step of the buttons. The result is null when
// the table is full, since qobject_cast passes a null pointer through.
ControlEtiqueta* TFrmPrincipal::AgregarEtiqueta(TDatosEtiqueta datos) {
    return qobject_cast<ControlEtiqueta*>(
        CrearControl(ElementoDeEtiqueta(datos, TTipoElemento::Etiqueta, 0)));
}

ControlEtiqueta* TFrmPrincipal::AgregarCodBarras(TDatosEtiqueta datos) {
    return qobject_cast<ControlEtiqueta*>(
        CrearControl(ElementoDeEtiqueta(datos, TTipoElemento::CodBarras, 0)));
}

ControlFigura* TFrmPrincipal::AgregarCuadro(TDatosCuadro datos) {
    // A record without text gives the standard new box, 313 wide and 50 high, whatever its other
    // fields say.
    if (!datos.Texto.Vacia())
        return qobject_cast<ControlFigura*>(CrearControl(ElementoDeCuadro(datos, 0)));
    return qobject_cast<ControlFigura*>(CrearControl(FiguraNueva(TTipoElemento::Cuadro)));
}

ControlFigura* TFrmPrincipal::AgregarImagen(TDatosImagen datos) {
    if (!datos.Texto.Vacia())
        return qobject_cast<ControlFigura*>(CrearControl(ElementoDeImagen(datos, 0)));
    return qobject_cast<ControlFigura*>(CrearControl(FiguraNueva(TTipoElemento::Imagen)));
}

ControlElemento* TFrmPrincipal::AgregarElemento(const TElemento& e) {
    return CrearControl(e);
}

ControlElemento* TFrmPrincipal::CrearControl(const TElemento& e, int slot) {
    // Slot 0: the one above the highest in use.
    auto siguiente = [this](TTipoElemento tipo) {
        switch (tipo) {
        case TTipoElemento::Etiqueta:
            return UltimaEtiqueta() + 1;
        case TTipoElemento::CodBarras:
            return UltimoCodBarras() + 1;
        case TTipoElemento::Cuadro:
            return UltimoCuadro() + 1;
        case TTipoElemento::Imagen:
            return UltimaImagen() + 1;
        }
        return 0;
    };
    const int numero = slot > 0 ? slot : siguiente(e.Tipo);
    ControlElemento* control = nullptr;
    switch (e.Tipo) {
    case TTipoElemento::Etiqueta:
        control = CrearEtiqueta(*this, e, numero);
        break;
    case TTipoElemento::CodBarras:
        control = CrearCodBarras(*this, e, numero);
        break;
    case TTipoElemento::Cuadro:
        control = CrearCuadro(*this, e, numero);
        break;
    case TTipoElemento::Imagen:
        control = CrearImagen(*this, e, numero);
        break;
    }
    if (!control)
        return nullptr;
    Apilar(*this, control, e.Tipo, numero, slot <= 0);
    // Only a label is edited by a double click (a fixed text's own text).
    ConectarElemento(control, e.Tipo == TTipoElemento::Etiqueta);
    // The form's outlines over every element.
    if (Forma)
        Forma->PonerDebajo(control);
    return control;
}
