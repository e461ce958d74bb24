#pragma once
// The Interleaved 2 of 5 barcode font the program carries (the resource ":/code25I", built
// from platform/fuente/) and its installation, so that any element can be given it and the
// font dialog lists it. One implementation per operating system behind these declarations:
//
//   Linux    the user's fonts folder ($XDG_DATA_HOME/fonts, else ~/.local/share/fonts), made
//            usable at once in the running program; fontconfig finds it at every later start.
//   Windows  the Fonts folder under the Windows folder with its value under HKEY_LOCAL_MACHINE;
//            a user who may not write there gets the per-user installation of Windows 10 (1809)
//            and later (%LOCALAPPDATA%\Microsoft\Windows\Fonts, value under HKEY_CURRENT_USER).
//
// Failures throw ErrorArchivo with a Spanish message naming the file; nothing is caught here.

#include <QByteArray>
#include <QString>

inline const QString kFamiliaFuenteCodBarras = QStringLiteral("Code 2 of 5 interleaved");
inline const QString kArchivoFuenteCodBarras = QStringLiteral("code25I.ttf");

// Does nothing when the system already lists the family (in any capitalisation). Otherwise
// writes the font file (atomically: a failed write leaves no half file), makes it usable in
// the running program and registers it for the next sessions.
void InstalarFuenteCodBarras();

// The folder under which the fonts folder lives, without a trailing separator: the Windows
// folder on Windows, the user's data folder on Linux. Throws when the system cannot say.
QString CarpetaWindows();

// Makes an installed font file known to the next sessions. Windows: the string value
// nombreValor = archivo under HKEY_LOCAL_MACHINE's font list, skipped without a message when
// the key cannot be opened. Linux: refreshes fontconfig's cache of the fonts folder when
// fc-cache is there (fontconfig reads the folder anyway; the cache only saves it the scan).
void RegistrarFuente(const QString& nombreValor, const QString& archivo);

// The font file as the program carries it.
QByteArray DatosFuenteCodBarras();

// True when the application's font list holds the family, compared without regard to case.
bool FamiliaInstalada(const QString& familia);
