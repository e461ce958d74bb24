#pragma once
// Elements on the clipboard, between windows and processes: the JSON that velmo-frm's dump
// and build speak, of a template holding only those elements, under a type of our own, and
// a plain text listing their texts for any other program. Decoding refuses what a template
// could not hold, as opening a file does, and says why in the user's words.

#include "report/ElementosFormulario.h"

#include <QByteArray>
#include <QString>
#include <vector>

inline constexpr char kTipoPortapapelesElementos[] = "application/x-velmo-elementos";

// Each kind in the order given; their slots are those of the template they came from.
QByteArray ElementosAJson(const std::vector<TElemento>& elementos);
// One line per element: its text, or its kind for boxes and images.
QString TextoDeElementos(const std::vector<TElemento>& elementos);
// False with Error when the content is not valid (truncated, of another version, values out
// of their fields' ranges, an element reaching past the positions a template holds, more
// elements than a template holds); elements numbered from 1 per kind.
bool ElementosDesdeJson(const QByteArray& json, std::vector<TElemento>& elementos, QString& Error);
