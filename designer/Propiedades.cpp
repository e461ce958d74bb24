// The property panel: applying the active element's values and the barcode type list.
#include "designer/TFrmPrincipal.h"

#include "designer/ControlEtiqueta.h"
#include "designer/ControlFigura.h"
#include "designer/Deshacer.h"
#include "designer/EdicionPagina.h"
#include "designer/PanelPropiedades.h"
#include "dialogs/SelectorColor.h"
#include "report/CodBarras.h"
#include "report/PaginaReporte.h"
#include "report/TablaPapeles.h"
#include "util/Mensajes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QScopedValueRollback>
#include <QSpinBox>

namespace {

// A value of the rectangle's that the change sets, telling whether it changed anything.
template <typename Leer, typename Poner, typename Valor>
std::function<bool()> Asignar(ControlFigura* figura, Leer leer, Poner poner, Valor valor) {
    return [=] {
        if ((figura->*leer)() == valor)
            return false;
        (figura->*poner)(valor);
        return true;
    };
}

// The change the panel's field emisor asks of the active element; false when it asks none.
bool PanelSobreActivo(const ControlesPrincipal& c, ControlElemento* activo, QObject* emisor,
                      bool esSpin, TCambioPagina& cambio) {
    auto* figura = qobject_cast<ControlFigura*>(activo);
    if (!esSpin) {
        // The colour picker fills a rectangle; a text-like element has no fill.
        if (!figura || emisor != c.cxColorCboCuadro)
            return false;
        cambio.Valores = Asignar(figura, &ControlFigura::ColorRelleno,
                                 &ControlFigura::SetColorRelleno, c.cxColorCboCuadro->Color());
        return true;
    }
    TGeometria g = activo->Geometria();
    if (emisor == c.SpnEditUbicacionVer)
        g.y = c.SpnEditUbicacionVer->value();
    else
        g.x = c.SpnEditUbicacionHor->value();
    auto tamano = TCambioPagina::Tamano::Dado;
    if (auto* etiqueta = qobject_cast<ControlEtiqueta*>(activo)) {
        // Only catalog fields take a size; fixed texts size themselves to their text.
        TVariableFormulario variable;
        if (!BuscarVariable(etiqueta->Texto(), variable))
            tamano = TCambioPagina::Tamano::Propio;
    }
    if (tamano == TCambioPagina::Tamano::Dado) {
        if (emisor == c.SpnEditAltoCuadro)
            g.alto = c.SpnEditAltoCuadro->value();
        else
            g.ancho = c.SpnEditAnchoCuadro->value();
    }
    cambio.Piezas.push_back({activo, g, tamano});
    if (figura && emisor == c.SpnEditGrosorCuadro)
        cambio.Valores = Asignar(figura, &ControlFigura::GrosorPluma,
                                 &ControlFigura::SetGrosorPluma, c.SpnEditGrosorCuadro->value());
    return true;
}

} // namespace

void TFrmPrincipal::EditUbicacionVerExit(QObject* emisor) {
    const bool esSpin = emisor == SpnEditUbicacionVer || emisor == SpnEditUbicacionHor ||
                        emisor == SpnEditAltoCuadro || emisor == SpnEditAnchoCuadro ||
                        emisor == SpnEditGrosorCuadro;
    // Values written by the program itself are not applied back.
    if (esSpin && !Panel->EventosActivos())
        return;
    ControlElemento* activo = ObjActivo.data();
    if (!activo)
        return;
    TCambioPagina cambio;
    // The digits typed into one field for one element make one step.
    cambio.Texto = QStringLiteral("mover");
    if (emisor == SpnEditAltoCuadro || emisor == SpnEditAnchoCuadro)
        cambio.Texto = QStringLiteral("cambiar tamaño");
    else if (emisor == SpnEditGrosorCuadro)
        cambio.Texto = QStringLiteral("cambiar grosor");
    else if (emisor == cxColorCboCuadro)
        cambio.Texto = QStringLiteral("cambiar color");
    cambio.Fusion = kFusionPanel;
    cambio.Clave = activo->objectName() + u'/' + emisor->objectName();
    // A typed value of any size is kept as typed and drawn clamped.
    cambio.Acotar = false;
    if (!PanelSobreActivo(*this, activo, emisor, esSpin, cambio))
        return;
    Editar(cambio);
}

void TFrmPrincipal::CargarTiposCodBarras() {
    CboBxCodBar->clear();
    CboBxCodBar->addItems(TiposCodBarras());
    // The list starts empty: no type is chosen. It still tells which one the barcodes are
    // drawn in then.
    CboBxCodBar->setCurrentIndex(-1);
    CboBxCodBar->lineEdit()->setPlaceholderText(kNombreCodBarrasPorDefecto +
                                                QStringLiteral(" (por omisión)"));
}

void TFrmPrincipal::MostrarTamanoPagina() {
    Panel->MostrarTamanoPagina(QRFrm->AnchoMm(), QRFrm->LargoMm());
}

void TFrmPrincipal::PaperSizeChange() {
    Editar(CambioDePagina(QStringLiteral("cambiar papel"), [this] {
        AplicarPapel();
        QRFrm->SetOrientacion(OrientationCB->currentIndex() == 1 ? 1 : 0);
        QRFrm->SetTamanoPapel(QRFrm->TamanoPapel());
        MostrarTamanoPagina();
        AplicarPapel();
        return true;
    }));
}

void TFrmPrincipal::AplicarPapel() {
    const int codigo = CodigoDePapel(PaperSize->currentText());
    if (codigo >= 0)
        QRFrm->SetTamanoPapel(std::uint8_t(codigo));
    if (QRFrm->TamanoPapel() == PapelPersonalizado) {
        QRFrm->SetAnchoMm(PanelPropiedades::MmDeCampo(PageWidth));
        QRFrm->SetLargoMm(PanelPropiedades::MmDeCampo(PageLength));
    }
}

void TFrmPrincipal::PageWidthEnter(QLineEdit* campo) {
    Panel->Saver = campo->text();
}

bool TFrmPrincipal::PageWidthKeyPress(QLineEdit*, QChar caracter) {
    if (caracter == u'\r' || caracter == u'\b' || (caracter >= u'0' && caracter <= u'9'))
        return true;
    return caracter.unicode() <= 255 && QLocale().decimalPoint() == QString(caracter);
}

void TFrmPrincipal::PageWidthExit(QLineEdit* campo) {
    if (campo->text().isEmpty() || Panel->SaliendoDeTamano)
        return;
    const QScopedValueRollback enCurso(Panel->SaliendoDeTamano, true);
    const double valor = PanelPropiedades::MmDeCampo(campo);
    if (valor > 1000) {
        MostrarAviso(QStringLiteral("Valor demasiado alto"));
        campo->setText(Panel->Saver);
    } else {
        campo->setText(PanelPropiedades::FormatoMm(valor));
    }
    Editar(CambioDePagina(QStringLiteral("cambiar tamaño de página"), [this, campo] {
        // Only a size typed anew makes the paper a custom one.
        const bool escrito = campo->text() != Panel->Saver;
        if (escrito) {
            const QSignalBlocker bloqueo(PaperSize);
            PaperSize->setCurrentIndex(PaperSize->findText(QStringLiteral("Custom Size")));
        }
        AplicarPapel();
        return escrito;
    }));
}

void TFrmPrincipal::cxChkBxMultiPageClick() {
    Editar(CambioDePagina(QStringLiteral("multi página"), {}));
}

void TFrmPrincipal::MostrarActivoEnPanel() {
    const ControlElemento* activo = ObjActivo.data();
    const auto sinEventos = SinEventosPropiedades();
    if (!activo) {
        Panel->MostrarSinActivo();
        MarcarExtensionEnReglas();
        return;
    }
    MostrarEnPanel(activo->y(), activo->x(), activo->height(), activo->width());
}
