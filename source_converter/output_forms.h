// SPDX-License-Identifier: MIT
// The data directives that replace a 6502 statement. Each writer appends one
// whole output form, ending in a line feed, to the result text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "byte_scan.h"
#include "text_input.h"

// A translation without a location counter in its operand, other than a
// branch's, is at most 11 characters longer than its input line: the offset
// form puts 16 characters of fixed text where the mnemonic, one blank and
// the '$' stood, and may add the line feed that a last line lacked.
inline constexpr std::size_t max_growth = 11;

// The longest translation of all. The operands have at most 250 characters
// (the mnemonic starts after the first column and a separator follows it);
// each '$' that stands alone in them grows by 6 characters, to the name of
// the instruction's address, and at most every other character is one. A
// branch writes its target twice; the bit branches write a zero-page cell
// once and their target twice, inside at most `branch_fixed_text` characters
// of fixed text with the line end; a high byte writes its expression on a
// line of its own; a line that takes the instruction's address puts the
// line that names it in front; the label before the form takes what the
// operands leave of the line.
inline constexpr std::size_t max_operand_text = max_input_line - 5;
inline constexpr std::size_t max_operand_growth = 6 * (max_operand_text / 2 + 1);
inline constexpr std::size_t max_printed_operands = max_operand_text + max_operand_growth;
inline constexpr std::size_t branch_fixed_text = 64;
inline constexpr std::size_t prefix_lines_text = 128;

// The line in front of a constant form: HEAD, the expression, TAIL.
inline constexpr std::string_view address_check_head = "\t.errnz\t(opattr (";
// (Each message is quoted inside its brackets, where no macro's parameter
// is put in place of a word of it.)
inline constexpr std::string_view address_check_tail = ")) and 3, <'the low or high byte of an address'>";
// The line in front of an immediate operand that must come to one character.
inline constexpr std::string_view one_character_head = "\t.errnz\t(";
inline constexpr std::string_view one_character_tail = ") gt 0FFh, <'a quoted text of one character in a byte'>";
inline constexpr std::size_t max_result_length =
    max_input_line + 2 * max_printed_operands + branch_fixed_text + prefix_lines_text;
inline constexpr std::size_t result_area_size = max_result_length + 1;
// The most line feeds that one translation holds: the lines that name the
// instruction's address and a high byte's expression, the line that refuses
// an address in a constant form, the two lines of a word form, and one that
// an unclosed quote took in.
inline constexpr std::size_t max_result_line_feeds = 6;

// The names by which a translation gives MASM the instruction's own address
// and the expression of a high byte, each on a line of its own in front of
// the instruction (MASM computes HIGH of an address plus a number wrongly,
// and its '$' at an operand byte is past the instruction's first byte). They
// begin with '?', which a 6502 programmer's names seldom do, and are set
// anew with '=' for each instruction.
inline constexpr std::string_view instruction_address_name = "?vokasm";
inline constexpr std::string_view high_byte_name = "?vokhigh";

// How the line feeds of a form are written: as they stand, or as CR LF, the
// DOS text that the converted file holds.
enum class line_end : std::uint8_t { lf, cr_lf };

// The place in the result text where the next character goes. The result
// text keeps the room of padded text behind what is written: operands are
// copied in steps of 16 bytes (byte_scan.h).
struct result_writer {
    char* text;
    std::size_t length;
    line_end end = line_end::lf;
    // The operand that the form prints last is followed by the line's line
    // feed (an unclosed quote took it in): the form then holds that line end
    // too.
    bool operand_ends_line = false;
    // The operands of the line, within which a '$' of a printed operand is
    // looked at with its neighbours.
    padded_text operands{};
    // A '$' that stood alone was written as the instruction's address: the
    // line that names it goes in front.
    bool wrote_address = false;
    // Some printed operand holds a '$'.
    bool saw_dollar = false;
    // An immediate operand that must come to one character: a line in front
    // refuses a value beyond a byte.
    bool one_character = false;
};

// The forms of the modes whose operand is one byte or one word: the opcode
// alone, with an immediate byte (its expression's own, or the low or the
// high byte of it: #<expr and #>expr), with a zero-page offset, or with a
// 16-bit word, written in two lines (db, dw) or in one through the dbw macro.
// The constant forms take the byte of an expression that must be a
// constant: a line in front makes the assembler refuse, at its line, an
// address that the linker would have to place.
enum class mode_form : std::uint8_t {
    opcode_only,
    immediate,
    offset,
    word,
    word_macro,
    immediate_low,
    immediate_high,
    constant_immediate,
    constant_low,
    constant_high
};

void write_mode_form(result_writer& out, mode_form form, std::uint8_t opcode, padded_text operand);

// True when MASM's LOW or HIGH stands in `operand` as an operator, outside
// quotes: an immediate operand that takes a byte of an expression.
bool has_byte_operator(std::string_view operand);

// The group that MASM's HIGH takes in `operand` where it holds a sum or a
// difference, HIGH (e+1), which JWasm and UASM compute wrongly for an
// address (the high byte of the address alone, or more); empty where there
// is none. #HIGH (e) as a whole operand is written as #>(e), which is right.
std::string_view high_of_sum(std::string_view operand);

// The branch to `target`, an offset that the assembler refuses beyond
// -128..127: the target written twice, as
// -($-(X))-1+((07Fh-($-(X))) AND NOT 0FFh), which is X-$-1 within range and
// a number too large for a byte outside it. A target with a quote keeps the
// form X-$-1.
void write_branch_form(result_writer& out, std::uint8_t opcode, padded_text target);

// BBRn and BBSn: the zero-page offset of `cell`, then the branch to `target`
// as above, counted from the end of the three-byte instruction.
void write_bit_branch_form(result_writer& out, std::uint8_t opcode, padded_text cell, padded_text target);
