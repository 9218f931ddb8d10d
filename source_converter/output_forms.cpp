#include "output_forms.h"

#include <array>

namespace {

// The pieces are a few characters long: a loop beats a call of memcpy.
void put(result_writer& out, std::string_view text) {
    char* to = out.text + out.length;
    for (char c : text) *to++ = c;
    out.length += text.size();
}

void put_line_end(result_writer& out) {
    if (out.dos_text) out.text[out.length++] = '\r';
    out.text[out.length++] = '\n';
}

// An operand of the line. Only an unclosed quote takes the line's line feed
// into it; that becomes a line end of its own.
void put_operand(result_writer& out, std::string_view operand) {
    copy_in_steps(out.text + out.length, operand.data(), operand.size());
    out.length += operand.size();
    if (out.operand_ends_line) put_line_end(out);
}

// The opcode as a MASM number: three upper-case hexadecimal digits and 'h',
// so that it always starts with the digit 0 (0A9h, 000h). All 256 are made
// once, by the compiler.
using opcode_digits = std::array<char, 4>;
constexpr std::array<opcode_digits, 256> opcode_texts = [] {
    constexpr char digits[] = "0123456789ABCDEF";
    std::array<opcode_digits, 256> texts{};
    for (std::size_t opcode = 0; opcode < texts.size(); ++opcode) {
        texts[opcode] = {'0', digits[opcode >> 4], digits[opcode & 0x0F], 'h'};
    }
    return texts;
}();
static_assert(opcode_texts[0xA9][1] == 'A' && opcode_texts[0x00][3] == 'h');

std::string_view opcode_text(std::uint8_t opcode) { return {opcode_texts[opcode].data(), 4}; }

// A byte and a 16-bit word: two directives on two lines, or one call of the
// dbw macro that the source provides.
void write_byte_and_word(result_writer& out, std::string_view opcode, std::string_view operand,
                         bool macro_form) {
    if (macro_form) {
        put(out, "dbw\t");
        put(out, opcode);
        put(out, ",");
    } else {
        put(out, "db\t");
        put(out, opcode);
        put_line_end(out);
        put(out, "\tdw\t");
    }
    put_operand(out, operand);
    put_line_end(out);
}

// One db directive: the opcode, then `lead`, the operand text and `tail`.
void write_byte_with_operand(result_writer& out, std::uint8_t opcode, std::string_view lead,
                             std::string_view operand, std::string_view tail) {
    put(out, "db\t");
    put(out, opcode_text(opcode));
    put(out, lead);
    put_operand(out, operand);
    put(out, tail);
    put_line_end(out);
}

}  // namespace

void write_opcode_form(result_writer& out, std::uint8_t opcode) {
    put(out, "db\t");
    put(out, opcode_text(opcode));
    put_line_end(out);
}

void write_immediate_form(result_writer& out, std::uint8_t opcode, std::string_view operand) {
    write_byte_with_operand(out, opcode, ",", operand, "");
}

void write_offset_form(result_writer& out, std::uint8_t opcode, std::string_view operand) {
    write_byte_with_operand(out, opcode, ",offset ", operand, "");
}

void write_word_form(result_writer& out, std::uint8_t opcode, std::string_view operand, bool macro_form) {
    write_byte_and_word(out, opcode_text(opcode), operand, macro_form);
}

void write_branch_form(result_writer& out, std::uint8_t opcode, std::string_view operand) {
    // The distance from the end of the two-byte instruction to the target.
    write_byte_with_operand(out, opcode, ",", operand, "-$-1");
}

void write_jump_form(result_writer& out, jump_kind kind, std::string_view operand, bool macro_form) {
    // The jump opcodes are fixed text with a lower-case digit c.
    constexpr std::array<std::string_view, 3> opcodes{"04ch", "06ch", "020h"};
    write_byte_and_word(out, opcodes[static_cast<std::size_t>(kind)], operand, macro_form);
}
