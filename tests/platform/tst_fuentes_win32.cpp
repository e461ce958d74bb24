// The Win32 font installation, run for real under Wine: the file in the Fonts folder, the
// registry value, the font usable at once, WM_FONTCHANGE that a hung window cannot hold up,
// and the per-user installation when the Fonts folder cannot be written.
//
//   tst_fuentes_win32.exe maquina FUENTE.ttf   the Fonts folder is writable
//   tst_fuentes_win32.exe usuario FUENTE.ttf   it is not: the user's own fonts folder
//   tst_fuentes_win32.exe ninguna FUENTE.ttf   neither is: a Spanish error naming the file
//
// Qt-free like the code it tests; exits 1 after listing every failed check.
#include "platform/FuentesWin32.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

const std::wstring kFamilia = L"Code 2 of 5 interleaved";
const std::wstring kArchivo = L"code25I.ttf";
const wchar_t kClave[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

int fallos = 0;

void Comprobar(bool ok, const char* que, const std::wstring& detalle = {}) {
    if (!ok) {
        ++fallos;
        std::fwprintf(stderr, L"FALLA: %hs %ls\n", que, detalle.c_str());
    } else {
        std::printf("ok: %s\n", que);
    }
}

std::vector<char> Leer(const std::wstring& ruta) {
    std::ifstream f(ruta.c_str(), std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

bool Existe(const std::wstring& ruta) {
    return GetFileAttributesW(ruta.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::optional<std::wstring> Valor(HKEY raiz, REGSAM vista) {
    HKEY clave = nullptr;
    if (RegOpenKeyExW(raiz, kClave, 0, KEY_QUERY_VALUE | vista, &clave) != ERROR_SUCCESS)
        return std::nullopt;
    wchar_t dato[1024] = {};
    DWORD bytes = sizeof(dato) - sizeof(wchar_t);
    DWORD tipo = 0;
    const LSTATUS r = RegQueryValueExW(clave, kFamilia.c_str(), nullptr, &tipo,
                                       reinterpret_cast<BYTE*>(dato), &bytes);
    RegCloseKey(clave);
    if (r != ERROR_SUCCESS || tipo != REG_SZ)
        return std::nullopt;
    return std::wstring(dato);
}

int CALLBACK AlEnumerar(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM encontrada) {
    *reinterpret_cast<bool*>(encontrada) = true;
    return 0;
}

// What the running session's font list says: AddFontResourceW made the family usable.
bool FamiliaUsable() {
    LOGFONTW lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    kFamilia.copy(lf.lfFaceName, LF_FACESIZE - 1);
    bool encontrada = false;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExW(dc, &lf, AlEnumerar, reinterpret_cast<LPARAM>(&encontrada), 0);
    ReleaseDC(nullptr, dc);
    return encontrada;
}

bool QuedanTemporales(const std::wstring& carpeta) {
    WIN32_FIND_DATAW datos;
    HANDLE h = FindFirstFileW((carpeta + L"\\*.velmo-tmp").c_str(), &datos);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    FindClose(h);
    return true;
}

// A top-level window whose thread never reads its messages: a broadcast sent without a
// time-out would wait for it forever.
class VentanaColgada {
public:
    VentanaColgada() {
        listo_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        fin_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        hilo_ = CreateThread(nullptr, 0, &VentanaColgada::Hilo, this, 0, nullptr);
        WaitForSingleObject(listo_, 30000);
    }
    ~VentanaColgada() {
        SetEvent(fin_);
        WaitForSingleObject(hilo_, 30000);
        CloseHandle(hilo_);
        CloseHandle(listo_);
        CloseHandle(fin_);
    }
    bool Creada() const { return ventana_ != nullptr; }

private:
    static DWORD WINAPI Hilo(void* p) {
        auto* self = static_cast<VentanaColgada*>(p);
        self->ventana_ = CreateWindowExW(0, L"STATIC", L"colgada", WS_OVERLAPPEDWINDOW, 0, 0, 50,
                                         50, nullptr, nullptr, nullptr, nullptr);
        SetEvent(self->listo_);
        // Waits without pumping messages: the window does not answer until the end.
        WaitForSingleObject(self->fin_, INFINITE);
        if (self->ventana_)
            DestroyWindow(self->ventana_);
        return 0;
    }
    HANDLE listo_ = nullptr;
    HANDLE fin_ = nullptr;
    HANDLE hilo_ = nullptr;
    HWND ventana_ = nullptr;
};

std::wstring Ancho(const char* texto) {
    const int largo = MultiByteToWideChar(CP_ACP, 0, texto, -1, nullptr, 0);
    std::wstring r(std::size_t(largo > 0 ? largo : 1), L'\0');
    MultiByteToWideChar(CP_ACP, 0, texto, -1, r.data(), largo);
    r.resize(r.size() - 1);
    return r;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "uso: tst_fuentes_win32 maquina|usuario|ninguna FUENTE.ttf\n");
        return 2;
    }
    const std::string modo = argv[1];
    const std::vector<char> fuente = Leer(Ancho(argv[2]));
    if (fuente.empty()) {
        std::fprintf(stderr, "no se puede leer %s\n", argv[2]);
        return 2;
    }
    const std::wstring fuentesMaquina = FuentesWin32::CarpetaWindows() + L"\\Fonts";
    wchar_t local[MAX_PATH] = {};
    GetEnvironmentVariableW(L"LOCALAPPDATA", local, MAX_PATH);
    const std::wstring fuentesUsuario = std::wstring(local) + L"\\Microsoft\\Windows\\Fonts";

    Comprobar(!FamiliaUsable(), "la familia no está antes de instalar");
    VentanaColgada colgada;
    Comprobar(colgada.Creada(), "hay una ventana que no atiende sus mensajes");

    std::wstring ruta;
    std::wstring error;
    try {
        // Returning at all shows that the broadcast skipped the hung window.
        ruta = FuentesWin32::InstalarFuente(fuente.data(), fuente.size(), kFamilia, kArchivo);
    } catch (const FuentesWin32::ErrorWin32& e) {
        error = e.Mensaje();
    }

    if (modo == "maquina") {
        Comprobar(error.empty(), "instala sin error", error);
        Comprobar(ruta == fuentesMaquina + L"\\" + kArchivo, "en la carpeta Fonts de Windows",
                  ruta);
        Comprobar(Leer(ruta) == fuente, "el archivo es la fuente entera");
        Comprobar(Valor(HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY) == kArchivo,
                  "valor en HKEY_LOCAL_MACHINE con el nombre del archivo");
        Comprobar(!Valor(HKEY_CURRENT_USER, 0), "nada en HKEY_CURRENT_USER");
        Comprobar(FamiliaUsable(), "la familia se puede usar en esta sesión");
        Comprobar(!QuedanTemporales(fuentesMaquina), "no queda archivo temporal");
        // A second installation (a newer build of the font: other bytes) replaces the file
        // in place; the same bytes again would not show whether it was written at all.
        std::vector<char> nueva = fuente;
        nueva.insert(nueva.end(), 4, '\0');
        std::wstring otra;
        try {
            otra = FuentesWin32::InstalarFuente(nueva.data(), nueva.size(), kFamilia, kArchivo);
        } catch (const FuentesWin32::ErrorWin32& e) {
            Comprobar(false, "reinstalar sobre el archivo", e.Mensaje());
        }
        Comprobar(otra == ruta, "reinstalar usa el mismo archivo", otra);
        Comprobar(Leer(ruta) == nueva, "reinstalar reemplaza los bytes del archivo");
        Comprobar(!QuedanTemporales(fuentesMaquina), "no queda archivo temporal al reinstalar");
    } else if (modo == "usuario") {
        Comprobar(error.empty(), "instala sin error", error);
        Comprobar(ruta == fuentesUsuario + L"\\" + kArchivo, "en la carpeta de fuentes del usuario",
                  ruta);
        Comprobar(Leer(ruta) == fuente, "el archivo es la fuente entera");
        Comprobar(Valor(HKEY_CURRENT_USER, 0) == ruta,
                  "valor en HKEY_CURRENT_USER con la ruta completa");
        Comprobar(!Valor(HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY), "nada en HKEY_LOCAL_MACHINE");
        Comprobar(!Existe(fuentesMaquina + L"\\" + kArchivo), "nada en la carpeta Fonts");
        Comprobar(FamiliaUsable(), "la familia se puede usar en esta sesión");
        Comprobar(!QuedanTemporales(fuentesUsuario), "no queda archivo temporal");
    } else if (modo == "ninguna") {
        const std::wstring esperado =
            L"No se puede crear el archivo \"" + fuentesUsuario + L"\\" + kArchivo + L"\". ";
        Comprobar(ruta.empty() && error.rfind(esperado, 0) == 0,
                  "error en castellano que nombra el archivo del usuario", error);
        Comprobar(error.size() > esperado.size(), "con el texto del sistema", error);
        Comprobar(!Valor(HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY) && !Valor(HKEY_CURRENT_USER, 0),
                  "ningún valor en el registro");
        Comprobar(!FamiliaUsable(), "la familia sigue sin estar");
    } else {
        std::fprintf(stderr, "modo desconocido: %s\n", modo.c_str());
        return 2;
    }
    return fallos ? 1 : 0;
}
