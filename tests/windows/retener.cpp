// Holds a file open the way an editor or a virus scanner may: no sharing at all, so that no
// other program may write, rename or delete it. Creates LISTO once the file is held, and lets
// go when LISTO is deleted (or after five minutes).
//
//   retener.exe ARCHIVO LISTO
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "uso: retener ARCHIVO LISTO\n");
        return 2;
    }
    HANDLE archivo =
        CreateFileW(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (archivo == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "retener: no se puede abrir (%lu)\n", GetLastError());
        return 1;
    }
    HANDLE listo = CreateFileW(argv[2], GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (listo != INVALID_HANDLE_VALUE)
        CloseHandle(listo);
    for (int i = 0; i < 3000 && GetFileAttributesW(argv[2]) != INVALID_FILE_ATTRIBUTES; ++i)
        Sleep(100);
    CloseHandle(archivo);
    return 0;
}
