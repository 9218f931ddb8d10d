// SPDX-License-Identifier: MIT
// Reading back the line map that vokasm -l wrote beside a source
// (line_map_format.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct map_entry {
    int file = 0;
    long line = 0;
    bool marked = false;
    bool continues = false;
    bool instruction = false;
    std::uint8_t opcode = 0;
    std::uint8_t size = 0;
    std::string text;  // the line as the user wrote it
};

struct source_line_map {
    std::string stamp;               // the conversion's stamp, in hexadecimal digits
    std::string set;                 // the instruction set, as -c names it
    std::vector<std::string> files;  // by number; the source is file 0
    std::string folder;              // where vokasm ran: the files' names are relative to it
    std::vector<map_entry> entries;  // by number
};

// Reads the lines of a line map. Gives 0, or -1 with the reason in `why`
// (a line that is not of the format, and which).
int parse_line_map(const std::vector<std::string>& lines, source_line_map& map, std::string& why);
