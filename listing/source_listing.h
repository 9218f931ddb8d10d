// SPDX-License-Identifier: MIT
// One source's part of the program's listing: its line map and the
// assembler's listing of its converted text, matched by the markers. Every
// entry of the line map becomes a listed line in order; each expansion of a
// macro's body becomes listed lines in its place, behind the line that
// called it; each line takes the bytes of the rows that its markers name,
// as offsets in the source's own segments. Here too each instruction that
// vokasm translated is proved against the listing, in every expansion: its
// first byte is the opcode that vokasm wrote, and it has exactly the bytes
// of its mode.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assembler_listing.h"
#include "line_map_reader.h"

// Bytes of a line: `count` from `offset` in a segment of the source's.
struct byte_run {
    int segment = -1;  // in source_listing::segments; -1 for none that the listing names
    std::uint32_t offset = 0;
    std::uint32_t count = 0;
};

struct listed_line {
    int entry = -1;         // the line map's entry; -1 for a line that only the assembler's listing holds
    int near_entry = -1;    // for such a line: the entry before it, whose file and line stand for it
    std::string text;       // for such a line: the row's text
    int level = 0;          // the depth of the macro expansion that made it; 0 outside one
    int caller = -1;        // in an expansion: the entry of the line at the top level that called it
    bool included = false;  // a line of a file that the assembler included itself
    bool definition = false;  // a line of a macro's body as it was defined
    bool listed = false;      // the assembler's listing shows it
    std::vector<byte_run> runs;
    // What the assembler's listing showed of its bytes, for the proof.
    std::uint32_t listed_count = 0;
    int first_byte = -1;
    bool size_known = true;  // a row that shows only its first bytes, where no offset behind it tells the count
};

struct source_listing {
    std::vector<std::string> segments;  // by index, as the listing spells them
    std::vector<listed_line> lines;
};

// What a merge found to say: errors keep the program from being written,
// notes do not. Each is a whole line.
struct listing_report {
    std::vector<std::string> errors;
    std::vector<std::string> notes;
};

// Merges one source. Gives 0, or -1 when the listing does not follow the
// line map (a listing of another conversion), which an error says.
// `listing_name` names the listing in what is said.
int merge_source(const source_line_map& map, const assembler_listing& listing, const std::string& listing_name,
                 source_listing& merged, listing_report& report);

// "FILE:LINE" of a listed line: its entry's, or the entry's before it.
std::string place_of(const source_line_map& map, const listed_line& line);

// The word in mnemonic position of an entry's text, in upper case.
std::string mnemonic_of(const std::string& text);
