// Letter case the DOS way: only the ASCII letters a to z are folded; every
// other byte, those above 7Fh included, stays as it is.
#pragma once

#include <cstddef>
#include <string_view>

constexpr char to_upper_ascii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Equality of two texts after folding a to z, ending at the same place.
constexpr bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (to_upper_ascii(a[i]) != to_upper_ascii(b[i])) return false;
    }
    return true;
}
