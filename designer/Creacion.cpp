// The variable list and the four routines that build elements from element records or
// element values.
#include "designer/TFrmPrincipal.h"

#include "designer/Categorias.h"
#include "designer/ControlEtiqueta.h"
#include "designer/ControlFigura.h"
#include "designer/Cuadricula.h"
#include "designer/EdicionPagina.h"
#include "designer/FormaPagina.h"
#include "designer/PanelPropiedades.h"
#include "designer/SeleccionPagina.h"
#include "report/PaginaReporte.h"
#include "util/Mensajes.h"
#include "util/Protegido.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

namespace {

void TablaLlena(const QString& queCosa, int maximo) {
    MostrarMensaje(QStringLiteral("No se puede agregar %1: el formulario admite hasta %2 y la "
                                  "última posición ya está ocupada.")
                       .arg(queCosa)
                       .arg(maximo),
                   false);
}

// Takes the slot one above the highest occupied one and names the new control after it;
// null, once the user is told, when that slot lies past the table.
template <typename Control, std::size_t N>
Control* OcuparSlot(std::array<QPointer<Control>, N>& tabla, int ultimo, QWidget* banda,
                    const QString& prefijo, const QString& queCosa) {
    const int numero = ultimo + 1;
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
    if (posicion < 0 || posicion >= int(kEntradasCategoria.size()))
        return;
    LstBoxVars->addItems(NombresDeCategoria(kEntradasCategoria[std::size_t(posicion)].categoria));
}

void TFrmPrincipal::CboBoxTVarChange() {
    LlenarVariables();
}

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
        if (!item || !item->isSelected())
            return;
        const QString nombre = item->text();
        datos.Texto.AsignarTexto(nombre);
        cambio.Texto = QStringLiteral("agregar campo");
        TVariableFormulario variable;
        if (BuscarVariable(nombre, variable) && variable.TipoDato == tdCodBarras) {
            datos.Alto = 35;
            datos.Ancho = 308;
            tipo = TTipoElemento::CodBarras;
        }
    }
    cambio.Agregados.push_back(ElementoDeEtiqueta(datos, tipo, 0));
    Editar(cambio);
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

void PrepararTexto(ControlEtiqueta* control, const TElemento& e, TColor fondo) {
    control->SetFuente(e.Fuente);
    control->SetTexto(e.Texto);
    control->setToolTip(e.Texto);
    control->SetColorFondo(fondo);
}

ControlEtiqueta* CrearEtiqueta(TFrmPrincipal& f, const TElemento& e, int slot) {
    auto* etiqueta = OcuparSlot(f.ALbl, slot > 0 ? slot - 1 : f.UltimaEtiqueta(), f.TitleBand1,
                                QStringLiteral("jvLbl_"), QStringLiteral("otra etiqueta"));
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
    f.JvLblClick(etiqueta);
    return etiqueta;
}

ControlEtiqueta* CrearCodBarras(TFrmPrincipal& f, const TElemento& e, int slot) {
    auto* codigo =
        OcuparSlot(f.ALblBarCod, slot > 0 ? slot - 1 : f.UltimoCodBarras(), f.TitleBand1,
                   QStringLiteral("jvLblBarCod_"), QStringLiteral("otro código de barras"));
    if (!codigo)
        return nullptr;
    codigo->SetAutoTamano(false);
    PrepararTexto(codigo, e, clGray);
    codigo->Colocar({e.Izquierda, e.Arriba, e.Ancho, e.Alto});
    codigo->SetAlineacion(Qt::AlignHCenter);
    codigo->show();
    const auto sinEventos = f.SinEventosPropiedades();
    f.Panel->MostrarTamano(codigo->height(), codigo->width());
    return codigo;
}

ControlFigura* CrearCuadro(TFrmPrincipal& f, const TElemento& e, int slot) {
    auto* cuadro = OcuparSlot(f.AShp, slot > 0 ? slot - 1 : f.UltimoCuadro(), f.TitleBand1,
                              QStringLiteral("Shp_"), QStringLiteral("otro cuadro"));
    if (!cuadro)
        return nullptr;
    const auto sinEventos = f.SinEventosPropiedades();
    cuadro->Colocar({e.Izquierda, e.Arriba, e.Ancho, e.Alto});
    cuadro->SetGrosorPluma(e.GrosorPluma);
    cuadro->SetEstiloPluma(e.EstiloPluma);
    cuadro->SetColorRelleno(e.ColorRelleno);
    cuadro->show();
    cuadro->lower();
    // Boxes lie under the other elements, and the grid under everything.
    if (f.CuadriculaPagina)
        f.CuadriculaPagina->lower();
    f.Panel->MostrarTamano(cuadro->height(), cuadro->width());
    f.Panel->MostrarValor(f.SpnEditGrosorCuadro, cuadro->GrosorPluma());
    return cuadro;
}

ControlFigura* CrearImagen(TFrmPrincipal& f, const TElemento& e, int slot) {
    auto* imagen = OcuparSlot(f.AShpImg, slot > 0 ? slot - 1 : f.UltimaImagen(), f.TitleBand1,
                              QStringLiteral("ShpImg_"), QStringLiteral("otra imagen"));
    if (!imagen)
        return nullptr;
    const auto sinEventos = f.SinEventosPropiedades();
    // An image area is always marked with a thin dashed outline.
    imagen->SetEstiloPluma(psDash);
    imagen->SetGrosorPluma(1);
    imagen->Colocar({e.Izquierda, e.Arriba, e.Ancho, e.Alto});
    imagen->show();
    imagen->raise();
    f.Panel->MostrarTamano(imagen->height(), imagen->width());
    f.Panel->MostrarValor(f.SpnEditGrosorCuadro, imagen->GrosorPluma());
    return imagen;
}

} // namespace

ControlEtiqueta* TFrmPrincipal::AgregarEtiqueta(TDatosEtiqueta datos) {
    return qobject_cast<ControlEtiqueta*>(
        CrearControl(ElementoDeEtiqueta(datos, TTipoElemento::Etiqueta, 0)));
}

ControlEtiqueta* TFrmPrincipal::AgregarCodBarras(TDatosEtiqueta datos) {
    return qobject_cast<ControlEtiqueta*>(
        CrearControl(ElementoDeEtiqueta(datos, TTipoElemento::CodBarras, 0)));
}

ControlFigura* TFrmPrincipal::AgregarCuadro(TDatosCuadro datos) {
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
    ControlElemento* control = nullptr;
    switch (e.Tipo) {
    case TTipoElemento::Etiqueta:
        control = CrearEtiqueta(*this, e, slot);
        break;
    case TTipoElemento::CodBarras:
        control = CrearCodBarras(*this, e, slot);
        break;
    case TTipoElemento::Cuadro:
        control = CrearCuadro(*this, e, slot);
        break;
    case TTipoElemento::Imagen:
        control = CrearImagen(*this, e, slot);
        break;
    }
    // Only a label is edited by a double click (a fixed text's own text).
    if (control)
        ConectarElemento(control, e.Tipo == TTipoElemento::Etiqueta);
    // The form's outlines over every element.
    if (control && Forma)
        Forma->PonerDebajo(control);
    return control;
}
