#include "designer/PanelPropiedades.h"

#include "designer/Categorias.h"
#include "designer/ControlesPrincipal.h"
#include "designer/SpinDosDigitos.h"
#include "dialogs/SelectorColor.h"
#include "report/PaginaReporte.h"
#include "util/Errores.h"
#include "util/Protegido.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <climits>
#include <cmath>

namespace {

constexpr int kAnchoPanel = 205;

// A label beside an input: the label's text (without its colon) is what assistive
// technology reads for the input, and Alt plus its mnemonic focuses it.
QLabel* Rotulo(const QString& texto, QWidget* campo, const QString& nombreAccesible = {}) {
    auto* l = new QLabel(texto);
    l->setBuddy(campo);
    QString nombre = nombreAccesible;
    if (nombre.isEmpty()) {
        nombre = texto;
        nombre.remove(u'&');
        nombre.remove(u':');
        nombre = nombre.simplified();
    }
    campo->setAccessibleName(nombre);
    return l;
}

// A label above a drop-down list. The list gets no name of its own: screen readers name it
// by this label (the buddy relation) and then read its current entry, which a closed list
// gives only as its name.
QLabel* RotuloDeLista(const QString& texto, QComboBox* lista) {
    auto* l = new QLabel(texto);
    l->setBuddy(lista);
    return l;
}

template <typename T> T* Nombrado(T* w, const char* nombre) {
    w->setObjectName(QLatin1String(nombre));
    return w;
}

QSpinBox* SpinLibre(const char* nombre) {
    auto* s = Nombrado(new QSpinBox, nombre);
    s->setRange(INT_MIN, INT_MAX);
    s->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // Opaque, so that showing a new value repaints the field alone and not the group box
    // behind it, title and frame, on every step of a drag.
    s->setAutoFillBackground(true);
    return s;
}

QPushButton* Boton(const QString& texto, const char* nombre) {
    return Nombrado(new QPushButton(texto), nombre);
}

} // namespace

PanelPropiedades::PanelPropiedades(ControlesPrincipal& controles) : c_(controles) {
    ControlesPrincipal& c = c_;
    // The document's part scrolls; the active element's part stays at the foot, in sight.
    c.PnlRight = Nombrado(new QWidget, "PnlRight");
    c.PnlRight->setFixedWidth(kAnchoPanel + 18);
    // Opaque, so that a field repainted on every step of a drag or a key does not repaint the
    // window behind the panel too.
    c.PnlRight->setAutoFillBackground(true);
    auto* panel = new QVBoxLayout(c.PnlRight);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(4);

    auto* documento = Nombrado(new QWidget, "PnlDocumento");
    documento->setFixedWidth(kAnchoPanel);
    auto* col = new QVBoxLayout(documento);
    col->setContentsMargins(2, 2, 2, 2);
    col->setSpacing(4);
    c.PageCtrl = Nombrado(new QTabWidget, "PageCtrl");
    c.TabSheetForm = CrearPestanaFormulario();
    c.TabSheetDEmisor = CrearPestanaVariables();
    c.PageCtrl->addTab(c.TabSheetForm, QStringLiteral("Formulario"));
    c.PageCtrl->addTab(c.TabSheetDEmisor, QStringLiteral("Variables"));
    col->addWidget(c.PageCtrl);

    c.GroupBox14 = Nombrado(new QGroupBox(QStringLiteral("Datos Fijos")), "GroupBox14");
    auto* fijos = new QHBoxLayout(c.GroupBox14);
    c.EditDFijo = Nombrado(new QLineEdit, "EditDFijo");
    c.EditDFijo->setAccessibleName(QStringLiteral("Texto fijo"));
    c.BitBtnDFijo = Boton(QStringLiteral("Agregar"), "BitBtnDFijo");
    fijos->addWidget(c.EditDFijo, 1);
    fijos->addWidget(c.BitBtnDFijo);
    col->addWidget(c.GroupBox14);
    c.BitBtnCuadros = Boton(QStringLiteral("Agregar Cuadro"), "BitBtnCuadros");
    c.BitBtnAgregarImg = Boton(QStringLiteral("Agregar Imagen"), "BitBtnAgregarImg");
    col->addWidget(c.BitBtnCuadros);
    col->addWidget(c.BitBtnAgregarImg);
    col->addStretch(1);

    auto* desplaza = Nombrado(new QScrollArea, "ScrlBoxPanel");
    desplaza->setWidget(documento);
    desplaza->setWidgetResizable(true);
    desplaza->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Not a control: a click on an empty part of the panel leaves the focus where it was.
    desplaza->setFocusPolicy(Qt::NoFocus);
    desplaza->setFrameShape(QFrame::NoFrame);
    panel->addWidget(desplaza, 1);

    auto* pie = new QVBoxLayout;
    pie->setContentsMargins(2, 0, 2, 2);
    pie->setSpacing(4);
    pie->addWidget(CrearPropiedades());
    c.JvXPButton1 = Boton(QStringLiteral("&Métrica"), "JvXPButton1");
    c.JvXPBtnPrev = Boton(QStringLiteral("&Preview [F9]"), "JvXPBtnPrev");
    pie->addWidget(c.JvXPButton1);
    pie->addWidget(c.JvXPBtnPrev);
    panel->addLayout(pie);
    widget_ = c.PnlRight;
}

QWidget* PanelPropiedades::CrearPestanaFormulario() {
    ControlesPrincipal& c = c_;
    auto* pagina = Nombrado(new QWidget, "TabSheetForm");
    auto* col = new QVBoxLayout(pagina);
    col->setContentsMargins(2, 2, 2, 2);

    c.PaperSizeGB = Nombrado(new QGroupBox, "PaperSizeGB");
    auto* papel = new QGridLayout(c.PaperSizeGB);
    c.PaperSize = Nombrado(new QComboBox, "PaperSize");
    c.PaperSize->setEditable(false);
    c.PaperSize->setMinimumContentsLength(10);
    c.PaperSize->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c.PageLength = Nombrado(new QLineEdit, "PageLength");
    c.PageWidth = Nombrado(new QLineEdit, "PageWidth");
    c.OrientationCB = Nombrado(new QComboBox, "OrientationCB");
    c.OrientationCB->addItems({QStringLiteral("Portrait"), QStringLiteral("Landscape")});
    c.cxChkBxMultiPage =
        Nombrado(new QCheckBox(QStringLiteral("Multi página")), "cxChkBxMultiPage");
    papel->addWidget(RotuloDeLista(QStringLiteral("Tamaño papel :"), c.PaperSize), 0, 0, 1, 2);
    papel->addWidget(c.PaperSize, 1, 0, 1, 2);
    papel->addWidget(
        Rotulo(QStringLiteral("Alto y Ancho en MM :"), c.PageLength, QStringLiteral("Alto en MM")),
        2, 0, 1, 2);
    c.PageWidth->setAccessibleName(QStringLiteral("Ancho en MM"));
    papel->addWidget(c.PageLength, 3, 0);
    papel->addWidget(c.PageWidth, 3, 1);
    papel->addWidget(RotuloDeLista(QStringLiteral("Orientación :"), c.OrientationCB), 4, 0, 1, 2);
    papel->addWidget(c.OrientationCB, 5, 0, 1, 2);
    papel->addWidget(c.cxChkBxMultiPage, 6, 0, 1, 2);
    col->addWidget(c.PaperSizeGB);

    c.GroupBox4 = Nombrado(new QGroupBox, "GroupBox4");
    auto* renglones = new QGridLayout(c.GroupBox4);
    c.JvSpinEditCRenglones = Nombrado(new SpinDosDigitos, "JvSpinEditCRenglones");
    c.JvSpinEditCRenglones->setRange(1, 64);
    c.JvSpinEditCRenglones->setFixedWidth(52);
    c.JvSpinEditCRenglones->setValue(1);
    c.JvSpinEditCMaxDesc = Nombrado(new SpinDosDigitos, "JvSpinEditCMaxDesc");
    c.JvSpinEditCMaxDesc->setRange(1, 120);
    c.JvSpinEditCMaxDesc->setFixedWidth(52);
    c.JvSpinEditCMaxDesc->setValue(120);
    renglones->addWidget(Rotulo(QStringLiteral("Cantidad Renglones :"), c.JvSpinEditCRenglones), 0,
                         0);
    renglones->addWidget(c.JvSpinEditCRenglones, 0, 1);
    QLabel* largoMax =
        Rotulo(QStringLiteral("Largo Max.de la descripcion\nen Renglones"), c.JvSpinEditCMaxDesc,
               QStringLiteral("Largo Max.de la descripcion en Renglones"));
    largoMax->setWordWrap(true);
    renglones->addWidget(largoMax, 1, 0);
    renglones->addWidget(c.JvSpinEditCMaxDesc, 1, 1);
    col->addWidget(c.GroupBox4);

    c.GrpBoxDefFont =
        Nombrado(new QGroupBox(QStringLiteral("Fuente por defecto")), "GrpBoxDefFont");
    auto* fuente = new QFormLayout(c.GrpBoxDefFont);
    c.EditNameDef = Nombrado(new QLineEdit, "EditNameDef");
    c.EditSizeDef = Nombrado(new QLineEdit, "EditSizeDef");
    c.EditStyleDef = Nombrado(new QLineEdit, "EditStyleDef");
    c.EditColorDef = Nombrado(new QLineEdit, "EditColorDef");
    for (QLineEdit* e : {c.EditNameDef, c.EditSizeDef, c.EditStyleDef, c.EditColorDef})
        e->setReadOnly(true);
    c.EditColorDef->setAutoFillBackground(true);
    fuente->addRow(Rotulo(QStringLiteral("Fuente :"), c.EditNameDef), c.EditNameDef);
    fuente->addRow(Rotulo(QStringLiteral("Tamaño :"), c.EditSizeDef), c.EditSizeDef);
    fuente->addRow(Rotulo(QStringLiteral("Estilo :"), c.EditStyleDef), c.EditStyleDef);
    fuente->addRow(Rotulo(QStringLiteral("Color :"), c.EditColorDef), c.EditColorDef);
    // The group only shows the default font.
    c.GrpBoxDefFont->setEnabled(false);
    col->addWidget(c.GrpBoxDefFont);
    c.BitBtn1 = Boton(QStringLiteral("Cambiar Fuente"), "BitBtn1");
    c.BitBtn1->setToolTip(QStringLiteral("Cambiar Fuente por Defecto"));
    c.BitBtn1->setAccessibleName(QStringLiteral("Cambiar Fuente por Defecto"));
    col->addWidget(c.BitBtn1);
    col->addStretch(1);
    return pagina;
}

QWidget* PanelPropiedades::CrearPestanaVariables() {
    ControlesPrincipal& c = c_;
    auto* pagina = Nombrado(new QWidget, "TabSheetDEmisor");
    auto* col = new QVBoxLayout(pagina);
    col->setContentsMargins(2, 2, 2, 2);
    c.CboBoxTVar = Nombrado(new QComboBox, "CboBoxTVar");
    c.CboBoxTVar->setEditable(true);
    c.CboBoxTVar->setInsertPolicy(QComboBox::NoInsert);
    for (const TEntradaCategoria& e : kEntradasCategoria)
        c.CboBoxTVar->addItem(QString::fromLatin1(e.texto));
    // The list starts on "Emisor", so its fields show before a category is picked.
    c.CboBoxTVar->setCurrentIndex(0);
    c.LstBoxVars = Nombrado(new QListWidget, "LstBoxVars");
    c.LstBoxVars->setAccessibleName(QStringLiteral("Variables"));
    c.LstBoxVars->setMinimumHeight(260);
    col->addWidget(RotuloDeLista(QStringLiteral("Categoría :"), c.CboBoxTVar));
    col->addWidget(c.CboBoxTVar);
    col->addWidget(c.LstBoxVars, 1);
    return pagina;
}

QWidget* PanelPropiedades::CrearPropiedades() {
    ControlesPrincipal& c = c_;
    c.HrpBxProp =
        Nombrado(new QGroupBox(QStringLiteral("  Propiedades del Item Activo")), "HrpBxProp");
    auto* col = new QVBoxLayout(c.HrpBxProp);
    col->setContentsMargins(4, 4, 4, 4);

    c.PnlPosition = Nombrado(new QWidget, "PnlPosition");
    auto* pos = new QFormLayout(c.PnlPosition);
    pos->setContentsMargins(0, 0, 0, 0);
    c.SpnEditUbicacionVer = SpinLibre("SpnEditUbicacionVer");
    c.SpnEditUbicacionHor = SpinLibre("SpnEditUbicacionHor");
    // The same position in millimetres beside the pixels, the unit of the paper form, and
    // measured as on it: from the paper's corner, not from the band's inside the margins.
    auto conMm = [](QSpinBox* campo, QLabel*& mm, const char* nombre, bool horizontal) {
        // From the paper's corner where the printout puts it, not rounded to the page's
        // pixels: a position prints where its millimetres say.
        auto desdeHoja = [horizontal](int pixeles) {
            const QPointF hoja = PaginaReporte::EsquinaHoja();
            return double(pixeles) - (horizontal ? hoja.x() : hoja.y());
        };
        auto* fila = new QWidget;
        auto* h = new QHBoxLayout(fila);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(3);
        h->addWidget(campo, 1);
        mm = Nombrado(new QLabel(TextoMm(desdeHoja(campo->value()))), nombre);
        h->addWidget(mm);
        // An unbounded field asks for room for ten digits; with the millimetres beside it
        // the narrow panel would squeeze its label away.
        campo->setMinimumWidth(campo->fontMetrics().horizontalAdvance(QStringLiteral("-000000")) +
                               24);
        // A fixed size for the lengths of a page (to "-999,9 mm"): a new text then asks no new
        // layout of the panel, which a drag or a key would otherwise pay at every step. A
        // longer one widens it.
        auto ancho = [mm](const QString& texto) {
            return mm->fontMetrics().horizontalAdvance(texto) + 2;
        };
        mm->setFixedSize(ancho(TextoMm(-3776)), mm->sizeHint().height());
        mm->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QObject::connect(campo, &QSpinBox::valueChanged, mm,
                         Protegido(mm, [mm, ancho, desdeHoja](int valor) {
                             const QString texto = TextoMm(desdeHoja(valor));
                             mm->setText(texto);
                             if (ancho(texto) > mm->width())
                                 mm->setFixedWidth(ancho(texto));
                         }));
        return fila;
    };
    pos->addRow(Rotulo(QStringLiteral("Vertical     :"), c.SpnEditUbicacionVer),
                conMm(c.SpnEditUbicacionVer, c.LblUbicacionVerMm, "LblUbicacionVerMm", false));
    pos->addRow(Rotulo(QStringLiteral("Horizontal :"), c.SpnEditUbicacionHor),
                conMm(c.SpnEditUbicacionHor, c.LblUbicacionHorMm, "LblUbicacionHorMm", true));
    // Opaque, so a field's repaint stops at it and never paints the group's frame beneath.
    c.PnlPosition->setAutoFillBackground(true);
    col->addWidget(c.PnlPosition);

    c.GrpBxCuadroActivo =
        Nombrado(new QGroupBox(QStringLiteral("Cuadro Activo")), "GrpBxCuadroActivo");
    auto* cuadro = new QGridLayout(c.GrpBxCuadroActivo);
    c.SpnEditAltoCuadro = SpinLibre("SpnEditAltoCuadro");
    c.SpnEditAnchoCuadro = SpinLibre("SpnEditAnchoCuadro");
    c.SpnEditGrosorCuadro = SpinLibre("SpnEditGrosorCuadro");
    c.cxColorCboCuadro = Nombrado(new SelectorColor, "cxColorCboCuadro");
    cuadro->addWidget(
        Rotulo(QStringLiteral("Alto y Ancho :"), c.SpnEditAltoCuadro, QStringLiteral("Alto")), 0, 0,
        1, 2);
    c.SpnEditAnchoCuadro->setAccessibleName(QStringLiteral("Ancho"));
    cuadro->addWidget(c.SpnEditAltoCuadro, 1, 0);
    cuadro->addWidget(c.SpnEditAnchoCuadro, 1, 1);
    cuadro->addWidget(Rotulo(QStringLiteral("Grosor Trazo :"), c.SpnEditGrosorCuadro), 2, 0);
    cuadro->addWidget(c.SpnEditGrosorCuadro, 2, 1);
    cuadro->addWidget(RotuloDeLista(QStringLiteral("Color de relleno :"), c.cxColorCboCuadro), 3, 0,
                      1, 2);
    cuadro->addWidget(c.cxColorCboCuadro, 4, 0, 1, 2);
    col->addWidget(c.GrpBxCuadroActivo);

    c.Panel1 = Nombrado(new QWidget, "Panel1");
    auto* codigos = new QVBoxLayout(c.Panel1);
    codigos->setContentsMargins(0, 0, 0, 0);
    c.CboBxCodBar = Nombrado(new QComboBox, "CboBxCodBar");
    c.CboBxCodBar->setEditable(true);
    c.CboBxCodBar->setInsertPolicy(QComboBox::NoInsert);
    c.ChkMuestraValorCodBar = Nombrado(new QCheckBox(QStringLiteral("Muestra Valor Cod.Barras :")),
                                       "ChkMuestraValorCodBar");
    codigos->addWidget(Rotulo(QStringLiteral("Tipo Cod.Barras :"), c.CboBxCodBar));
    codigos->addWidget(c.CboBxCodBar);
    codigos->addWidget(c.ChkMuestraValorCodBar);
    col->addWidget(c.Panel1);

    return c.HrpBxProp;
}

QScopedValueRollback<bool> PanelPropiedades::SinEventos() {
    return QScopedValueRollback<bool>(eventos_, false);
}

void PanelPropiedades::MostrarValor(QSpinBox* campo, int valor) {
    if (diferido_) {
        pendientes_.insert(campo, valor);
        return;
    }
    // A spin box repaints itself, and what lies behind it, even when given the value it shows.
    if (campo->value() != valor) {
        campo->setValue(valor);
        ++escrituras_;
    }
}

void PanelPropiedades::MostrarPendientes() {
    diferido_ = false;
    const auto sinEventos = SinEventos();
    bool escrito = false;
    for (auto it = pendientes_.cbegin(); it != pendientes_.cend(); ++it) {
        if (it.key()->value() != it.value()) {
            it.key()->setValue(it.value());
            escrito = true;
        }
    }
    pendientes_.clear();
    if (escrito)
        ++escrituras_;
}

void PanelPropiedades::MostrarPosicion(int arriba, int izquierda) {
    MostrarValor(c_.SpnEditUbicacionVer, arriba);
    MostrarValor(c_.SpnEditUbicacionHor, izquierda);
}

void PanelPropiedades::MostrarTamano(int alto, int ancho) {
    MostrarValor(c_.SpnEditAltoCuadro, alto);
    MostrarValor(c_.SpnEditAnchoCuadro, ancho);
}

void PanelPropiedades::MostrarSinActivo() {
    MostrarPosicion(0, 0);
    MostrarTamano(0, 0);
    MostrarValor(c_.SpnEditGrosorCuadro, 0);
    c_.cxColorCboCuadro->SetColor(clWhite);
}

QString PanelPropiedades::FormatoMm(double mm) {
    QLocale local;
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    return local.toString(mm, 'f', 2);
}

double PanelPropiedades::MmDeCampo(const QLineEdit* campo) {
    bool ok = false;
    const double valor = QLocale().toDouble(campo->text(), &ok);
    if (!ok)
        throw ErrorConversion(
            QStringLiteral("'%1' no es un valor numérico válido").arg(campo->text()));
    return valor;
}

void PanelPropiedades::MostrarTamanoPagina(double anchoMm, double largoMm) {
    c_.PageWidth->setText(FormatoMm(anchoMm));
    c_.PageLength->setText(FormatoMm(largoMm));
    // A size field the user is in compares its exit with what the program has just written
    // (an opened template, an undone step, another paper), not with what it held on entry.
    if (CampoTamanoEnEdicion)
        Saver = CampoTamanoEnEdicion->text();
}

QString PanelPropiedades::TextoMm(double pixeles) {
    // A pixel spans a quarter of a millimetre: the pixel nearest to 10 mm reads 10,0 and not
    // the 10,1 of its exact length, as a typed page size comes back as typed. Any other reads
    // its nearest tenth, which is always within the pixel.
    constexpr double kMmPorPixel = 25.4 / 96.0;
    const double exacto = pixeles * kMmPorPixel;
    const double entero = std::round(exacto);
    const double mm = std::abs(entero / kMmPorPixel - pixeles) <= 0.5 ? entero : exacto;
    return QLocale().toString(mm, 'f', 1) + QStringLiteral(" mm");
}
