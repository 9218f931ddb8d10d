// SPDX-License-Identifier: MIT
// Notes on the lines of a source that will not become what the user meant:
// a 6502 mnemonic left unchanged and why, one of a later instruction set, one
// in the first column that is taken for a label, and an x86 instruction that
// the assembler would turn into x86 bytes. Each goes to standard error as
// FILE:LINE: note: ..., at most 20 for a source, then a count of the rest.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "byte_scan.h"
#include "mnemonic_words.h"
#include "statement_fields.h"
#include "statement_translation.h"

struct source_notes {
    static constexpr long shown = 20;
    std::string_view source_name;  // the source, for the count of the notes not shown
    std::string_view file_name;    // the file whose lines are looked at: the source, or a file it includes
    long count = 0;
    // Whether the source has defined a macro of an x86 instruction's name,
    // which a line then calls.
    std::array<bool, x86_name_count> x86_macros{};
    // The first x86 instruction in mnemonic position that no macro defined
    // before it names, which the assembler would turn into x86 bytes: its
    // number (-1 for none), its file and its line.
    int x86 = -1;
    std::string x86_file;
    long x86_line = 0;
};

void begin_notes(source_notes& notes, std::string_view source_name);

// From here on the lines looked at are those of `file_name`.
void notes_on_file(source_notes& notes, std::string_view file_name);

// The first word of a long line's rest, gathered across its pieces, for a
// long line whose first piece holds no word in mnemonic position or one that
// its end cuts: the word may be an instruction that the assembler gets.
struct rest_word {
    bool wanted = false;
    std::array<char, 8> text{};
    std::size_t size = 0;
    bool ended = false;    // a blank or the line's end came after it
    bool too_long = false; // more characters than any mnemonic has
};

// Looks at a line that passed unchanged: its text up to a NUL, without its
// line end (a long line's first 255 characters), its number, and what its
// translation found. Such a line gets at most one note: once the shown notes
// are out, it is only counted. Comments and empty lines, which say nothing,
// are not given. For a long line whose mnemonic may stand in its rest, gives
// a rest_word to gather.
rest_word note_unchanged_line(source_notes& notes, padded_text text, const line_words& words, const word_keys& keys,
                              long line_number, bool is_long, const translation_result& translation);

// Adds a piece of a long line's rest to the word.
void gather_rest_word(rest_word& word, std::string_view piece);

// The note on the word of a long line's rest, once the line has ended.
void note_rest_word(source_notes& notes, const rest_word& word, long line_number);

// Looks at a line that was translated, by its translation's places: a label
// or a name in its operands that MASM reserves, and a '$' in front of a
// number, which is no hexadecimal prefix here.
void note_translated_line(source_notes& notes, padded_text text, long line_number,
                          const translation_result& translation);

// The note on an include directive that the conversion does not follow:
// `format` with the directive's file name, or what follows the directive.
void note_include(source_notes& notes, long line_number, std::string_view format, std::string_view name);

// The operands of the statement on `line` (a source line, without its line
// end): what follows its mnemonic, up to a comment; empty without one.
std::string_view operands_of_line(std::string_view line);

// The first name on `line` (a source line, without its line end) that MASM
// reserves for itself and that stands as a label, a name or an operand:
// empty when there is none.
std::string reserved_name_in_line(std::string_view line);

// Says how many notes were not shown.
void end_notes(source_notes& notes);
