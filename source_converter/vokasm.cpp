// SPDX-License-Identifier: MIT
#include "vokasm.h"

#include <string>

#include "assembler_run.h"
#include "command_line.h"
#include "configuration_file.h"
#include "console.h"
#include "converter_settings.h"
#include "conventions.h"
#include "files.h"
#include "messages.h"
#include "output_places.h"
#include "source_conversion.h"
#include "stop_signals.h"

namespace {

// Whether -l may write each source's line map and listing: false, having
// said why, when one of them would be a source or the converted file.
bool may_write_line_maps(const char* output_name, command_line line) {
    for (int i = 1; i < line.count; ++i) {
        const char* source = line.arguments[i];
        if (is_option(source, command_line_origin)) continue;
        std::string names[2];
        if (line_map_name(source, names[0]) != 0 || kept_listing_name(source, names[1]) != 0) continue;
        for (const std::string& name : names) {
            if (names_a_source(name.c_str(), line) || names_one_file(name.c_str(), output_name)) {
                platform::console_write(cannot_open_output_message, {name});
                platform::error_write(line_map_is_source_message, {name});
                return false;
            }
        }
    }
    return true;
}

// The whole run: done when every source was converted and assembled as the
// settings ask; failed when something was not, which has been said.
outcome run(command_line line) {
    // --help and --version, anywhere, answer and do nothing else.
    for (int i = 1; i < line.count; ++i) {
        std::string_view argument = line.arguments[i];
        if (argument == "--help" || argument == "--version") {
            if (argument == "--version") {
                platform::console_write(version_text);
            } else {
                platform::console_write(help_text_head);
                platform::console_write(platform::windows ? help_text_windows : help_text_posix);
            }
            return outcome::done;
        }
    }
    platform::console_write(banner_text);

    const char* argument_zero = line.count > 0 ? line.arguments[0] : nullptr;
    if (read_configuration(platform::own_program_path(argument_zero)) != outcome::done) return outcome::failed;
    if (parse_options(line.count, line.arguments, command_line_origin) != outcome::done) return outcome::failed;
    // The converted file may be standard output itself (-o/dev/stdout): what
    // has been printed must come first.
    platform::console_flush();

    // Converting into a file that is also named as a source would destroy
    // that source before it is read, and so would an assembler that writes
    // its object over one: nothing is converted.
    std::string converted_path = converted_file_path();
    if (names_a_source(converted_path.c_str(), line)) {
        platform::console_write(cannot_open_output_message, {converted_path});
        return outcome::failed;
    }
    if (converter_settings.run_assembler && !may_assemble_into(converter_settings.output_name.c_str(), line)) {
        return outcome::failed;
    }
    if (converter_settings.keep_line_map && !may_write_line_maps(converted_path.c_str(), line)) return outcome::failed;

    outcome result = outcome::done;
    bool converted = false;
    for (int i = 1; i < line.count; ++i) {
        if (is_option(line.arguments[i], command_line_origin)) continue;
        source_outcome source = convert_source(line.arguments[i], line);
        // A source that was not converted ends the run; after a failed
        // assembly the later sources are still converted and assembled.
        if (source.conversion != outcome::done) return source.conversion;
        if (source.assembly == outcome::stopped) return outcome::stopped;
        if (source.assembly == outcome::failed) result = outcome::failed;
        converted = true;
    }
    // Only the messages remain of such a run: a user who meant to keep
    // something learns how.
    if (converted && !converter_settings.keep_output && !converter_settings.run_assembler) {
        platform::error_write(nothing_kept_message);
    }
    return result;
}

}  // namespace

int run_vokasm(int argument_count, const char* const* arguments) {
    reset_converter_settings();
    platform::prepare_standard_output();
    // A reader of standard output or standard error that has gone (vokasm
    // 2>&1 | head) stops the run as the other signals do: a kept file that
    // the signal would cut short is deleted, and no __TMP__ file stays.
    platform::catch_stop_signals(platform::broken_pipe::stops_run);
    outcome result = run({argument_count, arguments});
    if (platform::console_flush() != 0) {
        platform::error_write(standard_output_failed_message);
        if (result == outcome::done) result = outcome::failed;
    }
    // Stopped by a signal: end by it too, so that a shell or make stops as
    // well.
    if (result == outcome::stopped) platform::end_by_signal(platform::stop_signal());
    return result == outcome::done ? 0 : 1;
}
