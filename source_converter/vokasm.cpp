#include "vokasm.h"

#include "configuration_file.h"
#include "console.h"
#include "converter_settings.h"
#include "messages.h"
#include "names.h"
#include "platform.h"
#include "source_conversion.h"

namespace {

int run(int argument_count, const char* const* arguments) {
    console_write(banner_text);

    static path_text program_path;
    const char* argument_zero = argument_count > 0 ? arguments[0] : nullptr;
    program_path.length = platform::own_program_path(argument_zero, program_path.text, sizeof program_path.text);
    if (read_configuration(program_path.view()) == option_status::usage_shown) return 1;
    if (parse_options(argument_count, arguments) == option_status::usage_shown) return 1;
    // The converted file may be standard output itself (-o/dev/stdout): what
    // has been printed must come first.
    console_flush();

    for (int i = 1; i < argument_count; ++i) {
        if (is_option(arguments[i])) continue;
        if (convert_source(arguments[i]) != 0) return 1;
    }
    return 0;
}

}  // namespace

int run_vokasm(int argument_count, const char* const* arguments) {
    reset_converter_settings();
    platform::prepare_standard_output();
    int status = run(argument_count, arguments);
    console_flush();
    return status;
}
