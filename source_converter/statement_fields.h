// SPDX-License-Identifier: MIT
// Where the mnemonic and the operands of a statement stand in the text of an
// input line.
#pragma once

#include <cstddef>
#include <string_view>

#include "operand_split.h"

struct statement_fields {
    // Where the mnemonic starts, or npos when the text has no word of exactly
    // three characters in mnemonic position. A word in the first column is a
    // label, whatever it holds, and the next word is taken instead.
    std::size_t mnemonic_start = std::string_view::npos;
    // The operands in the text after the mnemonic's three characters.
    operand_fields operands;
};

// The first two words of a line, as the notes look at them: the one in the
// first column (empty when the line begins with a blank or tab) and the one
// after it or, without it, the first. Words are separated by blanks and
// tabs.
struct line_words {
    std::string_view label;
    std::string_view mnemonic;
};

// Finds them character by character.
line_words find_words_plainly(std::string_view text);

// Finds the fields of `text`, character by character.
statement_fields find_fields_plainly(std::string_view text);

// Finds the fields of the text of an input line: padded text (byte_scan.h)
// without CR and LF. Most lines are decided in one window of characters
// (statement_window.h) where that pays, the others the plain way.
void find_fields(std::string_view text, statement_fields& fields);
