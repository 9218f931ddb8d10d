// SPDX-License-Identifier: MIT
#include "line_map_reader.h"

#include <charconv>
#include <string_view>

#include "line_map_format.h"

namespace {

// The number at the front of `text`, which loses it and the blank behind
// it; false when there is none.
template <typename number>
bool take_number(std::string_view& text, number& value, int base = 10) {
    const char* end = text.data() + text.size();
    // from_chars takes no leading blank and no 0x, and leaves `value` alone on failure. It does
    // take a minus for signed types, so parse_entry has to test the ranges of its numbers
    // afterwards.
    auto [after, error] = std::from_chars(text.data(), end, value, base);
    if (error != std::errc{} || after == text.data()) return false;
    text.remove_prefix(static_cast<std::size_t>(after - text.data()));
    // One blank goes with the number, so that the next field starts at its first character; a
    // second blank would make the next take_number fail.
    if (!text.empty() && text[0] == ' ') text.remove_prefix(1);
    return true;
}

bool parse_entry(std::string_view line, map_entry& entry) {
    // The first tab parts the fields from the user's text, and later tabs belong to the text: a
    // line with two tabs behind "1 7 mc" gives a text that starts with a tab.
    std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return false;
    entry.text = std::string(line.substr(tab + 1));
    std::string_view fields = line.substr(0, tab);
    if (!take_number(fields, entry.file) || !take_number(fields, entry.line)) return false;
    std::string_view flags = fields.substr(0, fields.find(' '));
    fields.remove_prefix(flags.size());
    if (!fields.empty()) fields.remove_prefix(1);
    if (flags != "-") {
        for (char flag : flags) {
            if (flag == line_map_format::marked_flag) {
                entry.marked = true;
            } else if (flag == line_map_format::continues_flag) {
                entry.continues = true;
            } else if (flag == line_map_format::instruction_flag) {
                entry.instruction = true;
            } else {
                return false;
            }
        }
    }
    if (entry.instruction) {
        // Read wide and tested before narrowing: 1A9 is refused, where a cast to eight bits would
        // have made A9 of it.
        unsigned opcode = 0;
        unsigned size = 0;
        if (!take_number(fields, opcode, 16) || !take_number(fields, size) || opcode > 0xFF || size < 1 || size > 3) {
            return false;
        }
        entry.opcode = static_cast<std::uint8_t>(opcode);
        entry.size = static_cast<std::uint8_t>(size);
    }
    // Fields left over refuse the line, so an opcode and a size without the instruction flag do
    // not pass.
    return fields.empty() && entry.file >= 0 && entry.line > 0;
}

}  // namespace

// A line that starts with none of the four record words is taken for an entry. The first bad line
// ends the reading, and `map` then keeps what was read before it.
int parse_line_map(const std::vector<std::string>& lines, source_line_map& map, std::string& why) {
    map = {};
    if (lines.empty() || lines[0] != line_map_format::heading) {
        why = "it is no line map of this vokasm (its first line is not \"" + std::string(line_map_format::heading) +
              "\")";
        return -1;
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        bool good = true;
        if (line.substr(0, line_map_format::stamp_record.size()) == line_map_format::stamp_record) {
            map.stamp = std::string(line.substr(line_map_format::stamp_record.size()));
        } else if (line.substr(0, line_map_format::set_record.size()) == line_map_format::set_record) {
            map.set = std::string(line.substr(line_map_format::set_record.size()));
        } else if (line.substr(0, line_map_format::folder_record.size()) == line_map_format::folder_record) {
            map.folder = std::string(line.substr(line_map_format::folder_record.size()));
        } else if (line.substr(0, line_map_format::file_record.size()) == line_map_format::file_record) {
            std::string_view rest = line.substr(line_map_format::file_record.size());
            std::size_t number = 0;
            // File numbers must run 0, 1, 2 in the order of the records, as a file's number is its
            // position in `files`. The name is the whole rest, blanks included.
            good = take_number(rest, number) && number == map.files.size() && !rest.empty();
            if (good) map.files.emplace_back(rest);
        } else {
            map_entry entry;
            // The test is against the files read so far, so a file's record has to stand before
            // the entries that name it.
            good = parse_entry(line, entry) && static_cast<std::size_t>(entry.file) < map.files.size();
            if (good) map.entries.push_back(std::move(entry));
        }
        if (!good) {
            why = "its line " + std::to_string(i + 1) + " is not of the line map's format";
            return -1;
        }
    }
    if (map.files.empty()) {
        why = "it names no source";
        return -1;
    }
    return 0;
}
