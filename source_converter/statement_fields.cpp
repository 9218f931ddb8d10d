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

word_places find_places(std::string_view text) {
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
    std::size_t length = places.mnemonic_end - places.mnemonic_start;
    if (length != 3 && length != 4) {
        fields.mnemonic_start = std::string_view::npos;
        fields.mnemonic_length = 0;
        return;
    }
    fields.mnemonic_start = places.mnemonic_start;
    fields.mnemonic_length = length;
    split_operands(text.substr(places.mnemonic_end), fields.operands);
}

// The bits from `at` upwards (at most 63).
std::uint64_t bits_from(std::size_t at) { return ~std::uint64_t{0} << at; }

// The bits below `at` (at most 63).
std::uint64_t bits_below(std::size_t at) { return (std::uint64_t{1} << at) - 1; }

std::size_t lowest(std::uint64_t bits) { return static_cast<std::size_t>(std::countr_zero(bits)); }

constexpr std::size_t window = 32;

// The words of the window: the label's run, when a word stands in the first
// column, and the bits of every other word. Bits 32 to 63 stand for the
// characters beyond the window.
struct window_words {
    statement_bits bits;
    std::uint64_t inside;  // the characters of the text within the window
    std::uint64_t label;   // the run of the word in the first column
    std::uint64_t rest;    // the other words
};

VOKASM_ALWAYS_INLINE window_words words_of(padded_text text) {
    window_words found;
    found.bits = classify_statement(text);
    found.inside = bits_below(std::min(text.size(), window));
    std::uint64_t words = ~std::uint64_t{found.bits.blanks} & found.inside;
    found.label = words & ~(words + (words & 1));
    found.rest = words & ~found.label;
    return found;
}

// The colons that make the label rules' harder cases, which the plain way
// decides: one inside the word in the first column, or in the first word
// when the line begins with a blank.
std::uint64_t colons_in_the_way(const window_words& words) {
    std::uint64_t first = words.rest & ~(words.rest + (words.rest & (0 - words.rest)));
    std::uint64_t without_label = std::uint64_t{words.label == 0} - 1;  // all ones when there is a label
    return words.bits.colons & ((words.label & (words.label >> 1)) | (first & ~without_label));
}

// Finds the fields from the bits of the first 32 characters, with as few
// branches as may be: which kind of line comes next is anybody's guess, and
// each wrong guess costs more than the whole computation. Gives false when
// the answer may depend on the characters beyond the window, on a quoted
// run or on a colon; the plain scan then does the work.
bool find_window_fields(padded_text text, statement_fields& fields) {
    bool whole = text.size() <= window;  // the window sees the end of the text
    window_words words = words_of(text);
    const statement_bits& bits = words.bits;
    // Bit 40 stands in for the start of a mnemonic when there is none. The
    // word is a mnemonic's when three or four characters and a separator
    // follow from there.
    std::size_t start = lowest(words.rest | std::uint64_t{1} << 40);
    std::uint64_t shape = (words.rest >> start) & 0x1F;
    bool four = shape == 0x0F;
    bool mnemonic = (shape & 0x0F) == 0x07 || four;
    std::size_t part = start + 3 + four;

    // The operand part runs from behind the mnemonic to the first ';' or the
    // end of the text; the operands are found in it after their blanks.
    // Every place here is at most 44: bit 32 and those above it stand in for
    // the end of the text.
    std::uint64_t ends = bits.semicolons | ~words.inside;
    std::uint64_t non_blanks = ~std::uint64_t{bits.blanks};
    std::size_t part_end = lowest(ends & bits_from(part));
    std::size_t first = lowest(non_blanks & bits_from(part));
    std::size_t first_stop = lowest((bits.commas | ends) & bits_from(first));
    std::size_t second = lowest(non_blanks & bits_from(first_stop + 1));
    bool quoted = (bits.quotes & bits_from(part) & bits_below(part_end)) != 0;

    // Beyond the window a word may go on, or the operand part. Behind a label
    // a word of other than three or four characters is known once five are
    // seen; an indented first word only once it ends, since a colon at its
    // end would make it a label.
    std::size_t first_end = lowest(~words.rest & bits_from(start));
    bool known_other = words.label != 0 ? start + 4 < window : first_end < window;
    bool known = whole || (words.rest != 0 && (mnemonic ? part_end < window : known_other));
    if (!known || (mnemonic && quoted) || colons_in_the_way(words) != 0) return false;
    fields.label_end = lowest(~words.label);
    if (!mnemonic) {
        fields.mnemonic_start = std::string_view::npos;
        fields.mnemonic_length = 0;
        return true;
    }
    fields.mnemonic_start = start;
    fields.mnemonic_length = part - start;
    operand_fields& operands = fields.operands;
    // An operand that is not there is an empty text; no branch decides it.
    std::size_t has_first = first < part_end;
    std::size_t has_second = has_first & (first_stop < part_end) & (second < part_end);
    operands.operand_count = static_cast<int>(has_first + has_second);
    operands.first_operand = text.substr(first, (first_stop - first) & (0 - has_first));
    operands.second_operand = text.substr(second, (part_end - second) & (0 - has_second));
    operands.quote_left_open = false;
    operands.ends_at_comment = part_end < text.size();  // it ends at a ';' or at the end
    operands.quoted = false;
    return true;
}

bool find_window_words(padded_text text, line_words& found) {
    bool whole = text.size() <= window;
    window_words words = words_of(text);
    if (colons_in_the_way(words) != 0) return false;
    std::size_t label_end = lowest(~words.label);
    // Bit 40 stands in for a word that is not there.
    std::size_t start = lowest(words.rest | std::uint64_t{1} << 40);
    std::size_t end = lowest(~words.rest & bits_from(start));
    // A word that runs to the end of the window may go on beyond it, and
    // one may begin beyond it.
    if (!whole && (label_end >= window || end >= window)) return false;
    found.label = text.view().substr(0, label_end);
    found.mnemonic = start < text.size() ? text.view().substr(start, end - start) : text.view().substr(0, 0);
    return true;
}

}  // namespace

line_words find_words_plainly(std::string_view text) {
    word_places places = find_places(text);
    return {text.substr(0, places.label_end),
            text.substr(places.mnemonic_start, places.mnemonic_end - places.mnemonic_start)};
}

line_words find_words(padded_text text) {
    line_words words;
    if (statement_bits_pay && find_window_words(text, words)) return words;
    return find_words_plainly(text);
}

statement_fields find_fields_plainly(padded_text text) {
    statement_fields fields;
    put_fields(text, find_places(text), fields);
    return fields;
}

void find_fields(padded_text text, statement_fields& fields) {
    if constexpr (statement_bits_pay) {
        if (find_window_fields(text, fields)) return;
    }
    put_fields(text, find_places(text), fields);
}
