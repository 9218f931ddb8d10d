// SPDX-License-Identifier: MIT
// The data directives that replace a 6502 statement. Each writer appends one
// whole output form, ending in a line feed, to the result text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "byte_scan.h"
#include "text_input.h"

// A translation is at most 11 characters longer than its input line: the
// offset form puts 16 characters of fixed text where the mnemonic, one blank
// and the '$' stood, and may add the line feed that a last line lacked.
inline constexpr std::size_t max_growth = 11;
inline constexpr std::size_t result_area_size = max_input_line + max_growth + 1;

// How the line feeds of a form are written: as they stand, or as CR LF, the
// DOS text that the converted file holds.
enum class line_end : std::uint8_t { lf, cr_lf };

// The place in the result text where the next character goes. The result
// text and the operands given to the writers are padded text (byte_scan.h):
// operands are copied a window at a time.
struct result_writer {
    char* text;
    std::size_t length;
    line_end end = line_end::lf;
    // The operand that the form copies is followed by the line's line feed
    // (an unclosed quote took it in): the form then holds that line end too.
    bool operand_ends_line = false;
};

enum class jump_kind { jmp_absolute, jmp_indirect, jsr };

// The forms of the table's addressing modes: the opcode alone, with an
// immediate operand, with a zero-page offset, or with a 16-bit word. The
// operand, even an empty one, points into the line.
enum class mode_form : std::uint8_t { opcode_only, immediate, offset, word };

void write_mode_form(result_writer& out, mode_form form, std::uint8_t opcode, std::string_view operand,
                     bool macro_form);
void write_branch_form(result_writer& out, std::uint8_t opcode, std::string_view operand);
void write_jump_form(result_writer& out, jump_kind kind, std::string_view operand, bool macro_form);
