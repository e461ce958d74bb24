#pragma once
// Every message box, modal dialog and popup menu of the program goes through one
// presenter. The application installs PresentadorQt; tests install a scripted fake that
// records each call and returns queued answers, so no test ever waits on a real window.

#include <QPoint>
#include <QString>
#include <cstdint>

class QAction;
class QMenu;

struct DialogoArchivo {
    QString titulo;
    QString filtro;    // "Formularios de sistema|*.frm": description and patterns by '|'
    QString carpeta;   // where the dialog starts; empty for the last one used
    QString extension; // added to a typed name without one (save dialogs), without the dot
    QString nombre;    // proposed file name
};

// A font as the font dialog shows and returns it: the five attributes templates keep for
// every text, in plain values, so this seam needs nothing of the drawing layers.
struct DatosFuente {
    QString nombre;
    int tamano = 8;           // points
    std::uint32_t color = 0;  // 00BBGGRR, or a system-colour code with the top byte set
    std::uint8_t estilo = 0;  // bit 0 bold, 1 italic, 2 underline, 3 strike-out
    std::uint8_t charset = 1; // Windows character set number

    friend bool operator==(const DatosFuente&, const DatosFuente&) = default;
};

class Presentador {
public:
    enum class Respuesta { Si, No, Cancelar };
    enum class Icono { Ninguno, Error, Pregunta, Aviso };

    virtual ~Presentador();

    // A box with one "OK" button that Enter and Esc both close.
    virtual void Mensaje(Icono icono, const QString& titulo, const QString& texto) = 0;
    // "&Sí" / "&No"; "&Sí" is the default button, Esc and closing answer "&No".
    virtual bool SiNo(const QString& titulo, const QString& texto) = 0;
    // "&Sí" / "&No" / "Cancelar"; Esc and closing answer Cancelar.
    virtual Respuesta SiNoCancelar(const QString& titulo, const QString& texto) = 0;
    // The chosen file's full path, or empty when the user cancelled.
    virtual QString AbrirArchivo(const DialogoArchivo& dialogo) = 0;
    virtual QString GuardarArchivo(const DialogoArchivo& dialogo) = 0;
    // Opens the menu at a global screen point; the chosen action, or null.
    virtual QAction* MenuEmergente(QMenu* menu, const QPoint& puntoGlobal) = 0;
    // One line of text (at most 100 characters). True when accepted; texto then holds
    // what was typed, blanks included, and is left alone otherwise. An obligatory text may
    // not be blank.
    virtual bool Linea(const QString& titulo, QString& texto, bool obligatorio) = 0;
    // A whole number. True when accepted; valor then holds it, and is left alone otherwise.
    virtual bool Entero(const QString& titulo, int& valor) = 0;
    // The font dialog. True when accepted; fuente then holds the chosen font, and is left
    // alone otherwise. What the user did not change comes back as it was given, also a
    // name no installed font has and a character set the dialog does not list.
    virtual bool Fuente(DatosFuente& fuente) = 0;
    // Which documents of a batch of Total go out: the whole batch, the one shown (Actual,
    // from 1), or "Documentos desde … hasta …". True when accepted; Desde and Hasta (from 1)
    // then hold them, and are left alone otherwise.
    virtual bool Documentos(const QString& titulo, int total, int actual, int& desde,
                            int& hasta) = 0;
};

// The presenter in force. The application installs the Qt one before anything else; until
// then boxes only reach the debug output and every question is answered no.
Presentador& PresentadorActual();
// Installs p (not owned; must outlive its use). Null removes it.
// Returns the one that was installed before, so a caller can restore it.
Presentador* InstalarPresentador(Presentador* p);
