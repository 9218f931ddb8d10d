// SPDX-License-Identifier: MIT
#include "source_conversion.h"

#include "assembler_run.h"
#include "console.h"
#include "converter_settings.h"
#include "line_conversion.h"
#include "messages.h"
#include "platform.h"

source_outcome convert_source_from(const char* source_name, command_line line, byte_source source) {
    const converter_settings_record& settings = converter_settings;
    const char* output_name = settings.output_name.c_str();

    // From the converted file's opening until the object file has its name,
    // no other run may use the converted file or the object file.
    platform::folder_lock lock(output_name);
    std::FILE* output = platform::open_for_writing(output_name);
    if (output == nullptr) {
        close_source(source);
        console_write(cannot_open_output_message, {output_name});
        return {outcome::failed};
    }

    // Static: the two buffers are reused for every source.
    static source_line_reader reader;
    static text_writer writer;
    open_source_lines(reader, source);
    open_writer(writer, output);
    outcome converted = convert_lines(reader, writer);
    close_source(source);
    bool written = close_writer(writer) == 0;
    if (!written && converted != outcome::stopped) {
        // A converted file cut short must not be taken for a whole one.
        console_write(cannot_write_output_message, {output_name});
        converted = outcome::failed;
    }
    if (converted != outcome::done) {
        platform::delete_file(output_name);
        return {converted};
    }

    source_outcome result{outcome::done};
    if (settings.run_assembler) result.assembly = assemble_source(source_name, line);
    if (!settings.keep_output) platform::delete_file(output_name);
    return result;
}

source_outcome convert_source(const char* source_name, command_line line) {
    std::FILE* source = platform::open_for_reading(source_name);
    if (source == nullptr) {
        console_write(cannot_open_source_message, {source_name});
        return {outcome::failed};
    }
    // Our reader asks for large blocks; a C library buffer would only copy.
    std::setvbuf(source, nullptr, _IONBF, 0);
    return convert_source_from(source_name, line, file_byte_source(source));
}
