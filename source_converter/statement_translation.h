// SPDX-License-Identifier: MIT
// Turning one input line into the text that goes to the converted file: a 6502
// statement that the chosen instruction set knows becomes data directives,
// every other line passes unchanged.
#pragma once

#include <array>
#include <cstddef>

#include "instruction_tables.h"
#include "operand_modes.h"
#include "output_forms.h"
#include "statement_fields.h"

// Room for a translation and the window that its copies may write beyond it.
using result_area = std::array<char, result_area_size + scan_window>;

// What the translation of a source depends on besides its lines.
struct translation_options {
    instruction_set set = instruction_set::nmos_6502;
    bool macro_form = false;  // the one-line word form through the dbw macro
    // The low and high bytes of an immediate operand are refused unless they
    // are constants: the object goes to the linker, which gets a label's
    // bytes wrong or refuses them without naming the line.
    bool constant_bytes = false;
};

enum operand_look : std::uint8_t { look_at_dollar = 1, look_at_accumulator = 2, look_at_high = 4 };

struct translation_result {
    bool written = false;  // a form was written; else the line passes unchanged
    // The statement's operand part ends at a comment inside the text.
    bool operands_end_at_comment = false;
    // The word in mnemonic position, a mnemonic of the 6502 family, or
    // no_mnemonic; and where it is one, what the mode decision gave.
    mnemonic_code code = no_mnemonic;
    unchanged_reason reason = unchanged_reason::translated;
    // The mode: the one written, or the one that the operands selected.
    addressing_mode mode = mode_count;
    std::uint8_t opcode = 0;  // the opcode written
    mode_hint hint = mode_hint::none;
    instruction_set first_set = instruction_set::count;
    // Where the label ends (0 without one) and where the word in mnemonic
    // position stands, whatever its length, for the notes on any line that
    // is no comment; where the operands stand, for the notes on names and
    // numbers of a translated line.
    std::uint8_t label_end = 0;
    std::uint8_t word_at = 0;
    std::uint8_t word_size = 0;
    std::uint8_t operands_at = 0;
    std::uint8_t operands_size = 0;
    // What the notes look at in the operands, one bit each (operand_look):
    // a '$' that may stand in front of a number; an operand A, meant for the
    // accumulator where the set has its form (ASL A); a '(' in the operand,
    // where MASM's HIGH may take a sum (HIGH (e+1)), which the assemblers
    // compute wrongly for an address.
    std::uint8_t operands_to_look_at = 0;
};

// The first two words of `text`, a line that is no comment, as its
// translation found them.
inline line_words words_of(padded_text text, const translation_result& translation) {
    return make_line_words({text.data(), translation.label_end},
                           {text.data() + translation.word_at, translation.word_size});
}

// Whether the statement of `text`, whose label field ends at `label_end`,
// is MASM's COMMENT in the first column, which opens a comment block
// whatever word follows it: no instruction, though that word be a mnemonic.
inline bool comment_in_label_field(std::string_view text, std::size_t label_end) {
    return label_end == 7 && folded_key(text.substr(0, 7)) == folded_key("COMMENT");
}

// Translates the text of one input line, as the reader hands it out (no CR,
// its line feed split off into `ends_in_line_feed`). When the line is a
// statement that the set knows, writes through `out` from its start the line
// up to its mnemonic and one output form with `end` for its line feeds;
// `out` needs `result_area_size + 3` characters and the room of padded text.
// Writes nothing that counts when the line passes unchanged. What it found
// goes into `result`. This is the translation of the conversion, of the
// tests and of the fuzz targets alike.
void translate_statement(padded_text text, bool ends_in_line_feed, const translation_options& options, line_end end,
                         result_writer& out, translation_result& result);
