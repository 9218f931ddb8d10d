// SPDX-License-Identifier: MIT
// Reading a source's DOS text and cutting it into the lines that the
// conversion takes, all in this one room:
//
// - Carriage returns are dropped wherever they stand, a Ctrl-Z byte ends the
//   text, and a UTF-8 byte-order mark at its start is dropped.
// - An input line is everything up to and including the next line feed, but
//   never more than 255 characters.
// - A source line longer than that is still one line: it comes as its first
//   piece of 255 characters, and its rest is then read piece by piece, or
//   passed over.
// - A NUL drops the rest of its line, which still ends where it ends.
//
// Lines are handed out where they lie in the reader's buffer. The plain rule
// (read_input_line_plainly) reads every line; the fast way takes a line that
// ends within the buffer and holds no other carriage return, as nearly every
// line does, with its end found from a map of line breaks, and leaves every
// other case to the plain rule. The tests hold the two equal at every size of
// the pieces in which the bytes arrive.
#pragma once

#include <array>
#include <bit>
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

// One input line: padded text in the reader's buffer, valid until the next
// read; the line feed that ended the line is not part of it.
struct input_line {
    padded_text text;
    bool ends_in_line_feed = false;  // false for a last line or a long line's piece
};

enum class read_result { line, end_of_text, failure };

// The text is taken from the source a buffer at a time, and each new piece is
// cut at a Ctrl-Z as it arrives. Only where some carriage return stands that
// does not end a line in CR LF are the carriage returns removed from the rest
// of the buffer, once.
struct text_reader {
    byte_source source{};
    std::size_t position = 0;  // the next unread character
    std::size_t end = 0;       // the end of the characters in the buffer
    std::size_t clean_end = 0; // no carriage return stands before this place
    bool source_ended = false; // no more bytes will come from the source
    bool failed = false;       // ... because a read failed
    bool buffer_taken = false; // every page of the buffer has been touched
    bool text_started = false; // something has been read (all members start as zero bytes, so
                               // that a reader costs no room in the program file)
    // The first NUL at or after the place where the last search for one
    // began, or the end of the characters when none stands there: a line
    // that ends before it holds none, and only a line that reaches it is
    // searched. The search runs whenever the characters change, once for
    // the whole buffer.
    std::size_t next_nul = 0;
    // Room for a new piece behind the rest of a line that began in the last,
    // and behind that for a line feed that stops every search for a line break
    // and for the room of padded text.
    std::array<char, reader_buffer_size + max_input_line + scan_window> buffer{};
    // A bit for each character of the buffer, set at each CR and LF, made
    // whenever the buffer's contents change: the end of a line is then found
    // without a loop, wherever the line starts.
    std::array<std::uint64_t, (reader_buffer_size + max_input_line + scan_window) / 64 + 2> break_bits{};
};

void open_reader(text_reader& reader, byte_source source);

// Reads the next input line by the plain rule. At the end of the text a last
// line without a line feed may come. When a read fails, the line that it cut
// short is dropped and `failure` is given; the caller decides whether that
// ends its work. A NUL is an ordinary character here.
read_result read_input_line_plainly(text_reader& reader, input_line& line);

// The plain rule for a line that the fast way has left: it takes the fast
// way again once it has refilled the buffer, so that the carriage returns of
// CR LF lines are removed only where some other one stands.
read_result read_other_line(text_reader& reader, input_line& line);

// The line breaks among the 64 characters from `at`, as bits, taken from two
// words of the map.
inline std::uint64_t breaks_from(const text_reader& reader, std::size_t at) {
    std::size_t word = at / 64;
    unsigned shift = static_cast<unsigned>(at % 64);
    return reader.break_bits[word] >> shift | (reader.break_bits[word + 1] << 1) << (63 - shift);
}

// Where the first line break at or after the reader's position stands, when
// it stands within 255 characters; else some place beyond.
inline std::size_t next_break(const text_reader& reader) {
    std::size_t start = reader.position;
    if (std::uint64_t breaks = breaks_from(reader, start)) return start + static_cast<std::size_t>(std::countr_zero(breaks));
    // The line feed behind the characters ends the search at the latest.
    for (std::size_t at = start + 64; at < start + max_input_line; at += 64) {
        if (std::uint64_t breaks = breaks_from(reader, at)) {
            return at + static_cast<std::size_t>(std::countr_zero(breaks));
        }
    }
    return start + max_input_line;
}

// The fast way: the line at the reader's position when it ends in a line
// feed or in CR LF within 255 characters and holds no other carriage return;
// it is handed out where it lies. False otherwise. Inline, so that the
// conversion's loop keeps the line in registers.
inline bool take_line_in_place(text_reader& reader, input_line& line) {
    std::size_t found = next_break(reader);
    std::size_t size = found - reader.position;  // before the break
    if (size >= max_input_line || found >= reader.end) return false;
    const char* start = reader.buffer.data() + reader.position;
    std::size_t skipped = 0;
    if (start[size] == '\r') {
        if (found + 1 >= reader.end || start[size + 1] != '\n') return false;
        skipped = 1;
    }
    reader.position += size + 1 + skipped;
    line.text = padded_text::within(start, size);
    line.ends_in_line_feed = true;
    return true;
}

// Reads the next input line: the fast way where it can, else the plain rule.
inline read_result read_input_line(text_reader& reader, input_line& line) {
    if (take_line_in_place(reader, line)) return read_result::line;
    return read_other_line(reader, line);
}

// A line of the source as the conversion takes it.
struct source_line {
    // The text up to a NUL, without the line feed: for a long line, its first
    // 255 characters. Valid until the next read.
    padded_text text;
    bool is_long = false;            // the line goes on beyond `text`
    bool ends_in_line_feed = false;  // for a long line: whether its rest will
};

// A piece of the rest of a long line, its text up to a NUL.
struct rest_piece {
    padded_text text;
    bool is_last = false;            // the line ends with this piece
    bool ends_in_line_feed = false;  // ... in a line feed
};

struct source_line_reader {
    text_reader input;
    // A long line's first piece, kept while the next piece is read, with the
    // room of padded text behind it.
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
