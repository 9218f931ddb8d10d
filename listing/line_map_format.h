// SPDX-License-Identifier: MIT
// The line map of a source: what vokasm -l writes beside each source, and
// com2vok reads back to list the whole program. The two programs meet only
// through this file, the converted text's markers and the assembler's
// listing; this header is all that they share of them.
//
// The file is DOS text, one record a line:
//
//   vokasm line map 1                   the heading, with the format's number
//   stamp 1A2B3C4D                      the conversion's own number
//   set 6502                            the instruction set of -c
//   folder /home/me/game                the folder where vokasm ran, which
//                                       the files' names are relative to
//   file 1 lib/ports.inc                a file whose lines follow, numbered
//   1 12 m\t\tLDA\t#0                   an entry: file, line, flags, text
//   1 13 mi A9 2\t\tLDA\t#0             an instruction: its opcode and size
//
// Every line of the user's files that the conversion reads is one entry, in
// the order of the converted text (an included file's lines behind its
// include line); entries are numbered from 0. The source itself is file 0.
// The text after the tab is the line as the user wrote it.
//
// In the converted text, a line of an entry that can carry it ends in a
// marker: " ;#E" on the entry's first converted line, " ;#E.K" on its K-th
// further one. A comment, the marker survives into the assembler's listing,
// also in every expansion of a macro's body, where it names the body's line.
#pragma once

#include <cstddef>
#include <string_view>

namespace line_map_format {

// SOURCE.vlm beside the source, and SOURCE.als: the assembler's listing of
// the source's converted text (never SOURCE.lst, which is the program's).
inline constexpr std::string_view extension = ".vlm";
inline constexpr std::string_view listing_extension = ".als";

inline constexpr std::string_view heading = "vokasm line map 1";
inline constexpr std::string_view stamp_record = "stamp ";
inline constexpr std::string_view set_record = "set ";
inline constexpr std::string_view file_record = "file ";
inline constexpr std::string_view folder_record = "folder ";

// An entry's flags, in this order.
inline constexpr char marked_flag = 'm';       // its converted lines carry markers
inline constexpr char continues_flag = 'c';    // its statement goes on in the next line
inline constexpr char instruction_flag = 'i';  // a translated instruction: opcode and size follow

// The marker behind a converted line: the lead, the entry's number and,
// from the second converted line of an entry on, the part and its number.
inline constexpr std::string_view marker_lead = " ;#";
inline constexpr char marker_part = '.';
// The most characters that a marker takes: the lead, ten digits, the part.
inline constexpr std::size_t max_marker_length = 3 + 10 + 1 + 1;

// Every name that vokasm writes into the converted text begins so
// (?vokasm, ?vokhigh, the segments' labels); none is the user's.
inline constexpr std::string_view own_name_prefix = "?vok";
// The public label that vokasm puts at each segment's opening, so that the
// linker's map tells where the source's part of that segment went:
// ?voksegSSSSSSSS_N, the conversion's stamp in eight hexadecimal digits
// and the count of the openings. The stamp tells a listing of another
// conversion from this one's, and the labels of two sources apart.
inline constexpr std::string_view segment_label_prefix = "?vokseg";

}  // namespace line_map_format
