// SPDX-License-Identifier: MIT
// Fuzz target: one input line through the statement translation, with both
// line ends. The first byte chooses the word form; the rest, cut as the
// reader would cut it (CRs dropped, at a NUL, after a line feed, at 255
// characters), is the line.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "converter_settings.h"
#include "statement_fields.h"
#include "statement_window.h"
#include "dos_text.h"
#include "statement_translation.h"
#include "translate_line.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

bool is_separator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The printed operand with each instruction address, ($-1), outside quoted
// runs back to the '$' that it was written for.
std::string undo_location_counter(std::string_view operand) {
    std::string undone;
    char quote = '\0';
    for (std::size_t at = 0; at < operand.size();) {
        char c = operand[at];
        if (quote == '\0' && operand.compare(at, 5, "($-1)") == 0) {
            undone += '$';
            at += 5;
            continue;
        }
        if (quote != '\0' && c == quote) {
            quote = '\0';
        } else if (quote == '\0' && (c == '\'' || c == '"')) {
            quote = c;
        }
        undone += c;
        ++at;
    }
    return undone;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    converter_settings.macro_form = (data[0] & 1) != 0;
    // The line as the reader cuts it: without CRs, up to a NUL, after a line
    // feed, at 255 characters.
    static std::string line;
    line.clear();
    for (std::size_t i = 1; i < size && data[i] != '\0' && line.size() < max_input_line; ++i) {
        if (data[i] == '\r') continue;
        line.push_back(static_cast<char>(data[i]));
        if (data[i] == '\n') break;
    }

    // The fields found from the bits of a window agree with those found
    // character by character.
    std::string_view body = std::string_view(line).substr(0, line.find('\n'));
    static std::array<char, max_input_line + scan_window> padded;
    std::copy(body.begin(), body.end(), padded.begin());
    std::string_view copy(padded.data(), body.size());
    statement_fields fast;
    find_fields(copy, fast);
    statement_fields plain = find_fields_plainly(copy);
    check(fast.mnemonic_start == plain.mnemonic_start);
    if (plain.mnemonic_start != std::string_view::npos) {
        check(fast.operands.operand_count == plain.operands.operand_count);
        check(fast.operands.first_operand == plain.operands.first_operand);
        check(fast.operands.second_operand == plain.operands.second_operand);
        check(fast.operands.quote_left_open == plain.operands.quote_left_open);
        check(fast.operands.ends_at_comment == plain.operands.ends_at_comment);
    }
    // So do the first two words, which the notes take.
    line_words window_words;
    if (find_words_in_window(copy, window_words)) {
        line_words plain_words = find_words_plainly(copy);
        check(window_words.label == plain_words.label && window_words.mnemonic == plain_words.mnemonic);
    }

    static result_area result;
    static result_area dos_result;
    std::string_view text = translate_line(line, result);
    std::string_view dos = translate_line(line, dos_result, line_end::cr_lf);
    if (text.data() == line.data()) {
        check(text.size() == line.size());  // passed unchanged, byte for byte
        check(dos.data() == line.data());   // with either line end
        return 0;
    }
    // With CR LF line ends the translation is the same text in DOS text.
    check(dos.data() == dos_result.data() && dos == dos_text(text));
    // A translation: the line up to its mnemonic, then one output form.
    check(text.size() <= max_result_length);
    check(!text.empty() && text.back() == '\n');
    // The form starts at the first "db" directive (an operand may hold more).
    std::size_t form = std::min(text.find("db\t0"), text.find("dbw\t0"));
    check(form != std::string_view::npos);
    check(std::string_view(line).substr(0, form) == text.substr(0, form));
    check(form + 3 <= line.size());
    check(!is_separator(line[form]) && !is_separator(line[form + 1]) && !is_separator(line[form + 2]));
    check(form + 3 == line.size() || is_separator(line[form + 3]));

    // The operand that the form prints is text of the line after the
    // mnemonic, as it stands: a line feed in it is the line's own, so a
    // line end is never added twice.
    std::string_view rest = text.substr(form);
    std::size_t at = rest.compare(0, 4, "dbw\t") == 0 ? 4 : 3;
    at += 4;  // the opcode
    std::string_view operand;
    if (rest.substr(at) != "\n") {
        for (std::string_view head : {",offset ", ",", "\n\tdw\t"}) {
            if (rest.compare(at, head.size(), head) == 0) {
                at += head.size();
                break;
            }
        }
        bool branch = (line[form] & 0xDF) == 'B' && rest.size() >= at + 5 &&
                      rest.compare(rest.size() - 5, 5, "-$-1\n") == 0;
        // The branch that the assembler checks: its operand twice, alike.
        constexpr std::string_view checked_head = "-($-(";
        constexpr std::string_view checked_middle = "))-1+((127-($-(";
        constexpr std::string_view checked_tail = "))) AND NOT 0FFh)\n";
        bool checked = (line[form] & 0xDF) == 'B' && rest.compare(at, checked_head.size(), checked_head) == 0;
        if (checked) {
            at += checked_head.size();
            check(rest.size() >= at + checked_tail.size() &&
                  rest.substr(rest.size() - checked_tail.size()) == checked_tail);
            std::string_view both = rest.substr(at, rest.size() - at - checked_tail.size());
            std::size_t middle = both.find(checked_middle);
            check(middle != std::string_view::npos);
            operand = both.substr(0, middle);
            check(both.substr(middle + checked_middle.size()) == operand);
        } else {
            std::size_t tail = branch ? 5 : 1;
            check(rest.size() >= at + tail);
            operand = rest.substr(at, rest.size() - at - tail);
        }
    }
    // A '$' that stood alone is written as the instruction's address; quoted
    // text stays as it is.
    std::string printed = undo_location_counter(operand);
    check(std::string_view(line).substr(form + 3).find(printed) != std::string_view::npos);
    // Without a quote no line feed of the input reaches the operand: the text
    // ends in exactly one line feed, and holds two at most.
    if (line.find('\'') == std::string::npos) {
        check(text.size() < 2 || text[text.size() - 2] != '\n');
        std::size_t feeds = 0;
        for (char c : text) feeds += c == '\n';
        check(feeds <= 2);
    }
    return 0;
}
