// SPDX-License-Identifier: MIT
// Which file and line of the user's each line of the converted file came
// from, so that the assembler's messages can name the user's own files and
// lines. The converted text of a source holds the converted text of the
// files it includes, in their places, and some statements take more lines
// than they had (a word form without -m, the lines that name an address);
// the map keeps where each file's lines begin and end in the converted file
// and the number of each added line, up to a fixed number of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct line_map {
    // Enough for every added line of a program of 64 KB, many times.
    static constexpr std::size_t capacity = 65536;
    static constexpr std::size_t segment_capacity = 4096;

    // A run of converted lines that come from one file: from `first` on,
    // converted line first + k is the file's line `first_line` + k, less the
    // lines added since `first`.
    struct segment {
        std::uint32_t first;
        std::uint32_t first_line;
        std::uint16_t file;
        std::uint32_t added_before;  // added lines that come before `first`
    };

    std::array<std::uint32_t, capacity> added{};  // ascending converted line numbers
    std::size_t count = 0;
    std::array<segment, segment_capacity> segments{};
    std::size_t segment_count = 0;
    std::vector<std::string> files;  // the source, then each file it includes, as named
    long lines = 0;                  // line ends written so far
    long mapped_below = 0;           // 0 while every line is mapped; else the first line that is not
};

// Starts the map of `source_name`'s converted text.
void clear_line_map(line_map& map, std::string_view source_name);

// Counts the converted text of one line of the file being converted, which
// holds `line_ends` line ends.
void add_to_line_map(line_map& map, long line_ends);

// From the next converted line on, the lines come from `file`'s line
// `first_line` (an included file, or the file that included it, behind its
// include line). Gives the file's number.
std::size_t continue_in_file(line_map& map, std::string_view file, long first_line);

// Where converted line `converted` came from (both counted from 1): the
// file's number and its line. Line 0 stands for itself, as the assemblers
// use it for the end of the file. Gives false when the map is full and
// cannot tell.
struct mapped_line {
    std::size_t file = 0;
    long line = 0;
};
bool source_line_of(const line_map& map, long converted, mapped_line& mapped);
