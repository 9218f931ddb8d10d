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

// Translates the text of one input line, as the reader hands it out (no CR,
// its line feed split off into `ends_in_line_feed`), as padded text
// (byte_scan.h). When the line is a statement that the tables
// know, writes through `out` from its start the line up to its mnemonic and
// one output form with `end` for its line feeds, and gives true; `out` needs
// `result_area_size + 3` characters and a window. Gives false, having written
// nothing that counts, when the line passes unchanged. Reads macro_form of
// the settings. This is the translation of the conversion, of the tests and
// of the fuzz targets alike.
bool translate_statement(std::string_view text, bool ends_in_line_feed, line_end end, result_writer& out);

// The same for a whole input line of at most 255 characters as it stands in
// a source (its carriage returns are dropped, as the reader drops them):
// gives the text to write for it, `line` itself when it passes unchanged, or
// else the translation in `result`, with `end` for its line feeds.
std::string_view translate_line(std::string_view line, result_area& result, line_end end = line_end::lf);
