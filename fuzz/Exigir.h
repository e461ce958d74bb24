#pragma once
// What a fuzz target checks beyond the sanitizers: a broken promise stops the run, and
// libFuzzer keeps the input that broke it.

#include <cstdlib>

inline void Exigir(bool condicion) {
    if (!condicion)
        std::abort();
}
