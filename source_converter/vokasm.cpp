// SPDX-License-Identifier: MIT
#include "vokasm.h"

#include "configuration_file.h"
#include "console.h"
#include "converter_settings.h"
#include "file_name_extension.h"
#include "messages.h"
#include "platform.h"
#include "source_conversion.h"
#include "source_names.h"

namespace {

// The outcome of a whole run: its exit status, or the signal that it is to
// end by.
struct run_result {
    int status;
    int signal_number = 0;
};

run_result run(int argument_count, const char* const* arguments) {
    console_write(banner_text);

    static path_text program_path;
    const char* argument_zero = argument_count > 0 ? arguments[0] : nullptr;
    program_path.length = platform::own_program_path(argument_zero, program_path.text, sizeof program_path.text);
    if (read_configuration(program_path.view()) == option_status::usage_shown) return {1};
    if (parse_options(argument_count, arguments, option_origin::command_line) == option_status::usage_shown)
        return {1};
    // The converted file may be standard output itself (-o/dev/stdout): what
    // has been printed must come first.
    console_flush();

    // Converting into a file that is also named as a source would destroy
    // that source before it is read: nothing is converted.
    const source_names sources{argument_count, arguments};
    const char* output_name = converter_settings.output_name.c_str();
    if (names_a_source(output_name, sources)) {
        console_write_with_text(cannot_open_output_message, output_name);
        return {1};
    }

    int status = 0;
    for (int i = 1; i < argument_count; ++i) {
        if (is_option(arguments[i], option_origin::command_line)) continue;
        source_result result = convert_source(arguments[i], sources);
        switch (result.status) {
        case source_status::converted:
            break;
        case source_status::assembly_failed:
            // Later sources are still converted and assembled.
            status = 1;
            break;
        case source_status::failed:
            return {1};
        case source_status::interrupted:
            return {1, result.signal_number};
        }
    }
    return {status};
}

}  // namespace

int run_vokasm(int argument_count, const char* const* arguments) {
    reset_converter_settings();
    platform::prepare_standard_output();
    run_result result = run(argument_count, arguments);
    if (console_flush() != 0) {
        error_write(standard_output_failed_message);
        result.status = 1;
    }
    // Interrupted in the assembler run: end as interrupted too, so that a
    // shell or make stops as well.
    if (result.signal_number != 0) platform::end_by_signal(result.signal_number);
    return result.status;
}
