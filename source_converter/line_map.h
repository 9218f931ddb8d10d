// SPDX-License-Identifier: MIT
// Which line of the source each line of the converted file came from, so
// that the assembler's messages can name the source's own lines. The two
// forms that take two lines (a word form without -m, an operand that an
// unclosed quote runs into the line end) put lines into the converted file
// that the source lacks; the map keeps the number of each such line, and
// nothing else, up to a fixed number of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

struct line_map {
    // Enough for every two-line statement of a program of 64 KB, many times.
    static constexpr std::size_t capacity = 65536;
    std::array<std::uint32_t, capacity> added{};  // ascending converted line numbers
    std::size_t count = 0;
    long lines = 0;            // line ends written so far
    long mapped_below = 0;     // 0 while every line is mapped; else the first line that is not
};

void clear_line_map(line_map& map);

// Counts the converted text of one source line, which holds `line_ends`
// line ends.
void add_to_line_map(line_map& map, long line_ends);

// The source line of converted line `converted` (both counted from 1), or 0
// when the map is full and cannot tell.
long source_line_of(const line_map& map, long converted);
