// Buffered writing of DOS text: each line feed is written as CR LF. The
// program does this itself instead of relying on a C library text mode, so
// that the converted file is the same on every platform.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <string_view>

// Puts `c` at `buffer[used]`, a line feed as CR LF; gives the new fill level.
// The buffer needs room for two more characters.
inline std::size_t append_dos_char(char* buffer, std::size_t used, char c) {
    if (c == '\n') buffer[used++] = '\r';
    buffer[used++] = c;
    return used;
}

inline constexpr std::size_t writer_buffer_size = 16 * 1024;

struct text_writer {
    std::FILE* file = nullptr;
    std::size_t used = 0;
    bool failed = false;  // some write did not reach the file
    std::array<char, writer_buffer_size> buffer;
};

void open_writer(text_writer& writer, std::FILE* file);

// Adds `text` to the file, line feeds as CR LF.
void write_text(text_writer& writer, std::string_view text);

// Writes out what is buffered and closes the file. Gives 0 when every byte
// reached the file and the close succeeded, -1 otherwise.
int close_writer(text_writer& writer);
