// SPDX-License-Identifier: MIT
#include "statement_translation.h"

#include <algorithm>
#include <array>
#include <bit>

#include "ascii.h"
#include "byte_scan.h"
#include "converter_settings.h"
#include "statement_fields.h"

namespace {

char first_char(std::string_view text) { return text.empty() ? '\0' : text[0]; }

// The text between the opening '(' and the last ')', or false when there is
// no ')'. Whatever follows the last ')' is dropped.
bool inside_parentheses(std::string_view operand, std::string_view& inside) {
    std::size_t closing = operand.rfind(')');
    if (closing == std::string_view::npos) return false;
    inside = operand.substr(1, closing - 1);
    return true;
}

// How the parentheses of an operand that begins with '(' stand, nested ones
// counted and those in quoted runs not.
enum class parentheses {
    enclose,      // the first one closes at the end, blanks and tabs aside: (e)
    group,        // it closes before the end, and all close: (e)+1
    open_to_end,  // it stays open, and all others close: (e of (e,X)
    reopen,       // it closes before the end, and one opened later stays open
    unbalanced,   // anything else
};

// The characters that shape_of looks at; all others it passes over.
enum : std::uint8_t { plain_character, opening, closing, quoting };
constexpr std::array<std::uint8_t, 256> parenthesis_classes = [] {
    std::array<std::uint8_t, 256> table{};
    table['('] = opening;
    table[')'] = closing;
    table['\''] = table['"'] = quoting;
    return table;
}();

// The shape of the operands that nearly all are, (e), (e or (e)+1 within 16
// characters and without quotes, from the bits of their parentheses; false
// for the others. A loop over the characters costs a wrong guess at its end.
// Measured: with the loop alone, 1.02 times as long.
bool shape_in_one_step(std::string_view operand, parentheses& shape) {
    std::size_t size = operand.size();
    if (size > 16) return false;
    const char* text = operand.data();
    unsigned inside = (1u << size) - 1;  // padded text: 16 characters may be read
    unsigned openings = bytes_equal_in_step(text, '(') & inside;
    unsigned closings = bytes_equal_in_step(text, ')') & inside;
    // One '(' (the first character), at most one ')', and no quote.
    if (openings != 1 || (closings & (closings - 1)) != 0 || holds_either_byte(text, size, '\'', '"')) return false;
    if (closings == 0) {
        shape = parentheses::open_to_end;
        return true;
    }
    unsigned blanks = bytes_equal_in_step(text, ' ') | bytes_equal_in_step(text, '\t');
    unsigned last = static_cast<unsigned>(std::bit_width(~blanks & inside)) - 1;
    shape = closings == 1u << last ? parentheses::enclose : parentheses::group;
    return true;
}

parentheses shape_of(std::string_view operand) {
    parentheses shape;
    if (shape_in_one_step(operand, shape)) return shape;
    int depth = 0;
    std::size_t closing_at = std::string_view::npos;
    for (std::size_t at = 0; at < operand.size(); ++at) {
        switch (parenthesis_classes[static_cast<unsigned char>(operand[at])]) {
        case plain_character:
            break;
        case opening:
            ++depth;
            break;
        case closing:
            if (--depth < 0) return parentheses::unbalanced;
            if (depth == 0 && closing_at == std::string_view::npos) closing_at = at;
            break;
        case quoting: {
            // A quoted run to its closing quote, or to the end.
            std::size_t end = operand.find(operand[at], at + 1);
            at = end == std::string_view::npos ? operand.size() : end;
            break;
        }
        }
    }
    if (depth == 1) return closing_at == std::string_view::npos ? parentheses::open_to_end : parentheses::reopen;
    if (depth != 0) return parentheses::unbalanced;
    std::size_t last = operand.find_last_not_of(" \t");
    return closing_at == last ? parentheses::enclose : parentheses::group;
}

// The mode of an indexed operand that begins with '(': indirect only when
// the parentheses enclose it, (e),Y or (e,X), and otherwise, where they
// balance, an expression that they group, as a 6502 assembler reads it
// ((e)+1,Y is absolute,Y). Operands whose parentheses do not balance are
// read as indirect, as they always were.
addressing_mode indexed_mode_in_parentheses(std::string_view first, addressing_mode mode) {
    parentheses shape = shape_of(first);
    if (mode == indirect_y && shape == parentheses::group) return absolute_y;
    // (a)+(b,X): the second operand "X)" is then no index register.
    if (mode == indirect_x && shape == parentheses::reopen) return mode_count;
    return mode;
}

// The mode is looked up, not decided in branches: which mode the next
// statement has is anybody's guess, and each wrong guess of the processor
// costs more than the lookup.

// What the first character of the first operand says about the mode.
enum lead_kind : std::uint8_t { lead_other, lead_hash, lead_dollar, lead_parenthesis, lead_count };
constexpr std::array<std::uint8_t, 256> lead_kinds = [] {
    std::array<std::uint8_t, 256> kinds{};
    kinds['#'] = lead_hash;
    kinds['$'] = lead_dollar;
    kinds['('] = lead_parenthesis;
    return kinds;
}();

// What the second operand says: X, Y or X), without regard to case.
enum index_kind : std::uint8_t { index_other, index_x, index_y, index_x_parenthesis, index_count };

std::size_t index_of(std::string_view second) {
    if (second.size() == 1) {
        char letter = to_upper_ascii(second[0]);
        if (letter == 'X') return index_x;
        if (letter == 'Y') return index_y;
    }
    if (second.size() == 2 && to_upper_ascii(second[0]) == 'X' && second[1] == ')') return index_x_parenthesis;
    return index_other;
}

// The mode for each count of operands, lead and index; no_mode where the
// operands select none.
constexpr addressing_mode no_mode = mode_count;
using index_row = std::array<addressing_mode, index_count>;
constexpr index_row all(addressing_mode mode) { return {mode, mode, mode, mode}; }
constexpr std::array<std::array<index_row, lead_count>, 3> modes{{
    // No operand.
    {{all(implied), all(implied), all(implied), all(implied)}},
    // One operand, by lead: other, #, $ and (.
    {{all(absolute), all(immediate), all(zero_page), all(absolute)}},
    // Two operands, by lead and index: other, X, Y and X).
    {{{no_mode, absolute_x, absolute_y, no_mode},
      {no_mode, absolute_x, absolute_y, no_mode},
      {no_mode, zero_page_x, zero_page_y, no_mode},
      {no_mode, absolute_x, indirect_y, indirect_x}}},
}};

// The form of each mode and its operand text: the whole first operand, or
// without its lead character, or what stands inside its parentheses.
struct mode_output {
    mode_form form;
    std::uint8_t skipped;  // characters dropped from the front of the operand
    bool inside_parentheses;
};
constexpr std::array<mode_output, mode_count> mode_outputs{{
    {mode_form::opcode_only, 0, false},  // implied
    {mode_form::immediate, 1, false},    // immediate
    {mode_form::offset, 1, false},       // zero_page
    {mode_form::word, 0, false},         // absolute
    {mode_form::offset, 1, false},       // zero_page_x
    {mode_form::offset, 1, false},       // zero_page_y
    {mode_form::word, 0, false},         // absolute_x
    {mode_form::word, 0, false},         // absolute_y
    {mode_form::offset, 1, false},       // indirect_x
    {mode_form::offset, 0, true},        // indirect_y
}};

// Without a second operand the index cannot matter; only indirect_y takes its
// operand from inside parentheses, and only the modes whose lead is a
// character of the dialect ('#', '$', '(' of indirect_x) drop it.
constexpr bool mode_tables_agree() {
    for (std::size_t count = 0; count < 2; ++count) {
        for (const index_row& row : modes[count]) {
            for (addressing_mode mode : row) {
                if (mode != row[0]) return false;
            }
        }
    }
    for (std::size_t mode = 0; mode < mode_count; ++mode) {
        bool drops_lead = mode == immediate || mode == zero_page || mode == zero_page_x || mode == zero_page_y ||
                          mode == indirect_x;
        if (mode_outputs[mode].skipped != (drops_lead ? 1u : 0u)) return false;
        if (mode_outputs[mode].inside_parentheses != (mode == indirect_y)) return false;
    }
    return true;
}
static_assert(mode_tables_agree());

// Chooses the addressing mode from `fields` and writes the form of `entry`
// for it. Writes nothing, and gives false, when the operands select no mode
// or the selected mode has no opcode; no other mode is tried. Inline: it
// runs for nearly every line.
inline bool emit_by_mode(const opcode_entry& entry, const operand_fields& fields, result_writer& out,
                         bool macro_form) {
    std::string_view first = fields.first_operand;
    std::size_t lead = lead_kinds[static_cast<unsigned char>(first.data()[0])];
    std::size_t count = static_cast<std::size_t>(fields.operand_count);
    addressing_mode mode = modes[count][lead][index_of(fields.second_operand)];
    if (mode == indirect_x || mode == indirect_y) mode = indexed_mode_in_parentheses(first, mode);
    if (mode == no_mode) return false;
    std::uint8_t opcode = entry.opcodes[mode];
    if (opcode == no_opcode) return false;
    const mode_output& output = mode_outputs[mode];
    std::string_view operand{first.data() + output.skipped, first.size() - output.skipped};
    if (output.inside_parentheses) {
        if (!inside_parentheses(first, operand)) return false;
        out.operand_ends_line = false;  // the line feed went with what followed the ')'
    }
    write_mode_form(out, output.form, opcode, operand, macro_form);
    return true;
}

// The key of the three characters at `text`, padded text: one load of a
// word in place of three loads of a byte, and their shifts, on every line.
std::uint32_t mnemonic_key_at(const char* text) {
    return static_cast<std::uint32_t>(portable_scan::load_word(text)) & mnemonic_key('\xFF', '\xFF', '\xFF');
}

// A relative branch, given as its code.
bool translate_branch(std::uint8_t code, const operand_fields& fields, result_writer& out) {
    if (fields.operand_count != 1) return false;
    write_branch_form(out, branch_opcodes[code - first_branch_code], fields.first_operand);
    return true;
}

// JMP (absolute or indirect) or JSR, given as its code.
bool translate_jump(std::uint8_t code, const operand_fields& fields, result_writer& out, bool macro_form) {
    if (fields.operand_count != 1) return false;
    std::string_view target = fields.first_operand;
    if (code == jmp_code) {
        // (vec)+2 is an expression that the parentheses group, not indirect.
        if (first_char(target) != '(' || shape_of(target) == parentheses::group) {
            write_jump_form(out, jump_kind::jmp_absolute, target, macro_form);
            return true;
        }
        std::string_view inside;
        if (!inside_parentheses(target, inside)) return false;
        // What follows the last ')' is dropped, and with it the line feed
        // that an unclosed quote may have taken in.
        out.operand_ends_line = false;
        write_jump_form(out, jump_kind::jmp_indirect, inside, macro_form);
        return true;
    }
    write_jump_form(out, jump_kind::jsr, target, macro_form);
    return true;
}

}  // namespace

translation_result translate_statement(std::string_view text, bool ends_in_line_feed, line_end end,
                                       result_writer& out) {
    // A line that begins with ';' is a comment, whatever words follow: its
    // first word would be taken for a label and the next for a mnemonic.
    if (text.empty() || text[0] == ';') return {};
    statement_fields statement;
    find_fields(text, statement);
    std::size_t start = statement.mnemonic_start;
    if (start == std::string_view::npos) return {};
    std::uint8_t code = mnemonic_code(mnemonic_key_at(text.data() + start));
    const operand_fields& fields = statement.operands;
    out.end = end;
    out.first_operand = fields.first_operand;
    out.operand_ends_line = fields.quote_left_open && ends_in_line_feed;

    // The label and the blanks before the mnemonic stay; a form that is
    // written replaces everything from the mnemonic on.
    copy_in_steps(out.text, text.data(), start);
    out.length = start;
    bool macro_form = converter_settings.macro_form;
    translation_result result{false, fields.ends_at_comment, code != no_mnemonic_code};
    if (code < instruction_count) {
        result.written = emit_by_mode(instruction_table[code], fields, out, macro_form);
    } else if (code < jmp_code) {
        result.written = translate_branch(code, fields, out);
    } else if (code != no_mnemonic_code) {
        result.written = translate_jump(code, fields, out, macro_form);
    }
    return result;
}

unchanged_statement explain_statement(std::string_view text) {
    if (text.empty() || text[0] == ';') return {unchanged_reason::no_6502_mnemonic};
    statement_fields statement = find_fields_plainly(text);
    if (statement.mnemonic_start == std::string_view::npos) return {unchanged_reason::no_6502_mnemonic};
    std::uint8_t code = mnemonic_code(mnemonic_key(text.substr(statement.mnemonic_start, 3)));
    const operand_fields& fields = statement.operands;
    std::string_view first = fields.first_operand;
    if (code == no_mnemonic_code) return {unchanged_reason::no_6502_mnemonic};
    if (code >= first_branch_code) {
        if (fields.operand_count == 0) return {unchanged_reason::operand_missing};
        if (fields.operand_count == 2) return {unchanged_reason::one_operand_only};
        std::string_view inside;
        if (code == jmp_code && first_char(first) == '(' && shape_of(first) != parentheses::group &&
            !inside_parentheses(first, inside)) {
            return {unchanged_reason::parenthesis_open};
        }
        return {unchanged_reason::translated};
    }
    const opcode_entry* entry = &instruction_table[code];

    std::size_t lead = lead_kinds[static_cast<unsigned char>(first_char(first))];
    std::size_t count = static_cast<std::size_t>(fields.operand_count);
    addressing_mode mode = modes[count][lead][index_of(fields.second_operand)];
    if (mode == indirect_x || mode == indirect_y) mode = indexed_mode_in_parentheses(first, mode);
    if (mode == no_mode) {
        // "X " or "X )": the register with blanks that keep it from counting.
        std::array<char, 4> squeezed{};
        std::size_t size = 0;
        for (char c : fields.second_operand) {
            if (c == ' ' || c == '\t') continue;
            if (size == squeezed.size()) return {unchanged_reason::no_index};
            squeezed[size++] = c;
        }
        bool blanks = size != fields.second_operand.size();
        bool index = index_of({squeezed.data(), size}) != index_other;
        return {blanks && index ? unchanged_reason::index_with_blank : unchanged_reason::no_index};
    }
    if (entry->opcodes[mode] == no_opcode) {
        if (count == 0) return {unchanged_reason::operand_missing};
        addressing_mode absolute_mode = mode == zero_page ? absolute : mode == zero_page_x ? absolute_x
                                        : mode == zero_page_y ? absolute_y : mode;
        bool absolute_form = absolute_mode != mode && entry->opcodes[absolute_mode] != no_opcode;
        return {unchanged_reason::no_such_mode, mode, absolute_form};
    }
    std::string_view inside;
    if (mode_outputs[mode].inside_parentheses && !inside_parentheses(first, inside)) {
        return {unchanged_reason::parenthesis_open};
    }
    return {unchanged_reason::translated};
}
