#pragma once
// The form's scan under the page: choosing it, removing it, and keeping it in the settings
// file beside the template. It is never part of the template itself; choosing, laying and
// removing it are steps of the history like any change to the page.

#include <QString>

class TFrmPrincipal;
struct TAnalisisFondo;
struct TFondo;

class FondoPagina {
public:
    explicit FondoPagina(TFrmPrincipal& ventana) : ventana_(ventana) {}

    // "Fondo…": an image and its resolution, asked through the presenter; then, once the scan
    // is read (in a worker thread: the window paints and answers meanwhile), the place the
    // scan's own sheet gives it, offered for the user to keep, or else its offset asked.
    void Elegir();
    // "Ajustar fondo al papel": the current scan laid straight on the paper by its own sheet,
    // offered for the user to keep; refused, it goes back where it was.
    void Ajustar();
    // "Quitar fondo".
    void Quitar();
    // After an open: the scan of the settings file beside the template, if any. Before the
    // history starts: it is where the document starts from.
    void Cargar(const QString& archivo);
    // After a recovery: the scan the document had, as its copy kept it beside itself (copia).
    // A copy written before copies kept their scan has no such file: the scan beside the
    // template named nombre is taken then.
    void Recuperar(const QString& copia, const QString& nombre);
    // After a save: the scan beside the written template (or its removal there). What fails
    // there is said, and leaves the template modified.
    void Guardar(const QString& archivo);
    // A new document has none.
    void Olvidar();
    // Lays a scan on the page as it stands in the history (undo, redo).
    void Poner(const TFondo& fondo);
    // Beside an autosaved copy: the scan the document has, or that it has none, for
    // Recuperar. False when it cannot be written.
    static bool GuardarEnCopia(const QString& copia, const TFondo& fondo);

private:
    // What the reading of a new scan proposes, asked of the user; else its offsets.
    void Elegido(TFondo fondo, const TFondo& actual, const TAnalisisFondo& analisis, int dpi);
    void Ajustado(const TFondo& actual, const TAnalisisFondo& analisis, int dpi);
    // One step of the history: the page's scan becomes fondo.
    void Colocar(const TFondo& fondo, const QString& paso);
    // A change the history cannot lead back from: a settings file not written.
    void SinGuardar();

    TFrmPrincipal& ventana_;
    // The template whose settings file holds a scan of this document's: a save without a scan
    // removes that file. Empty when there is none, or it is not ours (one that could not be
    // read stays as it is).
    QString conFondo_;
};
