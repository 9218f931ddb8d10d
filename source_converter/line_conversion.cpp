// SPDX-License-Identifier: MIT
#include "line_conversion.h"

#include <cerrno>
#include <cstring>

#include "console.h"
#include "messages.h"
#include "number_text.h"
#include "source_notes.h"
#include "statement_translation.h"
#include "stop_signals.h"

// A translation in DOS text has a CR for each of its line feeds; its copies
// may write a window beyond its end.
static_assert(result_area_size + max_result_line_feeds + scan_window <= writer_line_room);

namespace {

// Writes the rest of a long line that passes unchanged, up to its end,
// gathering the word that the notes want of it.
read_result write_rest(source_line_reader& reader, text_writer& writer, rest_word& word) {
    for (;;) {
        rest_piece piece;
        if (read_rest_piece(reader, piece) == read_result::failure) return read_result::failure;
        if (word.wanted) gather_rest_word(word, piece.text);
        write_input_line(writer, piece.text, piece.ends_in_line_feed);
        if (piece.is_last) return read_result::line;
    }
}

outcome read_failure(std::string_view source_name, long line_count) {
    int reason = errno;
    if (platform::stop_signal() != 0) return outcome::stopped;
    platform::number_text count(line_count);
    platform::console_write(read_error_message, {count.view()});
    if (reason != 0) {
        platform::error_write(read_error_reason_message, {source_name, count.view(), platform::reason_text(reason)});
    } else {
        platform::error_write(read_error_message_in_english, {source_name, count.view()});
    }
    return outcome::failed;
}

// The line ends in `size` characters of converted text at `text`.
long line_ends_in(const char* text, std::size_t size) {
    long count = 0;
    for (const char* end = text + size; (text = static_cast<const char*>(std::memchr(text, '\n', static_cast<std::size_t>(end - text)))) != nullptr; ++text) {
        ++count;
    }
    return count;
}

}  // namespace

outcome convert_lines(source_line_reader& reader, text_writer& writer, source_notes& notes,
                      const translation_options& options, line_map* map) {
    std::string_view source_name = notes.source_name;
    // Source lines, counted in a long rather than in 16 bits, so that the
    // count in the message stays right for sources of any length.
    long line_count = 0;
    errno = 0;
    for (;;) {
        source_line line;
        read_result result = read_source_line(reader, line);
        if (result == read_result::end_of_text) {
            end_notes(notes);
            return outcome::done;
        }
        if (result == read_result::failure) return read_failure(source_name, line_count);
        // The translation goes straight into the writer's buffer; this is its
        // one place in the conversion, so that the compiler can put the whole
        // path into this loop.
        result_writer out{line_space(writer), 0, line_end::cr_lf};
        translation_result translation =
            translate_statement(line.text, line.is_long || line.ends_in_line_feed, options, line_end::cr_lf, out);
        bool translated = translation.written && (!line.is_long || translation.operands_end_at_comment);
        if (map != nullptr) {
            // Only a translation can take more than one line; a line that
            // passes takes one, whatever its pieces.
            bool ends_line = line.ends_in_line_feed || line.is_long;
            add_to_line_map(*map, translated ? line_ends_in(out.text, out.length) : (ends_line ? 1 : 0));
        }
        rest_word word;
        if (translated) {
            // Before the commit: the text may lie where the line is written.
            if (translation.label_end != 0 || translation.dollar_to_look_at) {
                note_translated_line(notes, line.text, line_count + 1, translation);
            }
            commit_line(writer, out.length);
        } else {
            // Before the write: the text may lie where the line is written.
            // Comments and empty lines, which most such lines are, get no
            // note and no call.
            if (!line.text.empty() && line.text[0] != ';') {
                word = note_unchanged_line(notes, line.text, line_count + 1, line.is_long, translation);
            }
            write_input_line(writer, line.text, line.ends_in_line_feed);
        }
        if (line.is_long) {
            read_result rest = translated ? skip_rest(reader) : write_rest(reader, writer, word);
            if (rest == read_result::failure) return read_failure(source_name, line_count);
            note_rest_word(notes, word, line_count + 1);
        }
        ++line_count;
        if (writer.failed) return outcome::failed;
    }
}
