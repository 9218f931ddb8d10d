// SPDX-License-Identifier: MIT
// Writing the line map of a source, SOURCE.vlm (vokasm -l), as the
// conversion goes: a record for each file whose lines follow and an entry
// for each line that the conversion reads, in the order of the converted
// text. The format is line_map_format.h's. Written through a buffer of its
// own; a write that fails shows when the file is closed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "instruction_tables.h"

struct line_map_file {
    std::FILE* file = nullptr;
    std::uint32_t stamp = 0;    // the conversion's number, which its segments' labels carry
    std::uint32_t entries = 0;  // entries begun so far: the number of the next one
    int files = 0;              // files named so far: the number of the next one
    bool failed = false;        // some write did not reach the file
    std::size_t used = 0;
    std::array<char, 64 * 1024> buffer;
};

// What an entry says of its line.
struct entry_flags {
    bool marked = false;     // its converted lines carry markers
    bool continues = false;  // its statement goes on in the next line
    bool instruction = false;
    std::uint8_t opcode = 0;  // an instruction's opcode and its bytes
    std::uint8_t size = 0;
};

// Starts the map in the open file `file`, for a conversion in `set` whose
// number is `stamp`.
void open_line_map(line_map_file& map, std::FILE* file, instruction_set set, std::uint32_t stamp);

// Names a file whose lines the next entries are; gives its number.
int name_map_file(line_map_file& map, std::string_view name);

// Begins the entry of line `line` of file `file`, whose text follows in one
// or more pieces (add_entry_text) until end_entry; gives its number.
std::uint32_t begin_entry(line_map_file& map, int file, long line, const entry_flags& flags);
void add_entry_text(line_map_file& map, std::string_view text);
void end_entry(line_map_file& map);

// Writes out what is buffered and closes the file. Gives 0 when every byte
// reached the file, -1 otherwise.
int close_line_map(line_map_file& map);
