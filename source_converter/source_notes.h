// SPDX-License-Identifier: MIT
// Notes on the lines of a source that will not become what the user meant:
// a 6502 mnemonic left unchanged and why, one in the first column that is
// taken for a label, and an x86 instruction that the assembler would turn
// into x86 bytes. Each goes to standard error as FILE:LINE: note: ..., at
// most 20 for a source, then a count of the rest.
#pragma once

#include <string_view>

struct source_notes {
    static constexpr long shown = 20;
    std::string_view source_name;
    long count = 0;
};

void begin_notes(source_notes& notes, std::string_view source_name);

// Looks at a line that passed unchanged: its text up to a NUL, without its
// line end (a long line's first 255 characters), and its number; with
// `mnemonic_known` when the translation knew its 6502 mnemonic. Such a line
// gets exactly one note, whichever: once the shown notes are out, it is only
// counted. Comments and empty lines, which say nothing, are not given.
void note_unchanged_line(source_notes& notes, std::string_view text, long line_number, bool is_long,
                         bool mnemonic_known);

// Says how many notes were not shown.
void end_notes(source_notes& notes);
