#pragma once
// Which documents of a batch go to the printer or the PDF: the whole batch, the one shown,
// or a range of them.

#include <QDialog>
#include <memory>

class QRadioButton;
class QSpinBox;

class DialogoDocumentos : public QDialog {
    Q_OBJECT

public:
    DialogoDocumentos(const QString& titulo, int total, int actual, QWidget* padre = nullptr);

    QRadioButton* Todos;
    QRadioButton* Mostrado;
    QRadioButton* Rango;
    QSpinBox* Desde;
    QSpinBox* Hasta;

private:
    int actual_;

    friend bool LeerDocumentos(const DialogoDocumentos&, int&, int&);
};

// Built and filled, ready to be shown modally.
std::unique_ptr<DialogoDocumentos> PrepararDocumentos(const QString& titulo, int total, int actual);
// True when the dialog closed with OK; Desde and Hasta (from 1) then hold the documents.
bool LeerDocumentos(const DialogoDocumentos& dialogo, int& desde, int& hasta);
