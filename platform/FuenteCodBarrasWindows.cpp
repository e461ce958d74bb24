// Windows: the Fonts folder and the registry, through the Qt-free code of FuentesWin32.
#include "platform/FuenteCodBarras.h"

#include "platform/FuentesWin32.h"
#include "platform/InstalacionFuente.h"
#include "util/Errores.h"

#include <QFontDatabase>

namespace {

template <class F> auto ConErrorArchivo(F f) {
    try {
        return f();
    } catch (const FuentesWin32::ErrorWin32& e) {
        throw ErrorArchivo(QString::fromStdWString(e.Mensaje()));
    }
}

} // namespace

QString CarpetaWindows() {
    return ConErrorArchivo([] { return QString::fromStdWString(FuentesWin32::CarpetaWindows()); });
}

void RegistrarFuente(const QString& nombreValor, const QString& archivo) {
    FuentesWin32::RegistrarFuenteMaquina(nombreValor.toStdWString(), archivo.toStdWString());
}

void InstalarArchivoFuente(const QByteArray& datos, const QString& familia,
                           const QString& archivo) {
    const QString ruta = ConErrorArchivo([&] {
        return QString::fromStdWString(
            FuentesWin32::InstalarFuente(datos.constData(), std::size_t(datos.size()),
                                         familia.toStdWString(), archivo.toStdWString()));
    });
    // The font list of the running program may not follow WM_FONTCHANGE at once.
    QFontDatabase::addApplicationFont(ruta);
}
