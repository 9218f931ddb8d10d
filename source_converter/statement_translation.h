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

// Chooses the addressing mode from `fields` and writes the form of `entry`
// for it. Writes nothing, and gives false, when the operands select no mode
// or the selected mode has no opcode; no other mode is tried.
bool emit_by_mode(const opcode_entry& entry, const operand_fields& fields, result_writer& out,
                  bool macro_form);

// A mnemonic starting with B: a relative branch, or else BRK or BIT.
bool translate_branch(std::string_view mnemonic, const operand_fields& fields, result_writer& out,
                      bool macro_form);

// A mnemonic starting with J: JMP (absolute or indirect) or JSR.
bool translate_jump(std::string_view mnemonic, const operand_fields& fields, result_writer& out,
                    bool macro_form);
