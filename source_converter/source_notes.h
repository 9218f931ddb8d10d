// SPDX-License-Identifier: MIT
// Notes on the lines of a source that will not become what the user meant:
// a 6502 mnemonic left unchanged and why, one of a later instruction set, one
// in the first column that is taken for a label, and an x86 instruction that
// the assembler would turn into x86 bytes. Each goes to standard error as
// FILE:LINE: note: ..., at most 20 for a source, then a count of the rest.
#pragma once

#include <string_view>

#include "byte_scan.h"
#include "statement_translation.h"

struct source_notes {
    static constexpr long shown = 20;
    std::string_view source_name;
    long count = 0;
};

void begin_notes(source_notes& notes, std::string_view source_name);

// Looks at a line that passed unchanged: its text up to a NUL, without its
// line end (a long line's first 255 characters), its number, and what its
// translation found. Such a line gets at most one note: once the shown notes
// are out, it is only counted. Comments and empty lines, which say nothing,
// are not given.
void note_unchanged_line(source_notes& notes, padded_text text, long line_number, bool is_long,
                         const translation_result& translation);

// Says how many notes were not shown.
void end_notes(source_notes& notes);
