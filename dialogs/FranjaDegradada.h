#pragma once
// A strip painted with a vertical gradient from one colour to another, top to bottom.

#include <QColor>
#include <QWidget>

class FranjaDegradada : public QWidget {
    Q_OBJECT

public:
    explicit FranjaDegradada(QWidget* padre = nullptr);

    QColor ColorInicio() const { return inicio_; }
    QColor ColorFin() const { return fin_; }
    void EstablecerColores(const QColor& inicio, const QColor& fin);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QColor inicio_;
    QColor fin_;
};
