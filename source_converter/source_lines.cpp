// SPDX-License-Identifier: MIT
#include "source_lines.h"

#include <cstring>

namespace {

// The text of a line up to a NUL: what follows a NUL on its line is dropped.
std::string_view before_nul(std::string_view text, bool may_hold_nul, bool& cut) {
    const void* nul = may_hold_nul ? std::memchr(text.data(), '\0', text.size()) : nullptr;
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
    line.text = before_nul({reader.kept.data(), first.text.size()}, first.may_hold_nul, cut);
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

}  // namespace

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
    bool cut = false;
    line.text = before_nul(piece.text, piece.may_hold_nul, cut);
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
        piece = {{reader.kept.data(), 0}, true, end == read_result::line};
        return read_result::line;
    }
    input_line next = reader.next;
    if (!reader.next_waits) {
        read_result result = read_input_line(reader.input, next);
        if (result == read_result::failure) return result;
        if (result == read_result::end_of_text) {
            piece = {{reader.kept.data(), 0}, true, false};
            return read_result::line;
        }
    }
    reader.next_waits = false;
    bool cut = false;
    piece.text = before_nul(next.text, next.may_hold_nul, cut);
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
