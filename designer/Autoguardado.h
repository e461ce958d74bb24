#pragma once
// Autosave and recovery. While the document has unsaved changes, a copy of it goes every
// minute into the per-user data folder: never over the user's own file, and always whole (a
// temporary file takes the copy's name only once complete). The copy goes as soon as the
// document is saved, and when the program ends normally, with its changes saved or
// discarded; after a crash or a kill it stays, and the next start offers it back.
//
// Every running designer keeps its copy under a name of its own, held by a lock file for as
// long as it runs: two designers never take each other's copy, and a start offers only the
// copies whose designer is gone. The lock and the copy exist only once there is something
// to keep.

#include <QObject>
#include <QString>
#include <memory>

class QLockFile;
class QTimer;
class TFrmPrincipal;

class Autoguardado : public QObject {
    Q_OBJECT

public:
    static constexpr int kIntervaloMs = 60 * 1000;

    explicit Autoguardado(TFrmPrincipal& ventana);
    // The end of a normal run: the copy goes.
    ~Autoguardado() override;

    // Where the copies are kept: "autoguardado" in the per-user data folder.
    static QString Carpeta();

    // What the timer does: writes the copy when the document has unsaved changes, removes
    // it otherwise. Failures are silent; the next minute tries again. Virtual so that a test
    // can make a tick fail.
    virtual void Guardar();
    // Removes this designer's copy, if there is one.
    void Descartar();

    // This designer's copy (empty until the first one is written) and its timer.
    QString Copia() const;
    const QTimer* Temporizador() const { return timer_; }

private:
    bool Reservar();

    TFrmPrincipal& ventana_;
    QTimer* timer_;
    QString base_; // the copy's path without its extension, once reserved
    std::unique_ptr<QLockFile> cerrojo_;
};

// Offers, one by one, the copies that designers which did not end normally left behind:
// "Se encontró un formulario sin guardar de … ¿Desea recuperarlo?" with the template's name.
// Yes opens the copy as a modified document under that name (the template on disk is not
// touched) and makes it this designer's copy; No deletes it. Once one is recovered, the
// others stay for a later start. True when one was recovered.
bool OfrecerRecuperacion(TFrmPrincipal& ventana, Autoguardado& propio);
