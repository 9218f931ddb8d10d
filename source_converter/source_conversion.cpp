// SPDX-License-Identifier: MIT
#include "source_conversion.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include "assembler_run.h"
#include "console.h"
#include "converted_file_lock.h"
#include "converter_settings.h"
#include "file_name_extension.h"
#include "files.h"
#include "line_conversion.h"
#include "line_map_file.h"
#include "line_map_format.h"
#include "listing_marks.h"
#include "messages.h"
#include "number_text.h"
#include "output_places.h"
#include "source_notes.h"
#include "stop_signals.h"
#include "text_input.h"

namespace {

// The source file's bytes, until a stop signal comes: then the reading ends
// as if it had failed, and the conversion stops.
long read_until_stopped(void* context, char* buffer, std::size_t capacity) {
    if (platform::stop_signal() != 0) return -1;
    return read_file_bytes(context, buffer, capacity);
}

// Says why a file could not be used, with the system's reason.
void say_reason(const char* name, int reason) { platform::say_reason("vokasm", name, reason); }

// Opens the line map of -l beside the source; gives nullptr, having said
// why, when it cannot be written.
std::FILE* open_line_map_file(const char* source_name, std::string& name) {
    if (line_map_name(source_name, name) != 0) {
        platform::error_write(file_reason_message, {source_name, "the line map's name would be too long"});
        return nullptr;
    }
    errno = 0;
    std::FILE* file = platform::open_for_writing(name.c_str());
    if (file == nullptr) say_reason(name.c_str(), errno);
    return file;
}

}  // namespace

source_outcome convert_source_from(const char* source_name, command_line line, byte_source source) {
    const converter_settings_record& settings = converter_settings;
    std::string converted_path = converted_file_path();
    const char* output_name = converted_path.c_str();

    // From the converted file's opening until the object file has its name,
    // no other run may use the converted file or the object file.
    converted_file_lock lock;
    // The lock removes an object that a run ended outright left under the
    // converted file's object name, but never a source of this run.
    std::string object_name;
    bool may_remove_object = assembler_object_path(object_name) == 0 &&
                             !names_a_source(object_name.c_str(), line);
    outcome locked = lock.take(output_name, may_remove_object ? object_name.c_str() : nullptr);
    if (locked != outcome::done) {
        close_source(source);
        if (locked == outcome::failed) platform::console_write(cannot_open_output_message, {output_name});
        return {locked};
    }

    // Standard output's own file (-o/dev/stdout with standard output sent
    // to a file): written through standard output, after what it holds, and
    // never deleted. A name that -o gives is the user's, written as it
    // stands, links followed, and not emptied before the conversion is
    // done: it may turn out to be one of the source's include files, which
    // must keep its text; it is cut to the converted text's length when
    // that is whole. The default name is the converter's own,
    // made anew, so that a link that someone else put there (in a folder
    // that others may write) never leads it to write into another file.
    bool is_standard_output = settings.output_named && platform::is_standard_output(output_name);
    errno = 0;
    std::FILE* output = is_standard_output     ? platform::open_standard_output_copy()
                        : settings.output_named ? platform::open_for_writing_in_place(output_name)
                                                : platform::create_afresh(output_name);
    if (output == nullptr) {
        int reason = errno;
        close_source(source);
        platform::console_write(cannot_open_output_message, {output_name});
        say_reason(output_name, reason);
        return {outcome::failed};
    }
    auto delete_output = [&] {
        if (!is_standard_output && platform::delete_file(output_name) != 0) say_reason(output_name, errno);
    };

    // The line map of -l, written as the conversion goes.
    std::string map_name;
    std::FILE* map_file = nullptr;
    if (settings.keep_line_map) {
        map_file = open_line_map_file(source_name, map_name);
        if (map_file == nullptr) {
            std::fclose(output);
            close_source(source);
            delete_output();
            return {outcome::failed};
        }
    }
    auto delete_line_map = [&] {
        if (map_file != nullptr && platform::delete_file(map_name.c_str()) != 0) say_reason(map_name.c_str(), errno);
    };

    // Static: the buffers and the maps are reused for every source.
    static source_line_reader reader;
    static text_writer writer;
    static line_map map;
    static line_map_file listing;
    static source_notes notes;
    clear_line_map(map, source_name);
    begin_notes(notes, source_name);
    open_source_lines(reader, source);
    open_writer(writer, output);
    writer.in_place = settings.output_named && !is_standard_output;
    translation_options options{settings.set, settings.macro_form, settings.run_assembler};
    if (map_file != nullptr) {
        auto moment = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
        open_line_map(listing, map_file, settings.set, conversion_stamp(source_name, moment));
    }
    outcome converted = convert_lines(reader, writer, notes, options, settings.run_assembler ? &map : nullptr,
                                      map_file != nullptr ? &listing : nullptr);
    close_source(source);
    if (writer.reads_itself) {
        // An include file that is the converted file, which it names: the
        // file is left as it stands, neither cut nor deleted.
        abandon_writer(writer);
        if (map_file != nullptr) close_line_map(listing);
        delete_line_map();
        if (!settings.output_named) delete_output();
        return {outcome::failed};
    }
    errno = 0;
    bool written = close_writer(writer) == 0;
    int write_reason = errno;
    errno = 0;
    bool map_written = map_file == nullptr || close_line_map(listing) == 0;
    int map_reason = errno;
    if (platform::stop_signal() != 0) converted = outcome::stopped;
    if (!written && converted != outcome::stopped) {
        // A converted file cut short must not be taken for a whole one.
        platform::console_write(cannot_write_output_message, {output_name});
        if (write_reason != 0) say_reason(output_name, write_reason);
        converted = outcome::failed;
    }
    if (!map_written && converted == outcome::done) {
        say_reason(map_name.c_str(), map_reason != 0 ? map_reason : EIO);
        converted = outcome::failed;
    }
    if (converted != outcome::done) {
        // Nothing cut short is left, not even a file that was to be kept.
        delete_output();
        delete_line_map();
        return {converted};
    }

    source_outcome result{outcome::done};
    if (notes.x86 >= 0) {
        // The assembler would put x86 bytes into the 6502 program: the run
        // fails, with the conversion written in full and no object named.
        platform::error_write(x86_refused_message, {notes.x86_file, x86_name(static_cast<std::size_t>(notes.x86)),
                                                    platform::number_text(notes.x86_line).view()});
        result.assembly = settings.run_assembler ? refuse_assembly(source_name, line) : outcome::failed;
    } else if (settings.run_assembler) {
        result.assembly = assemble_source(source_name, line, map, lock);
    }
    // A line map beside no object would be taken for that of an older one.
    if (settings.run_assembler && result.assembly != outcome::done) delete_line_map();
    if (!settings.keep_output) delete_output();
    return result;
}

source_outcome convert_source(const char* source_name, command_line line) {
    // On Windows such a name opens the device (NUL reads as an empty file),
    // not a file: no source can have it.
    if (platform::names_reserved_device(source_name)) {
        platform::console_write(cannot_open_source_message, {source_name});
        platform::error_write(device_source_message, {source_name});
        return {outcome::failed};
    }
    errno = 0;
    std::FILE* source = platform::open_for_reading(source_name);
    if (source == nullptr) {
        int reason = errno;
        platform::console_write(cannot_open_source_message, {source_name});
        say_reason(source_name, reason);
        return {outcome::failed};
    }
    // Our reader asks for large blocks; a C library buffer would only copy.
    std::setvbuf(source, nullptr, _IONBF, 0);
    return convert_source_from(source_name, line, {read_until_stopped, source, close_file_source});
}
