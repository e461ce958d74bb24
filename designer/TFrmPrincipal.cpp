#include "designer/TFrmPrincipal.h"

#include "designer/ControlEtiqueta.h"
#include "designer/ControlFigura.h"
#include "designer/Deshacer.h"
#include "designer/EdicionPagina.h"
#include "designer/FondoPagina.h"
#include "designer/ListaAccesible.h"
#include "designer/MenusPrincipal.h"
#include "designer/PanelPropiedades.h"
#include "designer/Portapapeles.h"
#include "designer/SeleccionPagina.h"
#include "designer/Zoom.h"
#include "dialogs/SelectorColor.h"
#include "platform/FuenteCodBarras.h"
#include "report/PaginaReporte.h"
#include "report/TablaPapeles.h"
#include "util/Protegido.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QValidator>
#include <climits>
#include <exception>

namespace {

template <typename T> T* Nombrado(T* w, const char* nombre) {
    w->setObjectName(QLatin1String(nombre));
    return w;
}

// The edit that holds the focus after a selection. Arrow keys are the element commands
// keys: one the edit leaves unused (Shift+Down, Ctrl+Up) must not go on to scroll the page.
class EditFoco : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    bool event(QEvent* e) override {
        // Its text is nobody's work: undo and redo keys undo the document's steps, and
        // the selection and clipboard keys act on the elements.
        if (e->type() == QEvent::ShortcutOverride) {
            const auto* tecla = static_cast<QKeyEvent*>(e);
            if (tecla->matches(QKeySequence::Undo) || tecla->matches(QKeySequence::Redo) ||
                tecla->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y) ||
                tecla->matches(QKeySequence::SelectAll) || tecla->matches(QKeySequence::Copy) ||
                tecla->matches(QKeySequence::Cut) || tecla->matches(QKeySequence::Paste)) {
                e->ignore();
                return true;
            }
        }
        return QLineEdit::event(e);
    }

    void keyPressEvent(QKeyEvent* e) override {
        QLineEdit::keyPressEvent(e);
        if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right || e->key() == Qt::Key_Up ||
            e->key() == Qt::Key_Down)
            e->accept();
    }
};

// The grey area around the page, with a frame that shows where the paper ends even where
// the band reaches its edge.
class AreaPagina : public QWidget {
public:
    static constexpr int kBorde = 8;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QColor(96, 96, 96));
        for (const QWidget* pagina : findChildren<PaginaReporte*>(Qt::FindDirectChildrenOnly))
            p.drawRect(pagina->geometry().adjusted(-1, -1, 0, 0));
    }
};

// A character typed into a field, as opposed to an editing key (Tab, Delete, Backspace, arrows,
// Home/End) or a shortcut (Ctrl+A, Ctrl+V), which Qt also gives a text. AltGr arrives as
// Ctrl+Alt and types.
bool EsCaracterEscrito(const QKeyEvent* e) {
    if (e->text().isEmpty() || !e->text()[0].isPrint())
        return false;
    const Qt::KeyboardModifiers m = e->modifiers();
    const bool altGr = m.testFlag(Qt::ControlModifier) && m.testFlag(Qt::AltModifier);
    return altGr || !(m & (Qt::ControlModifier | Qt::MetaModifier));
}

// Whether a focus change means the user went to another control of the window. The focus that
// goes to another window (a message box included), a menu or a popup comes back to the same
// control: the user never left it.
bool SaleDelControl(Qt::FocusReason razon) {
    return razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason &&
           razon != Qt::MenuBarFocusReason;
}

// What a size field accepts as a whole: only characters that could have been typed into it,
// so a pasted text is refused whole when it holds one that could not.
class ValidadorTamano : public QValidator {
public:
    explicit ValidadorTamano(QLineEdit* campo) : QValidator(campo), campo_(campo) {}

    State validate(QString& texto, int&) const override {
        for (const QChar c : texto) {
            if (!TFrmPrincipal::PageWidthKeyPress(campo_, c))
                return Invalid;
        }
        return Acceptable;
    }

private:
    QLineEdit* campo_;
};

} // namespace

TFrmPrincipal::TFrmPrincipal(QWidget* parent) : QMainWindow(parent) {
    InstalarListasAccesibles();
    setObjectName(QStringLiteral("FrmPrincipal"));
    setWindowTitle(QStringLiteral("Diseño de Formulario"));
    QFont fuente(FamiliaParaDibujar(QStringLiteral("MS Sans Serif")));
    fuente.setPixelSize(11);
    setFont(fuente);

    CrearMenus();

    // The page on the left in a scrolling area, the panel on the right.
    auto* central = new QWidget;
    auto* fila = new QHBoxLayout(central);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(0);

    auto* area = ScrlBoxPagina = Nombrado(new QScrollArea, "ScrlBoxPagina");
    auto* cliente = new AreaPagina;
    cliente->setObjectName(QStringLiteral("AreaCliente"));
    // Only keys go to this edit: it sits behind the page so nobody sees it.
    cxTextEditFocus =
        Nombrado(new EditFoco(QStringLiteral("SoloUsadoParaFocus"), cliente), "cxTextEditFocus");
    cxTextEditFocus->setAccessibleName(QStringLiteral("Superficie de diseño"));
    cxTextEditFocus->setGeometry(AreaPagina::kBorde + 4, AreaPagina::kBorde + 4, 120, 20);
    QRFrm = new PaginaReporte(cliente);
    TitleBand1 = QRFrm->Banda();
    QRFrm->move(AreaPagina::kBorde, AreaPagina::kBorde);
    cliente->setMinimumSize(QRFrm->size() + QSize(2, 2) * AreaPagina::kBorde);
    connect(QRFrm, &PaginaReporte::TamanoCambiado, cliente, Protegido(this, [this, cliente] {
                cliente->setMinimumSize(QRFrm->size() + QSize(2, 2) * AreaPagina::kBorde);
                cliente->update();
            }));
    area->setWidget(cliente);
    area->setWidgetResizable(true);
    area->setBackgroundRole(QPalette::Dark);
    // Neither scroll area is a control: a click on an empty part of the page or of the panel
    // leaves the focus, and with it the keys, where it was.
    area->setFocusPolicy(Qt::NoFocus);
    fila->addWidget(PrepararGuias(*this, area), 1);

    Panel = std::make_unique<PanelPropiedades>(*this);
    fila->addWidget(Panel->Widget());
    setCentralWidget(central);
    // Controls are built in the panel's order from top to bottom, so Tab follows it as built.

    // Keys of these controls also reach the window's key commands; the size fields check
    // what is typed and apply it when left.
    for (QWidget* w : ControlesConTeclasDeVentana())
        w->installEventFilter(this);
    seleccion_ = std::make_unique<SeleccionPagina>(*this);
    edicion_ = std::make_unique<EdicionPagina>(*this);
    zoom_ = new ZoomPagina(*this);
    Fondo = std::make_unique<FondoPagina>(*this);
    EstablecerZoom(100);
    connect(Nuevo, &QAction::triggered, this, Protegido(this, &TFrmPrincipal::NuevoClick));
    connect(Abrir1, &QAction::triggered, this, Protegido(this, &TFrmPrincipal::Abrir1Click));
    connect(Guardar, &QAction::triggered, this, Protegido(this, &TFrmPrincipal::GuardarClick));
    connect(Guardarcomo, &QAction::triggered, this,
            Protegido(this, &TFrmPrincipal::GuardarcomoClick));
    connect(Preview1, &QAction::triggered, this, Protegido(this, &TFrmPrincipal::JvXPBtnPrevClick));
    connect(JvXPBtnPrev, &QPushButton::clicked, this,
            Protegido(this, &TFrmPrincipal::JvXPBtnPrevClick));
    connect(Salir, &QAction::triggered, this, Protegido(this, &TFrmPrincipal::SalirClick));
    connect(Salir1, &QAction::triggered, this, Protegido(this, &TFrmPrincipal::SalirClick));
    connect(Eliminar, &QAction::triggered, this, Protegido(this, &TFrmPrincipal::EliminarClick));
    connect(PegarObjeto1, &QAction::triggered, this,
            Protegido(this, &TFrmPrincipal::PegarObjeto1Click));
    connect(CambiarFuente, &QAction::triggered, this,
            Protegido(this, &TFrmPrincipal::CambiarFuenteClick));
    connect(MDraft10, &QAction::triggered, this, Protegido(this, &TFrmPrincipal::MDraft10Click));
    connect(MDraft12, &QAction::triggered, this, Protegido(this, &TFrmPrincipal::MDraft12Click));
    connect(TomarFuenteXDefecto, &QAction::triggered, this,
            Protegido(this, &TFrmPrincipal::TomarFuenteXDefectoClick));
    connect(EstablecerFuenteXDefecto, &QAction::triggered, this,
            Protegido(this, &TFrmPrincipal::EstablecerFuenteXDefectoClick));
    connect(CopiarPropRenglon, &QAction::triggered, this,
            Protegido(this, &TFrmPrincipal::CopiarPropRenglonClick));
    connect(PaperSize, &QComboBox::currentIndexChanged, this,
            Protegido(this, &TFrmPrincipal::PaperSizeChange));
    connect(OrientationCB, &QComboBox::currentIndexChanged, this,
            Protegido(this, &TFrmPrincipal::PaperSizeChange));
    connect(cxChkBxMultiPage, &QCheckBox::clicked, this,
            Protegido(this, &TFrmPrincipal::cxChkBxMultiPageClick));
    for (QLineEdit* campo : {PageWidth, PageLength}) {
        campo->setValidator(new ValidadorTamano(campo));
        connect(campo, &QLineEdit::returnPressed, this,
                Protegido(this, [this, campo] { PageWidthExit(campo); }));
    }
    connect(BitBtn1, &QPushButton::clicked, this, Protegido(this, &TFrmPrincipal::BitBtn1Click));
    connect(BitBtnDFijo, &QPushButton::clicked, this,
            Protegido(this, [this] { LstBoxVarsDblClick(BitBtnDFijo); }));
    connect(EditDFijo, &QLineEdit::returnPressed, this,
            Protegido(this, [this] { LstBoxVarsDblClick(BitBtnDFijo); }));
    connect(BitBtnCuadros, &QPushButton::clicked, this,
            Protegido(this, &TFrmPrincipal::BitBtnCuadrosClick));
    connect(BitBtnAgregarImg, &QPushButton::clicked, this,
            Protegido(this, &TFrmPrincipal::BitBtnAgregarImgClick));
    connect(CboBoxTVar, &QComboBox::currentTextChanged, this,
            Protegido(this, &TFrmPrincipal::CboBoxTVarChange));
    // A double click adds the field (Enter too, through the window's key filter). Not on
    // activation: where the desktop activates items on one click, a click only selects.
    connect(LstBoxVars, &QListWidget::itemDoubleClicked, this,
            Protegido(this, [this] { LstBoxVarsDblClick(LstBoxVars); }));
    for (QSpinBox* s : {SpnEditUbicacionVer, SpnEditUbicacionHor, SpnEditAltoCuadro,
                        SpnEditAnchoCuadro, SpnEditGrosorCuadro}) {
        connect(s, &QSpinBox::valueChanged, this,
                Protegido(this, [this, s] { EditUbicacionVerExit(s); }));
        connect(s, &QSpinBox::editingFinished, this,
                Protegido(this, [this, s] { EditUbicacionVerExit(s); }));
    }
    connect(cxColorCboCuadro, &SelectorColor::ColorCambiado, this,
            Protegido(this, [this] { EditUbicacionVerExit(cxColorCboCuadro); }));
    connect(SubirBajarCampos1, &QAction::triggered, this,
            Protegido(this, &TFrmPrincipal::SubirBajarCampos1Click));
    connect(IzqDerCampos1, &QAction::triggered, this,
            Protegido(this, &TFrmPrincipal::IzqDerCampos1Click));
    // The row count and the description length are saved with the template too.
    for (QSpinBox* s : {JvSpinEditCRenglones, JvSpinEditCMaxDesc})
        connect(s, &QSpinBox::valueChanged, this, Protegido(this, [this, s] {
                    const bool renglones = s == JvSpinEditCRenglones;
                    Editar(CambioDePagina(renglones ? QStringLiteral("cantidad de renglones")
                                                    : QStringLiteral("largo de descripción"),
                                          {}, renglones ? kFusionRenglones : kFusionLargoDesc));
                }));
    connect(Deshacer, &QAction::triggered, this, Protegido(this, &TFrmPrincipal::DeshacerClick));
    connect(Rehacer, &QAction::triggered, this, Protegido(this, &TFrmPrincipal::RehacerClick));
    ReiniciarHistorial();
    // The metric display lasts while a mouse button holds either button down.
    connect(JvXPButton1, &QPushButton::pressed, this,
            Protegido(this, &TFrmPrincipal::ToolBtnMetMouseDown));
    connect(JvXPButton1, &QPushButton::released, this,
            Protegido(this, &TFrmPrincipal::ToolBtnMetMouseUp));
    connect(ToolBtnMet, &QToolButton::pressed, this,
            Protegido(this, &TFrmPrincipal::ToolBtnMetMouseDown));
    connect(ToolBtnMet, &QToolButton::released, this,
            Protegido(this, &TFrmPrincipal::ToolBtnMetMouseUp));
}

QList<QWidget*> TFrmPrincipal::ControlesConTeclasDeVentana() const {
    return {PaperSize,
            PageWidth,
            PageLength,
            OrientationCB,
            JvSpinEditCRenglones,
            JvSpinEditCMaxDesc,
            LstBoxVars,
            SpnEditAltoCuadro,
            SpnEditAnchoCuadro,
            SpnEditGrosorCuadro,
            SpnEditUbicacionVer,
            SpnEditUbicacionHor,
            JvXPBtnPrev,
            cxTextEditFocus};
}

bool TFrmPrincipal::eventFilter(QObject* objeto, QEvent* evento) {
    auto* campo = qobject_cast<QLineEdit*>(objeto);
    const bool campoDeTamano = campo && (campo == PageWidth || campo == PageLength);
    bool atendido = false;
    const bool sinError = EjecutarProtegido(this, [&] {
        switch (evento->type()) {
        case QEvent::KeyPress: {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            const bool usada = FormKeyDown(objeto, tecla->key(), tecla->modifiers());
            // No control uses F9; let it not travel on to the window and run the preview twice.
            if (tecla->key() == Qt::Key_F9)
                atendido = true;
            // A number field would step by the arrow that has just moved or sized the element
            // (by ten with Ctrl), and its step would reach the element too; a list would take
            // the next paper, orientation or field along with the resize.
            else if (usada && (qobject_cast<QAbstractSpinBox*>(objeto) ||
                               qobject_cast<QComboBox*>(objeto) || objeto == LstBoxVars))
                atendido = true;
            else if (campoDeTamano && EsCaracterEscrito(tecla) &&
                     !PageWidthKeyPress(campo, tecla->text()[0]))
                atendido = true;
            else if (objeto == LstBoxVars &&
                     (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
                LstBoxVarsDblClick(LstBoxVars);
                atendido = true;
            }
            break;
        }
        case QEvent::FocusIn:
            // Coming back from another window or a menu is no new entry: the text of the
            // entry stays the one the exit compares with.
            if (campoDeTamano && campo != Panel->CampoTamanoEnEdicion) {
                Panel->CampoTamanoEnEdicion = campo;
                PageWidthEnter(campo);
            }
            break;
        case QEvent::FocusOut:
            if (campoDeTamano && SaleDelControl(static_cast<QFocusEvent*>(evento)->reason())) {
                Panel->CampoTamanoEnEdicion = nullptr;
                PageWidthExit(campo);
            }
            break;
        default:
            break;
        }
    });
    // A key whose command failed is abandoned; focus changes still reach the control.
    if (!sinError && evento->type() == QEvent::KeyPress)
        return true;
    return atendido || QMainWindow::eventFilter(objeto, evento);
}

void TFrmPrincipal::keyPressEvent(QKeyEvent* evento) {
    // The routed controls have had their keys acted on by the filter; every other control
    // keeps its keys, also those it leaves unused and Qt hands on to the window. So only a
    // key pressed with no control focused is the window's own.
    const QWidget* foco = focusWidget();
    if (!foco || foco == this)
        EjecutarProtegido(this, [&] { FormKeyDown(this, evento->key(), evento->modifiers()); });
    QMainWindow::keyPressEvent(evento);
}

void TFrmPrincipal::closeEvent(QCloseEvent* evento) {
    // Ignored until the question is settled: a save that fails by an error leaves the window
    // open on the work it could not write.
    evento->ignore();
    EjecutarProtegido(this, [&] {
        if (FormClose())
            evento->accept();
    });
}

TFrmPrincipal::~TFrmPrincipal() {
    // The children outlive this part of the window: their last signals and events (a spin
    // box losing the focus as it dies) must not reach it.
    for (QWidget* w : ControlesConTeclasDeVentana())
        w->removeEventFilter(this);
    for (QObject* hijo : findChildren<QObject*>())
        QObject::disconnect(hijo, nullptr, this, nullptr);
}

void TFrmPrincipal::CrearMenus() {
    auto accion = [this](const QString& texto, const char* nombre) {
        auto* a = new QAction(texto, this);
        a->setObjectName(QLatin1String(nombre));
        return a;
    };
    Nuevo = accion(QStringLiteral("&Nuevo"), "Nuevo");
    Abrir1 = accion(QStringLiteral("&Abrir"), "Abrir1");
    Guardar = accion(QStringLiteral("&Guardar"), "Guardar");
    Guardarcomo = accion(QStringLiteral("Guardar co&mo..."), "Guardarcomo");
    Preview1 = accion(QStringLiteral("&Preview"), "Preview1");
    Salir = accion(QStringLiteral("Sali&r"), "Salir");
    // The keys every Windows program gives these commands.
    Nuevo->setShortcut(QKeySequence::New);
    Abrir1->setShortcut(QKeySequence::Open);
    Guardar->setShortcut(QKeySequence::Save);
    SubirBajarCampos1 = accion(QStringLiteral("Subir / Bajar Campos"), "SubirBajarCampos1");
    IzqDerCampos1 = accion(QStringLiteral("Izq / Der Campos"), "IzqDerCampos1");
    Salir1 = accion(QStringLiteral("Sali&r"), "Salir1");
    historial_ = std::make_unique<HistorialEdicion>(*this);
    PilaDeshacer = historial_->Pila();
    Deshacer = accion(QStringLiteral("Deshacer"), "Deshacer");
    Deshacer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Deshacer->setEnabled(false);
    Rehacer = accion(QStringLiteral("Rehacer"), "Rehacer");
    Rehacer->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    Rehacer->setEnabled(false);
    // The entries name the step they would undo or redo.
    auto nombrar = [](QAction* a, const QString& prefijo) {
        return [a, prefijo](const QString& paso) {
            a->setText(paso.isEmpty() ? prefijo : prefijo + u' ' + paso);
        };
    };
    connect(PilaDeshacer, &QUndoStack::canUndoChanged, Deshacer, &QAction::setEnabled);
    connect(PilaDeshacer, &QUndoStack::canRedoChanged, Rehacer, &QAction::setEnabled);
    connect(PilaDeshacer, &QUndoStack::undoTextChanged, Deshacer,
            nombrar(Deshacer, QStringLiteral("Deshacer")));
    connect(PilaDeshacer, &QUndoStack::redoTextChanged, Rehacer,
            nombrar(Rehacer, QStringLiteral("Rehacer")));

    QMenuBar* barra = menuBar();
    barra->setObjectName(QStringLiteral("MainMenu"));
    QMenu* archivo = barra->addMenu(QStringLiteral("Archivo"));
    archivo->setObjectName(QStringLiteral("Archivo1"));
    archivo->addActions({Nuevo, Abrir1, Guardar, Guardarcomo, Preview1, Salir});
    CrearMenuRecientes(*this, archivo, Guardar);
    CrearMenuEjemplos(*this, archivo, Abrir1);
    QMenu* edicion = barra->addMenu(QStringLiteral("Edición"));
    edicion->setObjectName(QStringLiteral("Edicion1"));
    edicion->addActions({Deshacer, Rehacer});
    edicion->addSeparator();
    SeleccionarTodo1 = accion(QStringLiteral("Seleccionar &todo"), "SeleccionarTodo1");
    SeleccionarTodo1->setShortcut(QKeySequence::SelectAll);
    portapapeles_ = new PortapapelesPagina(*this, edicion);
    edicion->addAction(SeleccionarTodo1);
    edicion->addSeparator();
    edicion->addActions({SubirBajarCampos1, IzqDerCampos1});
    CrearMenuFormato(*this, barra);
    barra->addAction(Salir1);
    CrearMenuVer(*this, barra, Salir1);
    CrearMenuAyuda(*this, barra);

    ToolBar1 = addToolBar(QStringLiteral("Herramientas"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar1->addActions({Nuevo, Abrir1, Guardar});
    ToolBar1->addSeparator();
    ToolBar1->addAction(Preview1);
    ToolBar1->addSeparator();
    // The tool buttons of the commands, named as the rest of the program knows them.
    for (auto [accion, nombre] :
         {std::pair{Nuevo, "ToolButton1"}, std::pair{Guardar, "ToolButton2"},
          std::pair{Abrir1, "ToolButton3"}, std::pair{Preview1, "ToolButton4"}})
        ToolBar1->widgetForAction(accion)->setObjectName(QLatin1String(nombre));
    ToolBtnMet = Nombrado(new QToolButton, "ToolBtnMet");
    ToolBtnMet->setText(QStringLiteral("Métrica"));
    ToolBtnMet->setToolTip(QStringLiteral("Mantenga presionado para ver la métrica"));
    ToolBar1->addWidget(ToolBtnMet);
    // As on Windows tool bars, the buttons are no Tab stops: the window's keys (Escape,
    // Delete, Ctrl+arrows) would not reach from them, and their commands have menus and keys.
    for (QToolButton* boton : ToolBar1->findChildren<QToolButton*>())
        boton->setFocusPolicy(Qt::NoFocus);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    Eliminar = accion(QStringLiteral("&Eliminar"), "Eliminar");
    PegarObjeto1 = accion(QStringLiteral("Duplicar Objeto"), "PegarObjeto1");
    CambiarFuente = accion(QStringLiteral("Cambiar &Fuente"), "CambiarFuente");
    FuentesMatriz1 = new QMenu(QStringLiteral("Fuentes Matriz"), PopupMenu);
    FuentesMatriz1->setObjectName(QStringLiteral("FuentesMatriz1"));
    MDraft10 = accion(QStringLiteral("Draft10"), "MDraft10");
    MDraft12 = accion(QStringLiteral("Draft12"), "MDraft12");
    FuentesMatriz1->addActions({MDraft10, MDraft12});
    TomarFuenteXDefecto = accion(QStringLiteral("Pegar Fuente por Defecto"), "TomarFuenteXDefecto");
    EstablecerFuenteXDefecto =
        accion(QStringLiteral("Copiar Fuente por &Defecto"), "EstablecerFuenteXDefecto");
    CopiarPropRenglon = accion(QStringLiteral("Copiar Prop.de Renglon"), "CopiarPropRenglon");
    CopiarPropRenglon->setVisible(false);
    PopupMenu->addAction(Eliminar);
    PopupMenu->addSeparator();
    PopupMenu->addAction(PegarObjeto1);
    PopupMenu->addSeparator();
    PopupMenu->addAction(CambiarFuente);
    PopupMenu->addMenu(FuentesMatriz1);
    PopupMenu->addAction(TomarFuenteXDefecto);
    PopupMenu->addSeparator();
    PopupMenu->addAction(EstablecerFuenteXDefecto);
    PopupMenu->addSeparator();
    PopupMenu->addAction(CopiarPropRenglon);
}

void TFrmPrincipal::FormCreate() {
    // A font that cannot be installed must not leave the window half prepared: its error goes
    // on to the exception hook once the rest is done.
    std::exception_ptr errorFuente;
    try {
        InstalarFuenteCodBarras();
    } catch (...) {
        errorFuente = std::current_exception();
    }
    setWindowTitle(QStringLiteral("Editor de Formularios Version 2 - v16.0.0.7"));
    SetModificado(false);
    EstoyAbriendoFrm = false;

    // The names go in code order; sorting keeps the eleventh position selected, which is
    // then "A4 210 x 297 mm".
    PaperSize->blockSignals(true);
    PaperSize->clear();
    QStringList nombres;
    for (const TPapel& p : TablaPapeles())
        nombres << NombreDePapel(p);
    std::stable_sort(nombres.begin(), nombres.end(), [](const QString& a, const QString& b) {
        return CompararNombresPapel(a, b) < 0;
    });
    PaperSize->addItems(nombres);
    PaperSize->setCurrentIndex(11);
    PaperSize->blockSignals(false);

    QLocale local;
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    PageWidth->setText(local.toString(210.0, 'f', 2));
    PageLength->setText(local.toString(297.0, 'f', 2));

    MostrarFuenteXDefecto(TFuente{});
    HabilitarEdicion(false);
    LlenarVariables();
    CargarTiposCodBarras();
    PageCtrl->setCurrentIndex(0);
    BakOriTmp.clear();
    ReiniciarHistorial();
    if (errorFuente)
        std::rethrow_exception(errorFuente);
}
