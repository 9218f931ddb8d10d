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
