// The property panel: applying the active element's values and the barcode type list.
#include "designer/TFrmPrincipal.h"

#include "designer/ControlEtiqueta.h"
#include "designer/ControlFigura.h"
#include "designer/Deshacer.h"
#include "dialogs/SelectorColor.h"
#include "report/CodBarras.h"
#include "report/PaginaReporte.h"
#include "report/TablaPapeles.h"
#include "util/Errores.h"
#include "util/Mensajes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QScopedValueRollback>
#include <QSpinBox>

namespace {

// What the panel can change of an element, to tell whether an edit changed anything.
struct Huella {
    TGeometria geometria;
    int grosor = 0;
    TColor relleno = 0;
    friend bool operator==(const Huella&, const Huella&) = default;
};

Huella HuellaDe(const ControlElemento* e) {
    if (!e)
        return {};
    const auto* figura = qobject_cast<const ControlFigura*>(e);
    return {e->Geometria(), figura ? figura->GrosorPluma() : 0,
            figura ? figura->ColorRelleno() : 0};
}

} // namespace

void TFrmPrincipal::EditUbicacionVerExit(QObject* emisor) {
    const bool esSpin = emisor == SpnEditUbicacionVer || emisor == SpnEditUbicacionHor ||
                        emisor == SpnEditAltoCuadro || emisor == SpnEditAnchoCuadro ||
                        emisor == SpnEditGrosorCuadro;
    // Values written by the program itself are not applied back.
    if (esSpin && !eventosPropiedades_)
        return;
    // The digits typed into one field for one element make one step.
    QString texto = QStringLiteral("mover");
    if (emisor == SpnEditAltoCuadro || emisor == SpnEditAnchoCuadro)
        texto = QStringLiteral("cambiar tamaño");
    else if (emisor == SpnEditGrosorCuadro)
        texto = QStringLiteral("cambiar grosor");
    else if (emisor == cxColorCboCuadro)
        texto = QStringLiteral("cambiar color");
    const PasoDeshacer paso(*this, texto, kFusionPanel,
                            (ObjActivo ? ObjActivo->objectName() : QString()) + u'/' +
                                emisor->objectName());
    const Huella antes = HuellaDe(ObjActivo.data());
    AplicarPanel(emisor, esSpin);
    // An edit that changed the element is a change to save.
    if (ObjActivo && HuellaDe(ObjActivo.data()) != antes && !EstoyAbriendoFrm)
        SetModificado(true);
}

void TFrmPrincipal::AplicarPanel(QObject* emisor, bool esSpin) {
    // Through Colocar: a typed value of any size is kept as typed and drawn clamped.
    if (auto* etiqueta = qobject_cast<ControlEtiqueta*>(ObjActivo.data())) {
        if (!esSpin)
            return;
        TGeometria g = etiqueta->Geometria();
        if (emisor == SpnEditUbicacionVer)
            g.y = SpnEditUbicacionVer->value();
        else
            g.x = SpnEditUbicacionHor->value();
        // Only catalog fields take a size; fixed texts size themselves to their text.
        TVariableFormulario variable;
        if (BuscarVariable(etiqueta->Texto(), variable)) {
            if (emisor == SpnEditAltoCuadro)
                g.alto = SpnEditAltoCuadro->value();
            else
                g.ancho = SpnEditAnchoCuadro->value();
            etiqueta->Colocar(g);
        } else {
            etiqueta->Colocar(g.x, g.y);
        }
    } else if (auto* figura = qobject_cast<ControlFigura*>(ObjActivo.data())) {
        if (esSpin) {
            TGeometria g = figura->Geometria();
            if (emisor == SpnEditUbicacionVer)
                g.y = SpnEditUbicacionVer->value();
            else
                g.x = SpnEditUbicacionHor->value();
            if (emisor == SpnEditAltoCuadro)
                g.alto = SpnEditAltoCuadro->value();
            else
                g.ancho = SpnEditAnchoCuadro->value();
            figura->Colocar(g);
            if (emisor == SpnEditGrosorCuadro)
                figura->SetGrosorPluma(SpnEditGrosorCuadro->value());
        } else if (emisor == cxColorCboCuadro) {
            figura->SetColorRelleno(cxColorCboCuadro->Color());
        }
    }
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

QString TFrmPrincipal::FormatoMm(double mm) {
    QLocale local;
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    return local.toString(mm, 'f', 2);
}

double TFrmPrincipal::MmDeCampo(const QLineEdit* campo) {
    bool ok = false;
    const double valor = QLocale().toDouble(campo->text(), &ok);
    if (!ok)
        throw ErrorConversion(
            QStringLiteral("'%1' no es un valor numérico válido").arg(campo->text()));
    return valor;
}

void TFrmPrincipal::MostrarTamanoPagina() {
    PageWidth->setText(FormatoMm(QRFrm->AnchoMm()));
    PageLength->setText(FormatoMm(QRFrm->LargoMm()));
    // A size field the user is in compares its exit with what the program has just written
    // (an opened template, an undone step, another paper), not with what it held on entry.
    if (campoTamanoEnEdicion_)
        Saver = campoTamanoEnEdicion_->text();
}

void TFrmPrincipal::PaperSizeChange() {
    const PasoDeshacer paso(*this, QStringLiteral("cambiar papel"));
    SetModificado(true);
    AplicarPapel();
    QRFrm->SetOrientacion(OrientationCB->currentIndex() == 1 ? 1 : 0);
    QRFrm->SetTamanoPapel(QRFrm->TamanoPapel());
    MostrarTamanoPagina();
    AplicarPapel();
}

void TFrmPrincipal::AplicarPapel() {
    const int codigo = CodigoDePapel(PaperSize->currentText());
    if (codigo >= 0)
        QRFrm->SetTamanoPapel(std::uint8_t(codigo));
    if (QRFrm->TamanoPapel() == PapelPersonalizado) {
        QRFrm->SetAnchoMm(MmDeCampo(PageWidth));
        QRFrm->SetLargoMm(MmDeCampo(PageLength));
    }
}

void TFrmPrincipal::PageWidthEnter(QLineEdit* campo) {
    Saver = campo->text();
}

bool TFrmPrincipal::PageWidthKeyPress(QLineEdit*, QChar caracter) {
    if (caracter == u'\r' || caracter == u'\b' || (caracter >= u'0' && caracter <= u'9'))
        return true;
    return caracter.unicode() <= 255 && QLocale().decimalPoint() == QString(caracter);
}

void TFrmPrincipal::PageWidthExit(QLineEdit* campo) {
    if (campo->text().isEmpty() || saliendoDeTamano_)
        return;
    const QScopedValueRollback enCurso(saliendoDeTamano_, true);
    const PasoDeshacer paso(*this, QStringLiteral("cambiar tamaño de página"));
    const double valor = MmDeCampo(campo);
    if (valor > 1000) {
        MostrarAviso(QStringLiteral("Valor demasiado alto"));
        campo->setText(Saver);
    } else {
        campo->setText(FormatoMm(valor));
    }
    if (campo->text() != Saver) {
        if (!EstoyAbriendoFrm)
            SetModificado(true);
        const QSignalBlocker bloqueo(PaperSize);
        PaperSize->setCurrentIndex(PaperSize->findText(QStringLiteral("Custom Size")));
    }
    AplicarPapel();
}

void TFrmPrincipal::cxChkBxMultiPageClick() {
    const PasoDeshacer paso(*this, QStringLiteral("multi página"));
    SetModificado(true);
}

void TFrmPrincipal::MostrarActivoEnPanel() {
    const ControlElemento* activo = ObjActivo.data();
    if (!activo)
        return;
    const auto sinEventos = SinEventosPropiedades();
    MostrarEnPanel(activo->y(), activo->x(), activo->height(), activo->width());
}
