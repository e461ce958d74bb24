// Which documents of a batch go out: the dialog's three choices give back the documents the
// user means, a number typed chooses the range, and the range never runs backwards. The
// dialog is prepared and shown without a modal loop, as the real presenter prepares it.
#include "dialogs/DialogoDocumentos.h"

#include "tests/support/EntornoPrueba.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>

namespace {

// Types a number into a spin box as the user does: everything selected, the digits, Tab.
void Escribir(QSpinBox* campo, int valor) {
    campo->setFocus();
    campo->selectAll();
    QTest::keyClicks(campo, QString::number(valor));
    QTest::keyClick(campo, Qt::Key_Tab);
}

// Shown and active, so that Tab moves the focus as for the user.
std::unique_ptr<DialogoDocumentos> Mostrado(int total, int actual) {
    auto d = PrepararDocumentos(QStringLiteral("Imprimir"), total, actual);
    d->show();
    d->activateWindow();
    [&] { QVERIFY(QTest::qWaitForWindowActive(d.get())); }();
    return d;
}

void Aceptar(DialogoDocumentos& d) {
    QTest::mouseClick(d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
}

} // namespace

class TstDialogoDocumentos : public QObject {
    Q_OBJECT

private slots:
    void elecciones_data() {
        QTest::addColumn<QString>("eleccion");
        QTest::addColumn<int>("desde");
        QTest::addColumn<int>("hasta");
        QTest::newRow("todo el lote") << "Todos" << 1 << 7;
        QTest::newRow("el mostrado") << "Mostrado" << 4 << 4;
        QTest::newRow("un rango") << "Rango" << 4 << 7;
    }
    void elecciones() {
        QFETCH(QString, eleccion);
        QFETCH(int, desde);
        QFETCH(int, hasta);
        auto d = Mostrado(7, 4);
        QVERIFY(d->Todos->isChecked());
        QVERIFY(d->Todos->text().contains("7 documentos"));
        QVERIFY(d->Mostrado->text().contains("(4)"));
        QRadioButton* boton = eleccion == "Todos"      ? d->Todos
                              : eleccion == "Mostrado" ? d->Mostrado
                                                       : d->Rango;
        QTest::mouseClick(boton, Qt::LeftButton);
        Aceptar(*d);
        int a = 0;
        int b = 0;
        QVERIFY(LeerDocumentos(*d, a, b));
        QCOMPARE(a, desde);
        QCOMPARE(b, hasta);
    }

    // A number typed means the range; "desde" past "hasta" carries "hasta" along, and the
    // other way round, once the number is whole: typing 20 never passes through 2.
    void rangoEscrito() {
        auto d = Mostrado(20, 1);
        Escribir(d->Hasta, 9);
        QVERIFY(d->Rango->isChecked());
        Escribir(d->Desde, 12);
        QCOMPARE(d->Hasta->value(), 12);
        Escribir(d->Hasta, 5);
        QCOMPARE(d->Desde->value(), 5);
        Escribir(d->Hasta, 20);
        Aceptar(*d);
        int a = 0;
        int b = 0;
        QVERIFY(LeerDocumentos(*d, a, b));
        QCOMPARE(a, 5);
        QCOMPARE(b, 20);
    }

    // Cancelled: nothing is given back.
    void cancelado() {
        auto d = Mostrado(3, 2);
        QTest::keyClick(d.get(), Qt::Key_Escape);
        int a = -1;
        int b = -1;
        QVERIFY(!LeerDocumentos(*d, a, b));
        QCOMPARE(a, -1);
        QCOMPARE(b, -1);
    }
};

VELMO_GUI_TEST_MAIN(TstDialogoDocumentos)
#include "tst_dialogo_documentos.moc"
