#!/usr/bin/python3
"""Gathers the notices of the third-party code bundled in Qt's sources (each library's
qt_attribution.json and the licence file it names) into one text, for the licencias folder
of the Windows packages.

    avisos_terceros.py SALIDA.txt QT-SOURCE-FOLDER...
"""
import json
import pathlib
import sys

# Code for other systems or for modules the packages do not carry.
AJENOS = ("/tests/", "/util/", "/cmake/", "android", "wasm", "xcb", "cocoa", "gradle", "dbus",
          "network", "libpsl", "vulkan", "VulkanMemoryAllocator", "/examples/")


def entradas(archivo):
    # Qt's files keep line breaks inside strings, which strict JSON refuses.
    datos = json.loads(archivo.read_text(encoding="utf-8"), strict=False)
    return datos if isinstance(datos, list) else [datos]


def main():
    salida = pathlib.Path(sys.argv[1])
    partes = ["Avisos del código de terceros incluido en las bibliotecas de Qt\n"
              "(Third-party notices of the code bundled in Qt's libraries)\n"]
    vistos = set()
    for raiz in sys.argv[2:]:
        raiz = pathlib.Path(raiz)
        for archivo in sorted(raiz.rglob("qt_attribution.json")):
            relativo = "/" + str(archivo.relative_to(raiz))
            if any(a in relativo for a in AJENOS):
                continue
            for e in entradas(archivo):
                clave = (e.get("Id"), e.get("Version"))
                if clave in vistos:
                    continue
                vistos.add(clave)
                texto = [f"==== {e.get('Name', e.get('Id', '?'))} {e.get('Version', '')}".rstrip(),
                         f"License: {e.get('License', '?')}"]
                if e.get("Copyright"):
                    texto.append(e["Copyright"].strip())
                licencias = e.get("LicenseFiles") or [e.get("LicenseFile")]
                for nombre in filter(None, licencias):
                    ruta = archivo.parent / nombre
                    if ruta.is_file():
                        texto.append(ruta.read_text(encoding="utf-8", errors="replace").strip())
                partes.append("\n\n".join(texto) + "\n")
    salida.write_text("\n\n".join(partes), encoding="utf-8")
    return 0 if len(partes) > 1 else 1


if __name__ == "__main__":
    sys.exit(main())
