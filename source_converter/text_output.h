// SPDX-License-Identifier: MIT
// Buffered writing of DOS text: each line feed is written as CR LF. The
// program does this itself instead of relying on a C library text mode, so
// that the converted file is the same on every platform.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "byte_scan.h"

// The buffer is written out in blocks of exactly this size, the reader's;
// what a line put behind the block waits at the front for the next one.
// (Larger blocks buy nothing: docs/performance.md.)
inline constexpr std::size_t writer_buffer_size = 64 * 1024;
// The most that one line may add behind a buffer that is not yet full: a
// translated line in DOS text with the room of padded text behind it
// (line_conversion.cpp checks that it fits), or a piece of text of
// `writer_piece` characters that are all line feeds.
inline constexpr std::size_t writer_line_room = 4096;
inline constexpr std::size_t writer_piece = 255;
static_assert(2 * writer_piece <= writer_line_room);

struct text_writer {
    std::FILE* file = nullptr;
    std::size_t used = 0;
    bool failed = false;        // some write did not reach the file: no more are made
    bool buffer_taken = false;  // every page of the buffer has been touched
    // What the file was opened as: one written in place, whose old bytes
    // beyond the text are cut off when it closes (open_for_writing_in_place),
    // and which plain file it is, so that the conversion never reads it as
    // one of its own include files. `written` counts the bytes that reached it.
    bool in_place = false;
    bool identified = false;
    unsigned long long device = 0, index = 0;
    unsigned long long written = 0;
    // The conversion came to an include file that is this very file: it
    // stops, and nothing more is written.
    bool reads_itself = false;
    std::array<char, writer_buffer_size + writer_line_room> buffer;
};

void open_writer(text_writer& writer, std::FILE* file);

// Writes out the full block at the front of the buffer.
void write_block(text_writer& writer);

// Where the next line goes: `writer_line_room` characters may be put there.
inline char* line_space(text_writer& writer) { return writer.buffer.data() + writer.used; }

// Adds the `size` characters just put at line_space() to the file.
inline void commit_line(text_writer& writer, std::size_t size) {
    writer.used += size;
    if (writer.used >= writer_buffer_size) write_block(writer);
}

// Adds the text of an input line (at most 255 characters, no line feed) to
// the file, and then CR LF when the line ended in a line feed.
inline void write_input_line(text_writer& writer, padded_text text, bool ends_in_line_feed) {
    char* to = line_space(writer);
    copy_in_steps(to, text);
    std::size_t size = text.size();
    if (ends_in_line_feed) {
        to[size++] = '\r';
        to[size++] = '\n';
    }
    commit_line(writer, size);
}

// Adds any `text` to the file, line feeds as CR LF.
void write_text(text_writer& writer, std::string_view text);

// Writes out what is buffered and closes the file, cut to the text's length
// where it was written in place. Gives 0 when every byte reached the file
// and the close succeeded, -1 otherwise.
int close_writer(text_writer& writer);

// Closes the file without writing what is buffered or cutting it: a
// conversion that stopped leaves the file as far as it was written.
void abandon_writer(text_writer& writer);
