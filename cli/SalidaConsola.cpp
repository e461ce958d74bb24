/*
 * Decodes the UTF-8 bytes written to a device and hands the text to a callback, which on Windows
 * prints it to the console. Decoder state carries over between writes, so one stream's bytes must
 * arrive in order.
 */
#include "cli/SalidaConsola.h"

#include <algorithm>
#include <memory>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

TSalidaConsola::TSalidaConsola(TEscribirTexto Escribir) : escribir_(std::move(Escribir)) {
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 TSalidaConsola::writeData(const char* Datos, qint64 Cantidad) {
    const QString texto = decodificador_.decode(QByteArrayView(Datos, Cantidad));
    // With "é" split as C3 then A9, the first write yields no text, skips the callback and still
    // returns 1.
    if (!texto.isEmpty() && !escribir_(texto))
        return -1;
    return Cantidad;
}

std::unique_ptr<QIODevice> ConsolaDeWindows([[maybe_unused]] int Numero) {
#ifdef Q_OS_WIN
    HANDLE manejador = GetStdHandle(Numero == 2 ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD modo = 0;
    // Only a console answers GetConsoleMode; a file or a pipe keeps getting bytes.
    if (manejador == nullptr || manejador == INVALID_HANDLE_VALUE ||
        !GetConsoleMode(manejador, &modo))
        return nullptr;
    return std::make_unique<TSalidaConsola>([manejador](const QString& texto) {
        const auto* datos = reinterpret_cast<const wchar_t*>(texto.utf16());
        qsizetype falta = texto.size();
        while (falta > 0) {
            DWORD escritos = 0;
            // If each call writes its full chunk, 20000 units go out as 8192, 8192 and 3616.
            const DWORD trozo = static_cast<DWORD>(std::min<qsizetype>(falta, 8192));
            // Zero units written counts as failure; otherwise the loop could spin forever.
            if (!WriteConsoleW(manejador, datos, trozo, &escritos, nullptr) || escritos == 0)
                return false;
            datos += escritos;
            falta -= escritos;
        }
        return true;
    });
#else
    return nullptr;
#endif
}
