// SPDX-License-Identifier: MIT
// Buffered writing of DOS text: each line feed is written as CR LF. The
// program does this itself instead of relying on a C library text mode, so
// that the converted file is the same on every platform.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <string_view>

#include "byte_scan.h"

// Puts `c` at `buffer[used]`, a line feed as CR LF; gives the new fill level.
// The buffer needs room for two more characters.
inline std::size_t append_dos_char(char* buffer, std::size_t used, char c) {
    if (c == '\n') buffer[used++] = '\r';
    buffer[used++] = c;
    return used;
}

// The kernel takes larger writes into a file's page cache for less, per
// byte: a 65 MB file costs 20.2 ms in blocks of 128 KiB, 18.8 ms in blocks of
// 256 KiB, and the whole conversion takes 0.98 to 0.99 times as long.
// Blocks of 512 KiB save about 1% more there, but every page of the buffer
// is taken when a conversion starts, which a short source pays for.
inline constexpr std::size_t writer_buffer_size = 256 * 1024;
// The most that one line may add behind a buffer that is not yet full: a
// translated line in DOS text with the window that its copies may write
// beyond it (line_conversion.cpp checks that it fits), or a piece of text of
// `writer_piece` characters that are all line feeds.
inline constexpr std::size_t writer_line_room = 2048;
inline constexpr std::size_t writer_piece = 255;
static_assert(2 * writer_piece <= writer_line_room);

// The buffer is written out in blocks of exactly `writer_buffer_size` bytes;
// what a line put behind the block waits at the front for the next one.
// Disk space is set aside ahead of the blocks, this much at a time, once the
// first block is written (a converted file within one block sets none
// aside): the kernel then takes each block for less. Measured on a 65 MB
// file: 16.6 ms to write without it, 11.6 ms with it; the conversion takes
// 0.965 to 0.983 times as long.
inline constexpr std::size_t writer_reserve_step = 4 * 1024 * 1024;
static_assert(writer_reserve_step % writer_buffer_size == 0);

struct text_writer {
    std::FILE* file = nullptr;
    std::size_t used = 0;
    std::size_t reserved_left = 0;  // bytes set aside that no block has reached yet
    bool may_reserve = false;       // no attempt to set space aside has failed
    bool reserve_tried = false;     // space may lie beyond the file's end
    bool failed = false;  // some write did not reach the file
    bool buffer_taken = false;  // every page of the buffer has been touched
    std::array<char, writer_buffer_size + writer_line_room> buffer;
};

// Whether the writer sets disk space aside in the file. Only in a file that
// the run created and alone writes: what lies beyond the end is given back by
// cutting the file at its size, which would cut what another writer of the
// same file had just added.
enum class file_space { as_it_comes, set_aside };

void open_writer(text_writer& writer, std::FILE* file, file_space space);

// Writes out the full block at the front of the buffer.
void write_block(text_writer& writer);

// Where the next line goes: `writer_line_room` characters may be put there.
inline char* line_space(text_writer& writer) { return writer.buffer.data() + writer.used; }

// Adds the `size` characters just put at line_space() to the file.
inline void commit_line(text_writer& writer, std::size_t size) {
    writer.used += size;
    if (writer.used >= writer_buffer_size) write_block(writer);
}

// Adds the text of an input line (at most 255 characters, no line feed,
// padded text as byte_scan.h says) to the file, and then CR LF when the line
// ended in a line feed.
inline void write_input_line(text_writer& writer, std::string_view text, bool ends_in_line_feed) {
    char* to = line_space(writer);
    copy_in_steps(to, text.data(), text.size());
    std::size_t size = text.size();
    if (ends_in_line_feed) {
        to[size++] = '\r';
        to[size++] = '\n';
    }
    commit_line(writer, size);
}

// Adds any `text` to the file, line feeds as CR LF.
void write_text(text_writer& writer, std::string_view text);

// Writes out what is buffered and closes the file. Gives 0 when every byte
// reached the file and the close succeeded, -1 otherwise.
int close_writer(text_writer& writer);
