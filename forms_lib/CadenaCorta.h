#pragma once
// A short string of fixed capacity: a length byte followed by at most N single-byte
// characters, as template files and the catalog keep their texts. The bytes are kept raw
// (Windows-1252); Texto() and AsignarTexto() convert to and from the program's strings.
//
// The length never exceeds the capacity, whatever a damaged file says: every way in
// clamps it, so no reader of the characters can run past the field.

#include "util/Cp1252.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

template <std::size_t N> class TCadenaCorta {
    static_assert(N > 0 && N <= 255, "a length byte holds at most 255");

public:
    static constexpr std::size_t Capacidad = N;

    constexpr TCadenaCorta() = default;
    // Only for texts known at compile time (catalog names, markers); longer ones are cut.
    constexpr explicit TCadenaCorta(std::string_view texto) { AsignarBytes(texto); }

    constexpr std::uint8_t Largo() const { return largo_; }
    constexpr bool Vacia() const { return largo_ == 0; }
    constexpr const char* Datos() const { return letras_.data(); }
    constexpr std::string_view Vista() const { return {letras_.data(), largo_}; }
    QByteArrayView Bytes() const { return {letras_.data(), static_cast<qsizetype>(largo_)}; }

    // Keeps at most N bytes; the rest of the field is zero, as a written file has it.
    constexpr void AsignarBytes(std::string_view bytes) {
        const std::size_t n = std::min(bytes.size(), N);
        std::copy_n(bytes.begin(), n, letras_.begin());
        std::fill(letras_.begin() + n, letras_.end(), '\0');
        largo_ = static_cast<std::uint8_t>(n);
    }
    void AsignarBytes(QByteArrayView bytes) {
        AsignarBytes(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())));
    }

    // Windows-1252, characters it cannot hold become '?', then cut to the capacity.
    void AsignarTexto(const QString& texto) { AsignarBytes(QByteArrayView(ACp1252(texto))); }
    QString Texto() const { return DesdeCp1252(letras_.data(), largo_); }

    constexpr void Limpiar() { AsignarBytes(std::string_view()); }

    friend constexpr bool operator==(const TCadenaCorta&, const TCadenaCorta&) = default;

private:
    std::uint8_t largo_ = 0;
    std::array<char, N> letras_{};
};
