// SPDX-License-Identifier: MIT
// The text files that the listing reads (a line map, an assembler's
// listing, a linker's map), whole, as lines without their line ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Reads the file `name` and cuts it into lines: a line ends at a line feed,
// a carriage return before it goes, and a Ctrl-Z ends the text. Gives 0, or
// -1 with errno when the file cannot be read.
int read_text_lines(const char* name, std::vector<std::string>& lines);

// The same for text in memory.
std::vector<std::string> text_lines(std::string_view text);
