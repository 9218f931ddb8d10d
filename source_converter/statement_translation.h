// SPDX-License-Identifier: MIT
// Turning one input line into the text that goes to the converted file: a 6502
// statement that the tables know becomes data directives, every other line
// passes unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "instruction_tables.h"
#include "operand_split.h"
#include "output_forms.h"
#include "statement_fields.h"

// Room for a translation and the window that its copies may write beyond it.
using result_area = std::array<char, result_area_size + scan_window>;

struct translation_result {
    bool written = false;  // a form was written; else the line passes unchanged
    // The statement's operand part ends at a comment inside the text.
    bool operands_end_at_comment = false;
    // The mnemonic is one of the 6502's, whether or not a form was written.
    bool mnemonic_known = false;
};

// Translates the text of one input line, as the reader hands it out (no CR,
// its line feed split off into `ends_in_line_feed`), as padded text
// (byte_scan.h). When the line is a statement that the tables know, writes
// through `out` from its start the line up to its mnemonic and one output
// form with `end` for its line feeds; `out` needs `result_area_size + 3`
// characters and a window. Writes nothing that counts when the line passes
// unchanged. Reads macro_form of the settings. This is the translation of the
// conversion, of the tests and of the fuzz targets alike.
translation_result translate_statement(std::string_view text, bool ends_in_line_feed, line_end end,
                                       result_writer& out);

// Why a statement passes unchanged although its word in mnemonic position
// may be a 6502 mnemonic, for the notes on a source.
enum class unchanged_reason : std::uint8_t {
    translated,        // it does not pass: it is translated
    no_6502_mnemonic,  // the word in mnemonic position is none, or there is none
    operand_missing,   // the mnemonic has no form without an operand
    one_operand_only,  // a branch, JMP or JSR with two operands
    index_with_blank,  // X or Y with a blank or tab beside it
    no_index,          // a second operand other than X, Y or X)
    no_such_mode,      // the operands select `mode`, which the mnemonic lacks
    parenthesis_open,  // (e),Y or JMP (e with no ')'
};

struct unchanged_statement {
    unchanged_reason reason;
    addressing_mode mode = mode_count;
    // For a zero-page mode that the mnemonic lacks: it has the absolute one,
    // which the operand selects without its '$'.
    bool absolute_form = false;
};

// The reason for the text of an input line, as translate_statement reads it.
// Slower than the translation: for lines that it left unchanged.
unchanged_statement explain_statement(std::string_view text);
