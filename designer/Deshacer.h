#pragma once
// Undo and redo. Every command that changes the document ends in one step on the window's
// undo stack. A step keeps only what changed: the element values it touched, by kind and slot,
// and the page setup when that changed. The window keeps the document as it was when the
// last step was recorded; a command compares the document with it when it ends, so a step is
// exact whatever the command did, and its slots and names come back with it.

#include "designer/ControlElemento.h"
#include "report/ElementosFormulario.h"
#include "report/Fondo.h"

#include <QPointer>
#include <QString>
#include <optional>
#include <vector>

class QUndoStack;
class TFrmPrincipal;

// One element before and after a step; a missing value is an element that is not there.
struct TCambioElemento {
    TTipoElemento Tipo = TTipoElemento::Etiqueta;
    int Slot = 0;
    std::optional<TElemento> Antes;
    std::optional<TElemento> Despues;
};

struct TCambiosDocumento {
    std::vector<TCambioElemento> Elementos;
    std::optional<TPagina> PaginaAntes;
    std::optional<TPagina> PaginaDespues;
    // The scan under the page, both sides when the step changed it (an empty one: none).
    std::optional<TFondo> FondoAntes;
    std::optional<TFondo> FondoDespues;

    bool Vacio() const {
        return Elementos.empty() && PaginaAntes == PaginaDespues && !CambiaFondo();
    }
    bool CambiaFondo() const {
        return FondoAntes && FondoDespues && !FondoAntes->Igual(*FondoDespues);
    }
};

// What changed from one document to the other; elements are paired by kind and slot.
TCambiosDocumento Diferencias(const TPlantilla& antes, const TPlantilla& despues);
// Adds the later changes to the earlier ones, as if they had been one step; changes that
// cancel out are dropped.
void Acumular(TCambiosDocumento& cambios, const TCambiosDocumento& siguientes);

// Commands that run of a kind on the same element, without another step between, make one
// step: a drag and the correction at its end, a run of nudges, a run of keyboard resizes, the
// digits typed into one panel field.
enum TFusionPaso : int {
    kSinFusion = -1,
    kFusionArrastre = 1,
    kFusionTeclaMover,
    kFusionTeclaTamano,
    kFusionPanel,
    kFusionRenglones,
    kFusionLargoDesc,
};

// Marks a command: whatever it changed, in itself and in the commands it calls, becomes one
// step named texto when the outermost mark ends (also when the command fails half way, so the
// history always matches the document).
// The window's history: the undo stack, the document as the last step left it, and the marks
// of the commands still running. Records a step by comparing the document with what it last
// recorded, and puts either side of a step back on the page.
class HistorialEdicion {
public:
    explicit HistorialEdicion(TFrmPrincipal& ventana);
    QUndoStack* Pila() const { return pila_; }
    // See TFrmPrincipal::RegistrarPaso.
    void Registrar(const QString& texto, int fusion, const QString& clave,
                   const ControlElemento* solo);
    void Reiniciar();
    void Deshacer();
    void Rehacer();
    // Puts one side of a step (after it when despues, else before it) on the surface.
    void Aplicar(const TCambiosDocumento& cambios, bool despues);

private:
    friend class PasoDeshacer;
    // A drag is on: its moves are recorded when it ends.
    bool Arrastrando() const;
    TPlantilla EstadoDocumento() const;
    const TFondo& FondoActual() const;
    void MostrarSeleccion();
    void CambioLimpio(bool limpio);

    TFrmPrincipal& ventana_;
    QUndoStack* pila_;
    int pasosAbiertos_ = 0;
    bool restaurando_ = false;
    bool recorriendoHistorial_ = false;
    // The document when the last step was recorded, and the scan under it then: the scan is
    // no part of the template, but choosing or removing it is a step.
    TPlantilla confirmado_;
    TFondo fondoConfirmado_;
};

class PasoDeshacer {
public:
    // With solo, the step changes that element alone (a key that moves or sizes it), and
    // recording it compares that element only.
    PasoDeshacer(TFrmPrincipal& ventana, QString texto, int fusion = kSinFusion, QString clave = {},
                 ControlElemento* solo = nullptr);
    ~PasoDeshacer();
    PasoDeshacer(const PasoDeshacer&) = delete;
    PasoDeshacer& operator=(const PasoDeshacer&) = delete;

    void Nombrar(const QString& texto) { texto_ = texto; }

private:
    HistorialEdicion& historial_;
    QString texto_;
    int fusion_;
    QString clave_;
    QPointer<ControlElemento> solo_;
};
