// SPDX-License-Identifier: MIT
// The words that MASM reserves for itself (its instructions, registers,
// directives, operators and types), which a source cannot use as names: a
// label or an operand named `loop` or `out` makes the assembler refuse the
// line in words that do not say why. For the notes on a source.
#pragma once

#include <cstdint>
#include <string_view>

// What a reserved word is in an expression: a name the source may not
// take, an operator that stands in front of its operand (HIGH, OFFSET) or
// between two (AND, SHR), or a type that PTR may follow.
enum class reserved_role : std::uint8_t { none, word, prefix_operator, infix_operator, type };

// The role of `word`, in any case; none for a word that MASM does not
// reserve.
reserved_role role_of_word(std::string_view word);

// The same for a word by its folded_key.
reserved_role role_of_key(std::uint64_t key);
