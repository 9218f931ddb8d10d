// SPDX-License-Identifier: MIT
#include "line_map_file.h"

#include <algorithm>
#include <cstring>

#include "files.h"
#include "line_map_format.h"
#include "number_text.h"

namespace {

// Writes out the first `used` bytes and empties the buffer. A short write sets `failed`, which
// stays set until open_line_map clears it, so that callers need not look at each put.
void flush(line_map_file& map) {
    if (map.used != 0 && std::fwrite(map.buffer.data(), 1, map.used, map.file) != map.used) map.failed = true;
    // Set back after a failed write too: a buffer left full would keep the loop in put from ever
    // getting on.
    map.used = 0;
}

void put(line_map_file& map, std::string_view text) {
    // Copies in pieces, so that a text may be longer than the room left or than the whole buffer:
    // with 10 bytes free, a text of 25 fills them, and the next pass flushes and copies the other
    // 15.
    while (!text.empty()) {
        if (map.used == map.buffer.size()) flush(map);
        std::size_t size = std::min(text.size(), map.buffer.size() - map.used);
        std::memcpy(map.buffer.data() + map.used, text.data(), size);
        map.used += size;
        text.remove_prefix(size);
    }
}

void put_number(line_map_file& map, long long number) { put(map, platform::number_text(number).view()); }

}  // namespace

void open_line_map(line_map_file& map, std::FILE* file, instruction_set set, std::uint32_t stamp) {
    map.file = file;
    map.stamp = stamp;
    map.entries = 0;
    map.files = 0;
    map.failed = false;
    map.used = 0;
    put(map, line_map_format::heading);
    put(map, "\r\n");
    put(map, line_map_format::stamp_record);
    put(map, platform::number_text(stamp, 8).view());
    put(map, "\r\n");
    put(map, line_map_format::set_record);
    put(map, instruction_set_names[static_cast<std::size_t>(set)]);
    put(map, "\r\n");
    put(map, line_map_format::folder_record);
    put(map, platform::absolute_name("."));
    put(map, "\r\n");
}

int name_map_file(line_map_file& map, std::string_view name) {
    // The count before the increment is the number, so the first file is 0.
    int number = map.files++;
    put(map, line_map_format::file_record);
    put_number(map, number);
    put(map, " ");
    put(map, name);
    put(map, "\r\n");
    return number;
}

std::uint32_t begin_entry(line_map_file& map, int file, long line, const entry_flags& flags) {
    put_number(map, file);
    put(map, " ");
    put_number(map, line);
    put(map, " ");
    char letters[3];
    std::size_t count = 0;
    if (flags.marked) letters[count++] = line_map_format::marked_flag;
    if (flags.continues) letters[count++] = line_map_format::continues_flag;
    if (flags.instruction) letters[count++] = line_map_format::instruction_flag;
    // A line without flags gets "-", so that the field is never empty and what follows keeps its
    // place.
    put(map, count == 0 ? std::string_view("-") : std::string_view(letters, count));
    if (flags.instruction) {
        put(map, " ");
        put(map, platform::number_text(flags.opcode, 2).view());
        put(map, " ");
        put_number(map, flags.size);
    }
    // The tab ends the entry's head; the text behind it may hold blanks and tabs of its own.
    put(map, "\t");
    return map.entries++;
}

void add_entry_text(line_map_file& map, std::string_view text) { put(map, text); }

void end_entry(line_map_file& map) { put(map, "\r\n"); }

int close_line_map(line_map_file& map) {
    // The flush comes first, as it may still set `failed`. The file is closed even after a
    // failure, and fclose's own result counts, since stdio may hold bytes back until then.
    flush(map);
    bool failed = map.failed || std::ferror(map.file) != 0;
    if (std::fclose(map.file) != 0) failed = true;
    map.file = nullptr;
    return failed ? -1 : 0;
}
