// SPDX-License-Identifier: MIT
#include "text_input.h"

#include <cstring>

#include "platform.h"

namespace {

constexpr char carriage_return = '\r';
constexpr char end_of_file_mark = '\x1A';  // Ctrl-Z

// Removes every carriage return from `size` bytes at `text`, in place; gives
// the new size.
std::size_t drop_carriage_returns(char* text, std::size_t size) {
    char* to = text;
    const char* from = text;
    const char* stop = text + size;
    while (const void* found = std::memchr(from, carriage_return, static_cast<std::size_t>(stop - from))) {
        const char* cr = static_cast<const char*>(found);
        std::memmove(to, from, static_cast<std::size_t>(cr - from));
        to += cr - from;
        from = cr + 1;
    }
    std::memmove(to, from, static_cast<std::size_t>(stop - from));
    to += stop - from;
    return static_cast<std::size_t>(to - text);
}

// Marks the end of the characters with a line feed, so that a search for the
// next line break needs no bound, and makes the map of line breaks anew from
// `changed` on, where the characters changed.
void place_stop(text_reader& reader, std::size_t changed) {
    reader.buffer[reader.end] = '\n';
    std::size_t words = reader.end / 64 + 1;
    for (std::size_t word = changed / 64; word < words; ++word) {
        reader.break_bits[word] = line_break_bits(reader.buffer.data() + 64 * word);
    }
}

// Appends what one read of the source gives behind the characters.
void append_piece(text_reader& reader) {
    char* piece = reader.buffer.data() + reader.end;
    long count = reader.source.read(reader.source.context, piece, reader_buffer_size + max_input_line - reader.end);
    if (count <= 0) {
        reader.source_ended = true;
        reader.failed = count < 0;
        return;
    }
    std::size_t size = static_cast<std::size_t>(count);
    // Nothing after a Ctrl-Z is part of the text, and nothing more is read.
    if (const void* mark = std::memchr(piece, end_of_file_mark, size)) {
        size = static_cast<std::size_t>(static_cast<const char*>(mark) - piece);
        reader.source_ended = true;
    }
    reader.end += size;
}

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// True while the characters could still be the start of a byte-order mark.
bool may_begin_mark(const text_reader& reader) {
    std::size_t size = reader.end < byte_order_mark.size() ? reader.end : byte_order_mark.size();
    return std::string_view(reader.buffer.data(), size) == byte_order_mark.substr(0, size);
}

// Moves the unread rest to the front of the buffer and appends the next piece
// of the source behind it.
void refill(text_reader& reader) {
    std::size_t rest = reader.end - reader.position;
    std::memmove(reader.buffer.data(), reader.buffer.data() + reader.position, rest);
    reader.clean_end = reader.clean_end > reader.position ? reader.clean_end - reader.position : 0;
    reader.position = 0;
    reader.end = rest;
    append_piece(reader);
    if (!reader.text_started) {
        // A UTF-8 byte-order mark, which editors on Windows put in front of a
        // text, is no part of it: a ';' behind it would otherwise be no
        // comment. It may come a byte at a time.
        while (!reader.source_ended && reader.end < byte_order_mark.size() && may_begin_mark(reader)) {
            append_piece(reader);
        }
        if (reader.end >= byte_order_mark.size() && may_begin_mark(reader)) reader.position = byte_order_mark.size();
        reader.text_started = true;
    }
    place_stop(reader, 0);
    reader.holds_nul = std::memchr(reader.buffer.data(), '\0', reader.end) != nullptr;
}

// Removes the carriage returns from the unread characters that may hold one.
void clean_rest(text_reader& reader) {
    std::size_t from = reader.clean_end > reader.position ? reader.clean_end : reader.position;
    reader.end = from + drop_carriage_returns(reader.buffer.data() + from, reader.end - from);
    reader.clean_end = reader.end;
    place_stop(reader, from);
}

}  // namespace

read_result read_other_line(text_reader& reader, input_line& line) {
    for (;;) {
        if (reader.clean_end < reader.end) clean_rest(reader);
        const char* start = reader.buffer.data() + reader.position;
        std::size_t available = reader.end - reader.position;
        std::size_t window = available < max_input_line ? available : max_input_line;
        std::size_t size = 0;
        if (const void* feed = std::memchr(start, '\n', window)) {
            size = static_cast<std::size_t>(static_cast<const char*>(feed) - start) + 1;
        } else if (available >= max_input_line) {
            size = max_input_line;  // a long line goes out in pieces of 255
        } else if (!reader.source_ended) {
            refill(reader);
            if (take_line_in_place(reader, line)) return read_result::line;
            continue;
        } else if (reader.failed) {
            reader.position = reader.end;  // the line the failure cut short is dropped
            line.text = {};
            line.ends_in_line_feed = false;
            return read_result::failure;
        } else if (available == 0) {
            line.text = {};
            line.ends_in_line_feed = false;
            return read_result::end_of_text;
        } else {
            size = available;  // a last line without a line feed
        }
        reader.position += size;
        line.ends_in_line_feed = start[size - 1] == '\n';
        line.text = {start, line.ends_in_line_feed ? size - 1 : size};
        line.may_hold_nul = reader.holds_nul;
        return read_result::line;
    }
}

long read_file_bytes(void* context, char* buffer, std::size_t capacity) {
    auto* file = static_cast<std::FILE*>(context);
    std::size_t count = std::fread(buffer, 1, capacity, file);
    if (count == 0 && std::ferror(file)) return -1;
    return static_cast<long>(count);
}

void close_file_source(void* context) { std::fclose(static_cast<std::FILE*>(context)); }

byte_source file_byte_source(std::FILE* file) { return {read_file_bytes, file, close_file_source}; }

void close_source(byte_source source) {
    if (source.close != nullptr) source.close(source.context);
}

void open_reader(text_reader& reader, byte_source source) {
    reader.source = source;
    reader.position = 0;
    reader.end = 0;
    reader.clean_end = 0;
    reader.source_ended = false;
    reader.text_started = false;
    reader.failed = false;
    reader.holds_nul = false;
    // The whole buffer is taken the first time, as the writer's is.
    if (!reader.buffer_taken) platform::take_pages(reader.buffer.data(), reader.buffer.size());
    reader.buffer_taken = true;
    place_stop(reader, 0);
}
