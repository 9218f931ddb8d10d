// SPDX-License-Identifier: MIT
// Reading the listing that JWasm or UASM writes with -Fl: a row for each
// line that it assembled, in the order in which it assembled them (the
// lines of each expansion of a macro in their place), then its tables of
// segments and symbols. A row holds, in its first 28 columns, the offset in
// the current segment (4 hexadecimal digits from JWasm, 8 from UASM) and the
// bytes that the line made, at most the first 9 or 11 of them; in column 28
// '*' for generated code, from column 29 the depth of the macro expansion,
// in column 30 'C' for a line of a file that the assembler included itself;
// from column 32 the line as assembled, text macros expanded, and its
// comment, where the converted text's marker stands.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct listing_row {
    bool has_offset = false;
    std::uint32_t offset = 0;
    int offset_digits = 0;            // 4 from JWasm, 8 from UASM
    std::vector<std::uint8_t> bytes;  // as listed: maybe only the first of them
    bool equate = false;              // NAME = value, at the current offset
    bool definition = false;          // a line of a macro's body, as it was defined
    bool generated = false;
    bool included = false;  // a line of a file that the assembler included itself
    int level = 0;          // the depth of the macro expansion; 0 outside one
    std::string text;
    bool marked = false;  // the text ends in a marker
    std::uint32_t entry = 0;
    unsigned part = 0;
};

// The most bytes that a row shows: a row that shows as many may show only
// the first of them. JWasm has room for 11 beside its 4 digits of offset,
// UASM for 9 beside its 8.
constexpr std::size_t row_bytes_room(int offset_digits) { return offset_digits == 4 ? 11 : 9; }

struct listing_symbol {
    std::string name;
    std::string type;     // "L Near", "Byte", "Number", ...
    long long value = 0;  // the offset in its segment, or the number
    std::string segment;  // empty for a number
    bool is_public = false;
    bool external = false;
};

struct listing_segment {
    std::string name;
    bool absolute = false;  // AT: no bytes of it reach the program
};

struct assembler_listing {
    std::vector<listing_row> rows;
    std::vector<listing_symbol> symbols;
    std::vector<listing_segment> segments;
};

// Reads the lines of a listing. Gives 0, or -1 with the reason in `why`.
int parse_assembler_listing(const std::vector<std::string>& lines, assembler_listing& listing, std::string& why);

// One row as parse_assembler_listing reads it.
listing_row parse_listing_row(const std::string& line);
