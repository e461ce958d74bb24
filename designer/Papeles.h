#pragma once
// The order of the paper list: alphabetical without regard to case, with blanks first,
// then punctuation (an opening parenthesis among it), then digits, then letters.

#include <QString>

int CompararNombresPapel(const QString& a, const QString& b);
