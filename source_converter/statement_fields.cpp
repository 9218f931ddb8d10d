// SPDX-License-Identifier: MIT
#include "statement_fields.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

// The characters that separate words: blank, tab, CR and LF.
bool is_separator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::size_t skip_separators(std::string_view text, std::size_t at) {
    while (at < text.size() && is_separator(text[at])) ++at;
    return at;
}

std::size_t skip_word(std::string_view text, std::size_t at) {
    while (at < text.size() && !is_separator(text[at])) ++at;
    return at;
}

// Where the label and the mnemonic word stand, the plain way.
struct word_places {
    std::size_t label_end = 0;        // 0 without a label
    std::size_t mnemonic_start = 0;   // the text's size when there is no such word
    std::size_t mnemonic_end = 0;
};

word_places find_places(std::string_view whole) {
    // A ';' ends the words as it ends the statement for the assembler:
    // "NOP;wait" is NOP and a comment, and "lbl;x" a label.
    std::string_view text = whole.substr(0, whole.find(';'));
    word_places places;
    std::size_t start = skip_separators(text, 0);
    std::size_t end = skip_word(text, start);
    std::string_view word = text.substr(start, end - start);
    // The first word holds a label when it stands in the first column or
    // holds a colon that does not begin it; the label ends behind the first
    // run of colons, and what follows in the same word is the mnemonic.
    std::size_t colon = word.find(':');
    bool labelled = start == 0 || (colon != std::string_view::npos && colon > 0);
    std::size_t next = start;
    if (labelled && !word.empty()) {
        std::size_t label_end = end;
        if (colon != std::string_view::npos && colon > 0) {
            std::size_t after = word.find_first_not_of(':', colon);
            if (after != std::string_view::npos) label_end = start + after;
        }
        places.label_end = label_end;
        next = label_end == end ? skip_separators(text, end) : label_end;
    }
    places.mnemonic_start = next;
    places.mnemonic_end = skip_word(text, next);
    return places;
}

void put_fields(padded_text text, const word_places& places, statement_fields& fields) {
    fields.label_end = places.label_end;
    fields.word_start = places.mnemonic_start;
    fields.word_end = places.mnemonic_end;
    std::size_t length = places.mnemonic_end - places.mnemonic_start;
    fields.has_mnemonic = length == 3 || length == 4;
    if (fields.has_mnemonic) split_operands(text.substr(places.mnemonic_end), fields.operands);
}

// The bits from `at` upwards (at most 63).
std::uint64_t bits_from(std::size_t at) { return ~std::uint64_t{0} << at; }

// The bits below `at` (at most 63).
std::uint64_t bits_below(std::size_t at) { return (std::uint64_t{1} << at) - 1; }

std::size_t lowest(std::uint64_t bits) { return static_cast<std::size_t>(std::countr_zero(bits)); }

constexpr std::size_t window = 32;

// Finds the fields from the bits of the first 32 characters, with as few
// branches as may be: which kind of line comes next is anybody's guess, and
// each wrong guess costs more than the whole computation. Gives false when
// the answer may depend on the characters beyond the window, on a quoted
// run or on a colon; the plain scan then does the work. Bits 32 to 63 stand
// for the characters beyond the window, and every place found here is at
// most 63.
bool find_window_fields(padded_text text, statement_fields& fields) {
    bool whole = text.size() <= window;  // the window sees the end of the text
    statement_bits bits = classify_statement(text);
    std::uint64_t outside = bits_from(std::min(text.size(), window));
    // The words end at the first ';', as the plain way's do.
    std::uint64_t cut = bits_from(lowest(bits.semicolons | outside));
    std::uint64_t words = ~(std::uint64_t{bits.blanks} | cut);
    // The run of the word in the first column, the label's; the other words.
    std::uint64_t label = words & ~(words + (words & 1));
    std::uint64_t rest = words & ~label;
    // The word in mnemonic position, or the end of the window or the text
    // where there is none. It is a mnemonic's when three or four characters
    // long.
    std::size_t start = lowest(rest | cut);
    std::size_t end = lowest(~rest & bits_from(start));
    bool mnemonic = end - start - 3 <= 1;

    // The operand part runs from behind the mnemonic to the first ';' or the
    // end of the text; the operands are found in it after their blanks.
    std::uint64_t ends = bits.semicolons | outside;
    std::uint64_t non_blanks = ~std::uint64_t{bits.blanks};
    std::size_t part_end = lowest(ends & bits_from(end));
    std::size_t first = lowest(non_blanks & bits_from(end));
    std::size_t first_stop = lowest((bits.commas | ends) & bits_from(first));
    std::size_t second = lowest(non_blanks & bits_from(first_stop + 1));
    bool quoted = (bits.quotes & bits_from(end) & bits_below(part_end)) != 0;

    // The colons that make the label rules' harder cases, which the plain
    // way decides: one inside the word in the first column, or in the first
    // word when the line begins with a blank.
    std::uint64_t first_word = bits_below(end) & bits_from(start);
    std::uint64_t colon_places = label != 0 ? label & (label >> 1) : first_word;

    // Beyond the window a word may go on, or the operand part.
    bool known = whole || (mnemonic ? part_end < window : end < window);
    if (!known || (mnemonic && quoted) || (bits.colons & colon_places) != 0) return false;
    fields.label_end = lowest(~label);
    fields.word_start = start;
    fields.word_end = end;
    fields.has_mnemonic = mnemonic;
    operand_fields& operands = fields.operands;
    // An operand that is not there is an empty text; no branch decides it.
    std::size_t has_first = first < part_end;
    std::size_t has_second = (first_stop < part_end) & (second < part_end);
    operands.operand_count = static_cast<int>(has_first + has_second);
    operands.first_operand = padded_text::within(text.data() + first, (first_stop - first) & (0 - has_first));
    operands.second_operand = padded_text::within(text.data() + second, (part_end - second) & (0 - has_second));
    operands.quote_left_open = false;
    operands.ends_at_comment = part_end < text.size();  // it ends at a ';' or at the end
    operands.quoted = false;
    return true;
}

}  // namespace

line_words find_words_plainly(std::string_view text) {
    word_places places = find_places(text);
    return make_line_words(text.substr(0, places.label_end),
                           text.substr(places.mnemonic_start, places.mnemonic_end - places.mnemonic_start));
}

statement_fields find_fields_plainly(padded_text text) {
    statement_fields fields;
    put_fields(text, find_places(text), fields);
    return fields;
}

statement_fields find_fields(padded_text text) {
    if constexpr (statement_bits_pay) {
        statement_fields fields;
        if (find_window_fields(text, fields)) return fields;
    }
    return find_fields_plainly(text);
}
