#pragma once
// Scripted presenter for tests: records every call and answers from queues filled by the
// test. A call whose answer was not queued fails the test loudly instead of blocking.

#include "util/Presentador.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <functional>
#include <optional>

struct LlamadaPresentador {
    QString tipo; // "Mensaje", "SiNo", "SiNoCancelar", "AbrirArchivo", "GuardarArchivo", "Menu",
                  // "Linea" (texto: the text offered), "Entero" (texto: the value offered),
                  // "Fuente" (fuente: the font offered), "Documentos" (texto: "total/actual")
    QString titulo;
    QString texto;
    Presentador::Icono icono = Presentador::Icono::Ninguno;
    DialogoArchivo dialogo;
    bool obligatorio = false; // Linea only
    DatosFuente fuente = {};  // Fuente only
};

class PresentadorGuion : public Presentador {
public:
    // Installs itself for its lifetime and puts the previous presenter back afterwards.
    PresentadorGuion();
    ~PresentadorGuion() override;

    QList<LlamadaPresentador> llamadas;
    QQueue<bool> respuestasSiNo;
    QQueue<Respuesta> respuestasSiNoCancelar;
    QQueue<QString> archivos; // answers of AbrirArchivo and GuardarArchivo, in order
    // Menu answers: the object name (or text) of the action to choose; empty for none.
    QQueue<QString> elecciones;
    // Answers of Linea and Entero: an empty optional cancels.
    QQueue<std::optional<QString>> lineas;
    QQueue<std::optional<int>> enteros;
    // Answers of Fuente: the font the user accepts, given the one offered; an empty optional
    // cancels.
    QQueue<std::function<std::optional<DatosFuente>(const DatosFuente&)>> fuentes;
    // Answers of Documentos: the range from 1, both ends included; an empty optional cancels.
    QQueue<std::optional<std::pair<int, int>>> documentos;

    void Mensaje(Icono icono, const QString& titulo, const QString& texto) override;
    bool SiNo(const QString& titulo, const QString& texto) override;
    Respuesta SiNoCancelar(const QString& titulo, const QString& texto) override;
    QString AbrirArchivo(const DialogoArchivo& dialogo) override;
    QString GuardarArchivo(const DialogoArchivo& dialogo) override;
    QAction* MenuEmergente(QMenu* menu, const QPoint& puntoGlobal) override;
    bool Linea(const QString& titulo, QString& texto, bool obligatorio) override;
    bool Entero(const QString& titulo, int& valor) override;
    bool Fuente(DatosFuente& fuente) override;
    bool Documentos(const QString& titulo, int total, int actual, int& desde, int& hasta) override;

    // The calls of one kind, and the texts of all calls, for compact assertions.
    QList<LlamadaPresentador> DelTipo(const QString& tipo) const;
    QStringList Textos() const;

private:
    Presentador* anterior_;
};

// How QtTest prints a font in a failed comparison.
char* toString(const DatosFuente& fuente);
