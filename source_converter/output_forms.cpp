// SPDX-License-Identifier: MIT
#include "output_forms.h"

#include <array>
#include <cstring>

namespace {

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

// The jump opcodes are fixed text with a lower-case digit c.
constexpr std::array<opcode_digits, 3> jump_texts{{{'0', '4', 'c', 'h'}, {'0', '6', 'c', 'h'}, {'0', '2', '0', 'h'}}};

// Every form is fixed text (its head, with the opcode's four characters at
// `opcode_at`), then the operand, then fixed text again (its tail). The texts
// are stored in whole blocks of 16 and 8 characters, so that writing a form
// is two stores and a copy; only the first `head_size` and `tail_size`
// characters count.
struct form_pattern {
    std::array<char, 16> head;
    std::size_t head_size;
    std::size_t opcode_at;
    std::array<char, 8> tail;
    std::size_t tail_size;
};

constexpr form_pattern make_pattern(std::string_view head, std::string_view tail) {
    form_pattern pattern{};
    for (std::size_t i = 0; i < head.size(); ++i) pattern.head[i] = head[i];
    for (std::size_t i = 0; i < tail.size(); ++i) pattern.tail[i] = tail[i];
    pattern.head_size = head.size();
    pattern.opcode_at = head.find('#');
    pattern.tail_size = tail.size();
    return pattern;
}

enum form_kind { opcode_only, immediate_operand, offset_operand, byte_and_word, word_macro, branch_target, kind_count };

// '#' marks the place of the opcode; each pattern comes with LF line ends and
// with CR LF line ends.
constexpr std::array<std::array<form_pattern, kind_count>, 2> patterns{{
    {{
        make_pattern("db\t####\n", ""),
        make_pattern("db\t####,", "\n"),
        make_pattern("db\t####,offset ", "\n"),
        make_pattern("db\t####\n\tdw\t", "\n"),
        make_pattern("dbw\t####,", "\n"),
        make_pattern("db\t####,", "-$-1\n"),
    }},
    {{
        make_pattern("db\t####\r\n", ""),
        make_pattern("db\t####,", "\r\n"),
        make_pattern("db\t####,offset ", "\r\n"),
        make_pattern("db\t####\r\n\tdw\t", "\r\n"),
        make_pattern("dbw\t####,", "\r\n"),
        make_pattern("db\t####,", "-$-1\r\n"),
    }},
}};

constexpr bool patterns_fit() {
    for (const auto& line_ends : patterns) {
        for (const form_pattern& pattern : line_ends) {
            if (pattern.opcode_at + 4 > pattern.head_size || pattern.head_size > 16 || pattern.tail_size > 8) {
                return false;
            }
            for (std::size_t i = 0; i < 4; ++i) {
                if (pattern.head[pattern.opcode_at + i] != '#') return false;
            }
        }
    }
    return true;
}
static_assert(patterns_fit(), "every head holds the four opcode places and fits its block");

void put_line_end(char*& to, bool dos_text) {
    if (dos_text) *to++ = '\r';
    *to++ = '\n';
}

// Inline: each form then gets a copy of its own, with its pattern known.
inline void write_form(result_writer& out, form_kind kind, const opcode_digits& opcode, std::string_view operand) {
    const form_pattern& pattern = patterns[out.dos_text ? 1 : 0][kind];
    char* to = out.text + out.length;
    std::memcpy(to, pattern.head.data(), pattern.head.size());
    std::memcpy(to + pattern.opcode_at, opcode.data(), opcode.size());
    to += pattern.head_size;
    // Copied even when empty: a test would cost more than the copy.
    copy_in_steps(to, operand.data(), operand.size());
    to += operand.size();
    // Only an unclosed quote takes the line's line feed into the operand;
    // that becomes a line end of its own.
    if (out.operand_ends_line) put_line_end(to, out.dos_text);
    std::memcpy(to, pattern.tail.data(), pattern.tail.size());
    to += pattern.tail_size;
    out.length = static_cast<std::size_t>(to - out.text);
}

}  // namespace

void write_mode_form(result_writer& out, mode_form form, std::uint8_t opcode, std::string_view operand,
                     bool macro_form) {
    static_assert(opcode_only == 0 && immediate_operand == 1 && offset_operand == 2 && byte_and_word == 3);
    auto kind = static_cast<std::size_t>(form);
    // The word form is the dbw macro's call under macro_form.
    kind += static_cast<std::size_t>((kind == byte_and_word) & macro_form) * (word_macro - byte_and_word);
    write_form(out, static_cast<form_kind>(kind), opcode_texts[opcode], operand);
}

void write_branch_form(result_writer& out, std::uint8_t opcode, std::string_view operand) {
    // The distance from the end of the two-byte instruction to the target.
    write_form(out, branch_target, opcode_texts[opcode], operand);
}

void write_jump_form(result_writer& out, jump_kind kind, std::string_view operand, bool macro_form) {
    write_form(out, macro_form ? word_macro : byte_and_word, jump_texts[static_cast<std::size_t>(kind)], operand);
}
