#pragma once
// A layer over the page's band that the pointer goes through: as large as the band, following
// its size, under the elements (the grid, the form's outlines).

#include <QEvent>
#include <QWidget>

class CapaBanda : public QWidget {
public:
    CapaBanda(QWidget* banda, const QString& nombre) : QWidget(banda) {
        setObjectName(nombre);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(banda->rect());
        lower();
        banda->installEventFilter(this);
    }

protected:
    // The band changed size; the layer already follows it.
    virtual void BandaRedimensionada() {}

    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto == parent() && evento->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            BandaRedimensionada();
        }
        return QWidget::eventFilter(objeto, evento);
    }
};
