// SPDX-License-Identifier: MIT
#include "operand_split.h"

#include <array>
#include <cstddef>

namespace {

// What stops the scan of an operand: the end of the operand part, a comma,
// and a quote, which opens a quoted run.
enum : unsigned char { ends_part = 1, comma = 2, quote = 4 };
constexpr std::array<unsigned char, 256> operand_classes = [] {
    std::array<unsigned char, 256> table{};
    table[';'] = table['\r'] = table['\n'] = ends_part;
    table[','] = comma;
    table['\''] = table['"'] = quote;
    return table;
}();

unsigned char class_of(char c) { return operand_classes[static_cast<unsigned char>(c)]; }

bool ends_operand_part(char c) { return class_of(c) == ends_part; }

std::size_t skip_blanks(std::string_view text, std::size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    return at;
}

// Where an operand that starts at `at` stops: at the end of the operand part,
// or at a comma when `stop_at_comma`. A quote that is never closed runs to the
// end of the text.
std::size_t scan_operand(std::string_view text, std::size_t at, bool stop_at_comma, operand_fields& fields) {
    unsigned char stops = stop_at_comma ? (ends_part | comma | quote) : (ends_part | quote);
    while (at < text.size()) {
        unsigned char found = class_of(text[at]) & stops;
        if (found == 0) {
            ++at;
            continue;
        }
        if (found != quote) return at;
        fields.quoted = true;
        std::size_t closing = text.find(text[at], at + 1);
        if (closing == std::string_view::npos) {
            fields.quote_left_open = true;
            return text.size();
        }
        at = closing + 1;
    }
    return at;
}

}  // namespace

void split_operands(padded_text operand_part, operand_fields& fields) {
    fields.first_operand = operand_part.substr(0, 0);
    fields.second_operand = operand_part.substr(0, 0);
    fields.operand_count = 0;
    fields.quote_left_open = false;
    fields.ends_at_comment = false;
    fields.quoted = false;
    // Where the operand part ends: at its end, or at a character that ends it.
    auto ends_here = [&](std::size_t at) {
        if (at == operand_part.size()) return true;
        if (!ends_operand_part(operand_part[at])) return false;
        fields.ends_at_comment = operand_part[at] == ';';
        return true;
    };
    std::size_t start = skip_blanks(operand_part, 0);
    if (ends_here(start)) return;

    std::size_t stop = scan_operand(operand_part, start, true, fields);
    fields.first_operand = operand_part.substr(start, stop - start);
    fields.operand_count = 1;
    if (ends_here(stop)) return;

    // A comma: the second operand follows its blanks.
    start = skip_blanks(operand_part, stop + 1);
    if (ends_here(start)) return;

    stop = scan_operand(operand_part, start, false, fields);
    fields.second_operand = operand_part.substr(start, stop - start);
    fields.operand_count = 2;
    ends_here(stop);
}
