#pragma once
// A header byte of the opened template and what its control showed for it. A value the
// control cannot show (a row count of 0, a multi-page byte of 2) is saved back as it came for
// as long as the control still shows the same.

#include <climits>
#include <cstdint>

struct TValorAbierto {
    std::uint8_t archivo = 0;
    int mostrado = INT_MIN;
    std::uint8_t Guardado(int actual) const {
        return actual == mostrado ? archivo : static_cast<std::uint8_t>(actual);
    }
};

struct TCabeceraAbierta {
    TValorAbierto renglones, largoMaxDesc, multiPagina, orientacion;
};
