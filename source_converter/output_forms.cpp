// SPDX-License-Identifier: MIT
#include "output_forms.h"

#include <array>
#include <cstring>

#include "ascii.h"

namespace {

// The opcode as a MASM number: three hexadecimal digits and 'h', so that it
// always starts with the digit 0 (0A9h, 000h). JMP's two opcodes, which no
// other mnemonic has, keep the lower-case c of their fixed texts (04ch,
// 06ch). All 256 are made once, by the compiler.
using opcode_digits = std::array<char, 4>;
constexpr std::array<opcode_digits, 256> opcode_texts = [] {
    constexpr char digits[] = "0123456789ABCDEF";
    std::array<opcode_digits, 256> texts{};
    for (std::size_t opcode = 0; opcode < texts.size(); ++opcode) {
        texts[opcode] = {'0', digits[opcode >> 4], digits[opcode & 0x0F], 'h'};
    }
    texts[0x4C][2] = 'c';
    texts[0x6C][2] = 'c';
    return texts;
}();
static_assert(opcode_texts[0xA9][1] == 'A' && opcode_texts[0x00][3] == 'h' && opcode_texts[0x4C][2] == 'c');

void put_line_end(char*& to, line_end end) {
    if (end == line_end::cr_lf) *to++ = '\r';
    *to++ = '\n';
}

// The characters that MASM takes as part of a name or a number.
constexpr std::array<bool, 256> name_characters = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) {
        table[static_cast<std::size_t>(c)] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                             (c >= '0' && c <= '9') || c == '_' || c == '@' || c == '?' || c == '$';
    }
    return table;
}();

bool is_name_character(char c) { return name_characters[static_cast<unsigned char>(c)]; }

// Where the next of MASM's LOW and HIGH stands as a word of its own outside
// quotes in `text`, from `at` on, with more text behind it; the text's size
// when none does. `quote` carries the quote that is open at `at`.
std::size_t next_byte_operator(std::string_view text, std::size_t at, char& quote) {
    while (at < text.size()) {
        char c = text[at];
        if (quote != '\0') {
            if (c == quote) quote = '\0';
            ++at;
        } else if (c == '\'' || c == '"') {
            quote = c;
            ++at;
        } else if (is_name_character(c)) {
            std::size_t end = at;
            while (end < text.size() && is_name_character(text[end])) ++end;
            std::uint64_t key = end - at <= 4 ? folded_key(text.substr(at, end - at)) : 0;
            if ((key == folded_key("LOW") || key == folded_key("HIGH")) && end < text.size()) return at;
            at = end;
        } else {
            ++at;
        }
    }
    return text.size();
}

// Copies `operand` to `to`, each '$' that stands alone in it written as the
// instruction's address; gives the end. A '$' stands alone outside quotes
// when no name character stands beside it within the line's operands, so
// that a$b, $$, '$' and a zero-page marker's neighbour stay as they are.
char* copy_with_location_counter(char* to, std::string_view operand, std::string_view scope, result_writer& out) {
    const char* begin = scope.data();
    const char* end = scope.data() + scope.size();
    char quote = '\0';
    for (const char* at = operand.data(); at != operand.data() + operand.size(); ++at) {
        char c = *at;
        if (quote != '\0') {
            if (c == quote) quote = '\0';
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '$' && !(at > begin && is_name_character(at[-1])) &&
                   !(at + 1 < end && is_name_character(at[1]))) {
            std::memcpy(to, instruction_address_name.data(), instruction_address_name.size());
            to += instruction_address_name.size();
            out.wrote_address = true;
            continue;
        }
        *to++ = c;
    }
    return to;
}

// The text within which a '$' of the printed operand is looked at with its
// neighbours: the line's operands, or the operand itself.
std::string_view location_counter_scope(padded_text operand, const result_writer& out) {
    return out.operands.empty() ? operand.view() : out.operands.view();
}

// Copies the operand that a form prints, padded text, to `to`; gives the
// end. Nearly every operand holds no '$' and is copied a window at a time,
// even when it is empty: a test would cost more than the copy. One with a
// '$' is written again over it, by the location counter's rule.
char* copy_operand(char* to, padded_text operand, result_writer& out) {
    if (copy_seeing(to, operand, '$')) [[unlikely]] {
        out.saw_dollar = true;
        return copy_with_location_counter(to, operand, location_counter_scope(operand, out), out);
    }
    return to + operand.size();
}

char* put_text(char* to, std::string_view text) {
    std::memcpy(to, text.data(), text.size());
    return to + text.size();
}

// The line in front that gives the high byte's expression its name.
constexpr std::string_view high_byte_assignment = "?vokhigh\t=\t";
static_assert(high_byte_assignment.starts_with(high_byte_name));

// The name of the high byte's expression as padded text, for the form.
constexpr std::array<char, 16 + scan_window> high_byte_text = [] {
    std::array<char, 16 + scan_window> text{};
    for (std::size_t i = 0; i < high_byte_name.size(); ++i) text[i] = high_byte_name[i];
    return text;
}();

// Puts `line` in front of everything written so far.
void put_in_front(result_writer& out, std::string_view line) {
    std::memmove(out.text + line.size(), out.text, out.length);
    std::memcpy(out.text, line.data(), line.size());
    out.length += line.size();
}

// Puts a line HEAD operand TAIL in front of everything written so far: a
// high byte's expression, or a check on the operand that the form prints.
void put_operand_line_in_front(result_writer& out, std::string_view head, padded_text operand,
                               std::string_view tail) {
    std::array<char, max_printed_operands + prefix_lines_text + scan_window> line;
    char* at = copy_operand(put_text(line.data(), head), operand, out);
    at = put_text(at, tail);
    put_line_end(at, out.end);
    put_in_front(out, {line.data(), static_cast<std::size_t>(at - line.data())});
}

// The line that names the instruction's address, in front, where a '$' was
// written as it.
void name_the_address(result_writer& out) {
    if (!out.wrote_address) return;
    std::array<char, 16> line{};
    char* to = put_text(line.data(), instruction_address_name);
    to = put_text(to, "\t=\t$");
    put_line_end(to, out.end);
    put_in_front(out, {line.data(), static_cast<std::size_t>(to - line.data())});
}

// The line in front of a constant form, on which the assembler refuses an
// expression that refers to an address (a label, '$', an external name):
// OPATTR marks those with bit 0 or 1, in every pass, forward references
// too. Of MASM's LOW x and HIGH x, x is looked at.
void refuse_addresses(result_writer& out, mode_form form, padded_text operand) {
    if (form != mode_form::constant_immediate) {
        put_operand_line_in_front(out, address_check_head, operand, address_check_tail);
        return;
    }
    // Each LOW and HIGH is left out with the blanks behind it: OPATTR marks
    // LOW of a label as a constant. The '$'s keep their neighbours' kinds, a
    // name character standing beside no operator.
    std::array<char, max_input_line + scan_window> kept;
    std::string_view text = operand.view();
    std::size_t size = 0;
    char quote = '\0';
    for (std::size_t from = 0; from < text.size();) {
        std::size_t word = next_byte_operator(text, from, quote);
        std::memcpy(kept.data() + size, text.data() + from, word - from);
        size += word - from;
        if (word == text.size()) break;
        from = word;
        while (from < text.size() && is_name_character(text[from])) ++from;
        while (from < text.size() && (text[from] == ' ' || text[from] == '\t')) ++from;
    }
    std::string_view rest(kept.data(), size);
    std::array<char, max_printed_operands + prefix_lines_text + scan_window> line;
    char* at = copy_with_location_counter(put_text(line.data(), address_check_head), rest, rest, out);
    at = put_text(at, address_check_tail);
    put_line_end(at, out.end);
    put_in_front(out, {line.data(), static_cast<std::size_t>(at - line.data())});
}

// The checked branch's fixed texts around the two copies of X, for
// -($-(X))-1+((07Fh-($-(X))) AND NOT 0FFh): the distance from the end of the
// instruction, and the same plus 128, which lies in 0..255 exactly when the
// distance lies in -128..127; the bits above it, kept by AND NOT 0FFh, are
// then zero, and otherwise make a number that no byte holds. Every number
// carries its radix, so that a .RADIX of the source changes none of them.
constexpr std::string_view checked_branch_head = "-($-(";
constexpr std::string_view checked_branch_middle = "))-1+((07Fh-($-(";
constexpr std::string_view checked_branch_tail = "))) AND NOT 0FFh)";

bool holds_quote(std::string_view text) {
    for (char c : text) {
        if (c == '\'' || c == '"') return true;
    }
    return false;
}

// The branch to `target` in the instruction's last byte: the distance
// counts from the byte after it, where MASM's '$' is one before.
char* put_branch(char* to, padded_text target, result_writer& out) {
    if (holds_quote(target)) {
        // A quoted run is not written twice: the distance alone, X-$-1. An
        // unclosed quote took the line's line feed in, which stays with it.
        to = copy_operand(to, target, out);
        if (out.operand_ends_line) put_line_end(to, out.end);
        return put_text(to, "-$-1");
    }
    to = put_text(to, checked_branch_head);
    to = copy_operand(to, target, out);
    to = put_text(to, checked_branch_middle);
    to = copy_operand(to, target, out);
    return put_text(to, checked_branch_tail);
}

// The directive and the opcode's digits.
char* put_opcode(char* to, std::string_view directive, std::uint8_t opcode) {
    to = put_text(to, directive);
    return put_text(to, {opcode_texts[opcode].data(), opcode_texts[opcode].size()});
}

char* put_head(char* to, std::string_view head, std::uint8_t opcode) { return put_text(put_opcode(to, "db\t", opcode), head); }

// The operand that a form prints, and after it the line end that an
// unclosed quote took into it, which becomes a line end of its own.
char* put_operand(char* to, padded_text operand, result_writer& out) {
    to = copy_operand(to, operand, out);
    if (out.operand_ends_line) put_line_end(to, out.end);
    return to;
}

void put_tail(result_writer& out, char* to) {
    put_line_end(to, out.end);
    out.length = static_cast<std::size_t>(to - out.text);
}

}  // namespace

bool has_byte_operator(std::string_view operand) {
    char quote = '\0';
    return next_byte_operator(operand, 0, quote) < operand.size();
}

std::string_view high_of_sum(std::string_view operand) {
    char quote = '\0';
    for (std::size_t at = next_byte_operator(operand, 0, quote); at < operand.size();
         at = next_byte_operator(operand, at, quote)) {
        std::size_t end = at;
        while (end < operand.size() && is_name_character(operand[end])) ++end;
        bool high = folded_key(operand.substr(at, end - at)) == folded_key("HIGH");
        at = end;
        while (end < operand.size() && (operand[end] == ' ' || operand[end] == '\t')) ++end;
        if (!high || end == operand.size() || operand[end] != '(') continue;
        // The group up to its closing parenthesis, quoted runs passed over.
        int depth = 0;
        bool sum = false;
        char in_quote = '\0';
        for (std::size_t close = end; close < operand.size(); ++close) {
            char c = operand[close];
            if (in_quote != '\0') {
                if (c == in_quote) in_quote = '\0';
            } else if (c == '\'' || c == '"') {
                in_quote = c;
            } else if (c == '(') {
                ++depth;
            } else if (c == '+' || c == '-') {
                sum = true;
            } else if (c == ')' && --depth == 0) {
                // The innermost HIGH of a sum is the one named.
                std::string_view group = operand.substr(end, close + 1 - end);
                if (sum && !has_byte_operator(group)) return group;
                break;
            }
        }
    }
    return {};
}

void write_mode_form(result_writer& out, mode_form form, std::uint8_t opcode, padded_text operand) {
    char* to = out.text + out.length;
    switch (form) {
    case mode_form::opcode_only:
        to = put_opcode(to, "db\t", opcode);
        put_line_end(to, out.end);
        to = put_operand(to, operand, out);
        break;
    case mode_form::immediate:
    case mode_form::constant_immediate:
        to = put_operand(put_head(to, ",", opcode), operand, out);
        put_line_end(to, out.end);
        break;
    case mode_form::offset:
        to = put_operand(put_head(to, ",offset ", opcode), operand, out);
        put_line_end(to, out.end);
        break;
    case mode_form::word:
        to = put_opcode(to, "db\t", opcode);
        put_line_end(to, out.end);
        to = put_operand(put_text(to, "\tdw\t"), operand, out);
        put_line_end(to, out.end);
        break;
    case mode_form::word_macro:
        to = put_operand(put_text(put_opcode(to, "dbw\t", opcode), ","), operand, out);
        put_line_end(to, out.end);
        break;
    case mode_form::immediate_low:
    case mode_form::constant_low:
        to = put_text(put_operand(put_head(to, ",low (", opcode), operand, out), ")");
        put_line_end(to, out.end);
        break;
    case mode_form::immediate_high:
    case mode_form::constant_high: {
        // The form names the expression, which a line of its own gives in
        // front: HIGH of an address plus a number is then right.
        to = put_operand(put_head(to, ",high ", opcode), padded_text::within(high_byte_text.data(), high_byte_name.size()),
                         out);
        put_line_end(to, out.end);
        out.length = static_cast<std::size_t>(to - out.text);
        put_operand_line_in_front(out, high_byte_assignment, operand, "");
        if (form == mode_form::constant_high) refuse_addresses(out, form, operand);
        name_the_address(out);
        return;
    }
    }
    out.length = static_cast<std::size_t>(to - out.text);
    if (form >= mode_form::constant_immediate) refuse_addresses(out, form, operand);
    if (out.one_character && form == mode_form::immediate) {
        put_operand_line_in_front(out, one_character_head, operand, one_character_tail);
    }
    name_the_address(out);
}

void write_branch_form(result_writer& out, std::uint8_t opcode, padded_text target) {
    char* to = put_head(out.text + out.length, ",", opcode);
    put_tail(out, put_branch(to, target, out));
    name_the_address(out);
}

void write_bit_branch_form(result_writer& out, std::uint8_t opcode, padded_text cell, padded_text target) {
    char* to = put_head(out.text + out.length, ",offset ", opcode);
    to = copy_operand(to, cell, out);
    to = put_text(to, ",");
    put_tail(out, put_branch(to, target, out));
    name_the_address(out);
}
