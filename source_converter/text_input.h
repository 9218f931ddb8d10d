// SPDX-License-Identifier: MIT
// Reading DOS text in input lines. Carriage returns are dropped wherever they
// stand, a Ctrl-Z byte ends the text, a UTF-8 byte-order mark at its start is
// dropped, and one input line is everything up to and including the next
// line feed, but never more than 255 characters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "byte_scan.h"

inline constexpr std::size_t max_input_line = 255;
inline constexpr std::size_t reader_buffer_size = 64 * 1024;

// Where the raw bytes come from. `read` gives the count of bytes it put into
// `buffer` (0 at the end of the data) or -1 when the read failed; `close`,
// where there is one, ends the source.
struct byte_source {
    long (*read)(void* context, char* buffer, std::size_t capacity);
    void* context;
    void (*close)(void* context) = nullptr;
};

// The bytes of an open file, which close_source closes.
byte_source file_byte_source(std::FILE* file);

// The two halves of that source, for one that reads a file its own way:
// `context` is the std::FILE.
long read_file_bytes(void* context, char* buffer, std::size_t capacity);
void close_file_source(void* context);

void close_source(byte_source source);

// One input line. `text` lies in the reader's buffer and is valid until the
// next read; the line feed that ended the line is not part of it.
struct input_line {
    std::string_view text;
    bool ends_in_line_feed = false;  // false for a last line or a long line's piece
    bool may_hold_nul = false;       // false when the reader knows it holds no NUL
};

enum class read_result { line, end_of_text, failure };

// The text is taken from the source a buffer at a time, and each new piece is
// cut at a Ctrl-Z as it arrives. A line that ends in CR LF and holds no other
// carriage return, as nearly every line does, is handed out in place, without
// the CR. Only where some other carriage return stands are the carriage
// returns removed from the rest of the buffer, once.
struct text_reader {
    byte_source source{};
    std::size_t position = 0;  // the next unread character
    std::size_t end = 0;       // the end of the characters in the buffer
    std::size_t clean_end = 0; // no carriage return stands before this place
    bool source_ended = false; // no more bytes will come from the source
    bool failed = false;       // ... because a read failed
    bool holds_nul = false;    // some character in the buffer is a NUL
    bool buffer_taken = false; // every page of the buffer has been touched
    bool text_started = false; // something has been read (all members start as zero bytes, so
                               // that a reader costs no room in the program file)
    // Room for a new piece behind the rest of a line that began in the last,
    // and behind that for a line feed that stops every search for a line break
    // and for the windows of the byte scans.
    std::array<char, reader_buffer_size + max_input_line + scan_window> buffer{};
    // A bit for each character of the buffer, set at each CR and LF, made
    // whenever the buffer's contents change: the end of a line is then found
    // without a loop, wherever the line starts.
    std::array<std::uint64_t, (reader_buffer_size + max_input_line + scan_window) / 64 + 2> break_bits{};
};

void open_reader(text_reader& reader, byte_source source);

// Reads the next input line. At the end of the text a last line without a
// line feed may come. When a read fails, the line that it cut short is
// dropped and `failure` is given; the caller decides whether that ends its
// work. A NUL is an ordinary character here. (Defined in line_in_place.h.)
inline read_result read_input_line(text_reader& reader, input_line& line);

#include "line_in_place.h"
