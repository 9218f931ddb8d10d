// SPDX-License-Identifier: MIT
// Where the label, the mnemonic and the operands of a statement stand in the
// text of an input line, as MASM reads the line: a word in the first column
// is a label, and so is a first word that ends in ':' wherever it starts; a
// label glued to what follows it (l1:NOP) ends at its colons.
#pragma once

#include <cstddef>
#include <string_view>

#include "byte_scan.h"
#include "operand_split.h"

struct statement_fields {
    // Where the mnemonic starts, or npos when the word in mnemonic position
    // is not three or four characters long, or there is none.
    std::size_t mnemonic_start = std::string_view::npos;
    std::size_t mnemonic_length = 0;
    // Where the label ends, its colons included; 0 without one.
    std::size_t label_end = 0;
    // The operands in the text after the mnemonic.
    operand_fields operands;
};

// The first two words of a line as MASM reads them, for the notes: the label
// (empty without one) and the word after it or, without it, the first.
// Words are separated by blanks and tabs.
struct line_words {
    std::string_view label;
    std::string_view mnemonic;
};

// Finds them character by character.
line_words find_words_plainly(std::string_view text);

// Finds them in the text of an input line without CR and LF: most lines in
// one window of characters, where that pays, the others the plain way.
line_words find_words(padded_text text);

// Finds the fields of `text`, character by character.
statement_fields find_fields_plainly(padded_text text);

// Finds the fields of the text of an input line without CR and LF: most
// lines from the statement bits of one window of characters, where that
// pays (byte_scan.h), the others the plain way.
void find_fields(padded_text text, statement_fields& fields);
