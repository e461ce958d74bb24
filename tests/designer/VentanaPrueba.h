#pragma once
// A designer window prepared as at start-up, with its document controls enabled and a
// scripted presenter answering every box.

#include "EntornoPrueba.h"
#include "PresentadorGuion.h"
#include "TFrmPrincipal.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTest>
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
    // Deleted elements leave memory once the event that deleted them is over; tests that
    // count what is left run this first.
    static void TerminarBorrados();
};
