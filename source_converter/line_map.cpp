// SPDX-License-Identifier: MIT
#include "line_map.h"

#include <algorithm>

namespace {

// The added lines counted so far are stored with the run, so that a lookup can leave them out.
void start_segment(line_map& map, std::size_t file, long first_line) {
    if (map.segment_count == map.segments.size()) {
        // A limit set earlier stays: it is the lower one, and lookups from it on already fail.
        if (map.mapped_below == 0) map.mapped_below = map.lines + 1;
        return;
    }
    map.segments[map.segment_count++] = {static_cast<std::uint32_t>(map.lines + 1),
                                         static_cast<std::uint32_t>(first_line), static_cast<std::uint16_t>(file),
                                         static_cast<std::uint32_t>(map.count)};
}

}  // namespace

// The counters go to zero first, since start_segment reads them; the source becomes file 0.
void clear_line_map(line_map& map, std::string_view source_name) {
    map.count = 0;
    map.segment_count = 0;
    map.lines = 0;
    map.mapped_below = 0;
    map.files.assign(1, std::string(source_name));
    start_segment(map, 0, 1);
}

void add_to_line_map(line_map& map, long line_ends) {
    // The first line end closes the line's own line; each further one
    // closes a line that the file does not have.
    for (long extra = 1; extra < line_ends; ++extra) {
        long added = map.lines + extra + 1;
        if (map.mapped_below != 0) break;
        if (map.count == map.added.size() || static_cast<unsigned long long>(added) > 0xFFFFFFFFULL) {
            map.mapped_below = added;
            break;
        }
        map.added[map.count++] = static_cast<std::uint32_t>(added);
    }
    // Counted even when the map is full, so that `lines` stays the true position.
    map.lines += line_ends;
}

// A name already listed keeps its number, so going back to the including file adds only a segment.
std::size_t continue_in_file(line_map& map, std::string_view file, long first_line) {
    std::size_t number = 0;
    while (number < map.files.size() && map.files[number] != file) ++number;
    if (number == map.files.size()) {
        // A segment holds the file's number in 16 bits.
        if (map.files.size() == 0xFFFF) {
            if (map.mapped_below == 0) map.mapped_below = map.lines + 1;
            return 0;
        }
        map.files.emplace_back(file);
    }
    start_segment(map, number, first_line);
    return number;
}

bool source_line_of(const line_map& map, long converted, mapped_line& mapped) {
    mapped = {0, converted};
    if (converted <= 0) return true;
    if (map.mapped_below != 0 && converted >= map.mapped_below) return false;
    // The segment that holds the line: the last that begins at or before it.
    const line_map::segment* segments = map.segments.data();
    // Of segments that begin at the same line, the last one started wins.
    const line_map::segment* after = std::upper_bound(
        segments, segments + map.segment_count, static_cast<std::uint32_t>(converted),
        [](std::uint32_t line, const line_map::segment& segment) { return line < segment.first; });
    if (after == segments) return true;
    const line_map::segment& segment = after[-1];
    const std::uint32_t* first = map.added.data();
    const std::uint32_t* before = std::upper_bound(first, first + map.count, static_cast<std::uint32_t>(converted));
    long added = static_cast<long>(before - first) - static_cast<long>(segment.added_before);
    mapped.file = segment.file;
    mapped.line = static_cast<long>(segment.first_line) + (converted - static_cast<long>(segment.first)) - added;
    return true;
}
