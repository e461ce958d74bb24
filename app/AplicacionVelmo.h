#pragma once
// The application object. Handlers enter through the guard of Protegido.h; an exception that
// still escapes an event handler is caught here, as the last net, and handed to the same
// reporter. The event that raised it is abandoned and the program goes on.

#include "util/Protegido.h"

#include <QApplication>
#include <QIcon>

class AplicacionVelmo : public QApplication {
    Q_OBJECT

public:
    // Also loads Qt's own Spanish texts, whatever the system's language, and gives every
    // window Velmo's icon.
    AplicacionVelmo(int& argc, char** argv);

    bool notify(QObject* receptor, QEvent* evento) override;

    // Null when the running application is not ours (some tests).
    static AplicacionVelmo* Instancia();
};

// Loads Qt's Spanish catalogue (the texts of the boxes and dialogs Qt draws itself) into the
// application. False when no catalogue was found.
bool CargarTraduccionQt(QCoreApplication& app);

// Velmo's icon, from the program's own resources.
QIcon IconoVelmo();
