#pragma once
// What the operating system provides to the shell: where the program runs from and where
// it may write.

#include <QString>

// Full path of the running executable, with the platform's own separators turned into '/'.
QString RutaEjecutable();

// The per-user folder for the program's own files when its own folder cannot be written
// (an installed program). Created on demand; empty when even that is impossible.
QString CarpetaDatosUsuario();

// True when files can be created in the folder: one is created there and removed again.
bool CarpetaEscribible(const QString& carpeta);
