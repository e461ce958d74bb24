#!/usr/bin/python3
"""Builds code25I.ttf, the Interleaved 2 of 5 barcode font the program carries.

    /usr/bin/python3 platform/fuente/generar_code25I.py              # writes code25I.ttf
    /usr/bin/python3 platform/fuente/generar_code25I.py --comprobar  # fails if it differs

Needs Debian's python3-fonttools. The output is byte for byte the same on every run (fixed
time stamps), so the committed file can be checked against this script.

Character mapping (the one the common free Interleaved 2 of 5 fonts use):
  digit pairs 00-93  ->  U+0021 '!' .. U+007E '~'   (character code = pair + 33)
  digit pairs 94-99  ->  U+00C3 'Ã' .. U+00C8 'È'   (character code = pair + 101)
  start              ->  U+00C9 'É'   (with the leading quiet zone)
  stop               ->  U+00CA 'Ê'   (with the trailing quiet zone)
The codes are the same in Windows-1252 and ISO 8859-1.
"""

import argparse
import io
import pathlib
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.misc.timeTools import timestampFromString
from fontTools.pens.ttGlyphPen import TTGlyphPen

FAMILIA = "Code 2 of 5 interleaved"
ESTILO = "Regular"
ARCHIVO = pathlib.Path(__file__).with_name("code25I.ttf")

UNIDADES_EM = 1000
ANGOSTO = 40  # narrow bar or space: the module
ANCHO = 3 * ANGOSTO  # wide bar or space; 1 : 3 is the top of the usual 1 : 2 to 1 : 3
SILENCIO = 10 * ANGOSTO  # quiet zone before the start and after the stop
# The bars fill the whole line, so a label sized to the text shows full-height bars.
ASCENDENTE = 800
DESCENDENTE = -200

# The 2 of 5 table: 1 marks a wide element. A pair puts the first digit in the bars and the
# second in the spaces between them.
PATRONES = ["00110", "10001", "01001", "11000", "00101",
            "10100", "01100", "00011", "10010", "01010"]

CODIGO_INICIO = 0xC9
CODIGO_FIN = 0xCA


def CodigoDePar(par):
    return par + 33 if par <= 93 else par + 101


def Ancho(marca):
    return ANCHO if marca == "1" else ANGOSTO


def ElementosDePar(par):
    """Widths of the ten elements of a pair, bar first, alternating bar and space."""
    barras, espacios = PATRONES[par // 10], PATRONES[par % 10]
    elementos = []
    for b, e in zip(barras, espacios):
        elementos += [Ancho(b), Ancho(e)]
    return elementos


def Glifo(inicio, elementos, avance):
    """A glyph whose bars are the even elements, drawn from x = inicio."""
    lapiz = TTGlyphPen(None)
    x = inicio
    for i, ancho in enumerate(elementos):
        if i % 2 == 0:
            # Clockwise, as TrueType wants outer contours.
            lapiz.moveTo((x, DESCENDENTE))
            lapiz.lineTo((x, ASCENDENTE))
            lapiz.lineTo((x + ancho, ASCENDENTE))
            lapiz.lineTo((x + ancho, DESCENDENTE))
            lapiz.closePath()
        x += ancho
    assert x <= avance
    return lapiz.glyph(), avance


def Construir():
    glifos = {".notdef": Glifo(0, [], SILENCIO), "space": Glifo(0, [], SILENCIO)}
    mapa = {0x20: "space"}
    for par in range(100):
        nombre = "par%02d" % par
        elementos = ElementosDePar(par)
        glifos[nombre] = Glifo(0, elementos, sum(elementos))
        mapa[CodigoDePar(par)] = nombre
    # Start: narrow bar, narrow space, narrow bar, narrow space, after the quiet zone.
    glifos["inicio"] = Glifo(SILENCIO, [ANGOSTO] * 4, SILENCIO + 4 * ANGOSTO)
    mapa[CODIGO_INICIO] = "inicio"
    # Stop: wide bar, narrow space, narrow bar, then the quiet zone.
    fin = [ANCHO, ANGOSTO, ANGOSTO]
    glifos["fin"] = Glifo(0, fin, sum(fin) + SILENCIO)
    mapa[CODIGO_FIN] = "fin"

    orden = list(glifos)
    fb = FontBuilder(UNIDADES_EM, isTTF=True)
    fecha = timestampFromString("Thu Dec 17 00:00:00 2026")
    fb.setupHead(unitsPerEm=UNIDADES_EM, created=fecha, modified=fecha, fontRevision=1.0)
    fb.setupGlyphOrder(orden)
    fb.setupCharacterMap(mapa)
    fb.setupGlyf({n: g for n, (g, _) in glifos.items()})
    metricas = {}
    for n, (g, avance) in glifos.items():
        metricas[n] = (avance, getattr(g, "xMin", 0))
    fb.setupHorizontalMetrics(metricas)
    fb.setupHorizontalHeader(ascent=ASCENDENTE, descent=DESCENDENTE, lineGap=0)
    version = "Version 1.000"
    fb.setupNameTable({
        "copyright": "Copyright 2026 The Velmo developers.",
        "familyName": FAMILIA,
        "styleName": ESTILO,
        "uniqueFontIdentifier": "1.000;VLMO;Code2of5interleaved",
        "fullName": FAMILIA,
        "version": version,
        "psName": "Code2of5interleaved",
        "manufacturer": "The Velmo developers",
        "description": "Interleaved 2 of 5 barcode. Pairs 00-93 are characters 33-126, "
                       "pairs 94-99 are characters 195-200; start 201, stop 202.",
        "licenseDescription": "This Font Software is licensed under the SIL Open Font "
                              "License, Version 1.1. This license is available with a FAQ "
                              "at: https://openfontlicense.org",
        "licenseInfoURL": "https://openfontlicense.org",
    })
    fb.setupOS2(
        version=4,
        usWeightClass=400,
        usWidthClass=5,
        fsType=0,  # installable: the OFL allows embedding
        achVendID="VLMO",
        fsSelection=0x40,  # REGULAR
        sTypoAscender=ASCENDENTE,
        sTypoDescender=DESCENDENTE,
        sTypoLineGap=0,
        usWinAscent=ASCENDENTE,
        usWinDescent=-DESCENDENTE,
        ulCodePageRange1=1,  # Latin 1, so Windows offers it for Western text
        ulCodePageRange2=0,
        sxHeight=ASCENDENTE,
        sCapHeight=ASCENDENTE,
        usDefaultChar=0,
        usBreakChar=0x20,
        usMaxContext=1,
    )
    fb.setupPost()
    salida = io.BytesIO()
    fb.save(salida)
    return salida.getvalue()


def main():
    argumentos = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    argumentos.add_argument("--comprobar", action="store_true",
                            help="compare with the committed file instead of writing it")
    argumentos.add_argument("--salida", type=pathlib.Path, default=ARCHIVO)
    opciones = argumentos.parse_args()
    datos = Construir()
    if opciones.comprobar:
        actual = opciones.salida.read_bytes() if opciones.salida.exists() else b""
        if actual != datos:
            print("%s does not match the script: run it again and commit the result"
                  % opciones.salida, file=sys.stderr)
            return 1
        return 0
    opciones.salida.write_bytes(datos)
    return 0


if __name__ == "__main__":
    sys.exit(main())
