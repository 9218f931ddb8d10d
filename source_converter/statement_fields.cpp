#include "statement_fields.h"

#include <array>
#include <bit>
#include <cstdint>

#include "byte_scan.h"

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

// The bits from `at` upwards, none when `at` is past the window.
std::uint32_t bits_from(std::size_t at) { return at < 32 ? ~std::uint32_t{0} << at : 0; }

// The bits below `at`.
std::uint32_t bits_below(std::size_t at) { return at < 32 ? (std::uint32_t{1} << at) - 1 : ~std::uint32_t{0}; }

std::size_t lowest(std::uint32_t bits) { return static_cast<std::size_t>(std::countr_zero(bits)); }

// Finds the fields from the bits of the first 32 characters, without a loop.
// Gives false when the answer may depend on characters beyond them or on a
// quoted run; the plain scan then does the work.
bool find_fields_in_window(std::string_view text, statement_fields& fields) {
    constexpr std::size_t window = 32;
    bool whole = text.size() <= window;  // the window sees the end of the text
    statement_bits bits = classify_statement(text.data());
    std::uint32_t inside = bits_below(text.size());
    std::uint32_t words = ~bits.blanks & inside;

    // A word in the first column is a label: its run of bits goes.
    std::uint32_t candidates = (words & 1) != 0 ? words & (words + 1) : words;
    if (candidates == 0) return whole;
    std::size_t start = lowest(candidates);
    if (start + 3 >= window && !whole) return false;
    // Exactly three characters: three bits, then a separator or the end.
    if (((candidates >> start) & 0xF) != 0x7) return true;
    fields.mnemonic_start = start;

    // The operand part runs from behind the mnemonic to the first ';' or the
    // end of the text; it must end inside the window and hold no quote.
    std::size_t part = start + 3;
    std::uint32_t ends = bits.semicolons | ~inside;
    std::size_t part_end = lowest(ends & bits_from(part));
    if (part_end >= window && !whole) return false;
    if ((bits.quotes & bits_from(part) & bits_below(part_end)) != 0) return false;
    operand_fields& operands = fields.operands;
    std::uint32_t non_blanks = ~bits.blanks;

    std::size_t first = lowest(non_blanks & bits_from(part));
    if (first >= part_end) return true;
    std::size_t first_stop = lowest((bits.commas | ends) & bits_from(first));
    operands.first_operand = text.substr(first, first_stop - first);
    operands.operand_count = 1;
    if (first_stop == part_end) return true;

    // A comma stands at first_stop; the second operand runs to the part's end.
    std::size_t second = lowest(non_blanks & bits_from(first_stop + 1));
    if (second >= part_end) return true;
    operands.second_operand = text.substr(second, part_end - second);
    operands.operand_count = 2;
    return true;
}

}  // namespace

statement_fields find_fields_plainly(std::string_view text) {
    statement_fields fields;
    fields.mnemonic_start = find_mnemonic_plainly(text);
    if (fields.mnemonic_start != std::string_view::npos) {
        fields.operands = split_operands(text.substr(fields.mnemonic_start + 3));
    }
    return fields;
}

statement_fields find_fields(std::string_view text) {
    statement_fields fields;
    if (find_fields_in_window(text, fields)) return fields;
    return find_fields_plainly(text);
}
