/*
 * Puts a font file on disk, makes it usable in the current session and records it in the registry
 * for later ones. InstalarFuente drives the sequence: it tries the machine's Fonts folder first
 * and, if that write fails, goes through the same steps with the user's own folder and registry
 * branch. Failures to find a folder or write a file travel as ErrorWin32, while registry writes
 * answer with a bool and do not stop the installation.
 */
#include "platform/FuentesWin32.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

namespace FuentesWin32 {

namespace {

const wchar_t kClaveFuentes[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

// Converts in two passes, the first only measuring. The length is given explicitly, so no
// terminator is counted: "año" is 3 characters and gives 4 bytes. A failed measurement gives an
// empty string.
std::string Utf8(const std::wstring& texto) {
    if (texto.empty())
        return {};
    const int largo = WideCharToMultiByte(CP_UTF8, 0, texto.data(), int(texto.size()), nullptr, 0,
                                          nullptr, nullptr);
    std::string r(std::size_t(largo > 0 ? largo : 0), '\0');
    if (largo > 0)
        WideCharToMultiByte(CP_UTF8, 0, texto.data(), int(texto.size()), r.data(), largo, nullptr,
                            nullptr);
    return r;
}

[[noreturn]] void NoSePuedeCrear(const std::wstring& ruta, DWORD codigo) {
    throw ErrorWin32(L"No se puede crear el archivo \"" + ruta + L"\". " + TextoError(codigo),
                     codigo);
}

bool EscribirValor(HKEY raiz, REGSAM extra, const std::wstring& nombre, const std::wstring& dato) {
    HKEY clave = nullptr;
    if (RegCreateKeyExW(raiz, kClaveFuentes, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE | extra, nullptr, &clave, nullptr) != ERROR_SUCCESS)
        return false;
    // The registry wants the size in bytes with the final null included: "a.ttf" has 5 characters,
    // so (5 + 1) * 2 = 12.
    const auto bytes = DWORD((dato.size() + 1) * sizeof(wchar_t));
    const bool ok =
        RegSetValueExW(clave, nombre.c_str(), 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(dato.c_str()), bytes) == ERROR_SUCCESS;
    RegCloseKey(clave);
    return ok;
}

void CrearCarpeta(const std::wstring& carpeta) {
    if (!CreateDirectoryW(carpeta.c_str(), nullptr)) {
        // An existing folder counts as success, so CarpetaFuentesUsuario can walk its folders on
        // every call.
        const DWORD codigo = GetLastError();
        if (codigo != ERROR_ALREADY_EXISTS)
            throw ErrorWin32(L"No se puede crear la carpeta \"" + carpeta + L"\". " +
                                 TextoError(codigo),
                             codigo);
    }
}

} // namespace

// The base class is built before mensaje_, so Utf8 reads the text before it is moved away.
ErrorWin32::ErrorWin32(std::wstring mensaje, unsigned long codigo)
    : std::runtime_error(Utf8(mensaje)), mensaje_(std::move(mensaje)), codigo_(codigo) {}

std::wstring TextoError(unsigned long codigo) {
    wchar_t* texto = nullptr;
    // The system allocates the buffer, hence LocalFree below. Inserts are ignored because no
    // arguments are passed for placeholders such as %1.
    const DWORD largo = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, codigo, 0, reinterpret_cast<wchar_t*>(&texto), 0, nullptr);
    std::wstring r = largo && texto ? std::wstring(texto, largo) : std::wstring();
    if (texto)
        LocalFree(texto);
    while (!r.empty() && (r.back() == L'\n' || r.back() == L'\r' || r.back() == L' '))
        r.pop_back();
    if (r.empty())
        r = L"Error " + std::to_wstring(codigo) + L".";
    return r;
}

std::wstring CarpetaWindows() {
    wchar_t carpeta[MAX_PATH] = {};
    const UINT largo = GetWindowsDirectoryW(carpeta, MAX_PATH);
    // A folder longer than the buffer is reported by its needed size: as unknown as none.
    if (largo == 0 || largo >= MAX_PATH) {
        const DWORD codigo = largo == 0 ? GetLastError() : DWORD(ERROR_INSUFFICIENT_BUFFER);
        throw ErrorWin32(TextoError(codigo), codigo);
    }
    std::wstring r(carpeta, largo);
    while (r.size() > 3 && r.back() == L'\\')
        r.pop_back();
    return r;
}

std::wstring CarpetaFuentesUsuario() {
    wchar_t* local = nullptr;
    const HRESULT hr = SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, &local);
    if (FAILED(hr)) {
        if (local)
            CoTaskMemFree(local);
        // Takes the low 16 bits, which hold the Win32 code when the HRESULT wraps one: 0x80070005
        // gives 5.
        const auto codigo = DWORD(HRESULT_CODE(hr));
        throw ErrorWin32(L"No se encuentra la carpeta de datos locales del usuario. " +
                             TextoError(codigo),
                         codigo);
    }
    std::wstring carpeta(local);
    CoTaskMemFree(local);
    // CreateDirectoryW makes one level at a time, so each parent must exist before the next call.
    carpeta += L"\\Microsoft";
    CrearCarpeta(carpeta);
    carpeta += L"\\Windows";
    CrearCarpeta(carpeta);
    carpeta += L"\\Fonts";
    CrearCarpeta(carpeta);
    return carpeta;
}

bool RegistrarFuenteMaquina(const std::wstring& nombreValor, const std::wstring& dato) {
    // The font list is shared by 32- and 64-bit programs: always the 64-bit view.
    return EscribirValor(HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY, nombreValor, dato);
}

bool RegistrarFuenteUsuario(const std::wstring& nombreValor, const std::wstring& dato) {
    return EscribirValor(HKEY_CURRENT_USER, 0, nombreValor, dato);
}

void EscribirArchivo(const std::wstring& ruta, const void* datos, std::size_t largo) {
    // Beside the target, hence on the same volume: the move below is not allowed to copy between
    // volumes.
    const std::wstring temporal = ruta + L".velmo-tmp";
    HANDLE archivo = CreateFileW(temporal.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (archivo == INVALID_HANDLE_VALUE)
        NoSePuedeCrear(ruta, GetLastError());
    DWORD codigo = ERROR_SUCCESS;
    const auto* p = static_cast<const char*>(datos);
    std::size_t resta = largo;
    while (resta > 0 && codigo == ERROR_SUCCESS) {
        // WriteFile takes a 32-bit count, so large data goes in pieces of at most 256 MB: 600 MB
        // is written as 256, 256 and 88.
        const DWORD trozo = resta > 0x10000000u ? 0x10000000u : DWORD(resta);
        DWORD escritos = 0;
        // Zero bytes written counts as a failure, since resta would otherwise never shrink and the
        // loop never end.
        if (!WriteFile(archivo, p, trozo, &escritos, nullptr) || escritos == 0)
            codigo = GetLastError() != ERROR_SUCCESS ? GetLastError() : DWORD(ERROR_WRITE_FAULT);
        p += escritos;
        resta -= escritos;
    }
    if (codigo == ERROR_SUCCESS && !FlushFileBuffers(archivo))
        codigo = GetLastError();
    // The handle was opened without sharing, so it must be closed before the file can be moved or
    // deleted.
    CloseHandle(archivo);
    if (codigo == ERROR_SUCCESS && !MoveFileExW(temporal.c_str(), ruta.c_str(),
                                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        codigo = GetLastError();
    if (codigo != ERROR_SUCCESS) {
        DeleteFileW(temporal.c_str());
        NoSePuedeCrear(ruta, codigo);
    }
}

void HacerUsable(const std::wstring& ruta) {
    // Whether a font was added is not checked: the file is in place either way and the next
    // session loads it from the registry.
    AddFontResourceW(ruta.c_str());
    SendMessageTimeoutW(HWND_BROADCAST, WM_FONTCHANGE, 0, 0, SMTO_ABORTIFHUNG | SMTO_NORMAL, 5000,
                        nullptr);
}

std::wstring InstalarFuente(const void* datos, std::size_t largo, const std::wstring& familia,
                            const std::wstring& archivo) {
    // Resolved outside the try: an unknown Windows folder ends the installation instead of leading
    // to the user's folder. Within it, any write failure leads there, a full disk as much as a
    // refused access.
    const std::wstring maquina = CarpetaWindows() + L"\\Fonts\\" + archivo;
    try {
        EscribirArchivo(maquina, datos, largo);
    } catch (const ErrorWin32&) {
        // Without the right to write the Windows Fonts folder: the user's own fonts.
        const std::wstring usuario = CarpetaFuentesUsuario() + L"\\" + archivo;
        EscribirArchivo(usuario, datos, largo);
        HacerUsable(usuario);
        // Registered by full path, since a bare name is looked up in the Windows Fonts folder,
        // where this file is not.
        RegistrarFuenteUsuario(familia, usuario);
        return usuario;
    }
    HacerUsable(maquina);
    // A key that cannot be opened leaves the font usable until the user logs off.
    RegistrarFuenteMaquina(familia, archivo);
    return maquina;
}

} // namespace FuentesWin32
