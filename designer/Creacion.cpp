// The variable list and the four routines that build elements from element records.
#include "TFrmPrincipal.h"

#include "Categorias.h"
#include "ControlEtiqueta.h"
#include "ControlFigura.h"
#include "Mensajes.h"
#include "PaginaReporte.h"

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

TFuente TFrmPrincipal::FuenteDeRegistro(const TDatosEtiqueta& d) {
    return TFuente{d.FuenteNombre.Texto(), d.FuenteTamano, d.FuenteColor, d.FuenteEstilo,
                   d.FuenteCharset};
}

void TFrmPrincipal::FuenteARegistro(const TFuente& f, TDatosEtiqueta& d) const {
    d.FuenteNombre.AsignarTexto(f.Nombre);
    d.FuenteTamano = f.Tamano;
    d.FuenteColor = f.Color;
    d.FuenteEstilo = f.Estilo;
    d.FuenteCharset = f.Charset;
}

void TFrmPrincipal::LstBoxVarsDblClick(QObject* emisor) {
    TDatosEtiqueta datos;
    FuenteARegistro(DefFont, datos);
    if (emisor == BitBtnDFijo) {
        if (EditDFijo->text().isEmpty())
            return;
        datos.Texto.AsignarTexto(EditDFijo->text());
        AgregarEtiqueta(datos);
        SetModificado(true);
        cxTextEditFocus->setFocus();
        return;
    }
    const QListWidgetItem* item = LstBoxVars->currentItem();
    if (!item || !item->isSelected())
        return;
    const QString nombre = item->text();
    datos.Texto.AsignarTexto(nombre);
    TVariableFormulario variable;
    if (BuscarVariable(nombre, variable) && variable.TipoDato == tdCodBarras) {
        datos.Alto = 35;
        datos.Ancho = 308;
        SetModificado(true);
        AgregarCodBarras(datos);
    } else {
        SetModificado(true);
        AgregarEtiqueta(datos);
    }
    cxTextEditFocus->setFocus();
}

void TFrmPrincipal::BitBtnCuadrosClick() {
    AgregarCuadro(TDatosCuadro{});
}

void TFrmPrincipal::BitBtnAgregarImgClick() {
    AgregarImagen(TDatosImagen{});
}

void TFrmPrincipal::ConectarElemento(ControlElemento* control, bool dobleClic) {
    connect(control, &ControlElemento::Clic, this, [this, control] { JvLblClick(control); });
    connect(control, &ControlElemento::RatonAbajo, this,
            [this, control](Qt::MouseButton b, QPoint p) { JvLblMouseDown(control, b, p); });
    connect(control, &ControlElemento::RatonMovido, this,
            [this, control](Qt::MouseButtons b, QPoint p) { JvLblMouseMove(control, b, p); });
    // Only label and barcode elements are pushed back from the left edge.
    if (qobject_cast<ControlEtiqueta*>(control))
        connect(control, &ControlElemento::RatonSalio, this,
                [this, control] { JvLblMouseLeave(control); });
    if (dobleClic)
        connect(control, &ControlElemento::DobleClic, this,
                [this, control] { JvLblDblClick(control); });
}

void TFrmPrincipal::PrepararTexto(ControlEtiqueta* control, const TDatosEtiqueta& datos,
                                  TColor fondo) {
    control->SetFuente(FuenteDeRegistro(datos));
    const QString texto = datos.Texto.Texto();
    control->SetTexto(texto);
    control->setToolTip(texto);
    control->SetColorFondo(fondo);
}

ControlEtiqueta* TFrmPrincipal::AgregarEtiqueta(TDatosEtiqueta datos) {
    auto* etiqueta = OcuparSlot(ALbl, UltimaEtiqueta(), TitleBand1, QStringLiteral("jvLbl_"),
                                QStringLiteral("otra etiqueta"));
    if (!etiqueta)
        return nullptr;
    // Sized once, with its font and its text: each of them alone would measure it again.
    etiqueta->SetAutoTamano(false);
    PrepararTexto(etiqueta, datos, clWhite);
    etiqueta->SetAutoTamano(true);
    etiqueta->Colocar(datos.PosHorizontal, datos.PosVertical);
    etiqueta->show();
    if (datos.AvisoAlAbrir == 1)
        MostrarAviso(etiqueta->Texto());
    ConectarElemento(etiqueta, true);
    JvLblClick(etiqueta);
    return etiqueta;
}

ControlEtiqueta* TFrmPrincipal::AgregarCodBarras(TDatosEtiqueta datos) {
    auto* codigo =
        OcuparSlot(ALblBarCod, UltimoCodBarras(), TitleBand1, QStringLiteral("jvLblBarCod_"),
                   QStringLiteral("otro código de barras"));
    if (!codigo)
        return nullptr;
    codigo->SetAutoTamano(false);
    PrepararTexto(codigo, datos, clGray);
    codigo->Colocar({datos.PosHorizontal, datos.PosVertical, datos.Ancho, datos.Alto});
    codigo->SetAlineacion(Qt::AlignHCenter);
    codigo->show();
    ConectarElemento(codigo, false);
    EventosPropiedades(false);
    MostrarTamanoEnPanel(codigo->height(), codigo->width());
    EventosPropiedades(true);
    return codigo;
}

ControlFigura* TFrmPrincipal::AgregarCuadro(TDatosCuadro datos) {
    auto* cuadro = OcuparSlot(AShp, UltimoCuadro(), TitleBand1, QStringLiteral("Shp_"),
                              QStringLiteral("otro cuadro"));
    if (!cuadro)
        return nullptr;
    EventosPropiedades(false);
    if (datos.Texto.Vacia()) {
        cuadro->setGeometry(0, 0, 313, 50);
        cuadro->SetGrosorPluma(1);
        cuadro->SetColorRelleno(clWhite);
    } else {
        cuadro->Colocar({datos.PosHorizontal, datos.PosVertical, datos.Ancho, datos.Alto});
        cuadro->SetGrosorPluma(datos.GrosorTrazo);
        cuadro->SetEstiloPluma(datos.EstiloTrazo);
        cuadro->SetColorRelleno(datos.ColorFondo);
    }
    ConectarElemento(cuadro, false);
    cuadro->show();
    cuadro->lower();
    MostrarTamanoEnPanel(cuadro->height(), cuadro->width());
    MostrarValor(SpnEditGrosorCuadro, cuadro->GrosorPluma());
    EventosPropiedades(true);
    return cuadro;
}

ControlFigura* TFrmPrincipal::AgregarImagen(TDatosImagen datos) {
    auto* imagen = OcuparSlot(AShpImg, UltimaImagen(), TitleBand1, QStringLiteral("ShpImg_"),
                              QStringLiteral("otra imagen"));
    if (!imagen)
        return nullptr;
    EventosPropiedades(false);
    imagen->SetEstiloPluma(psDash);
    if (datos.Texto.Vacia()) {
        imagen->setGeometry(0, 0, 313, 50);
        imagen->SetGrosorPluma(1);
    } else {
        imagen->Colocar({datos.PosHorizontal, datos.PosVertical, datos.Ancho, datos.Alto});
    }
    ConectarElemento(imagen, false);
    imagen->show();
    imagen->raise();
    MostrarTamanoEnPanel(imagen->height(), imagen->width());
    MostrarValor(SpnEditGrosorCuadro, imagen->GrosorPluma());
    EventosPropiedades(true);
    return imagen;
}
