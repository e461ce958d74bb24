#pragma once
// A designer window prepared as at start-up, with its document controls enabled and a
// scripted presenter answering every box.

#include "designer/TFrmPrincipal.h"
#include "tests/support/EntornoPrueba.h"
#include "tests/support/PresentadorGuion.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>
#include <memory>

struct VentanaPrueba {
    PresentadorGuion guion;
    std::unique_ptr<TFrmPrincipal> f;

    explicit VentanaPrueba(bool habilitar = true);

    // Adds a fixed text through the panel, as a user would.
    ControlEtiqueta* AgregarTexto(const QString& texto);
    // Adds the catalog field of the named category entry and name through the variable list.
    ControlElemento* AgregarCampo(const QString& categoria, const QString& nombre);
    // The elements whose highlight is on.
    QStringList Resaltados() const;
    // The page's elements back to front as they stand on the band: boxes by name, any other
    // element as "·".
    QStringList Apilado() const;
    // Deleted elements leave memory once the event that deleted them is over; tests that
    // count what is left run this first.
    static void TerminarBorrados();
};

// A window that is shown and active, so that shortcuts, the pointer and keys travel the way
// they do for a user: Qt picks the widget under the pointer, grabs it while a button is held
// and sends keys to the focused control.
struct VentanaActiva : VentanaPrueba {
    VentanaActiva() {
        f->activateWindow();
        activa = QTest::qWaitForWindowActive(f.get());
    }
    // Closed before it goes, as the program's window is: a panel field that still has the
    // focus while the window is destroyed would report its editing as finished to a window
    // that is half gone.
    ~VentanaActiva() { f->hide(); }
    bool activa = false;
    QWindow* ventana() const { return f->windowHandle(); }
};
