#pragma once
// The form's scan under the page: choosing it, removing it, and keeping it in the settings
// file beside the template. It is never part of the template itself, and the history does
// not hold it.

class QString;
class TFrmPrincipal;

class FondoPagina {
public:
    explicit FondoPagina(TFrmPrincipal& ventana) : ventana_(ventana) {}

    // "Fondo…": an image and its resolution, asked through the presenter; then the place the
    // scan's own sheet gives it, offered for the user to keep, or else its offset asked.
    void Elegir();
    // "Ajustar fondo al papel": the current scan laid straight on the paper by its own sheet,
    // offered for the user to keep; refused, it goes back where it was.
    void Ajustar();
    // "Quitar fondo".
    void Quitar();
    // After an open: the scan of the settings file beside the template, if any.
    void Cargar(const QString& archivo);
    // After a save: the scan beside the written template (or its removal there). What fails
    // there is said, and leaves the template modified.
    void Guardar(const QString& archivo);
    // A new document has none.
    void Olvidar();

private:
    // A new scan laid on the page.
    void Colocado();
    // The scan changed: a change to save that undo cannot take back.
    void Cambiado();

    TFrmPrincipal& ventana_;
    // "Quitar fondo" since the last open or save: the next save removes the file beside it.
    bool quitado_ = false;
};
