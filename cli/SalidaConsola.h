#pragma once
// What velmo-frm writes is UTF-8 bytes, the same on every system. A Windows console shows
// bytes in its own code page (850 in Spanish Windows), so accents and paths would turn to
// garbage there; when the output is a console, this device hands it whole characters instead.

#include <QIODevice>
#include <QStringDecoder>

#include <functional>

class TSalidaConsola : public QIODevice {
public:
    // Receives UTF-16 text; false when the console refused it.
    using TEscribirTexto = std::function<bool(const QString&)>;

    explicit TSalidaConsola(TEscribirTexto Escribir);

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // A character split between two writes is held until its last byte arrives.
    qint64 writeData(const char* Datos, qint64 Cantidad) override;

private:
    QStringDecoder decodificador_{QStringDecoder::Utf8};
    TEscribirTexto escribir_;
};

// The standard output or error as a console device when it is a Windows console; null when
// it is redirected to a file or a pipe (and on other systems), where bytes are written as
// they are. Numero: 1 for the output, 2 for the errors.
std::unique_ptr<QIODevice> ConsolaDeWindows(int Numero);
