// Reading DOS text in input lines. Carriage returns are dropped wherever they
// stand, a Ctrl-Z byte ends the text, and one input line is everything up to
// and including the next line feed, but never more than 255 characters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <string_view>

inline constexpr std::size_t max_input_line = 255;
inline constexpr std::size_t reader_buffer_size = 16 * 1024;

// Where the raw bytes come from. `read` gives the count of bytes it put into
// `buffer` (0 at the end of the data) or -1 when the read failed.
struct byte_source {
    long (*read)(void* context, char* buffer, std::size_t capacity);
    void* context;
};

byte_source file_byte_source(std::FILE* file);

// One input line. `text` lies in the reader's buffer and is valid until the
// next read.
struct input_line {
    std::string_view text;
    bool may_hold_nul = false;  // false when the reader knows it holds no NUL
};

enum class read_result { line, end_of_text, failure };

// The text is taken from the source a buffer at a time. Each new piece is cut
// at a Ctrl-Z and loses its carriage returns as it arrives, so that a line is
// then only a search for the next line feed.
struct text_reader {
    byte_source source{};
    std::size_t position = 0;  // the next unread character
    std::size_t end = 0;       // the end of the characters in the buffer
    bool source_ended = false; // no more bytes will come from the source
    bool failed = false;       // ... because a read failed
    bool holds_nul = false;    // some character in the buffer is a NUL
    // Room for a new piece behind the rest of a line that began in the last.
    std::array<char, reader_buffer_size + max_input_line> buffer;
};

void open_reader(text_reader& reader, byte_source source);

// Reads the next input line. At the end of the text a last line without a
// line feed may come. When a read fails, the line that it cut short is
// dropped and `failure` is given; the caller decides whether that ends its
// work. A NUL is an ordinary character here.
read_result read_input_line(text_reader& reader, input_line& line);
