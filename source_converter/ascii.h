// SPDX-License-Identifier: MIT
// Letter case the DOS way: only the ASCII letters a to z are folded; every
// other byte, those above 7Fh included, stays as it is.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

constexpr char to_upper_ascii(char c) {
    return static_cast<unsigned char>(c - 'a') < 26 ? static_cast<char>(c - 'a' + 'A') : c;
}

// The same as a table of every byte, for the keys below, which fold every
// character of a word.
inline constexpr std::array<unsigned char, 256> upper_ascii = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c) table[static_cast<std::size_t>(c)] = static_cast<unsigned char>(to_upper_ascii(static_cast<char>(c)));
    return table;
}();

// A word of one to eight characters packed into one number, each character
// in upper case, the first highest, so that the numbers sort as the words
// do; 0 for an empty or a longer word. This is the one key by which
// mnemonics and the assembler's words are looked up, whatever their case.
constexpr std::uint64_t folded_key(std::string_view word) {
    if (word.empty() || word.size() > 8) return 0;
    std::uint64_t key = 0;
    for (char c : word) key = key << 8 | upper_ascii[static_cast<unsigned char>(c)];
    return key << (8 * (8 - word.size()));
}
