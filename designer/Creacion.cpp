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

ControlEtiqueta* TFrmPrincipal::AgregarEtiqueta(TDatosEtiqueta datos) {
    const int numero = UltimaEtiqueta() + 1;
    if (numero > kMaxEtiquetas) {
        TablaLlena(QStringLiteral("otra etiqueta"), kMaxEtiquetas);
        return nullptr;
    }
    auto* etiqueta = new ControlEtiqueta(TitleBand1);
    ALbl[std::size_t(numero)] = etiqueta;
    etiqueta->setObjectName(QStringLiteral("jvLbl_%1").arg(numero));
    const QString texto = datos.Texto.Texto();
    etiqueta->SetTexto(texto);
    etiqueta->setToolTip(texto);
    etiqueta->SetColorFondo(clWhite);
    etiqueta->SetFuente(FuenteDeRegistro(datos));
    etiqueta->SetAutoTamano(true);
    etiqueta->move(datos.PosHorizontal, datos.PosVertical);
    etiqueta->show();
    if (datos.AvisoAlAbrir == 1)
        MostrarAviso(texto);
    ConectarElemento(etiqueta, true);
    JvLblClick(etiqueta);
    return etiqueta;
}

ControlEtiqueta* TFrmPrincipal::AgregarCodBarras(TDatosEtiqueta datos) {
    const int numero = UltimoCodBarras() + 1;
    if (numero > kMaxCodBarras) {
        TablaLlena(QStringLiteral("otro código de barras"), kMaxCodBarras);
        return nullptr;
    }
    auto* codigo = new ControlEtiqueta(TitleBand1);
    ALblBarCod[std::size_t(numero)] = codigo;
    codigo->setObjectName(QStringLiteral("jvLblBarCod_%1").arg(numero));
    const QString texto = datos.Texto.Texto();
    codigo->SetTexto(texto);
    codigo->setToolTip(texto);
    codigo->SetColorFondo(clGray);
    codigo->SetFuente(FuenteDeRegistro(datos));
    codigo->SetAutoTamano(false);
    codigo->setGeometry(datos.PosHorizontal, datos.PosVertical, datos.Ancho, datos.Alto);
    codigo->SetAlineacion(Qt::AlignHCenter);
    codigo->show();
    ConectarElemento(codigo, false);
    EventosPropiedades(false);
    MostrarTamanoEnPanel(codigo->height(), codigo->width());
    EventosPropiedades(true);
    return codigo;
}

ControlFigura* TFrmPrincipal::AgregarCuadro(TDatosCuadro datos) {
    EventosPropiedades(false);
    const int numero = UltimoCuadro() + 1;
    if (numero > kMaxCuadros) {
        EventosPropiedades(true);
        TablaLlena(QStringLiteral("otro cuadro"), kMaxCuadros);
        return nullptr;
    }
    auto* cuadro = new ControlFigura(TitleBand1);
    AShp[std::size_t(numero)] = cuadro;
    cuadro->setObjectName(QStringLiteral("Shp_%1").arg(numero));
    if (datos.Texto.Vacia()) {
        cuadro->setGeometry(0, 0, 313, 50);
        cuadro->SetGrosorPluma(1);
        cuadro->SetColorRelleno(clWhite);
    } else {
        cuadro->setGeometry(datos.PosHorizontal, datos.PosVertical, datos.Ancho, datos.Alto);
        cuadro->SetGrosorPluma(datos.GrosorTrazo);
        cuadro->SetEstiloPluma(datos.EstiloTrazo);
        cuadro->SetColorRelleno(datos.ColorFondo);
    }
    ConectarElemento(cuadro, false);
    cuadro->show();
    cuadro->lower();
    MostrarTamanoEnPanel(cuadro->height(), cuadro->width());
    SpnEditGrosorCuadro->setValue(cuadro->GrosorPluma());
    EventosPropiedades(true);
    return cuadro;
}

ControlFigura* TFrmPrincipal::AgregarImagen(TDatosImagen datos) {
    EventosPropiedades(false);
    const int numero = UltimaImagen() + 1;
    if (numero > kMaxImagenes) {
        EventosPropiedades(true);
        TablaLlena(QStringLiteral("otra imagen"), kMaxImagenes);
        return nullptr;
    }
    auto* imagen = new ControlFigura(TitleBand1);
    AShpImg[std::size_t(numero)] = imagen;
    imagen->setObjectName(QStringLiteral("ShpImg_%1").arg(numero));
    imagen->SetEstiloPluma(psDash);
    if (datos.Texto.Vacia()) {
        imagen->setGeometry(0, 0, 313, 50);
        imagen->SetGrosorPluma(1);
    } else {
        imagen->setGeometry(datos.PosHorizontal, datos.PosVertical, datos.Ancho, datos.Alto);
    }
    ConectarElemento(imagen, false);
    imagen->show();
    imagen->raise();
    MostrarTamanoEnPanel(imagen->height(), imagen->width());
    SpnEditGrosorCuadro->setValue(imagen->GrosorPluma());
    EventosPropiedades(true);
    return imagen;
}
