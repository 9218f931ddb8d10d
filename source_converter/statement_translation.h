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

using result_area = std::array<char, result_area_size + scan_window>;

// Translates `line` (at most 255 characters) and gives the text to write for
// it: `line` itself when it passes unchanged, or else the text in `result`:
// the line up to its mnemonic followed by one output form. Reads macro_form of
// the settings.
std::string_view translate_line(std::string_view line, result_area& result);

// The same for the text of an input line (without its line feed, with
// `scan_window` readable bytes behind it) whose fields have been found,
// written through `out` from its start in the form `out` asks for. Gives
// false, having written nothing that counts, when the line passes unchanged.
bool translate_statement(std::string_view text, const statement_fields& statement, bool ends_in_line_feed,
                         result_writer& out);
