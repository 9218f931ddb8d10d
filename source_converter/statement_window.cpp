// SPDX-License-Identifier: MIT
#include "statement_window.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "byte_scan.h"

namespace {

// The bits from `at` upwards (at most 63).
std::uint64_t bits_from(std::size_t at) { return ~std::uint64_t{0} << at; }

// The bits below `at` (at most 63).
std::uint64_t bits_below(std::size_t at) { return (std::uint64_t{1} << at) - 1; }

std::size_t lowest(std::uint64_t bits) { return static_cast<std::size_t>(std::countr_zero(bits)); }

// Finds the fields from the bits of the first 32 characters, with as few
// branches as may be: which kind of line comes next is anybody's guess, and
// each wrong guess costs more than the whole computation. Bits 32 to 63 stand
// for the characters beyond the window. Gives false when the answer may
// depend on those characters or on a quoted run; the plain scan then does
// the work.
bool find_window_fields(std::string_view text, statement_fields& fields) {
    constexpr std::size_t window = 32;
    bool whole = text.size() <= window;  // the window sees the end of the text
    statement_bits bits = classify_statement(text.data());
    std::uint64_t inside = bits_below(std::min(text.size(), window));
    std::uint64_t words = ~std::uint64_t{bits.blanks} & inside;

    // A word in the first column is a label: its run of bits goes. Bit 40
    // stands in for the start of a mnemonic when there is none.
    std::uint64_t candidates = words & (words + (words & 1));
    std::size_t start = lowest(candidates | std::uint64_t{1} << 40);
    bool three = ((candidates >> start) & 0xF) == 0x7;  // three characters, then a separator

    // The operand part runs from behind the mnemonic to the first ';' or the
    // end of the text; the operands are found in it after their blanks.
    std::size_t part = start + 3;
    std::uint64_t ends = bits.semicolons | ~inside;
    std::uint64_t non_blanks = ~std::uint64_t{bits.blanks};
    std::size_t part_end = lowest(ends & bits_from(part));
    std::size_t first = lowest(non_blanks & bits_from(part));
    std::size_t first_stop = lowest((bits.commas | ends) & bits_from(first));
    std::size_t second = lowest(non_blanks & bits_from(first_stop + 1));
    bool quoted = (bits.quotes & bits_from(part) & bits_below(part_end)) != 0;

    bool known = whole || (candidates != 0 && (three ? part_end < window : start + 3 < window));
    if (!known || (three && quoted)) return false;
    if (!three) return true;
    fields.mnemonic_start = start;
    operand_fields& operands = fields.operands;
    // An operand that is not there is an empty text; no branch decides it.
    std::size_t has_first = first < part_end;
    std::size_t has_second = has_first & (first_stop < part_end) & (second < part_end);
    operands.operand_count = static_cast<int>(has_first + has_second);
    operands.first_operand = {text.data() + first, (first_stop - first) & (0 - has_first)};
    operands.second_operand = {text.data() + second, (part_end - second) & (0 - has_second)};
    operands.ends_at_comment = part_end < text.size();  // it ends at a ';' or at the end
    return true;
}

bool find_window_words(std::string_view text, line_words& found) {
    constexpr std::size_t window = 32;
    bool whole = text.size() <= window;
    statement_bits bits = classify_statement(text.data());
    std::uint64_t inside = bits_below(std::min(text.size(), window));
    std::uint64_t words = ~std::uint64_t{bits.blanks} & inside;
    // The label's run, then the next word's, each ended by the first bit
    // that is no word's; bit 40 stands in for a word that is not there.
    std::uint64_t label = words & ~(words + (words & 1));
    std::size_t label_end = lowest(~label);
    std::uint64_t rest = words & ~label;
    std::size_t start = lowest(rest | std::uint64_t{1} << 40);
    std::size_t end = lowest(~rest & bits_from(std::min<std::size_t>(start, 63)));
    // A word that runs to the end of the window may go on beyond it, and
    // one may begin beyond it.
    if (!whole && (label_end >= window || end >= window)) return false;
    found.label = text.substr(0, label_end);
    found.mnemonic = start < text.size() ? text.substr(start, end - start) : text.substr(0, 0);
    return true;
}

}  // namespace

bool find_words_in_window(std::string_view text, line_words& words) {
    if constexpr (!statement_bits_pay) return false;
    return find_window_words(text, words);
}

bool find_fields_in_window(std::string_view text, statement_fields& fields) {
    if constexpr (!statement_bits_pay) return false;
    return find_window_fields(text, fields);
}
