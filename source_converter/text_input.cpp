// SPDX-License-Identifier: MIT
#include "text_input.h"

#include <algorithm>
#include <cstring>


namespace {

constexpr char carriage_return = '\r';
constexpr char end_of_file_mark = '\x1A';  // Ctrl-Z

// The first NUL among the unread characters from `from`, or their end.
std::size_t find_nul(const text_reader& reader, std::size_t from) {
    const void* nul = std::memchr(reader.buffer.data() + from, '\0', reader.end - from);
    return nul != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nul) - reader.buffer.data())
                          : reader.end;
}

// Marks the end of the characters with a line feed, so that a search for the
// next line break needs no bound, and makes the map of line breaks anew from
// `changed` on, where the characters changed, and finds their first NUL.
void place_stop(text_reader& reader, std::size_t changed) {
    reader.buffer[reader.end] = '\n';
    reader.next_nul = find_nul(reader, reader.position);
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
    std::size_t size = std::min(reader.end, byte_order_mark.size());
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
}

// Removes the carriage returns from the unread characters that may hold one.
void clean_rest(text_reader& reader) {
    std::size_t from = std::max(reader.clean_end, reader.position);
    char* first = reader.buffer.data() + from;
    char* last = std::remove(first, reader.buffer.data() + reader.end, carriage_return);
    reader.end = static_cast<std::size_t>(last - reader.buffer.data());
    reader.clean_end = reader.end;
    place_stop(reader, from);
}

// The text of a line up to a NUL: what follows a NUL on its line is dropped.
padded_text before_nul(padded_text text, bool& cut) {
    const void* nul = std::memchr(text.data(), '\0', text.size());
    cut = nul != nullptr;
    if (!cut) return text;
    return text.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - text.data()));
}

// Passes over the input lines of the current source line up to its end.
// Gives `line` when it ended in a line feed, `end_of_text` when it ended with
// the text, or `failure`.
read_result skip_to_line_end(text_reader& input) {
    for (;;) {
        input_line piece;
        read_result result = read_input_line(input, piece);
        if (result != read_result::line || piece.ends_in_line_feed) return result;
    }
}

// A first piece of 255 characters without a line feed: the line up to a NUL,
// ending where the source line ends; a last line of exactly 255 characters;
// or the first piece of a long line, whose next piece waits.
read_result take_first_piece(source_line_reader& reader, const input_line& first, source_line& line) {
    std::memcpy(reader.kept.data(), first.text.data(), first.text.size());
    bool cut = false;
    line.text = before_nul(padded_text::within(reader.kept.data(), first.text.size()), cut);
    line.is_long = false;
    if (cut) {
        // Only the text before the NUL counts; the line ends where it ends.
        read_result end = skip_to_line_end(reader.input);
        line.ends_in_line_feed = end == read_result::line;
        return end == read_result::failure ? end : read_result::line;
    }
    read_result result = read_input_line(reader.input, reader.next);
    if (result == read_result::failure) return result;
    // A last line of exactly 255 characters is a line like any other.
    line.ends_in_line_feed = false;
    line.is_long = result == read_result::line;
    reader.next_waits = line.is_long;
    return read_result::line;
}

padded_text nothing_in(const source_line_reader& reader) { return padded_text::within(reader.kept.data(), 0); }

// before_nul for a line that lies in the reader's buffer, as the reader
// handed it out: only a line that reaches the next NUL is looked at, so that
// the lines of a source without a NUL, nearly every source, cost no search.
padded_text before_next_nul(text_reader& reader, padded_text text) {
    std::size_t start = static_cast<std::size_t>(text.data() - reader.buffer.data());
    std::size_t end = start + text.size();
    if (end <= reader.next_nul) return text;
    // The lines are handed out in order: one beyond the NUL found searches
    // on from its start.
    if (start > reader.next_nul) reader.next_nul = find_nul(reader, start);
    if (end <= reader.next_nul) return text;
    return text.substr(0, reader.next_nul - start);
}

}  // namespace

namespace {

// The plain rule, and with `in_place` the fast way after each refill.
read_result read_line(text_reader& reader, input_line& line, bool in_place) {
    for (;;) {
        if (reader.clean_end < reader.end) clean_rest(reader);
        const char* start = reader.buffer.data() + reader.position;
        std::size_t available = reader.end - reader.position;
        std::size_t window = std::min(available, max_input_line);
        std::size_t size = 0;
        if (const void* feed = std::memchr(start, '\n', window)) {
            size = static_cast<std::size_t>(static_cast<const char*>(feed) - start) + 1;
        } else if (available >= max_input_line) {
            size = max_input_line;  // a long line goes out in pieces of 255
        } else if (!reader.source_ended) {
            refill(reader);
            if (in_place && take_line_in_place(reader, line)) return read_result::line;
            continue;
        } else if (reader.failed) {
            reader.position = reader.end;  // the line the failure cut short is dropped
            line.text = padded_text::within(start, 0);
            line.ends_in_line_feed = false;
            return read_result::failure;
        } else if (available == 0) {
            line.text = padded_text::within(start, 0);
            line.ends_in_line_feed = false;
            return read_result::end_of_text;
        } else {
            size = available;  // a last line without a line feed
        }
        reader.position += size;
        line.ends_in_line_feed = start[size - 1] == '\n';
        line.text = padded_text::within(start, line.ends_in_line_feed ? size - 1 : size);
        return read_result::line;
    }
}

}  // namespace

read_result read_input_line_plainly(text_reader& reader, input_line& line) { return read_line(reader, line, false); }

read_result read_other_line(text_reader& reader, input_line& line) { return read_line(reader, line, true); }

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
    // The whole buffer is taken the first time, as the writer's is.
    if (!reader.buffer_taken) std::memset(reader.buffer.data(), 0, reader.buffer.size());
    reader.buffer_taken = true;
    place_stop(reader, 0);
}

void open_source_lines(source_line_reader& reader, byte_source source) {
    open_reader(reader.input, source);
    reader.next_waits = false;
    reader.dropping_rest = false;
}

read_result read_source_line(source_line_reader& reader, source_line& line) {
    input_line piece;
    read_result result = read_input_line(reader.input, piece);
    if (result != read_result::line) return result;
    if (!piece.ends_in_line_feed && piece.text.size() == max_input_line) return take_first_piece(reader, piece, line);
    line.text = before_next_nul(reader.input, piece.text);
    line.is_long = false;
    line.ends_in_line_feed = piece.ends_in_line_feed;
    return read_result::line;
}

read_result read_rest_piece(source_line_reader& reader, rest_piece& piece) {
    if (reader.dropping_rest) {
        // The text after a NUL goes; only the line end stays.
        reader.dropping_rest = false;
        read_result end = skip_to_line_end(reader.input);
        if (end == read_result::failure) return end;
        piece = {nothing_in(reader), true, end == read_result::line};
        return read_result::line;
    }
    input_line next = reader.next;
    if (!reader.next_waits) {
        read_result result = read_input_line(reader.input, next);
        if (result == read_result::failure) return result;
        if (result == read_result::end_of_text) {
            piece = {nothing_in(reader), true, false};
            return read_result::line;
        }
    }
    reader.next_waits = false;
    bool cut = false;
    piece.text = before_nul(next.text, cut);
    piece.ends_in_line_feed = next.ends_in_line_feed;
    piece.is_last = next.ends_in_line_feed;
    reader.dropping_rest = cut && !next.ends_in_line_feed;
    return read_result::line;
}

read_result skip_rest(source_line_reader& reader) {
    reader.dropping_rest = false;
    if (reader.next_waits) {
        reader.next_waits = false;
        if (reader.next.ends_in_line_feed) return read_result::line;
    }
    read_result end = skip_to_line_end(reader.input);
    return end == read_result::failure ? end : read_result::line;
}
