// The floor of the start-up measure: a bare Qt program with the designer's window shape
// (a maximised main window, a scroll area with a white page) and nothing else.

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QApplication app(argc, argv);
    QMainWindow ventana;
    auto* area = new QScrollArea;
    auto* cliente = new QWidget;
    auto* pagina = new QWidget(cliente);
    pagina->setGeometry(8, 8, 794, 1123);
    pagina->setAutoFillBackground(true);
    pagina->setPalette(QPalette(Qt::white));
    cliente->setMinimumSize(810, 1139);
    area->setWidget(cliente);
    area->setWidgetResizable(true);
    ventana.setCentralWidget(area);
    ventana.setGeometry(ventana.screen()->availableGeometry());
    ventana.showMaximized();
    return app.exec();
}
