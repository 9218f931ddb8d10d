// SPDX-License-Identifier: MIT
#include "statement_fields.h"

#include <array>

#include "byte_scan.h"
#include "statement_window.h"

namespace {

// The characters that separate words: blank, tab, CR and LF.
constexpr std::array<bool, 256> separators = [] {
    std::array<bool, 256> table{};
    for (char c : {' ', '\t', '\r', '\n'}) table[static_cast<unsigned char>(c)] = true;
    return table;
}();

bool is_separator(char c) { return separators[static_cast<unsigned char>(c)]; }

std::size_t skip_separators(std::string_view text, std::size_t at) {
    while (at < text.size() && is_separator(text[at])) ++at;
    return at;
}

std::size_t skip_word(std::string_view text, std::size_t at) {
    while (at < text.size() && !is_separator(text[at])) ++at;
    return at;
}

std::size_t find_mnemonic_plainly(std::string_view text) {
    std::size_t start = skip_separators(text, 0);
    if (start == text.size()) return std::string_view::npos;
    if (start == 0) {
        start = skip_separators(text, skip_word(text, 0));
        if (start == text.size()) return std::string_view::npos;
    }
    if (skip_word(text, start) - start != 3) return std::string_view::npos;
    return start;
}

}  // namespace

line_words find_words_plainly(std::string_view text) {
    line_words found;
    std::size_t at = skip_word(text, 0);
    found.label = text.substr(0, at);
    std::size_t start = skip_separators(text, at);
    found.mnemonic = text.substr(start, skip_word(text, start) - start);
    return found;
}

namespace {

// Writes the fields into the caller's record, member by member. A record
// given back and copied in costs a stall on every line that the plain scan
// reads, as the copy's wide loads wait for the narrow stores of its members:
// measured on the portable build, whose lines all take this way, 1.05 times
// as long with the copy.
void put_fields_plainly(std::string_view text, statement_fields& fields) {
    fields.mnemonic_start = find_mnemonic_plainly(text);
    if (fields.mnemonic_start != std::string_view::npos) {
        split_operands(text.substr(fields.mnemonic_start + 3), fields.operands);
    }
}

}  // namespace

statement_fields find_fields_plainly(std::string_view text) {
    statement_fields fields;
    put_fields_plainly(text, fields);
    return fields;
}

void find_fields(std::string_view text, statement_fields& fields) {
    if constexpr (statement_bits_pay) {
        // The few lines that the window leaves get their record copied in:
        // handed to the plain scan, the record could no longer stay in
        // registers on the window's way (measured: 1.05 times as long).
        if (!find_fields_in_window(text, fields)) fields = find_fields_plainly(text);
    } else {
        put_fields_plainly(text, fields);
    }
}
