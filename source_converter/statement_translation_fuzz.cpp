// SPDX-License-Identifier: MIT
// Fuzz target: one input line through the statement translation. The first
// byte chooses the word form; the rest, cut as the reader would cut it (at a
// NUL, after a line feed, at 255 characters), is the line.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "converter_settings.h"
#include "statement_fields.h"
#include "statement_translation.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

bool is_separator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    converter_settings.macro_form = (data[0] & 1) != 0;
    std::string_view line(reinterpret_cast<const char*>(data + 1), size - 1);
    line = line.substr(0, line.find('\0'));
    if (std::size_t feed = line.find('\n'); feed != std::string_view::npos) line = line.substr(0, feed + 1);
    line = line.substr(0, max_input_line);

    // The fields found from the bits of a window agree with those found
    // character by character, for text as the reader gives it.
    std::string_view body = line.substr(0, line.find_first_of("\r\n"));
    static std::array<char, max_input_line + scan_window> padded;
    std::copy(body.begin(), body.end(), padded.begin());
    std::string_view copy(padded.data(), body.size());
    statement_fields fast = find_fields(copy);
    statement_fields plain = find_fields_plainly(copy);
    check(fast.mnemonic_start == plain.mnemonic_start);
    if (plain.mnemonic_start != std::string_view::npos) {
        check(fast.operands.operand_count == plain.operands.operand_count);
        check(fast.operands.first_operand == plain.operands.first_operand);
        check(fast.operands.second_operand == plain.operands.second_operand);
        check(fast.operands.quote_left_open == plain.operands.quote_left_open);
    }

    static result_area result;
    std::string_view text = translate_line(line, result);
    if (text.data() == line.data()) {
        check(text.size() == line.size());  // passed unchanged, byte for byte
        return 0;
    }
    // A translation: the line up to its mnemonic, then one output form.
    check(text.size() <= line.size() + max_growth);
    check(!text.empty() && text.back() == '\n');
    // The form starts at the first "db" directive (an operand may hold more).
    std::size_t form = std::min(text.find("db\t0"), text.find("dbw\t0"));
    check(form != std::string_view::npos);
    check(line.substr(0, form) == text.substr(0, form));
    check(form + 3 <= line.size());
    check(!is_separator(line[form]) && !is_separator(line[form + 1]) && !is_separator(line[form + 2]));
    check(form + 3 == line.size() || is_separator(line[form + 3]));
    // Without a quote no line feed of the input reaches the operand: the text
    // ends in exactly one line feed, and holds two at most.
    if (line.find('\'') == std::string_view::npos) {
        check(text.size() < 2 || text[text.size() - 2] != '\n');
        std::size_t feeds = 0;
        for (char c : text) feeds += c == '\n';
        check(feeds <= 2);
    }
    return 0;
}
