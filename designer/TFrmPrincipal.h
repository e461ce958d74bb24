#pragma once
// The designer window: the page, the element panel and the property panel.

#include <QMainWindow>

class TFrmPrincipal : public QMainWindow {
    Q_OBJECT

public:
    explicit TFrmPrincipal(QWidget* parent = nullptr);

    // Prepares the window after construction, in the documented order.
    void FormCreate();
};
