// SPDX-License-Identifier: MIT
#include "source_listing.h"

#include <cctype>
#include <map>
#include <string_view>
#include <utility>

#include "comment_block.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

char folded(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Two words equal without regard to the case of the letters a to z.
bool same_word(std::string_view word, std::string_view other) {
    if (word.size() != other.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (folded(word[i]) != folded(other[i])) return false;
    }
    return true;
}

// The first two words of a row's statement, before its comment.
std::pair<std::string_view, std::string_view> first_words(std::string_view text) {
    text = text.substr(0, text.find(';'));
    std::string_view words[2];
    std::size_t at = 0;
    for (std::string_view& word : words) {
        while (at < text.size() && is_blank(text[at])) ++at;
        std::size_t end = at;
        while (end < text.size() && !is_blank(text[end])) ++end;
        word = text.substr(at, end - at);
        at = end;
    }
    return {words[0], words[1]};
}

// The block that a row's comment directive opens (COMMENT *), or none.
comment_block block_opened_by(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && is_blank(text[at])) ++at;
    constexpr std::string_view directive = "COMMENT";
    if (!same_word(text.substr(at, directive.size()), directive)) return {};
    std::size_t after = at + directive.size();
    char next = after < text.size() ? text[after] : ' ';
    bool longer_name = std::isalnum(static_cast<unsigned char>(next)) != 0 || next == '_' || next == '@' ||
                       next == '?' || next == '$';  // COMMENTS
    return longer_name ? comment_block{} : opened_comment_block(text.substr(after));
}

// Which segment each row belongs to, as the rows open and close segments
// and structures: an index into `segments`, -1 outside any, or
// in_structure within a structure's definition, whose offsets are its
// fields'. A row that closes a segment still belongs to it.
constexpr int in_structure = -2;

std::vector<int> segments_of_rows(const std::vector<listing_row>& rows, std::vector<std::string>& segments) {
    std::vector<int> of_row(rows.size(), -1);
    std::vector<int> open;
    // The rows of a comment block open and close nothing.
    comment_block block;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        int current = open.empty() ? -1 : open.back();
        comment_block opened = rows[i].definition ? comment_block{} : block_opened_by(rows[i].text);
        if (!rows[i].definition && continues_comment_block(block, rows[i].text)) {
            of_row[i] = current;
            continue;
        }
        if (opened.delimiter != 0) {
            block = opened;
        } else if (!rows[i].definition) {
            auto [first, second] = first_words(rows[i].text);
            if (same_word(second, "segment")) {
                std::size_t index = 0;
                while (index < segments.size() && !same_word(segments[index], first)) ++index;
                if (index == segments.size()) segments.emplace_back(first);
                open.push_back(static_cast<int>(index));
                current = open.back();
            } else if (same_word(second, "ends")) {
                if (!open.empty()) open.pop_back();
            } else if (same_word(second, "struct") || same_word(second, "struc") || same_word(second, "union")) {
                open.push_back(in_structure);
                current = in_structure;
            }
        }
        of_row[i] = current;
    }
    return of_row;
}

// How many bytes each row made. A row that shows as many bytes as it has
// room for may show only the first of them: then the next offset in its
// segment tells (vokasm names the location counter in front of every org).
struct row_size {
    std::uint32_t count = 0;
    bool known = true;
};

std::vector<row_size> sizes_of_rows(const std::vector<listing_row>& rows, const std::vector<int>& segment_of) {
    std::vector<row_size> sizes(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const listing_row& row = rows[i];
        sizes[i].count = static_cast<std::uint32_t>(row.bytes.size());
        if (row.bytes.size() < row_bytes_room(row.offset_digits)) continue;
        sizes[i].known = false;
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            if (!rows[j].has_offset || segment_of[j] != segment_of[i]) continue;
            if (rows[j].offset >= row.offset + row.bytes.size()) {
                sizes[i] = {rows[j].offset - row.offset, true};
            }
            break;
        }
    }
    return sizes;
}

class merger {
public:
    merger(const source_line_map& map, const assembler_listing& listing, const std::string& listing_name,
           source_listing& merged, listing_report& report)
        : map_(map), listing_(listing), listing_name_(listing_name), merged_(merged), report_(report) {}

    int run();

private:
    void add_entry_line(int entry) {
        listed_line line;
        line.entry = entry;
        merged_.lines.push_back(std::move(line));
    }

    void add_bytes(listed_line& line, std::size_t row_index) {
        const listing_row& row = listing_.rows[row_index];
        if (row.bytes.empty()) return;
        const row_size& size = sizes_[row_index];
        int segment = segment_of_[row_index];
        if (!line.runs.empty() && line.runs.back().segment == segment &&
            line.runs.back().offset + line.runs.back().count == row.offset) {
            line.runs.back().count += size.count;
        } else {
            line.runs.push_back({segment, row.offset, size.count});
        }
        if (line.first_byte < 0) line.first_byte = row.bytes[0];
        line.listed_count += size.count;
        line.size_known = line.size_known && size.known;
    }

    // A line that only the assembler's listing holds, from its row: one
    // that carried no marker, generated code, a line of a file that the
    // assembler included itself.
    void add_listing_line(std::size_t row_index) {
        const listing_row& row = listing_.rows[row_index];
        listed_line line;
        line.near_entry = last_entry_;
        line.text = row.text;
        line.level = row.level;
        line.included = row.included;
        line.listed = true;
        add_bytes(line, row_index);
        merged_.lines.push_back(std::move(line));
    }

    // The rows deeper than `level` that follow are the expansion of the
    // instruction's own form: their bytes are the instruction's.
    void fold_into(int line, int level) {
        folding_line_ = line;
        folding_level_ = level;
    }

    void error(int entry, const std::string& what) {
        const map_entry& e = map_.entries[static_cast<std::size_t>(entry)];
        report_.errors.push_back(map_.files[static_cast<std::size_t>(e.file)] + ":" + std::to_string(e.line) +
                                 ": error: " + what + "\n");
    }

    int stale(std::size_t row_index) {
        report_.errors.push_back("com2vok: " + listing_name_ + ": it does not follow the line map of " +
                                 map_.files[0] + " (its row with \"" + listing_.rows[row_index].text +
                                 "\"): assemble the text that vokasm converted when it wrote that line map\n");
        return -1;
    }

    int top_level_row(std::size_t row_index);
    int expansion_row(std::size_t row_index);
    void prove();

    const source_line_map& map_;
    const assembler_listing& listing_;
    const std::string& listing_name_;
    source_listing& merged_;
    listing_report& report_;
    std::vector<int> segment_of_;
    std::vector<row_size> sizes_;
    std::size_t next_entry_ = 0;  // the first entry that no row has named yet
    int top_line_ = -1;           // the listed line of the last entry that a row at the top level named
    int top_entry_ = -1;
    int last_entry_ = -1;         // the last entry that any row named
    // An instruction's line, which takes the bytes of the rows of its own
    // expansion (the dbw macro of -m), and its depth.
    int folding_line_ = -1;
    int folding_level_ = 0;
    // The line of each entry's latest expansion, by entry and depth, for the
    // rows of its further converted lines.
    std::map<std::pair<std::uint32_t, int>, std::size_t> expanded_;
};

int merger::top_level_row(std::size_t row_index) {
    const listing_row& row = listing_.rows[row_index];
    // A line of a macro's definition that carries no marker of its own
    // shows, from UASM, that of the macro's line: it is no line of its own.
    bool stale_definition = row.marked && row.definition && row.entry < next_entry_;
    if (!row.marked || stale_definition) {
        // A line that only the listing holds: one that carried no marker,
        // or generated code. Without bytes it says nothing.
        if (!row.bytes.empty()) add_listing_line(row_index);
        return 0;
    }
    if (row.entry >= map_.entries.size()) return stale(row_index);
    int entry = static_cast<int>(row.entry);
    if (row.part != 0) {
        // A further converted line of the entry named last.
        if (entry != top_entry_ || top_line_ < 0) return stale(row_index);
        add_bytes(merged_.lines[static_cast<std::size_t>(top_line_)], row_index);
        if (map_.entries[row.entry].instruction && !row.definition) fold_into(top_line_, 0);
        return 0;
    }
    if (row.entry < next_entry_) return stale(row_index);
    // The entries that no row named: lines that the assembler skipped, or
    // the first lines of a statement that goes on into this one, which
    // then starts there.
    std::size_t start = row.entry;
    while (start > next_entry_ && map_.entries[start - 1].continues) --start;
    for (std::size_t e = next_entry_; e < start; ++e) add_entry_line(static_cast<int>(e));
    listed_line line;
    line.entry = static_cast<int>(start);
    line.listed = true;
    line.definition = row.definition;
    add_bytes(line, row_index);
    merged_.lines.push_back(std::move(line));
    top_line_ = static_cast<int>(merged_.lines.size() - 1);
    top_entry_ = entry;
    for (std::size_t e = start + 1; e <= row.entry; ++e) {
        if (map_.entries[e].instruction || map_.entries[start].instruction) {
            error(static_cast<int>(e), "this " + mnemonic_of(map_.entries[e].text) +
                                           " cannot be proved: the line before it goes on into it (it ends in ',' "
                                           "or '\\'), so that the assembler reads the two as one statement");
        }
        add_entry_line(static_cast<int>(e));
        merged_.lines.back().listed = true;
    }
    next_entry_ = row.entry + 1;
    last_entry_ = entry;
    if (map_.entries[row.entry].instruction && !row.definition) fold_into(top_line_, 0);
    return 0;
}

int merger::expansion_row(std::size_t row_index) {
    const listing_row& row = listing_.rows[row_index];
    if (!row.marked || row.included) {
        if (!row.bytes.empty() || row.included) add_listing_line(row_index);
        return 0;
    }
    if (row.entry >= map_.entries.size()) return stale(row_index);
    int entry = static_cast<int>(row.entry);
    last_entry_ = entry;
    std::pair<std::uint32_t, int> key{row.entry, row.level};
    if (row.part != 0) {
        auto found = expanded_.find(key);
        if (found == expanded_.end()) {
            if (map_.entries[row.entry].instruction) {
                error(entry, "this " + mnemonic_of(map_.entries[row.entry].text) +
                                 " cannot be proved: the listing shows a converted line of it without the first");
            }
            return 0;
        }
        add_bytes(merged_.lines[found->second], row_index);
        if (map_.entries[row.entry].instruction && !row.definition) fold_into(static_cast<int>(found->second), row.level);
        return 0;
    }
    listed_line line;
    line.entry = entry;
    line.level = row.level;
    line.caller = top_entry_;
    line.definition = row.definition;
    line.listed = true;
    add_bytes(line, row_index);
    merged_.lines.push_back(std::move(line));
    std::size_t index = merged_.lines.size() - 1;
    expanded_[key] = index;
    if (map_.entries[row.entry].instruction && !row.definition) fold_into(static_cast<int>(index), row.level);
    return 0;
}

void merger::prove() {
    for (std::size_t e = 0; e < map_.entries.size(); ++e) {
        const map_entry& entry = map_.entries[e];
        if (entry.instruction && !entry.marked) {
            error(static_cast<int>(e), "this " + mnemonic_of(entry.text) +
                                           " cannot be proved: its converted line could carry no marker (it ends "
                                           "in a quote or a <...> that it does not close, or goes on in the next "
                                           "line)");
        }
    }
    for (const listed_line& line : merged_.lines) {
        if (line.entry < 0 || !line.listed || line.definition) continue;
        const map_entry& entry = map_.entries[static_cast<std::size_t>(line.entry)];
        if (!entry.instruction || !entry.marked) continue;
        std::string name = mnemonic_of(entry.text);
        if (line.caller >= 0) {
            const map_entry& caller = map_.entries[static_cast<std::size_t>(line.caller)];
            name += " (in the expansion at " + map_.files[static_cast<std::size_t>(caller.file)] + ":" +
                    std::to_string(caller.line) + ")";
        }
        if (line.listed_count != entry.size) {
            error(line.entry, listing_name_ + " holds " + std::to_string(line.listed_count) + " bytes for this " +
                                  name + ", and its mode takes " + std::to_string(entry.size) +
                                  ": its operand is not the byte or word that vokasm wrote (a macro's argument, a "
                                  "text macro or an operator can make it so)");
        } else if (line.first_byte != entry.opcode) {
            static const char digits[] = "0123456789ABCDEF";
            auto hex = [&](int value) { return std::string{digits[(value >> 4) & 0xF], digits[value & 0xF], 'h'}; };
            error(line.entry, listing_name_ + " holds " + hex(line.first_byte) + " where the opcode " +
                                  hex(entry.opcode) + " of this " + name +
                                  " stands in the form that vokasm wrote: the assembler did not read that form as "
                                  "it is meant (a redefined name, a text macro or an operator can do this)");
        }
    }
}

// Whether a row switches the assembler's listing off for the lines that
// follow, or for the lines of the macros that follow: then the rows of
// those lines are missing, and their instructions cannot be proved. vokasm
// writes every such directive that it sees as a comment; one that a file
// brings that only the assembler included is left.
bool switches_listing_off(std::string_view text) {
    std::string_view word = first_words(text).first;
    for (std::string_view known : {".nolist", ".xlist", ".sall", ".nolistmacro"}) {
        if (same_word(word, known)) return true;
    }
    return false;
}

int merger::run() {
    segment_of_ = segments_of_rows(listing_.rows, merged_.segments);
    sizes_ = sizes_of_rows(listing_.rows, segment_of_);
    for (std::size_t i = 0; i < listing_.rows.size(); ++i) {
        const listing_row& row = listing_.rows[i];
        if (!row.definition && switches_listing_off(row.text)) {
            report_.errors.push_back(
                "com2vok: " + listing_name_ + ": the assembler's listing is switched off (\"" + row.text +
                "\") by a file that only the assembler included, or a text macro: the instructions that it hides "
                "cannot be proved; let vokasm follow that include\n");
            return -1;
        }
        if (segment_of_[i] == in_structure) continue;
        if (folding_line_ >= 0) {
            if (row.level > folding_level_) {
                add_bytes(merged_.lines[static_cast<std::size_t>(folding_line_)], i);
                continue;
            }
            folding_line_ = -1;
        }
        bool top = row.level == 0 && !row.included && !row.generated;
        if ((top ? top_level_row(i) : expansion_row(i)) != 0) return -1;
    }
    for (std::size_t e = next_entry_; e < map_.entries.size(); ++e) add_entry_line(static_cast<int>(e));
    prove();
    return 0;
}

}  // namespace

int merge_source(const source_line_map& map, const assembler_listing& listing, const std::string& listing_name,
                 source_listing& merged, listing_report& report) {
    merged = {};
    return merger(map, listing, listing_name, merged, report).run();
}

std::string place_of(const source_line_map& map, const listed_line& line) {
    int index = line.entry >= 0 ? line.entry : line.near_entry;
    if (index < 0) return map.files[0];
    const map_entry& entry = map.entries[static_cast<std::size_t>(index)];
    return map.files[static_cast<std::size_t>(entry.file)] + ":" + std::to_string(entry.line);
}

std::string mnemonic_of(const std::string& text) {
    std::size_t at = 0;
    if (!text.empty() && !is_blank(text[0])) {
        // A label in the first column, or glued to its mnemonic by colons.
        while (at < text.size() && !is_blank(text[at]) && text[at] != ':') ++at;
        while (at < text.size() && text[at] == ':') ++at;
    }
    while (at < text.size() && is_blank(text[at])) ++at;
    std::string word;
    while (at < text.size() && !is_blank(text[at]) && text[at] != ';') word += folded(text[at++]);
    return word;
}
