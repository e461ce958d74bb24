#pragma once
// The designer window. The elements on the page's band are the document; the four tables
// below point at them by slot. The window wires: each handler calls into the class that owns
// its concern, or into the file that implements its group (named in each group's title).

#include "designer/CabeceraAbierta.h"
#include "designer/ControlEtiqueta.h"
#include "designer/ControlFigura.h"
#include "designer/ControlesPrincipal.h"
#include "designer/DatosVista.h"
#include "designer/Puntero.h"
#include "forms_lib/NvForms.h"
#include "report/ElementosFormulario.h"
#include "report/Fuente.h"
#include "report/GeometriaSeleccion.h"
#include "report/ObjetosReporte.h"

#include <QMainWindow>
#include <QPointer>
#include <QScopedValueRollback>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CapaReporte;
class Cuadricula;
class EdicionPagina;
class FondoPagina;
class FormaPagina;
class HistorialEdicion;
class PanelPropiedades;
class PortapapelesPagina;
class QCloseEvent;
class QKeyEvent;
class QUndoStack;
class Regla;
class Seleccion;
class SeleccionPagina;
class VentanaPreview;
class ZoomPagina;
struct TCambioPagina;
struct TResultadoCambio;

class TFrmPrincipal : public QMainWindow, public ControlesPrincipal {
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
    // Installs the barcode font, then prepares the window. A font that cannot be installed
    // is thrown after the window is prepared whole.
    void FormCreate();

    // --- Element model (Elementos.cpp) --------------------------------------------------
    void SetModificado(bool valor);
    bool Modificado() const { return AModificado; }
    // The name of a document not yet saved anywhere.
    static inline const QString kSinNombre = QStringLiteral("Sin Nombre.frm");
    std::uint16_t UltimaEtiqueta() const;
    std::uint16_t UltimoCuadro() const;
    std::uint16_t UltimaImagen() const;
    std::uint16_t UltimoCodBarras() const;
    void JvLblClick(ControlElemento* emisor);
    void DesmarcarOtros(ControlElemento* elegido);
    // While the guard lives, what the program writes into the panel is not applied back.
    [[nodiscard]] QScopedValueRollback<bool> SinEventosPropiedades();
    void EliminarEtiqueta();
    void EliminarCuadro();
    void LiberarElementos();
    ControlElemento* Activo() const { return ObjActivo; }
    // The one path by which a change reaches the elements (EdicionPagina).
    TResultadoCambio Editar(const TCambioPagina& cambio);

    // --- Several elements selected at once (SeleccionPagina) ------------------------------
    Seleccion* Seleccionados = nullptr;
    // Every element on the page, each kind in slot order; the selected ones, active first.
    QList<ControlElemento*> ElementosEnPagina() const;
    QList<ControlElemento*> ElementosSeleccionados() const;
    void SeleccionarTodoClick();

    // --- The "Formato" menu (Formato.cpp) ------------------------------------------------
    // Aligns, centres, spaces or sizes the selected elements to the active one; one step.
    void FormatoClick(TFormato formato);
    QAction* AccionFormato(TFormato formato) const;
    // Entries that need more selected elements than there are are disabled.
    void ActualizarMenuFormato();
    // Copy, cut and paste through the system clipboard (PortapapelesPagina).
    void CopiarClick();
    void CortarClick();
    void PegarClick();

    // --- Element creation (Creacion.cpp) -------------------------------------------------
    void LlenarVariables();
    void CboBoxTVarChange();
    void LstBoxVarsDblClick(QObject* emisor);
    void BitBtnCuadrosClick();
    void BitBtnAgregarImgClick();
    // Each returns the new element, or null when its table has no slot left (the user is
    // told why); AgregarElemento takes an element value of any kind.
    ControlEtiqueta* AgregarEtiqueta(TDatosEtiqueta datos);
    ControlEtiqueta* AgregarCodBarras(TDatosEtiqueta datos);
    ControlFigura* AgregarCuadro(TDatosCuadro datos);
    ControlFigura* AgregarImagen(TDatosImagen datos);
    ControlElemento* AgregarElemento(const TElemento& elemento);

    // --- Pointer and keyboard editing (Edicion.cpp; the pointer's state is Puntero's) -----
    // Ctrl or Shift with the left button puts the element in or out of the selection.
    void JvLblMouseDown(ControlElemento* emisor, Qt::MouseButton boton, QPoint global,
                        Qt::KeyboardModifiers modificadores = {});
    // A drag moves every selected element with the one under the pointer.
    void JvLblMouseMove(ControlElemento* emisor, Qt::MouseButtons botones, QPoint global,
                        Qt::KeyboardModifiers modificadores = {});
    void JvLblMouseLeave(ControlElemento* emisor);
    // The end of a press on an element: a drag ends there, as one step.
    void JvLblMouseUp(ControlElemento* emisor, Qt::MouseButton boton);
    void JvLblDblClick(ControlElemento* emisor);
    bool EsCampoRenglon(const ControlEtiqueta* control) const;
    // The window's key commands. Never takes the key away: the focused control still gets it.
    // True when the key moved or sized the active element.
    bool FormKeyDown(QObject* emisor, int tecla, Qt::KeyboardModifiers modificadores);
    // The controls whose keys reach FormKeyDown; besides them only the window itself, when no
    // control has the focus. Every other control keeps its keys.
    QList<QWidget*> ControlesConTeclasDeVentana() const;
    // Element menu commands (fonts in Fuentes.cpp, the others in Masivo.cpp).
    void EliminarClick();
    void PegarObjeto1Click();
    void CambiarFuenteClick();
    void MDraft10Click();
    void MDraft12Click();
    void TomarFuenteXDefectoClick();
    void EstablecerFuenteXDefectoClick();
    void CopiarPropRenglonClick();

    // --- The view: zoom in per cent (ZoomPagina), the form's scan under the page
    // (FondoPagina), rulers, the millimetre grid and snapping, the user's settings (Guias.cpp)
    int Zoom() const;
    void EstablecerZoom(int porcentaje);
    std::unique_ptr<FondoPagina> Fondo;
    Cuadricula* CuadriculaPagina = nullptr;
    // The form's boxes and rules found in the scan, the snapping to them and its guide.
    FormaPagina* Forma = nullptr;
    Regla* ReglaSuperior = nullptr;
    Regla* ReglaIzquierda = nullptr;
    void TamanoCuadriculaClick();
    void MarcarPuntero(QPoint global);
    void MarcarExtensionEnReglas();

    // --- Preview and metric display (Vista.cpp) ------------------------------------------
    void JvXPBtnPrevClick();
    void ToolBtnMetMouseDown();
    void ToolBtnMetMouseUp();
    // Fill or empty the report tables from the elements on the surface.
    void ArmarQRLbl();
    void ArmarQRShp();
    void ArmarQRImg();
    void ArmarQRBarCod();
    void LiberarQRLbl();
    void LiberarQRShp();
    void LiberarQRImg();
    void LiberarQRBarCod();
    TReporte ReporteActual() const;
    VentanaPreview* Preview() const;
    // "Vista previa con datos…" (menu "Ver" and the preview window's button): asks for a
    // data file and shows its documents in the preview, the window's own one if it is open.
    void VistaPreviaConDatosClick();
    DatosVista DatosPreview;

    // --- Property panel (PanelPropiedades) and page setup (Propiedades.cpp) ---------------
    std::unique_ptr<PanelPropiedades> Panel;
    void EditUbicacionVerExit(QObject* emisor);
    void CargarTiposCodBarras();
    void PaperSizeChange();
    void AplicarPapel();
    void PageWidthEnter(QLineEdit* campo);
    // False when the character may not be typed.
    static bool PageWidthKeyPress(QLineEdit* campo, QChar caracter);
    void PageWidthExit(QLineEdit* campo);
    void cxChkBxMultiPageClick();

    // --- Document commands (Archivo.cpp) -----------------------------------------------------
    void HabilitarEdicion(bool valor);
    void NuevoClick();
    void Abrir1Click();
    // What "&Abrir" does once its dialog has named the file (no question about unsaved
    // changes); true when the template was opened.
    bool AbrirFormulario(const QString& archivo);
    void GuardarClick();
    void GuardarcomoClick();
    // Fills the template record from the elements and writes it; true when written.
    bool GuardarFormulario(const QString& archivo);
    // Fills a record from the page and its elements as a save does, writing nothing.
    void LlenarRegistro(TDatosFormulario& datos) const;
    // No name yet (before the first save, or "Sin Nombre.frm").
    bool SinNombre() const;
    void SalirClick();
    // Asks about unsaved changes; true when the window may close.
    bool FormClose();
    // The folder of the examples that come with the program (empty when there is none), and
    // a copy of one opened untitled (false when it was not opened) (Ejemplos.cpp).
    static QString CarpetaEjemplos();
    bool NuevoDesdeEjemplo(const QString& ejemplo);

    // --- Undo and redo (HistorialEdicion) ---------------------------------------------------
    void DeshacerClick();
    void RehacerClick();
    // Records what changed since the last step as one step named texto; nothing when nothing
    // changed. A step of the same run (fusion and clave) as the last one joins it. With solo,
    // only that element is compared; changes elsewhere wait for the next step.
    void RegistrarPaso(const QString& texto, int fusion = -1, const QString& clave = {},
                       const ControlElemento* solo = nullptr);
    void ReiniciarHistorial();
    QUndoStack* PilaDeshacer = nullptr;

    // --- Recent templates (Recientes.cpp) and autosave (Autoguardado.cpp) ----------------
    void ActualizarMenuRecientes();
    // Opens an entry of the submenu; an entry whose file is gone leaves the list.
    void AbrirRecienteClick(const QString& archivo);
    // Shows a recovered copy as a modified document named nombre; the file of that name is
    // not touched.
    void RecuperarDocumento(const TDatosFormulario& datos, const QString& nombre);

    // --- Fonts (Fuentes.cpp) -------------------------------------------------------------
    void MostrarFuenteXDefecto(const TFuente& fuente);
    // "Cambiar Fuente por Defecto": the font dialog for the default font.
    void BitBtn1Click();
    const TFuente& FuenteXDefecto() const { return DefFont; }
    // "Edición": every label element up or down (left or right) by pixels asked (Masivo.cpp).
    void SubirBajarCampos1Click();
    void IzqDerCampos1Click();

    // --- Document state --------------------------------------------------------------------
    Tabla<ControlEtiqueta, kMaxEtiquetas> ALbl{};
    Tabla<ControlFigura, kMaxCuadros> AShp{};
    Tabla<ControlFigura, kMaxImagenes> AShpImg{};
    Tabla<ControlEtiqueta, kMaxCodBarras> ALblBarCod{};
    bool EstoyAbriendoFrm = false;
    QString AAbierto;
    QString BakOriTmp;
    // The pointer over the page: press, drag, release, rubber band.
    Puntero PunteroElementos;
    // Report objects: filled only while the preview or the metric display is shown.
    std::vector<TObjetoReporte> AQRLbl;
    std::vector<TObjetoReporte> AQRShp;
    std::vector<TObjetoReporte> AQRImg;
    std::vector<TObjetoReporte> AQRBarCod;
    QPointer<VentanaPreview> VentanaVista;
    CapaReporte* CapaMetrica = nullptr;

signals:
    void ModificadoCambiado(bool modificado);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    // The classes that own a concern of the window reach its state.
    friend class EdicionPagina;
    friend class HistorialEdicion;
    friend class PasoDeshacer;
    friend class SeleccionPagina;

    void CrearMenus();
    void ConectarElemento(ControlElemento* control, bool dobleClic);
    // Slot 0 takes the slot one above the highest in use; undo gives a given slot back.
    ControlElemento* CrearControl(const TElemento& elemento, int slot = 0);
    ControlElemento* ControlEn(TTipoElemento tipo, int slot) const;
    void QuitarControl(TTipoElemento tipo, int slot);
    // Replaces the document on the page by the template record (steps after a read). Gives
    // the number of image areas the record holds, of which the page took the first eight.
    int CargarDocumento(const TDatosFormulario& datos);
    // The question about unsaved changes; false when the user cancelled or the save failed.
    bool ResolverCambios();
    void MostrarTamanoPagina();
    // The geometry in the panel's fields and on the rulers; the active element's, unapplied.
    void MostrarEnPanel(int arriba, int izquierda, int alto, int ancho);
    void MostrarActivoEnPanel();

    std::unique_ptr<EdicionPagina> edicion_;
    std::unique_ptr<HistorialEdicion> historial_;
    std::unique_ptr<SeleccionPagina> seleccion_;
    PortapapelesPagina* portapapeles_ = nullptr;
    ZoomPagina* zoom_ = nullptr;
    QPointer<ControlElemento> ObjActivo;
    // The element whose highlight is on (DesmarcarOtros).
    QPointer<ControlElemento> resaltado_;
    TCabeceraAbierta cabeceraAbierta_;
    TFuente DefFont;
    bool AModificado = false;
};
