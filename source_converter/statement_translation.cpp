// SPDX-License-Identifier: MIT
#include "statement_translation.h"

#include <cstring>

#include "ascii.h"
#include "statement_fields.h"

namespace {

// The form of each mode whose operand is a byte or a word.
constexpr std::array<mode_form, mode_count> mode_forms{
    mode_form::opcode_only,  // implied
    mode_form::immediate,    // immediate
    mode_form::offset,       // zero_page
    mode_form::word,         // absolute
    mode_form::offset,       // zero_page_x
    mode_form::offset,       // zero_page_y
    mode_form::word,         // absolute_x
    mode_form::word,         // absolute_y
    mode_form::offset,       // indirect_x
    mode_form::offset,       // indirect_y
    mode_form::offset,       // zero_page_indirect
    mode_form::word,         // absolute_indirect
    mode_form::word,         // absolute_indirect_x
    mode_form::opcode_only,  // relative: a form of its own
    mode_form::opcode_only,  // zero_page_relative: a form of its own
};

// The operands of the line as one text, within which the location
// counter's '$' is looked at with its neighbours.
padded_text operands_of(const operand_fields& fields) {
    padded_text first = fields.first_operand;
    if (fields.operand_count < 2) return first;
    const char* end = fields.second_operand.data() + fields.second_operand.size();
    return first.substr(0, static_cast<std::size_t>(end - first.data()));
}

// The hexadecimal digits, and those with every byte that ends a name.
constexpr std::array<bool, 256> hex_digits = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) {
        table[static_cast<std::size_t>(c)] = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }
    return table;
}();
constexpr std::array<bool, 256> hex_digits_or_end = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) {
        bool name = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '@' || c == '?' || c == '$';
        table[static_cast<std::size_t>(c)] = hex_digits[static_cast<std::size_t>(c)] || !name;
    }
    return table;
}();

// The form that refuses what is no constant, for an immediate operand's
// low or high byte: #<expr and #>expr, and an operand that holds MASM's LOW
// or HIGH anywhere (#(low $), #1+high x).
mode_form constant_form(mode_form form, padded_text operand) {
    if (form == mode_form::immediate_low) return mode_form::constant_low;
    if (form == mode_form::immediate_high) return mode_form::constant_high;
    if (form != mode_form::immediate) return form;
    return has_byte_operator(operand.view()) ? mode_form::constant_immediate : form;
}

}  // namespace

void translate_statement(padded_text text, bool ends_in_line_feed, const translation_options& options, line_end end,
                         result_writer& out, translation_result& result) {
    result = translation_result{};
    // A line that begins with ';' is a comment, whatever words follow: its
    // first word would be taken for a label and the next for a mnemonic.
    if (text.empty() || text[0] == ';') return;
    statement_fields statement = find_fields(text);
    std::size_t start = statement.word_start;
    result.label_end = static_cast<std::uint8_t>(statement.label_end);
    result.word_at = static_cast<std::uint8_t>(start);
    result.word_size = static_cast<std::uint8_t>(statement.word_end - start);
    if (!statement.has_mnemonic) return;
    if (comment_in_label_field(text.view(), statement.label_end)) return;
    const operand_fields& fields = statement.operands;
    result.operands_end_at_comment = fields.ends_at_comment;
    padded_text operands = operands_of(fields);
    result.operands_at = static_cast<std::uint8_t>(operands.data() - text.data());
    result.operands_size = static_cast<std::uint8_t>(operands.size());
    result.code = code_of_mnemonic({text.data() + start, statement.word_end - start});
    if (result.code == no_mnemonic) return;
    mode_choice choice = choose_mode(options.set, result.code, fields);
    if (choice.reason != unchanged_reason::translated) {
        result.reason = choice.reason;
        result.mode = choice.mode;
        result.hint = choice.hint;
        result.first_set = choice.first_set;
        return;
    }

    out.end = end;
    out.operands = operands;
    // What an unclosed quote took in, the line feed among it, goes with what
    // followed the last ')'.
    out.operand_ends_line = fields.quote_left_open && ends_in_line_feed && !choice.cut_at_parenthesis;
    // The label and the blanks before the mnemonic stay; the form replaces
    // everything from the mnemonic on.
    copy_in_steps(out.text, text.substr(0, start));
    out.length = start;
    if (choice.mode == relative) {
        write_branch_form(out, choice.opcode, choice.operand);
    } else if (choice.mode == zero_page_relative) {
        write_bit_branch_form(out, choice.opcode, choice.operand, choice.target);
    } else {
        mode_form form = mode_forms[choice.mode];
        // MASM takes a label without a colon only in front of a data
        // directive, not of a macro: that line keeps the two-line form.
        bool label_takes_macro = statement.label_end == 0 || text[statement.label_end - 1] == ':';
        if (form == mode_form::word && options.macro_form && label_takes_macro) form = mode_form::word_macro;
        // MASM's #HIGH (expr) is #>(expr), which the assemblers compute right
        // where HIGH of an address plus or minus a number in place is wrong;
        // unless the expression holds a byte operator of its own.
        padded_text group;
        if (choice.mode == immediate && choice.part == byte_part::whole && (choice.operand[0] | 0x20) == 'h' &&
            mode_detail::high_of_group(choice.operand, group) && !has_byte_operator(group.view())) {
            choice.part = byte_part::high;
            choice.operand = group;
        }
        if (choice.part == byte_part::low) form = mode_form::immediate_low;
        if (choice.part == byte_part::high) form = mode_form::immediate_high;
        if (options.constant_bytes) form = constant_form(form, choice.operand);
        out.one_character = choice.one_character;
        write_mode_form(out, form, choice.opcode, choice.operand);
    }
    result.written = true;
    result.mode = choice.mode;
    result.opcode = choice.opcode;
    // What the notes look at in the operands, which they then decide: a '$'
    // in what is printed, or the zero-page marker in front of what may be a
    // hexadecimal number (two hexadecimal digits, or one and no more); an
    // operand A (ASL A); a '(' in an immediate operand, or in one that begins
    // with a word of H (HIGH), where MASM's HIGH may take a sum (where the
    // object goes to the linker, the constant form refuses an address in an
    // immediate operand already).
    const char* first = fields.first_operand.data();
    bool dollar = out.saw_dollar || (first[0] == '$' && hex_digits[static_cast<unsigned char>(first[1])] &&
                                     hex_digits_or_end[static_cast<unsigned char>(first[2])]);
    bool accumulator = choice.mode == absolute && (first[0] | 0x20) == 'a' &&
                       fields.first_operand.view().find_last_not_of(" \t") == 0 &&
                       opcode_in(options.set, result.code, implied) != no_opcode;
    bool high = choice.part == byte_part::whole &&
                (choice.mode == immediate ? !options.constant_bytes : (first[0] | 0x20) == 'h') &&
                holds_byte(choice.operand, '(');
    result.operands_to_look_at =
        static_cast<std::uint8_t>((dollar ? look_at_dollar : 0) | (accumulator ? look_at_accumulator : 0) |
                                  (high ? look_at_high : 0));
}
