// SPDX-License-Identifier: MIT
#include "operand_modes.h"

#include <array>

namespace mode_detail {

namespace {

char first_char(std::string_view text) { return text.empty() ? '\0' : text[0]; }

// How the parentheses of an operand that begins with '(' stand, nested ones
// counted and those in quoted runs not.
enum class parentheses {
    enclose,      // the first one closes at the end, blanks and tabs aside: (e)
    group,        // it closes before the end, and all close: (e)+1
    open_to_end,  // it stays open, and all others close: (e of (e,X)
    reopen,       // it closes before the end, and one opened later stays open
    unbalanced,   // anything else
};

parentheses shape_of(std::string_view operand) {
    int depth = 0;
    std::size_t closing_at = std::string_view::npos;
    for (std::size_t at = 0; at < operand.size(); ++at) {
        char c = operand[at];
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (--depth < 0) return parentheses::unbalanced;
            if (depth == 0 && closing_at == std::string_view::npos) closing_at = at;
        } else if (c == '\'' || c == '"') {
            // A quoted run to its closing quote, or to the end.
            std::size_t end = operand.find(c, at + 1);
            at = end == std::string_view::npos ? operand.size() : end;
        }
    }
    if (depth == 1) return closing_at == std::string_view::npos ? parentheses::open_to_end : parentheses::reopen;
    if (depth != 0) return parentheses::unbalanced;
    std::size_t last = operand.find_last_not_of(" \t");
    return closing_at == last ? parentheses::enclose : parentheses::group;
}

notation jump_notation(bool jmp, const operand_fields& fields) {
    if (fields.operand_count == 0) return {mode_count, unchanged_reason::operand_missing};
    std::string_view first = fields.first_operand;
    if (fields.operand_count == 2) {
        // JMP (e,X)
        if (jmp && first_char(first) == '(' && index_of(fields.second_operand) == index_x_parenthesis &&
            shape_of(first) == parentheses::open_to_end) {
            return {absolute_indirect_x};
        }
        return {mode_count, unchanged_reason::one_operand_only};
    }
    // For JSR a '(' means nothing; JMP (vec)+2 is absolute, (vec) indirect.
    if (jmp && first_char(first) == '(' && shape_of(first) != parentheses::group) return {absolute_indirect};
    return {absolute};
}

// The zero-page mode for an absolute one and the other way round, for the
// hint of a note.
constexpr addressing_mode other_page_mode(addressing_mode mode) {
    switch (mode) {
    case zero_page: return absolute;
    case zero_page_x: return absolute_x;
    case zero_page_y: return absolute_y;
    case absolute: return zero_page;
    case absolute_x: return zero_page_x;
    case absolute_y: return zero_page_y;
    default: return mode;
    }
}

}  // namespace

// An operand that begins with '(': indirect only where the parentheses
// enclose the address, (e), (e),Y and (e,X); (e)+1,Y is absolute,Y. Those
// that do not balance are read as indirect, as a plain reading always took
// them.
notation by_parentheses(const operand_fields& fields, index_kind index) {
    parentheses shape = shape_of(fields.first_operand);
    if (fields.operand_count == 1) return {shape == parentheses::enclose ? zero_page_indirect : absolute};
    if (index == index_y) return {shape == parentheses::group ? absolute_y : indirect_y};
    if (index == index_x_parenthesis) {
        // (a)+(b,X): the second operand "X)" is then no index register.
        if (shape == parentheses::reopen) return {mode_count, unchanged_reason::no_index};
        return {indirect_x};
    }
    // (e),X is no mode of any 6502; (e)+1,X is absolute,X.
    if (shape == parentheses::enclose) return {mode_count, unchanged_reason::indexed_parentheses};
    return {absolute_x};
}

// "X " or "X )": the register with blanks that keep it from counting.
unchanged_reason index_reason(std::string_view second) {
    std::array<char, 4> squeezed{};
    std::size_t size = 0;
    for (char c : second) {
        if (c == ' ' || c == '\t') continue;
        if (size == squeezed.size()) return unchanged_reason::no_index;
        squeezed[size++] = c;
    }
    bool blanks = size != second.size();
    bool index = index_of({squeezed.data(), size}) != index_other;
    return blanks && index ? unchanged_reason::index_with_blank : unchanged_reason::no_index;
}

notation other_notation(operand_kind kind, const operand_fields& fields) {
    switch (kind) {
    case operand_kind::ordinary:
        break;
    case operand_kind::jump:
        return jump_notation(false, fields);
    case operand_kind::jump_or_indirect:
        return jump_notation(true, fields);
    case operand_kind::branch:
        if (fields.operand_count == 0) return {mode_count, unchanged_reason::operand_missing};
        if (fields.operand_count == 2) return {mode_count, unchanged_reason::one_operand_only};
        return {relative};
    case operand_kind::bit_branch:
        if (fields.operand_count == 0) return {mode_count, unchanged_reason::operand_missing};
        if (fields.operand_count == 1) return {mode_count, unchanged_reason::two_operands_needed};
        return {first_char(fields.first_operand) == '$' ? zero_page_relative : absolute};
    }
    return {};
}

void explain_missing(mode_choice& choice, instruction_set set, mnemonic_code code, addressing_mode mode,
                     int operand_count) {
    instruction_set later = first_set_with(code, mode);
    if (later != instruction_set::count) {
        choice.reason = unchanged_reason::mode_of_later_set;
        choice.first_set = later;
        return;
    }
    choice.reason = operand_count == 0 ? unchanged_reason::operand_missing : unchanged_reason::no_such_mode;
    addressing_mode other = other_page_mode(mode);
    if (other != mode && opcode_in(set, code, other) != no_opcode) {
        bool zero_page_mode = mode == zero_page || mode == zero_page_x || mode == zero_page_y;
        choice.hint = zero_page_mode ? mode_hint::absolute_without_dollar : mode_hint::zero_page_with_dollar;
    }
}

// The text between the opening '(' and the last ')', or false when there is
// no ')'. Whatever follows the last ')' is dropped.
bool inside_parentheses(padded_text operand, padded_text& inside) {
    std::size_t closing = operand.view().rfind(')');
    if (closing == std::string_view::npos) return false;
    inside = operand.substr(1, closing - 1);
    return true;
}

bool high_of_group(padded_text operand, padded_text& group) {
    std::string_view text = operand.view();
    if (folded_key(text.substr(0, 4)) != folded_key("HIGH")) return false;
    std::size_t at = 4;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    // Not a longer word (HIGHER): a blank or the group follows.
    if (at == text.size() || text[at] != '(' || shape_of(text.substr(at)) != parentheses::enclose) return false;
    group = operand.substr(at);
    return true;
}

// A quoted run of more than one character, which MASM writes as that many
// bytes: the instruction would grow, and every byte after it move.
quoted_length quoted_length_of(std::string_view operand) {
    quoted_length length = quoted_length::one;
    for (std::size_t at = 0; at < operand.size(); ++at) {
        char quote = operand[at];
        if (quote != '\'' && quote != '"') continue;
        std::size_t characters = 0;
        std::size_t end = at + 1;
        for (; end < operand.size(); ++end) {
            if (operand[end] != quote) {
                ++characters;
            } else if (end + 1 < operand.size() && operand[end + 1] == quote) {
                ++characters;  // a doubled quote stands for one
                ++end;
            } else {
                break;
            }
        }
        if (characters > 1) {
            std::string_view text = operand.substr(at + 1, end - at - 1);
            if (text.find('&') == std::string_view::npos) return quoted_length::longer;
            length = quoted_length::substituted;
        }
        at = end;
    }
    return length;
}

}  // namespace mode_detail
