// SPDX-License-Identifier: MIT
// The one place where a statement's addressing mode is decided: from its
// mnemonic and operands, within the chosen instruction set, the mode and
// what the form prints, or the reason why the statement has none. The
// translation writes what it decides; the notes say why it decided nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "ascii.h"

#include "instruction_tables.h"
#include "operand_split.h"

// Why a statement whose word in mnemonic position is a 6502 mnemonic passes
// unchanged; `translated` when it does not.
enum class unchanged_reason : std::uint8_t {
    translated,
    not_in_set,             // the mnemonic belongs to a later set only
    mode_of_later_set,      // the mode that its operands select belongs to a later set only
    operand_missing,        // it has no form without an operand
    one_operand_only,       // a branch, JMP or JSR with two operands
    two_operands_needed,    // BBR or BBS with fewer than two
    index_with_blank,       // X or Y with a blank or tab beside it
    no_index,               // a second operand other than X, Y or X)
    indexed_parentheses,    // (e),X: parentheses that enclose the operand, then X
    no_such_mode,           // the operands select `mode`, which the mnemonic lacks
    parenthesis_open,       // (e),Y, (e) or JMP (e with no ')'
    quoted_text_too_long,   // a quoted text of more than one character in a byte
};

// What a note may add to no_such_mode: the form that the other zero-page
// marker would select.
enum class mode_hint : std::uint8_t { none, absolute_without_dollar, zero_page_with_dollar };

// Which byte of an immediate operand's expression the instruction takes.
enum class byte_part : std::uint8_t { whole, low, high };

struct mode_choice {
    unchanged_reason reason = unchanged_reason::translated;
    addressing_mode mode = mode_count;
    std::uint8_t opcode = 0;
    padded_text operand;  // the text that the form prints
    padded_text target;   // for zero_page_relative: the branch target
    // The operand was cut at its last ')': what followed it, a line feed
    // that an unclosed quote took in among it, is not printed.
    bool cut_at_parenthesis = false;
    mode_hint hint = mode_hint::none;
    // An immediate operand written #<expr or #>expr: the low or the high
    // byte of `operand`, which is expr.
    byte_part part = byte_part::whole;
    // For not_in_set and mode_of_later_set: the first set that has it.
    instruction_set first_set = instruction_set::count;
    // An immediate operand whose quoted text of more than one character
    // holds a macro's argument ('&c'), which may make one character of it
    // once the assembler expands the macro: the form has the assembler
    // refuse a value beyond a byte, as a text of two characters is.
    bool one_character = false;
};

namespace mode_detail {

// What the notation of the operands selects before the set is asked:
// mode_count with a reason where it selects none.
struct notation {
    addressing_mode mode = mode_count;
    unchanged_reason reason = unchanged_reason::translated;
};

// What the first character of the first operand says about the mode.
enum lead_kind : std::uint8_t { lead_other, lead_hash, lead_dollar, lead_parenthesis, lead_count };
inline constexpr std::array<std::uint8_t, 256> lead_kinds = [] {
    std::array<std::uint8_t, 256> kinds{};
    kinds['#'] = lead_hash;
    kinds['$'] = lead_dollar;
    kinds['('] = lead_parenthesis;
    return kinds;
}();

// What the second operand says: X, Y or X), without regard to case.
enum index_kind : std::uint8_t { index_other, index_x, index_y, index_x_parenthesis, index_count };

constexpr index_kind index_of(std::string_view second) {
    if (second.size() == 1) {
        char letter = to_upper_ascii(second[0]);
        if (letter == 'X') return index_x;
        if (letter == 'Y') return index_y;
    }
    if (second.size() == 2 && to_upper_ascii(second[0]) == 'X' && second[1] == ')') return index_x_parenthesis;
    return index_other;
}

// The mode of each count of operands, lead character and index register,
// looked up rather than decided in branches: which kind of statement comes
// next is anybody's guess. `by_shape` leaves the decision to the operand's
// parentheses, `by_index` to a look at what the second operand holds.
inline constexpr addressing_mode by_shape = mode_count;
inline constexpr addressing_mode by_index = static_cast<addressing_mode>(mode_count + 1);
using index_row = std::array<addressing_mode, index_count>;
constexpr index_row all(addressing_mode mode) { return {mode, mode, mode, mode}; }
inline constexpr std::array<std::array<index_row, lead_count>, 3> notation_modes{{
    // No operand.
    {{all(implied), all(implied), all(implied), all(implied)}},
    // One operand, by lead: other, #, $ and (.
    {{all(absolute), all(immediate), all(zero_page), all(by_shape)}},
    // Two operands, by lead and index: other, X, Y and X).
    {{{by_index, absolute_x, absolute_y, by_index},
      {by_index, absolute_x, absolute_y, by_index},
      {by_index, zero_page_x, zero_page_y, by_index},
      {by_index, by_shape, by_shape, by_shape}}},
}};

// How each mode prints its operand: the whole first operand, without its
// lead character ('#', '$' or '('), or what stands inside its parentheses.
enum class operand_text : std::uint8_t { whole, without_lead, inside_parentheses };
inline constexpr std::array<operand_text, mode_count> operand_texts{
    operand_text::whole,               // implied: nothing is printed
    operand_text::without_lead,        // immediate
    operand_text::without_lead,        // zero_page
    operand_text::whole,               // absolute
    operand_text::without_lead,        // zero_page_x
    operand_text::without_lead,        // zero_page_y
    operand_text::whole,               // absolute_x
    operand_text::whole,               // absolute_y
    operand_text::without_lead,        // indirect_x
    operand_text::inside_parentheses,  // indirect_y
    operand_text::inside_parentheses,  // zero_page_indirect
    operand_text::inside_parentheses,  // absolute_indirect
    operand_text::without_lead,        // absolute_indirect_x
    operand_text::whole,               // relative
    operand_text::without_lead,        // zero_page_relative
};

// The modes whose operand fills one byte.
constexpr bool is_byte_mode(addressing_mode mode) {
    return mode == immediate || mode == zero_page || mode == zero_page_x || mode == zero_page_y ||
           mode == indirect_x || mode == indirect_y || mode == zero_page_indirect || mode == zero_page_relative;
}

// The cases that the tables above leave, each decided in operand_modes.cpp.
notation by_parentheses(const operand_fields& fields, index_kind index);
unchanged_reason index_reason(std::string_view second);
notation other_notation(operand_kind kind, const operand_fields& fields);
void explain_missing(mode_choice& choice, instruction_set set, mnemonic_code code, addressing_mode mode,
                     int operand_count);
bool inside_parentheses(padded_text operand, padded_text& inside);
// MASM's HIGH in front of a group that takes in the rest of `operand`,
// HIGH (e): gives the group, (e), or false.
bool high_of_group(padded_text operand, padded_text& group);
// How long the quoted texts of an operand are: none longer than one
// character; longer, but each such one holds a '&' that may bring in a
// macro's argument; or longer without one.
enum class quoted_length : std::uint8_t { one, substituted, longer };
quoted_length quoted_length_of(std::string_view operand);

}  // namespace mode_detail

// The mode of the statement whose mnemonic is `code` (no_mnemonic is not
// allowed) and whose operands are `fields`, within `set`. Inline: it runs for
// nearly every line, and the tables decide most statements.
inline mode_choice choose_mode(instruction_set set, mnemonic_code code, const operand_fields& fields) {
    using namespace mode_detail;
    mode_choice choice;
    instruction_set first_set = first_set_with(code);
    if (first_set > set) {
        choice.reason = unchanged_reason::not_in_set;
        choice.first_set = first_set;
        return choice;
    }
    notation selected;
    operand_kind kind = operand_kind_of(code);
    if (kind == operand_kind::ordinary) {
        padded_text first = fields.first_operand;
        std::size_t lead = lead_kinds[static_cast<unsigned char>(first.data()[0])];
        index_kind index = fields.operand_count == 2 ? index_of(fields.second_operand) : index_other;
        addressing_mode mode = notation_modes[static_cast<std::size_t>(fields.operand_count)][lead][index];
        if (mode == by_shape) {
            selected = by_parentheses(fields, index);
        } else if (mode == by_index) {
            selected = {mode_count, index == index_other ? index_reason(fields.second_operand)
                                                         : unchanged_reason::no_index};
        } else {
            selected = {mode};
        }
    } else {
        selected = other_notation(kind, fields);
    }
    choice.mode = selected.mode;
    if (selected.mode == mode_count) {
        choice.reason = selected.reason;
        return choice;
    }
    opcode_cell opcode = opcode_in(set, code, selected.mode);
    if (opcode == no_opcode) {
        explain_missing(choice, set, code, selected.mode, fields.operand_count);
        return choice;
    }
    choice.opcode = static_cast<std::uint8_t>(opcode);
    padded_text first = fields.first_operand;
    switch (operand_texts[selected.mode]) {
    case operand_text::whole:
        choice.operand = first;
        break;
    case operand_text::without_lead:
        choice.operand = first.substr(first.empty() ? 0 : 1);
        break;
    case operand_text::inside_parentheses:
        if (!inside_parentheses(first, choice.operand)) {
            choice.reason = unchanged_reason::parenthesis_open;
            return choice;
        }
        choice.cut_at_parenthesis = true;
        break;
    }
    if (selected.mode == zero_page_relative) choice.target = fields.second_operand;
    // The 6502 way to take a byte of an address: #<expr and #>expr.
    if (selected.mode == immediate && !choice.operand.empty() && (choice.operand[0] == '<' || choice.operand[0] == '>')) {
        choice.part = choice.operand[0] == '<' ? byte_part::low : byte_part::high;
        choice.operand = choice.operand.substr(1);
    }
    if (fields.quoted && is_byte_mode(selected.mode)) {
        quoted_length length = quoted_length_of(choice.operand);
        if (length == quoted_length::substituted && selected.mode == immediate && choice.part == byte_part::whole) {
            choice.one_character = true;
        } else if (length != quoted_length::one) {
            choice.reason = unchanged_reason::quoted_text_too_long;
        }
    }
    return choice;
}
