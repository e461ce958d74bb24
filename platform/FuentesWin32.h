#pragma once
// Installing a font file on Windows, written against the Win32 API alone (no Qt), so that the
// test build can compile it with the MinGW-w64 cross compiler on every change.
//
// InstalarFuente follows the usual order: write the file into the Fonts folder under the
// Windows folder, AddFontResourceW, broadcast WM_FONTCHANGE, then the value under
// HKEY_LOCAL_MACHINE. A user who may not write that folder gets the per-user installation of
// Windows 10 (1809) and later instead: %LOCALAPPDATA%\Microsoft\Windows\Fonts and the value
// under HKEY_CURRENT_USER, whose data is then the full path.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace FuentesWin32 {

// A failure, with a Spanish message that ends in the system's own text for the error.
class ErrorWin32 : public std::runtime_error {
public:
    ErrorWin32(std::wstring mensaje, unsigned long codigo);
    const std::wstring& Mensaje() const noexcept { return mensaje_; }
    unsigned long Codigo() const noexcept { return codigo_; }

private:
    std::wstring mensaje_;
    unsigned long codigo_;
};

// The system's text for a Win32 error code, without the trailing line break.
std::wstring TextoError(unsigned long codigo);

// The Windows folder as GetWindowsDirectoryW reports it, without a trailing backslash.
std::wstring CarpetaWindows();
// %LOCALAPPDATA%\Microsoft\Windows\Fonts, created when missing.
std::wstring CarpetaFuentesUsuario();

// Writes the string value nombreValor = dato under the font list of HKEY_LOCAL_MACHINE
// (creating the key when missing) or of HKEY_CURRENT_USER. False when the key cannot be opened
// or the value not written; nothing is reported.
bool RegistrarFuenteMaquina(const std::wstring& nombreValor, const std::wstring& dato);
bool RegistrarFuenteUsuario(const std::wstring& nombreValor, const std::wstring& dato);

// Writes the bytes to ruta through a temporary file beside it, so that a failed write leaves
// no half file. Throws ErrorWin32 naming ruta.
void EscribirArchivo(const std::wstring& ruta, const void* datos, std::size_t largo);

// AddFontResourceW, then WM_FONTCHANGE to every top-level window. A window that does not
// answer is skipped after a short wait instead of holding up the caller.
void HacerUsable(const std::wstring& ruta);

// The whole installation; returns the path of the file written. Throws ErrorWin32 when the
// Windows folder is unknown or neither folder can be written (the per-user folder's error).
std::wstring InstalarFuente(const void* datos, std::size_t largo, const std::wstring& familia,
                            const std::wstring& archivo);

} // namespace FuentesWin32
