#pragma once
// Errors the program raises itself. They travel as exceptions up to the application's
// exception hook, which logs the raw message and shows the user a cleaned one.

#include <QString>
#include <stdexcept>

class ErrorVelmo : public std::runtime_error {
public:
    explicit ErrorVelmo(const QString& mensaje)
        : std::runtime_error(mensaje.toStdString()), mensaje_(mensaje) {}
    const QString& Mensaje() const noexcept { return mensaje_; }

private:
    QString mensaje_;
};

// A text that should hold a number but does not.
class ErrorConversion : public ErrorVelmo {
public:
    using ErrorVelmo::ErrorVelmo;
};

// A file that cannot be read or written.
class ErrorArchivo : public ErrorVelmo {
public:
    using ErrorVelmo::ErrorVelmo;
};
