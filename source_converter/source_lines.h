// SPDX-License-Identifier: MIT
// The lines of a source as the conversion takes them. A NUL drops the rest of
// its line, which still ends where it ends. A line longer than an input line
// (255 characters) is one line: it comes as its first piece, and its rest is
// then read piece by piece, or passed over.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "byte_scan.h"
#include "text_input.h"

struct source_line {
    // The text up to a NUL, without the line feed: for a long line, its first
    // 255 characters. Padded text (byte_scan.h); valid until the next read.
    std::string_view text;
    bool is_long = false;            // the line goes on beyond `text`
    bool ends_in_line_feed = false;  // for a long line: whether its rest will
};

// A piece of the rest of a long line, its text up to a NUL: padded text, also
// when it is empty.
struct rest_piece {
    std::string_view text;
    bool is_last = false;            // the line ends with this piece
    bool ends_in_line_feed = false;  // ... in a line feed
};

struct source_line_reader {
    text_reader input;
    // A long line's first piece, kept while the next piece is read, with room
    // behind it for the byte scans.
    std::array<char, max_input_line + scan_window> kept{};
    input_line next;            // the piece read after the first one
    bool next_waits = false;    // `next` is the first piece of the rest
    bool dropping_rest = false; // a NUL came: the rest of the line goes
};

void open_source_lines(source_line_reader& reader, byte_source source);

// Reads the next line. A long line's rest must be taken (read_rest_piece)
// or passed over (skip_rest) before the next line is read.
read_result read_source_line(source_line_reader& reader, source_line& line);

// The next piece of a long line's rest. Each piece lies in the reader's
// buffer until the next read.
read_result read_rest_piece(source_line_reader& reader, rest_piece& piece);

// Passes over what is left of a long line.
read_result skip_rest(source_line_reader& reader);
