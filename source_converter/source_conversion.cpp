// SPDX-License-Identifier: MIT
#include "source_conversion.h"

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

conversion_status convert_lines(text_reader& reader, text_writer& writer) {
    // Counted in a long rather than in 16 bits, so that the count in the
    // message stays right for sources of any length.
    long line_count = 0;
    for (;;) {
        // The line taken in place never has its address taken, so that it
        // can stay in registers; every other read goes through a line of its
        // own.
        input_line line;
        read_result result = read_result::line;
        if (!take_plain_line(reader, line)) {
            input_line other;
            result = read_other_line(reader, other);
            line = other;
        }
        switch (result) {
        case read_result::line: {
            ++line_count;
            // A NUL ends the text of its input line: what follows it on that
            // line, its line feed included, is neither translated nor written.
            std::string_view text = line.text;
            bool ends_in_line_feed = line.ends_in_line_feed;
            const void* nul = line.may_hold_nul ? std::memchr(text.data(), '\0', text.size()) : nullptr;
            if (nul != nullptr) {
                text = text.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - text.data()));
                ends_in_line_feed = false;
            }
            // The translation goes straight into the writer's buffer.
            result_writer out{line_space(writer), 0, true};
            if (translate_statement(text, find_fields(text), ends_in_line_feed, out)) {
                commit_line(writer, out.length);
            } else {
                write_input_line(writer, text, ends_in_line_feed);
            }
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
