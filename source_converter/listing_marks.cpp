// SPDX-License-Identifier: MIT
#include "listing_marks.h"

#include <array>

#include "ascii.h"
#include "line_map_format.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Two words equal without regard to case.
bool same_word(std::string_view word, std::string_view known) {
    if (word.size() != known.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (to_upper_ascii(word[i]) != to_upper_ascii(known[i])) return false;
    }
    return true;
}

// The directives that keep lines out of the assembler's listing or out of
// its table of symbols; the listing of the program lists every line.
constexpr std::array<std::string_view, 6> listing_switches = {".nolist", ".xlist", ".sall", ".nolistmacro",
                                                              ".xcref", ".nocref"};

// Whether the words after `segment` hold AT: an absolute segment, which the
// linker does not place.
bool is_absolute_segment(std::string_view rest) {
    // Cuts the comment off, so that the word "at" in it does not count; without a ';' the whole
    // text stays.
    rest = rest.substr(0, rest.find(';'));
    std::size_t at = 0;
    while (at < rest.size()) {
        while (at < rest.size() && (is_blank(rest[at]) || rest[at] == ',')) ++at;
        std::size_t end = at;
        while (end < rest.size() && !is_blank(rest[end]) && rest[end] != ',') ++end;
        // Whole words are compared, quotes included: 'AT' in quotes has four characters and is a
        // class name, not the keyword.
        if (same_word(rest.substr(at, end - at), "at")) return true;
        at = end;
    }
    return false;
}

}  // namespace

// Goes through the line once, keeping the open quote and the depth of <...>. Both must be closed
// at the end for a marker to be taken as a comment.
line_marking marking_of(std::string_view line) {
    char quote = 0;
    int angles = 0;
    char last = 0;  // the last character of the statement that is no blank
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quote != 0) {
            // A doubled quote needs no case of its own: in 'it''s' the second quote closes the
            // text and the third opens it again.
            if (c == quote) quote = 0;
            last = c;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '<') {
            ++angles;
        } else if (c == '>' && angles > 0) {
            // Only a '>' with an open '<' counts, so the depth does not fall below zero.
            --angles;
        } else if (c == '!' && angles > 0) {
            ++i;  // the next character is taken as it stands
        } else if (c == ';' && angles == 0) {
            // Leaves before `last` is set, so a comma in the comment does not make the statement
            // go on.
            break;
        }
        if (!is_blank(c)) last = c;
    }
    line_marking marking;
    marking.safe = quote == 0 && angles == 0;
    marking.continues = marking.safe && (last == ',' || last == '\\');
    return marking;
}

listing_directive_line listing_directive_of(std::string_view text, const line_words& words) {
    listing_directive_line found;
    // MASM knows no columns: a directive in the first column is one too.
    bool labelled = !words.label.empty();
    bool colon = labelled && words.label.back() == ':';
    // A word in the first column comes as the label, such as .sall there. With a colon it is a
    // code label, and the directive is the word after it.
    std::string_view first = labelled && !colon ? words.label : words.mnemonic;
    if (first.empty()) return found;
    for (std::string_view known : listing_switches) {
        if (same_word(first, known)) {
            found.kind = listing_directive::listing_switch;
            return found;
        }
    }
    if (same_word(first, "org")) {
        found.kind = listing_directive::org;
        return found;
    }
    // Computed from pointers: the words must be views into `text` itself, not into a copy of it.
    std::size_t after = static_cast<std::size_t>(first.data() + first.size() - text.data());
    if (same_word(first, "comment")) {
        // A comment without a delimiter opens no block and stays `none`.
        if (opened_comment_block(text.substr(after)).delimiter != 0) found.kind = listing_directive::comment;
        return found;
    }
    // The directives from here on need a name in front, without a colon: in "rom: segment" the
    // name is a code label.
    if (!labelled || colon) return found;
    std::string_view second = words.mnemonic;
    if (same_word(second, "segment")) {
        std::size_t rest = static_cast<std::size_t>(second.data() + second.size() - text.data());
        found.kind = is_absolute_segment(text.substr(rest)) ? listing_directive::absolute_segment
                                                             : listing_directive::segment;
    } else if (same_word(second, "struct") || same_word(second, "struc") || same_word(second, "union")) {
        found.kind = listing_directive::structure;
    } else if (same_word(second, "ends")) {
        found.kind = listing_directive::ends;
    }
    return found;
}

namespace {

// Writes `value` in decimal digits at `to`; gives their count.
std::size_t write_decimal(char* to, std::uint32_t value) {
    // Ten digits hold the largest value, 4294967295.
    char digits[10];
    std::size_t count = 0;
    // The body runs at least once, so that 0 gives "0".
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    // The digits were gathered from the last to the first, 12 as '2' and '1', and are turned round
    // here.
    for (std::size_t i = 0; i < count; ++i) to[i] = digits[count - 1 - i];
    return count;
}

}  // namespace

std::size_t write_marker(char* to, std::uint32_t entry, unsigned part) {
    std::size_t length = 0;
    for (char c : line_map_format::marker_lead) to[length++] = c;
    length += write_decimal(to + length, entry);
    // The first converted line has no part: entry 3 gives ";#3" there and ";#3.1" on its second
    // line.
    if (part != 0) {
        to[length++] = line_map_format::marker_part;
        to[length++] = static_cast<char>('0' + part % 10);
    }
    return length;
}

std::size_t write_segment_label(char* to, std::uint32_t stamp, std::uint32_t count) {
    // The name takes 26 characters at most: 7 of the prefix, 8 digits, '_' and 10 digits of the
    // count. Twice that and 23 for the words around it make 75, within segment_label_room.
    char name[40];
    std::size_t size = 0;
    for (char c : line_map_format::segment_label_prefix) name[size++] = c;
    // From the highest four bits down, leading zeros kept, so the stamp always has eight digits,
    // as in the line map's head.
    for (int shift = 28; shift >= 0; shift -= 4) name[size++] = "0123456789ABCDEF"[(stamp >> shift) & 0xF];
    name[size++] = '_';
    size += write_decimal(name + size, count);
    std::size_t length = 0;
    auto put = [&](std::string_view text) {
        for (char c : text) to[length++] = c;
    };
    std::string_view label(name, size);
    put(label);
    put("\tlabel\tbyte\r\n\tpublic\t");
    put(label);
    put("\r\n");
    return length;
}

std::uint32_t conversion_stamp(std::string_view source_name, std::uint64_t moment) {
    // FNV-1a over the name and the moment's eight bytes.
    std::uint32_t hash = 2166136261u;
    // The byte is unsigned, so that a character above 127 does not spread its sign over the hash;
    // the product wraps at 32 bits.
    auto mix = [&hash](unsigned char c) {
        hash ^= c;
        hash *= 16777619u;
    };
    for (char c : source_name) mix(static_cast<unsigned char>(c));
    // Shifts take the lowest byte first on every machine, so the same name and moment give the
    // same stamp everywhere.
    for (int shift = 0; shift < 64; shift += 8) mix(static_cast<unsigned char>(moment >> shift));
    return hash;
}
