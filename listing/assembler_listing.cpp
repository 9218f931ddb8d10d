// SPDX-License-Identifier: MIT
#include "assembler_listing.h"

#include <array>
#include <charconv>
#include <string_view>

#include "line_map_format.h"

namespace {

constexpr std::size_t left_width = 28;
constexpr std::size_t generated_column = 28;
constexpr std::size_t level_column = 29;
constexpr std::size_t included_column = 30;
constexpr std::size_t text_column = 32;

// The headings of the tables that follow the rows; a row never starts in
// the first column with a letter.
constexpr std::array<std::string_view, 7> table_headings = {
    "Macros:", "Structures and Unions:", "Types:", "Records:", "Segments and Groups:",
    "Procedures, parameters and locals:", "Symbols:"};

bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

int hex_value(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// The marker that ends `text`, as line_map_format.h writes it; gives where
// it begins, or npos for none.
std::size_t marker_at_end(std::string_view text, std::uint32_t& entry, unsigned& part) {
    std::size_t at = text.rfind(line_map_format::marker_lead);
    if (at == std::string_view::npos) return at;
    std::string_view rest = text.substr(at + line_map_format::marker_lead.size());
    auto [after, error] = std::from_chars(rest.data(), rest.data() + rest.size(), entry);
    if (error != std::errc{} || after == rest.data()) return std::string_view::npos;
    rest.remove_prefix(static_cast<std::size_t>(after - rest.data()));
    part = 0;
    if (rest.size() == 2 && rest[0] == line_map_format::marker_part && rest[1] >= '1' && rest[1] <= '9') {
        part = static_cast<unsigned>(rest[1] - '0');
        rest.remove_prefix(2);
    }
    return rest.empty() ? at : std::string_view::npos;
}

// The row's marker. UASM lists each line of a macro's definition with the
// comment of the macro's own line behind its own: there the marker before
// the last is the line's.
void find_marker(listing_row& row) {
    std::uint32_t entry = 0;
    unsigned part = 0;
    std::size_t at = marker_at_end(row.text, entry, part);
    if (at == std::string_view::npos) return;
    if (row.definition) {
        std::uint32_t own_entry = 0;
        unsigned own_part = 0;
        if (marker_at_end(std::string_view(row.text).substr(0, at), own_entry, own_part) != std::string_view::npos) {
            entry = own_entry;
            part = own_part;
        }
    }
    row.marked = true;
    row.entry = entry;
    row.part = part;
}

std::vector<std::string_view> words_of(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == ' ') ++at;
        std::size_t end = at;
        while (end < text.size() && text[end] != ' ') ++end;
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// A name in a table, and what stands behind its row of dots.
bool split_table_line(std::string_view line, std::string_view& name, std::string_view& rest) {
    if (line.empty() || line[0] == ' ') return false;
    std::size_t end = line.find(' ');
    if (end == std::string_view::npos) return false;
    name = line.substr(0, end);
    std::size_t at = end;
    while (at < line.size() && (line[at] == ' ' || line[at] == '.')) ++at;
    rest = line.substr(at);
    return true;
}

// A value of the table of symbols: hexadecimal digits and 'h', a minus sign
// in front of a negative one.
bool parse_value(std::string_view word, long long& value) {
    bool negative = !word.empty() && word[0] == '-';
    if (negative) word.remove_prefix(1);
    if (word.size() < 2 || word.back() != 'h') return false;
    word.remove_suffix(1);
    unsigned long long magnitude = 0;
    auto [after, error] = std::from_chars(word.data(), word.data() + word.size(), magnitude, 16);
    if (error != std::errc{} || after != word.data() + word.size()) return false;
    value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    return true;
}

void parse_symbol(std::string_view line, std::vector<listing_symbol>& symbols) {
    std::string_view name;
    std::string_view rest;
    if (!split_table_line(line, name, rest)) return;
    std::vector<std::string_view> words = words_of(rest);
    std::size_t value_at = 0;
    listing_symbol symbol;
    while (value_at < words.size() && !parse_value(words[value_at], symbol.value)) ++value_at;
    // A text macro, an alias or a type: no value of an address or a number.
    if (value_at == 0 || value_at == words.size()) return;
    symbol.name = std::string(name);
    for (std::size_t i = 0; i < value_at; ++i) {
        if (i != 0) symbol.type += ' ';
        symbol.type += words[i];
    }
    for (std::size_t i = value_at + 1; i < words.size(); ++i) {
        std::string_view word = words[i];
        if (word == "Public") {
            symbol.is_public = true;
        } else if (word == "External" || word == "*External" || word == "Undefined") {
            symbol.external = true;
        } else if (i == value_at + 1) {
            symbol.segment = std::string(word);
        }
    }
    symbols.push_back(std::move(symbol));
}

void parse_segment(std::string_view line, std::vector<listing_segment>& segments) {
    std::string_view name;
    std::string_view rest;
    if (!split_table_line(line, name, rest)) return;
    std::vector<std::string_view> words = words_of(rest);
    for (std::size_t i = 0; i + 2 < words.size(); ++i) {
        if (words[i] != "Bit") continue;
        segments.push_back({std::string(name), words[i + 2] == "Abs"});
        return;
    }
}

// Whether a row's statement is a label alone: a name and its colons.
bool is_bare_label(std::string_view text) {
    text = text.substr(0, text.find(';'));
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return false;
    text.remove_prefix(start);
    std::size_t colons = text.find(':');
    if (colons == 0 || colons == std::string_view::npos) return false;
    return text.find_first_not_of(':', colons) == std::string_view::npos &&
           text.substr(0, colons).find_first_of(" \t") == std::string_view::npos;
}

// Whether a row's statement gives a name a value: NAME = x, NAME EQU x or
// NAME TEXTEQU x, in any case.
bool is_equate_statement(std::string_view text) {
    text = text.substr(0, text.find(';'));
    std::size_t at = text.find_first_not_of(" \t");
    if (at == std::string_view::npos) return false;
    std::size_t name_end = text.find_first_of(" \t=", at);
    if (name_end == std::string_view::npos || name_end == at) return false;
    std::size_t next = text.find_first_not_of(" \t", name_end);
    if (next == std::string_view::npos) return false;
    if (text[next] == '=') return next + 1 == text.size() || text[next + 1] != '=';
    std::size_t word_end = text.find_first_of(" \t", next);
    std::string word(text.substr(next, word_end == std::string_view::npos ? std::string_view::npos : word_end - next));
    for (char& c : word) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return word_end != std::string_view::npos && (word == "EQU" || word == "TEXTEQU");
}

// A row begins with a blank or with an offset and a blank; a message of the
// assembler in the first column.
bool is_row(std::string_view line) {
    if (line.empty()) return false;
    if (line[0] == ' ') return true;
    std::size_t digits = 0;
    while (digits < line.size() && is_hex(line[digits])) ++digits;
    return (digits == 4 || digits == 8) && (digits == line.size() || line[digits] == ' ');
}

}  // namespace

listing_row parse_listing_row(const std::string& line) {
    listing_row row;
    std::string_view left = std::string_view(line).substr(0, left_width);
    std::size_t digits = 0;
    while (digits < left.size() && is_hex(left[digits])) ++digits;
    std::size_t at = 0;
    if ((digits == 4 || digits == 8) && (digits == left.size() || left[digits] == ' ')) {
        row.has_offset = true;
        row.offset_digits = static_cast<int>(digits);
        for (std::size_t i = 0; i < digits; ++i) row.offset = row.offset << 4 | static_cast<std::uint32_t>(hex_value(left[i]));
        at = digits;
    }
    row.definition = !row.has_offset && left.size() > 1 && left[1] == '>';
    if (left.find(" = ") != std::string_view::npos || (!row.has_offset && left.size() > 1 && left[1] == '=')) {
        row.equate = true;
    } else if (row.has_offset) {
        while (at < left.size() && left[at] == ' ') ++at;
        while (at + 1 < left.size() && is_hex(left[at]) && is_hex(left[at + 1])) {
            row.bytes.push_back(static_cast<std::uint8_t>(hex_value(left[at]) << 4 | hex_value(left[at + 1])));
            at += 2;
        }
    }
    if (line.size() > generated_column) row.generated = line[generated_column] == '*';
    for (std::size_t i = level_column; i < line.size() && i < text_column && line[i] >= '0' && line[i] <= '9'; ++i) {
        row.level = row.level * 10 + (line[i] - '0');
    }
    if (line.size() > included_column) row.included = line[included_column] == 'C';
    if (line.size() > text_column) row.text = line.substr(text_column);
    find_marker(row);
    // A label makes no bytes, and an equate none; UASM lists either in a
    // macro's expansion with the offset 0 and the first bytes of its segment.
    if (is_bare_label(row.text) || (!row.equate && is_equate_statement(row.text))) {
        row.bytes.clear();
        if (row.level > 0) row.has_offset = false;
    }
    return row;
}

int parse_assembler_listing(const std::vector<std::string>& lines, assembler_listing& listing, std::string& why) {
    listing = {};
    // The assembler's banner, an empty line from UASM, the source's name.
    std::size_t at = 1;
    while (at < lines.size() && lines[at].empty()) ++at;
    ++at;
    enum class part { rows, other_table, segments, symbols } reading = part::rows;
    bool symbols = false;
    for (; at < lines.size(); ++at) {
        const std::string& line = lines[at];
        bool heading = false;
        for (std::string_view known : table_headings) heading = heading || line == known;
        if (heading) {
            symbols = symbols || line == "Symbols:";
            reading = line == "Symbols:" ? part::symbols
                      : line == "Segments and Groups:" ? part::segments
                                                       : part::other_table;
            continue;
        }
        switch (reading) {
        case part::rows:
            // Messages stand among the rows from the first column.
            if (is_row(line)) listing.rows.push_back(parse_listing_row(line));
            break;
        case part::segments:
            parse_segment(line, listing.segments);
            break;
        case part::symbols:
            parse_symbol(line, listing.symbols);
            break;
        case part::other_table:
            break;
        }
    }
    if (!symbols) {
        why = "it is no listing of JWasm or UASM (-Fl) with its table of symbols (which -Sn leaves out)";
        return -1;
    }
    return 0;
}
