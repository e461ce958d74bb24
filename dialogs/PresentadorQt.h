#pragma once
// The real presenter: Qt message boxes and dialogs with the program's Spanish captions.

#include "util/Presentador.h"

#include <QMessageBox>
#include <memory>

// The boxes of the real presenter, built but not shown, so their buttons, default button
// and Esc answer can be checked without running a modal loop.
enum class TipoCaja { Mensaje, SiNo, SiNoCancelar };
std::unique_ptr<QMessageBox> CrearCaja(TipoCaja tipo, Presentador::Icono icono,
                                       const QString& titulo, const QString& texto);
Presentador::Respuesta RespuestaDeCaja(const QMessageBox& caja);

class PresentadorQt : public Presentador {
public:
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
};
