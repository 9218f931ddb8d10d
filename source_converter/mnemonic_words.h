// SPDX-License-Identifier: MIT
// Which words are instruction mnemonics, for the notes on a source: the 6502
// family's, and those of the 8086 to 80386 integer instruction set that are
// no 6502 ones, which MASM turns into x86 bytes that in a 6502 program are
// never what was meant.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

enum class mnemonic_kind : std::uint8_t { none, m6502, x86 };

// The kind of `word`, in any case.
mnemonic_kind kind_of_word(std::string_view word);

// The same for a word by its folded_key (0: none).
mnemonic_kind kind_of_key(std::uint64_t key);

// The x86 instructions that are no 6502 ones, each with a number of its own.
inline constexpr std::size_t x86_name_count = 223;

// The number of the x86 instruction `word`, in any case, or -1.
int x86_name_index(std::string_view word);

// The same for a word by its folded_key.
int x86_index_of_key(std::uint64_t key);

// The x86 instruction of a number, in upper case.
std::string_view x86_name(std::size_t index);
