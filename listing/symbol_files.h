// SPDX-License-Identifier: MIT
// The symbols of the program with their final values: every label and
// numeric equate of the user's sources, as the assemblers' tables of
// symbols give them, labels moved to where the linker put their segments.
// Written as a VICE label file (al C:8000 .reset) and as plain text sorted
// by value (reset = $8000).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct program_symbol {
    std::string name;  // as the user wrote it
    long long value = 0;
    bool label = false;  // an address in a segment, not a number
};

// Sorts by value, then by name, and drops the same name with the same value
// a second time (an equate of an include file that two sources share).
void sort_symbols(std::vector<program_symbol>& symbols);

// The name as a VICE label: letters, digits and '_'; every other character
// of a MASM name ('?', '@', '$') becomes '_'.
std::string vice_name(const std::string& name);

// "al C:XXXX .name" a line, for the symbols with a 16-bit value; names that
// VICE would take for the same after vice_name get "_2", "_3" and so on.
void write_vice_labels(std::FILE* file, const std::vector<program_symbol>& symbols);

// "name = $XX" a line: at least two hexadecimal digits, a minus sign in
// front of a negative value.
void write_symbol_list(std::FILE* file, const std::vector<program_symbol>& symbols);
