// Reading DOS text in input lines. Carriage returns are dropped wherever they
// stand, a Ctrl-Z byte ends the text, and one input line is everything up to
// and including the next line feed, but never more than 255 characters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <string_view>

inline constexpr std::size_t max_input_line = 255;
inline constexpr std::size_t reader_buffer_size = 64 * 1024;

// Where the raw bytes come from. `read` gives the count of bytes it put into
// `buffer` (0 at the end of the data) or -1 when the read failed.
struct byte_source {
    long (*read)(void* context, char* buffer, std::size_t capacity);
    void* context;
};

byte_source file_byte_source(std::FILE* file);

struct input_line {
    std::array<char, max_input_line + 1> text;  // room for a terminator
    std::size_t length = 0;
    std::string_view view() const { return {text.data(), length}; }
};

enum class read_result { line, end_of_text, failure };

struct text_reader {
    byte_source source{};
    std::size_t position = 0;
    std::size_t end = 0;
    bool finished = false;  // end of the data or a Ctrl-Z has been met
    std::array<char, reader_buffer_size> buffer;
};

void open_reader(text_reader& reader, byte_source source);

// Reads the next input line. At the end of the text a last line without a
// line feed may come. A line during whose reading a read fails is dropped and
// `failure` is given; the caller decides whether that ends its work.
read_result read_input_line(text_reader& reader, input_line& line);
