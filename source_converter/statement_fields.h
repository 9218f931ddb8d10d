// SPDX-License-Identifier: MIT
// Where the label, the mnemonic and the operands of a statement stand in the
// text of an input line, as MASM reads the line: a word in the first column
// is a label, and so is a first word that ends in ':' wherever it starts; a
// label glued to what follows it (l1:NOP) ends at its colons.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ascii.h"
#include "byte_scan.h"
#include "operand_split.h"

struct statement_fields {
    // Where the label ends, its colons included; 0 without one.
    std::size_t label_end = 0;
    // Where the word in mnemonic position starts and ends, whatever its
    // length; both the text's size when there is none.
    std::size_t word_start = 0;
    std::size_t word_end = 0;
    // The word is three or four characters long, a mnemonic's length: only
    // then are the operands found.
    bool has_mnemonic = false;
    // The operands in the text after the mnemonic.
    operand_fields operands;
};

// The first two words of a line as MASM reads them, for the notes: the label
// (empty without one) and the word after it or, without it, the first.
// Words are separated by blanks and tabs.
struct line_words {
    std::string_view label;
    std::string_view mnemonic;
    // The label's name, without the colons that end it.
    std::string_view label_name;
};

inline line_words make_line_words(std::string_view label, std::string_view mnemonic) {
    std::size_t name_size = label.size();
    while (name_size > 0 && label[name_size - 1] == ':') --name_size;
    return {label, mnemonic, {label.data(), name_size}};
}

// The folded_key of the label's name and of the mnemonic, made once for
// every table that they are looked up in, and only where one is.
struct word_keys {
    std::uint64_t label;
    std::uint64_t mnemonic;
};

inline word_keys keys_of(const line_words& words) {
    return {folded_key(words.label_name), folded_key(words.mnemonic)};
}

// Finds them character by character.
line_words find_words_plainly(std::string_view text);

// Finds the fields of `text`, character by character.
statement_fields find_fields_plainly(padded_text text);

// Finds the fields of the text of an input line without CR and LF: most
// lines from the statement bits of one window of characters, where that
// pays (byte_scan.h), the others the plain way.
statement_fields find_fields(padded_text text);

