// The property panel: applying the active element's values, the barcode type list, and
// the order of the paper list.
#include "TFrmPrincipal.h"

#include "ControlEtiqueta.h"
#include "ControlFigura.h"
#include "Papeles.h"
#include "SelectorColor.h"

#include <QComboBox>
#include <QSpinBox>

namespace {

// Sort weight of one character: blank, punctuation, digits, letters (case folded).
int Peso(QChar c) {
    if (c == u' ')
        return 0;
    if (c.isDigit())
        return 0x200 + c.unicode();
    if (c.isLetter())
        return 0x400 + c.toLower().unicode();
    return 0x100 + c.unicode();
}

} // namespace

int CompararNombresPapel(const QString& a, const QString& b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int d = Peso(a[i]) - Peso(b[i]);
        if (d != 0)
            return d;
    }
    return int(a.size() - b.size());
}

void TFrmPrincipal::EditUbicacionVerExit(QObject* emisor) {
    const bool esSpin = emisor == SpnEditUbicacionVer || emisor == SpnEditUbicacionHor ||
                        emisor == SpnEditAltoCuadro || emisor == SpnEditAnchoCuadro ||
                        emisor == SpnEditGrosorCuadro;
    // Values written by the program itself are not applied back.
    if (esSpin && !eventosPropiedades_)
        return;
    if (auto* etiqueta = qobject_cast<ControlEtiqueta*>(ObjActivo.data())) {
        if (!esSpin)
            return;
        if (emisor == SpnEditUbicacionVer)
            etiqueta->move(etiqueta->x(), SpnEditUbicacionVer->value());
        else
            etiqueta->move(SpnEditUbicacionHor->value(), etiqueta->y());
        // Only catalog fields take a size; fixed texts size themselves to their text.
        TVariableFormulario variable;
        if (BuscarVariable(etiqueta->Texto(), variable)) {
            if (emisor == SpnEditAltoCuadro)
                etiqueta->resize(etiqueta->width(), SpnEditAltoCuadro->value());
            else
                etiqueta->resize(SpnEditAnchoCuadro->value(), etiqueta->height());
        }
    } else if (auto* figura = qobject_cast<ControlFigura*>(ObjActivo.data())) {
        if (esSpin) {
            if (emisor == SpnEditUbicacionVer)
                figura->move(figura->x(), SpnEditUbicacionVer->value());
            else
                figura->move(SpnEditUbicacionHor->value(), figura->y());
            if (emisor == SpnEditAltoCuadro)
                figura->resize(figura->width(), SpnEditAltoCuadro->value());
            else
                figura->resize(SpnEditAnchoCuadro->value(), figura->height());
            if (emisor == SpnEditGrosorCuadro)
                figura->SetGrosorPluma(SpnEditGrosorCuadro->value());
        } else if (emisor == cxColorCboCuadro) {
            figura->SetColorRelleno(cxColorCboCuadro->Color());
        }
    }
}

void TFrmPrincipal::CargarTiposCodBarras() {
    CboBxCodBar->clear();
    CboBxCodBar->addItems({
        "Ean8",         "Ean13",          "Codabar",       "Code39Standard",
        "Code39Full",   "Code93Standard", "Code93Full",    "Code128",
        "ABCCodabar",   "25Datalogic",    "25Interleaved", "25Matrix",
        "25Industrial", "25IATA",         "25Invert",      "ITF",
        "ISBN",         "ISSN",           "ISMN",          "UPCA",
        "UPCE0",        "UPCE1",          "UPCShipping",   "JAN8",
        "JAN13",        "MSIPlessey",     "PostNet",       "OPC",
        "Ean128",       "25Coop",         "Code11",        "PZN",
        "PDF417",
    });
    // The list starts empty: no type is chosen.
    CboBxCodBar->setCurrentIndex(-1);
}

void TFrmPrincipal::PaperSizeChange() {}
void TFrmPrincipal::AplicarPapel() {}
void TFrmPrincipal::PageWidthEnter(QLineEdit*) {}
bool TFrmPrincipal::PageWidthKeyPress(QLineEdit*, QChar) {
    return true;
}
void TFrmPrincipal::PageWidthExit(QLineEdit*) {}
void TFrmPrincipal::cxChkBxMultiPageClick() {}
