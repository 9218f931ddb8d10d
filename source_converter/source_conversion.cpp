// SPDX-License-Identifier: MIT
#include "source_conversion.h"

#include <array>
#include <cstring>

#include "assembler_run.h"
#include "console.h"
#include "converter_settings.h"
#include "messages.h"
#include "platform.h"
#include "statement_translation.h"

// A translation in DOS text has a CR for each of its line feeds, three at
// most; its copies may write a window beyond its end.
static_assert(result_area_size + 3 + scan_window <= writer_line_room);

namespace {

// The text of a line up to a NUL: what follows a NUL on its line is dropped.
std::string_view before_nul(std::string_view text, bool may_hold_nul, bool& cut) {
    const void* nul = may_hold_nul ? std::memchr(text.data(), '\0', text.size()) : nullptr;
    cut = nul != nullptr;
    if (!cut) return text;
    return text.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - text.data()));
}

// Passes over the pieces of the current source line up to its end. Gives
// `line` when it ended in a line feed, `end_of_text` when it ended with the
// text, or `failure`.
read_result skip_rest_of_line(text_reader& reader) {
    for (;;) {
        input_line piece;
        read_result result = read_input_line(reader, piece);
        if (result != read_result::line || piece.ends_in_line_feed) return result;
    }
}

// True when the operand part of the statement in `text` ends inside it, at a
// ';' outside quotes: the rest of the line is then only comment.
bool operands_end_at_comment(std::string_view text) {
    std::size_t start = find_fields_plainly(text).mnemonic_start;
    if (start == std::string_view::npos) return false;
    bool quoted = false;
    for (std::size_t at = start + 3; at < text.size(); ++at) {
        if (text[at] == '\'') quoted = !quoted;
        if (text[at] == ';' && !quoted) return true;
    }
    return false;
}

// A source line longer than an input line, between its first piece and the
// rest: the first piece, kept with room behind it for the byte scans, and
// the second, where the reader left it.
struct long_line {
    std::array<char, max_input_line + scan_window> kept;
    input_line second;
};

// Takes the first piece (255 characters without a line feed) of a line that
// may be longer than an input line, and gives in `line` what is to be
// written for it as a line of its own: the piece up to a NUL, ending where
// the source line ends; a last line of exactly 255 characters; or, setting
// `is_long`, the first piece of a long line, whose second piece waits in
// `pending`. Gives `failure` when a read failed.
read_result take_long_line(text_reader& reader, const input_line& first, long_line& pending, input_line& line,
                           bool& is_long) {
    std::memcpy(pending.kept.data(), first.text.data(), first.text.size());
    bool cut = false;
    line.text = before_nul({pending.kept.data(), first.text.size()}, first.may_hold_nul, cut);
    line.may_hold_nul = false;
    is_long = false;
    if (cut) {
        // Only the text before the NUL counts; the line ends where it ends.
        read_result end = skip_rest_of_line(reader);
        line.ends_in_line_feed = end == read_result::line;
        return end == read_result::failure ? end : read_result::line;
    }
    read_result result = read_input_line(reader, pending.second);
    if (result == read_result::failure) return result;
    // A last line of exactly 255 characters is a line like any other.
    line.ends_in_line_feed = false;
    is_long = result == read_result::line;
    return read_result::line;
}

// The rest of a long line, once its first piece has been written: passed
// over after a translation, else written unchanged up to the line's end (or
// a NUL). Gives `failure` when a read failed, else `line`.
read_result finish_long_line(text_reader& reader, text_writer& writer, long_line& pending, bool translated) {
    input_line& next = pending.second;
    if (translated) {
        if (next.ends_in_line_feed) return read_result::line;
        return skip_rest_of_line(reader) == read_result::failure ? read_result::failure : read_result::line;
    }
    for (;;) {
        bool cut = false;
        std::string_view piece = before_nul(next.text, next.may_hold_nul, cut);
        if (cut && !next.ends_in_line_feed) {
            // The piece lies in the reader's buffer: it goes out before the
            // rest of the line is read past, and the line end after.
            write_input_line(writer, piece, false);
            read_result end = skip_rest_of_line(reader);
            if (end == read_result::failure) return end;
            write_input_line(writer, {pending.kept.data(), 0}, end == read_result::line);
            return read_result::line;
        }
        write_input_line(writer, piece, next.ends_in_line_feed);
        if (cut || next.ends_in_line_feed) return read_result::line;
        read_result result = read_input_line(reader, next);
        if (result == read_result::failure) return result;
        if (result == read_result::end_of_text) return read_result::line;
    }
}

}  // namespace

conversion_status convert_lines(text_reader& reader, text_writer& writer) {
    // Static: kept across calls, out of the way of the loop's registers.
    static long_line pending;
    // Source lines, counted in a long rather than in 16 bits, so that the
    // count in the message stays right for sources of any length.
    long line_count = 0;
    for (;;) {
        // The line taken in place never has its address taken, so that it
        // can stay in registers; every other read goes through a line of its
        // own.
        input_line line;
        read_result result = read_result::line;
        bool is_long = false;
        if (!take_plain_line(reader, line)) {
            input_line other;
            result = read_other_line(reader, other);
            if (result == read_result::line && !other.ends_in_line_feed && other.text.size() == max_input_line) {
                result = take_long_line(reader, other, pending, other, is_long);
            }
            line = other;
        }
        switch (result) {
        case read_result::line: {
            bool cut = false;
            std::string_view text = before_nul(line.text, line.may_hold_nul, cut);
            // A long line is translated only when its first piece holds the
            // whole statement, up to a comment. The translation goes straight
            // into the writer's buffer; this is its one place in the
            // conversion, so that the compiler can put the whole path into
            // this loop.
            result_writer out{line_space(writer), 0, line_end::cr_lf};
            bool translated = (!is_long || operands_end_at_comment(text)) &&
                              translate_statement(text, is_long || line.ends_in_line_feed, line_end::cr_lf, out);
            if (translated) {
                commit_line(writer, out.length);
            } else {
                write_input_line(writer, text, line.ends_in_line_feed);
            }
            if (is_long && finish_long_line(reader, writer, pending, translated) == read_result::failure) {
                console_write_with_number(read_error_message, line_count);
                return conversion_status::read_failed;
            }
            ++line_count;
            if (writer.failed) return conversion_status::write_failed;
            break;
        }
        case read_result::end_of_text:
            return conversion_status::completed;
        case read_result::failure:
            console_write_with_number(read_error_message, line_count);
            return conversion_status::read_failed;
        }
    }
}

source_result convert_source_from(const char* source_name, source_names sources, byte_source source,
                                  void (*close_source)(void*)) {
    const converter_settings_record& settings = converter_settings;
    const char* output_name = settings.output_name.c_str();

    // From the converted file's opening until the object file has its name,
    // no other run may use the converted file or the object file.
    platform::folder_lock lock(output_name);
    std::FILE* output = platform::open_for_writing(output_name);
    if (output == nullptr) {
        if (close_source) close_source(source.context);
        console_write_with_text(cannot_open_output_message, output_name);
        return {source_status::failed};
    }

    // Static: the two buffers are reused for every source.
    static text_reader reader;
    static text_writer writer;
    open_reader(reader, source);
    open_writer(writer, output);
    conversion_status status = convert_lines(reader, writer);
    if (close_source) close_source(source.context);
    bool written = close_writer(writer) == 0;

    if (status == conversion_status::read_failed) {
        platform::delete_file(output_name);
        return {source_status::failed};
    }
    if (status == conversion_status::write_failed || !written) {
        // A converted file cut short must not be taken for a whole one.
        console_write_with_text(cannot_write_output_message, output_name);
        platform::delete_file(output_name);
        return {source_status::failed};
    }
    source_result result{source_status::converted};
    if (settings.run_assembler) {
        assembly_outcome assembly = assemble_source(source_name, sources);
        if (assembly.status == assembly_status::failed) result.status = source_status::assembly_failed;
        if (assembly.status == assembly_status::interrupted) result = {source_status::interrupted, assembly.signal_number};
    }
    if (!settings.keep_output) platform::delete_file(output_name);
    return result;
}

namespace {

void close_file(void* file) { std::fclose(static_cast<std::FILE*>(file)); }

}  // namespace

source_result convert_source(const char* source_name, source_names sources) {
    std::FILE* source = platform::open_for_reading(source_name);
    if (source == nullptr) {
        console_write_with_text(cannot_open_source_message, source_name);
        return {source_status::failed};
    }
    // Our reader asks for large blocks; a C library buffer would only copy.
    std::setvbuf(source, nullptr, _IONBF, 0);
    return convert_source_from(source_name, sources, file_byte_source(source), close_file);
}
