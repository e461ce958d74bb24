/*
 * Drives the designer window through its own panel controls and reports what the page then holds.
 * The constructor creates and shows the window; the Agregar methods compare the last-used indexes
 * before and after an action to find the new element.
 */
#include "tests/designer/VentanaPrueba.h"

#include "report/PaginaReporte.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

VentanaPrueba::VentanaPrueba(bool habilitar) : f(std::make_unique<TFrmPrincipal>()) {
    f->FormCreate();
    if (habilitar)
        f->HabilitarEdicion(true);
    f->resize(1200, 900);
    f->show();
}

ControlEtiqueta* VentanaPrueba::AgregarTexto(const QString& texto) {
    const int antes = f->UltimaEtiqueta();
    f->EditDFijo->setText(texto);
    f->BitBtnDFijo->click();
    // An unchanged index means that the click added no label, and the caller gets null.
    return f->UltimaEtiqueta() > antes ? f->ALbl[f->UltimaEtiqueta()].data() : nullptr;
}

ControlElemento* VentanaPrueba::AgregarCampo(const QString& categoria, const QString& nombre) {
    // The category is chosen before the search, which sees only the names then listed.
    f->CboBoxTVar->setCurrentText(categoria);
    const auto items = f->LstBoxVars->findItems(nombre, Qt::MatchExactly);
    if (items.isEmpty())
        return nullptr;
    f->LstBoxVars->setCurrentItem(items.first());
    const int etiquetas = f->UltimaEtiqueta();
    const int codigos = f->UltimoCodBarras();
    emit f->LstBoxVars->itemDoubleClicked(items.first());
    // A field can become a barcode or a label, so both indexes are compared.
    if (f->UltimoCodBarras() > codigos)
        return f->ALblBarCod[f->UltimoCodBarras()].data();
    if (f->UltimaEtiqueta() > etiquetas)
        return f->ALbl[f->UltimaEtiqueta()].data();
    return nullptr;
}

QStringList VentanaPrueba::Resaltados() const {
    QStringList r;
    for (auto* e : f->TitleBand1->findChildren<ControlEtiqueta*>()) {
        if (e->ColorMarco() == clTeal)
            r << e->objectName();
        else if (e->ColorMarco() != clNone)
            r << e->objectName() + "?";
    }
    for (auto* s : f->TitleBand1->findChildren<ControlFigura*>()) {
        if (s->ColorPluma() == clTeal)
            r << s->objectName();
        else if (s->ColorPluma() != clBlack)
            r << s->objectName() + "?";
    }
    r.sort();
    return r;
}

QStringList VentanaPrueba::Apilado() const {
    QStringList r;
    // Qt keeps child widgets in stacking order, lowest first.
    for (QObject* o : f->TitleBand1->children()) {
        const auto* e = qobject_cast<ControlElemento*>(o);
        if (!e || e->isHidden())
            continue;
        const bool cuadro = qobject_cast<const ControlFigura*>(e) &&
                            e->objectName().startsWith(QLatin1String("Shp_"));
        r << (cuadro ? e->objectName() : QStringLiteral("·"));
    }
    return r;
}

void VentanaPrueba::TerminarBorrados() {
    // Asking for DeferredDelete explicitly matters: processEvents alone can leave these deletions
    // pending.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
