#pragma once
// The designer window. The elements on the page's band are the document; the four tables
// below point at them by slot. Methods are grouped by concern and implemented one file per
// concern (Elementos, Creacion, Propiedades, Fuentes, Archivo).

#include "ControlEtiqueta.h"
#include "ControlFigura.h"
#include "Fuente.h"
#include "NvForms.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <climits>
#include <cstdint>

class BandaTitulo;
class PaginaReporte;
class SelectorColor;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QCloseEvent;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolBar;
class QToolButton;
class QWidget;

class TFrmPrincipal : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int kMaxEtiquetas = 512;
    static constexpr int kMaxCuadros = 512;
    static constexpr int kMaxImagenes = 8;
    static constexpr int kMaxCodBarras = 255;

    // 1-based tables (slot 0 is never used); an empty slot is null.
    template <typename T, int N> using Tabla = std::array<QPointer<T>, N + 1>;

    explicit TFrmPrincipal(QWidget* parent = nullptr);
    ~TFrmPrincipal() override;

    // --- Start-up -----------------------------------------------------------------------
    void FormCreate();

    // --- Element model (Elementos.cpp) --------------------------------------------------
    void SetModificado(bool valor);
    bool Modificado() const { return AModificado; }
    std::uint16_t UltimaEtiqueta() const;
    std::uint16_t UltimoCuadro() const;
    std::uint16_t UltimaImagen() const;
    std::uint16_t UltimoCodBarras() const;
    void JvLblClick(ControlElemento* emisor);
    void DesmarcarOtros(ControlElemento* elegido);
    void EventosPropiedades(bool activos);
    void EliminarEtiqueta();
    void EliminarCuadro();
    void LiberarElementos();
    ControlElemento* Activo() const { return ObjActivo; }

    // --- Element creation (Creacion.cpp) -------------------------------------------------
    void LlenarVariables();
    void CboBoxTVarChange();
    void LstBoxVarsDblClick(QObject* emisor);
    void BitBtnCuadrosClick();
    void BitBtnAgregarImgClick();
    // Each returns the new element, or null when its table has no slot left (the user is
    // told why).
    ControlEtiqueta* AgregarEtiqueta(TDatosEtiqueta datos);
    ControlEtiqueta* AgregarCodBarras(TDatosEtiqueta datos);
    ControlFigura* AgregarCuadro(TDatosCuadro datos);
    ControlFigura* AgregarImagen(TDatosImagen datos);

    // --- Pointer and keyboard editing (Edicion.cpp) --------------------------------------
    void JvLblMouseDown(ControlElemento* emisor, Qt::MouseButton boton, QPoint global);
    void JvLblMouseMove(ControlElemento* emisor, Qt::MouseButtons botones, QPoint global);
    void JvLblMouseLeave(ControlElemento* emisor);
    void JvLblDblClick(ControlElemento* emisor);
    bool EsCampoRenglon(const ControlEtiqueta* control) const;
    // The window's key commands. Never takes the key away: the focused control still gets it.
    void FormKeyDown(QObject* emisor, int tecla, Qt::KeyboardModifiers modificadores);
    // The controls whose keys also reach FormKeyDown.
    QList<QWidget*> ControlesConTeclasDeVentana() const;
    // Element menu commands.
    void EliminarClick();
    void PegarObjeto1Click();
    void CambiarFuenteClick();
    void MDraft10Click();
    void MDraft12Click();
    void TomarFuenteXDefectoClick();
    void EstablecerFuenteXDefectoClick();
    void CopiarPropRenglonClick();

    // --- Preview (Vista.cpp) ----------------------------------------------------------------
    void JvXPBtnPrevClick();

    // --- Property panel and page setup (Propiedades.cpp) ---------------------------------
    void EditUbicacionVerExit(QObject* emisor);
    void CargarTiposCodBarras();
    void PaperSizeChange();
    void AplicarPapel();
    void PageWidthEnter(QLineEdit* campo);
    // False when the character may not be typed.
    bool PageWidthKeyPress(QLineEdit* campo, QChar caracter);
    void PageWidthExit(QLineEdit* campo);
    void cxChkBxMultiPageClick();

    // --- Document commands (Archivo.cpp) -----------------------------------------------------
    void HabilitarEdicion(bool valor);
    void NuevoClick();
    void Abrir1Click();
    void GuardarClick();
    void GuardarcomoClick();
    // Fills the template record from the elements and writes it; true when written.
    bool GuardarFormulario(const QString& archivo);
    // Fills a record from the page and its elements as a save does, writing nothing.
    void LlenarRegistro(TDatosFormulario& datos) const;
    void SalirClick();
    // Asks about unsaved changes; true when the window may close.
    bool FormClose();

    // --- Autosave (Autoguardado.cpp) ------------------------------------------------------
    // Shows a recovered copy as a modified document named nombre; the file of that name is
    // not touched.
    void RecuperarDocumento(const TDatosFormulario& datos, const QString& nombre);

    // --- Fonts (Fuentes.cpp) -------------------------------------------------------------
    void MostrarFuenteXDefecto(const TFuente& fuente);
    const TFuente& FuenteXDefecto() const { return DefFont; }

    // --- Controls, named as the program's documentation names them -----------------------
    PaginaReporte* QRFrm = nullptr;
    BandaTitulo* TitleBand1 = nullptr;
    QLineEdit* cxTextEditFocus = nullptr;

    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolBtnMet = nullptr;
    QAction* Nuevo = nullptr;
    QAction* Abrir1 = nullptr;
    QAction* Guardar = nullptr;
    QAction* Guardarcomo = nullptr;
    QAction* Preview1 = nullptr;
    QAction* Salir = nullptr;
    QAction* SubirBajarCampos1 = nullptr;
    QAction* IzqDerCampos1 = nullptr;
    QAction* Salir1 = nullptr;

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
    QGroupBox* HrpBxProp = nullptr;
    QWidget* PnlPosition = nullptr;
    QSpinBox* SpnEditUbicacionVer = nullptr;
    QSpinBox* SpnEditUbicacionHor = nullptr;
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

    // --- Document state --------------------------------------------------------------------
    Tabla<ControlEtiqueta, kMaxEtiquetas> ALbl{};
    Tabla<ControlFigura, kMaxCuadros> AShp{};
    Tabla<ControlFigura, kMaxImagenes> AShpImg{};
    Tabla<ControlEtiqueta, kMaxCodBarras> ALblBarCod{};
    bool EstoyAbriendoFrm = false;
    QString AAbierto;
    QString BakOriTmp;
    QString Saver;
    QPoint oldPos;

signals:
    // SetModificado changed the modified flag.
    void ModificadoCambiado(bool modificado);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void CrearMenus();
    void CrearPanelDerecho();
    QWidget* CrearPestanaFormulario();
    QWidget* CrearPestanaVariables();
    QWidget* CrearPropiedades();

    void ConectarElemento(ControlElemento* control, bool dobleClic);
    void PrepararTexto(ControlEtiqueta* control, const TDatosEtiqueta& datos, TColor fondo);
    // Page sizes as the fields show them ("##0.00", the user's decimal separator), and back.
    static QString FormatoMm(double mm);
    static double MmDeCampo(const QLineEdit* campo);
    void MostrarTamanoPagina();
    // Save, or save as for an untitled document; true when the file was written.
    bool GuardarDocumento();
    bool GuardarComo();
    bool SinNombre() const;
    // The question about unsaved changes; false when the user cancelled or the save failed.
    bool ResolverCambios();
    void BorrarCopiaHistorial();
    void MostrarEnPanel(int arriba, int izquierda, int alto, int ancho);
    void MostrarPosicionEnPanel(int arriba, int izquierda);
    // Shows a value in a field of the panel; while a template opens, only once it is open.
    void MostrarValor(QSpinBox* campo, int valor);
    void MostrarValoresPendientes();
    // Replaces the document on the page by the template record (steps after a read).
    void CargarDocumento(const TDatosFormulario& datos);
    void MostrarTamanoEnPanel(int alto, int ancho);
    static TFuente FuenteDeRegistro(const TDatosEtiqueta& datos);
    void FuenteARegistro(const TFuente& fuente, TDatosEtiqueta& datos) const;

    QPointer<ControlElemento> ObjActivo;
    // The element whose highlight is on (DesmarcarOtros).
    QPointer<ControlElemento> resaltado_;
    // A header byte of the opened template and what its control showed for it. A value the
    // control cannot show (a row count of 0, a multi-page byte of 2) is saved back as it came
    // for as long as the control still shows the same.
    struct TValorAbierto {
        std::uint8_t archivo = 0;
        int mostrado = INT_MIN;
        std::uint8_t Guardado(int actual) const {
            return actual == mostrado ? archivo : static_cast<std::uint8_t>(actual);
        }
    };
    struct TCabeceraAbierta {
        TValorAbierto renglones, largoMaxDesc, multiPagina, orientacion;
    } cabeceraAbierta_;
    // While CargarDocumento runs, values for the panel wait in valoresPendientes_.
    bool panelDiferido_ = false;
    QHash<QSpinBox*, int> valoresPendientes_;
    TFuente DefFont;
    bool AModificado = false;
    bool eventosPropiedades_ = true;
};
