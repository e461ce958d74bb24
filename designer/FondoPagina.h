#pragma once
// The form's scan under the page: choosing it, removing it, and keeping it in the settings
// file beside the template. It is never part of the template itself, and the history does
// not hold it.

class QString;
class TFrmPrincipal;

class FondoPagina {
public:
    explicit FondoPagina(TFrmPrincipal& ventana) : ventana_(ventana) {}

    // "Fondo…": an image, its resolution and its offset, asked through the presenter.
    void Elegir();
    // "Quitar fondo".
    void Quitar();
    // After an open: the scan of the settings file beside the template, if any.
    void Cargar(const QString& archivo);
    // After a save: the scan beside the written template (or its removal there).
    void Guardar(const QString& archivo);
    // A new document has none.
    void Olvidar();

private:
    // The scan changed: a change to save that undo cannot take back.
    void Cambiado();

    TFrmPrincipal& ventana_;
    // "Quitar fondo" since the last open or save: the next save removes the file beside it.
    bool quitado_ = false;
};
