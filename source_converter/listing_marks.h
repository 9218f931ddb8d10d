// SPDX-License-Identifier: MIT
// What the listing of the program needs of the converted text (vokasm -l):
// which line may carry a marker, which statement goes on in the next line,
// the directives that would hide lines from the assembler's listing or move
// its location counter unseen, and the segments whose openings get a label
// that the linker's map shows. Decisions on text only; line_conversion.cpp
// acts on them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "comment_block.h"
#include "statement_fields.h"

// What a line of converted text allows.
struct line_marking {
    // A marker may stand at its end: the line ends in no quoted text and in
    // no <...> text, where a ';' is no comment.
    bool safe = false;
    // Its statement goes on in the next line: its last character before a
    // comment, blanks aside, is ',' or '\'.
    bool continues = false;
};

line_marking marking_of(std::string_view line);

// The directives of a line that passes unchanged that the listing acts on.
enum class listing_directive : std::uint8_t {
    none,
    listing_switch,  // .nolist and its kin: the line is written as a comment
    segment,            // NAME segment, not AT: the segment's label follows it
    absolute_segment,   // NAME segment AT ...: no label, the linker does not place it
    structure,          // NAME struct, struc or union: org there sets a field's offset
    ends,               // NAME ends: the segment or the structure is closed
    org,                // org: the location counter is named in front of it
    comment,            // comment: a block of comment lines begins
};

struct listing_directive_line {
    listing_directive kind = listing_directive::none;
};

listing_directive_line listing_directive_of(std::string_view text, const line_words& words);

// Writes the marker of entry `entry`, part `part` (0 for its first converted
// line) at `to`; gives its length, at most line_map_format::max_marker_length.
std::size_t write_marker(char* to, std::uint32_t entry, unsigned part);

// The label at a segment's opening: ?vokseg, the conversion's stamp in
// eight hexadecimal digits, '_' and the count of the openings so far.
// Written as the label and its public directive, in DOS text; gives the
// length. `to` needs segment_label_room characters.
inline constexpr std::size_t segment_label_room = 96;
std::size_t write_segment_label(char* to, std::uint32_t stamp, std::uint32_t count);

// A conversion's stamp: a number of the source's name and of `moment` (the
// clock's count when the conversion began), which two sources of a program
// and two conversions of one source do not share.
std::uint32_t conversion_stamp(std::string_view source_name, std::uint64_t moment);

// The line that names the location counter in front of an org, in DOS text.
inline constexpr std::string_view location_line = "?vokasm\t=\t$\r\n";
