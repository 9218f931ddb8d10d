#include "statement_translation.h"

#include <algorithm>
#include <array>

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

}  // namespace

bool emit_by_mode(const opcode_entry& entry, const operand_fields& fields, result_writer& out,
                  bool macro_form) {
    std::string_view first = fields.first_operand;
    std::string_view second = fields.second_operand;
    char lead = first_char(first);
    addressing_mode mode;
    switch (fields.operand_count) {
    case 0:
        mode = implied;
        break;
    case 1:
        mode = lead == '#' ? immediate : lead == '$' ? zero_page : absolute;
        break;
    default:
        if (equal_ignoring_case(second, "X")) {
            mode = lead == '$' ? zero_page_x : absolute_x;
        } else if (lead == '(' && equal_ignoring_case(second, "X)")) {
            mode = indirect_x;
        } else if (equal_ignoring_case(second, "Y")) {
            mode = lead == '(' ? indirect_y : lead == '$' ? zero_page_y : absolute_y;
        } else {
            return false;
        }
        break;
    }

    std::uint8_t opcode = entry.opcodes[mode];
    if (opcode == no_opcode) return false;
    switch (mode) {
    case implied:
        write_opcode_form(out, opcode);
        return true;
    case immediate:
        write_immediate_form(out, opcode, first.substr(1));
        return true;
    case zero_page:
    case zero_page_x:
    case zero_page_y:
    case indirect_x:
        write_offset_form(out, opcode, first.substr(1));
        return true;
    case indirect_y: {
        std::string_view inside;
        if (!inside_parentheses(first, inside)) return false;
        write_offset_form(out, opcode, inside);
        return true;
    }
    case absolute:
    case absolute_x:
    case absolute_y:
        write_word_form(out, opcode, first, macro_form);
        return true;
    case mode_count:
        break;
    }
    return false;
}

bool translate_branch(std::string_view mnemonic, const operand_fields& fields, result_writer& out,
                      bool macro_form) {
    int branch = find_branch(mnemonic);
    if (branch >= 0) {
        if (fields.operand_count != 1) return false;
        write_branch_form(out, branch_opcodes[static_cast<std::size_t>(branch)], fields.first_operand);
        return true;
    }
    const opcode_entry* entry = find_in_group(*find_group('B'), mnemonic);
    return entry != nullptr && emit_by_mode(*entry, fields, out, macro_form);
}

bool translate_jump(std::string_view mnemonic, const operand_fields& fields, result_writer& out,
                    bool macro_form) {
    if (fields.operand_count != 1) return false;
    std::string_view target = fields.first_operand;
    if (equal_ignoring_case(mnemonic, "JMP")) {
        if (first_char(target) != '(') {
            write_jump_form(out, jump_kind::jmp_absolute, target, macro_form);
            return true;
        }
        std::string_view inside;
        if (!inside_parentheses(target, inside)) return false;
        write_jump_form(out, jump_kind::jmp_indirect, inside, macro_form);
        return true;
    }
    if (equal_ignoring_case(mnemonic, "JSR")) {
        write_jump_form(out, jump_kind::jsr, target, macro_form);
        return true;
    }
    return false;
}

bool translate_statement(std::string_view text, const statement_fields& statement, bool ends_in_line_feed,
                         result_writer& out) {
    std::size_t start = statement.mnemonic_start;
    if (start == std::string_view::npos) return false;
    std::string_view mnemonic = text.substr(start, 3);
    const operand_fields& fields = statement.operands;
    out.operand_ends_line = fields.quote_left_open && ends_in_line_feed;

    // The label and the blanks before the mnemonic stay; a form that is
    // written replaces everything from the mnemonic on.
    copy_in_steps(out.text, text.data(), start);
    out.length = start;
    bool macro_form = converter_settings.macro_form;
    char letter = to_upper_ascii(mnemonic[0]);
    if (letter == 'B') return translate_branch(mnemonic, fields, out, macro_form);
    if (letter == 'J') return translate_jump(mnemonic, fields, out, macro_form);
    const mnemonic_group* group = find_group(letter);
    if (group == nullptr) return false;
    const opcode_entry* entry = find_in_group(*group, mnemonic);
    return entry != nullptr && emit_by_mode(*entry, fields, out, macro_form);
}

std::string_view translate_line(std::string_view line, result_area& result) {
    // A copy with room behind it for the windows of the byte scans.
    static std::array<char, max_input_line + scan_window> padded;
    if (line.size() > max_input_line) return line;
    std::copy(line.begin(), line.end(), padded.begin());
    std::string_view text{padded.data(), line.size()};
    bool ends_in_line_feed = !text.empty() && text.back() == '\n';
    if (ends_in_line_feed) text.remove_suffix(1);
    // The window scan knows no CR or LF; the reader never gives them.
    bool reader_text = text.find_first_of("\r\n") == std::string_view::npos;
    statement_fields statement = reader_text ? find_fields(text) : find_fields_plainly(text);
    result_writer out{result.data(), 0};
    if (!translate_statement(text, statement, ends_in_line_feed, out)) return line;
    return {result.data(), out.length};
}
