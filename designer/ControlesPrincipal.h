#pragma once
// The controls of the designer window, named as the program's documentation names them; each
// widget also carries its name as its objectName. The window inherits them, so they are its
// members; the classes that build a part of the window (the panel) fill them in.

class BandaTitulo;
class PaginaReporte;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QToolBar;
class QToolButton;
class QWidget;
class SelectorColor;

struct ControlesPrincipal {
    // The page: the report page, its band (the design surface), and the edit behind it that takes
    // the keys of the elements.
    PaginaReporte* QRFrm = nullptr;
    BandaTitulo* TitleBand1 = nullptr;
    QLineEdit* cxTextEditFocus = nullptr;
    QScrollArea* ScrlBoxPagina = nullptr;
    QLabel* EtiquetaZoom = nullptr;

    // Tool bar and main menu: "Archivo".
    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolBtnMet = nullptr;
    QAction* Nuevo = nullptr;
    QAction* Abrir1 = nullptr;
    QAction* Guardar = nullptr;
    QAction* Guardarcomo = nullptr;
    QAction* Preview1 = nullptr;
    QAction* Salir = nullptr;
    QAction* Salir1 = nullptr;
    QMenu* Recientes = nullptr;
    QMenu* NuevoDesdeEjemplo1 = nullptr;

    // "Edición".
    QAction* Deshacer = nullptr;
    QAction* Rehacer = nullptr;
    QAction* Cortar1 = nullptr;
    QAction* Copiar1 = nullptr;
    QAction* Pegar1 = nullptr;
    QAction* SeleccionarTodo1 = nullptr;
    QAction* SubirBajarCampos1 = nullptr;
    QAction* IzqDerCampos1 = nullptr;

    // "Ver" and "Formato".
    QMenu* Ver1 = nullptr;
    QAction* Acercar1 = nullptr;
    QAction* Alejar1 = nullptr;
    QAction* TamanoReal1 = nullptr;
    QAction* AjustarPagina1 = nullptr;
    QAction* Reglas1 = nullptr;
    QAction* Cuadricula1 = nullptr;
    QAction* TamanoCuadricula1 = nullptr;
    QAction* AjustarCuadricula1 = nullptr;
    QAction* Fondo1 = nullptr;
    QAction* QuitarFondo1 = nullptr;
    QAction* MostrarFondoPreview1 = nullptr;
    QAction* AjustarFondo1 = nullptr;
    QAction* MostrarCasillas1 = nullptr;
    QAction* AjustarCasillas1 = nullptr;
    QAction* VistaPreviaDatos1 = nullptr;
    QMenu* Formato1 = nullptr;
    QAction* ColocarEnCasilla1 = nullptr;

    // The element menu.
    QMenu* PopupMenu = nullptr;
    QAction* Eliminar = nullptr;
    QAction* PegarObjeto1 = nullptr;
    QAction* CambiarFuente = nullptr;
    QMenu* FuentesMatriz1 = nullptr;
    QAction* MDraft10 = nullptr;
    QAction* MDraft12 = nullptr;
    QAction* TomarFuenteXDefecto = nullptr;
    QAction* EstablecerFuenteXDefecto = nullptr;
    QAction* CopiarPropRenglon = nullptr;

    // The right-hand panel: the tabs "Formulario" and "Variables", fixed texts, boxes and images.
    QWidget* PnlRight = nullptr;
    QTabWidget* PageCtrl = nullptr;
    QWidget* TabSheetForm = nullptr;
    QWidget* TabSheetDEmisor = nullptr;
    QGroupBox* PaperSizeGB = nullptr;
    QComboBox* PaperSize = nullptr;
    QLineEdit* PageLength = nullptr;
    QLineEdit* PageWidth = nullptr;
    QComboBox* OrientationCB = nullptr;
    QCheckBox* cxChkBxMultiPage = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QSpinBox* JvSpinEditCRenglones = nullptr;
    QSpinBox* JvSpinEditCMaxDesc = nullptr;
    QGroupBox* GrpBoxDefFont = nullptr;
    QLineEdit* EditNameDef = nullptr;
    QLineEdit* EditSizeDef = nullptr;
    QLineEdit* EditStyleDef = nullptr;
    QLineEdit* EditColorDef = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QComboBox* CboBoxTVar = nullptr;
    QListWidget* LstBoxVars = nullptr;
    QGroupBox* GroupBox14 = nullptr;
    QLineEdit* EditDFijo = nullptr;
    QPushButton* BitBtnDFijo = nullptr;
    QPushButton* BitBtnCuadros = nullptr;
    QPushButton* BitBtnAgregarImg = nullptr;

    // "Propiedades del Item Activo", the millimetres beside the position, and the buttons below.
    QGroupBox* HrpBxProp = nullptr;
    QWidget* PnlPosition = nullptr;
    QSpinBox* SpnEditUbicacionVer = nullptr;
    QLabel* LblUbicacionVerMm = nullptr;
    QSpinBox* SpnEditUbicacionHor = nullptr;
    QLabel* LblUbicacionHorMm = nullptr;
    QGroupBox* GrpBxCuadroActivo = nullptr;
    QSpinBox* SpnEditAltoCuadro = nullptr;
    QSpinBox* SpnEditAnchoCuadro = nullptr;
    QSpinBox* SpnEditGrosorCuadro = nullptr;
    SelectorColor* cxColorCboCuadro = nullptr;
    QWidget* Panel1 = nullptr;
    QComboBox* CboBxCodBar = nullptr;
    QCheckBox* ChkMuestraValorCodBar = nullptr;
    QPushButton* JvXPButton1 = nullptr;
    QPushButton* JvXPBtnPrev = nullptr;
};
