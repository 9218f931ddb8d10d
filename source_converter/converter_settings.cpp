// SPDX-License-Identifier: MIT
#include "converter_settings.h"

#include "ascii.h"
#include "console.h"
#include "messages.h"

converter_settings_record converter_settings;

namespace {

// Applies one option argument: its letter after '-' or '/', and the text
// after the letter, taken unchanged. Gives -1 for an option not in the
// table, or a text too long for its field.
int apply_option(std::string_view option) {
    if (option.size() < 2) return -1;
    std::string_view value = option.substr(2);
    converter_settings_record& settings = converter_settings;
    switch (to_upper_ascii(option[1])) {
    case 'E':
        if (!value.empty() && value[0] == '-') {
            settings.run_assembler = false;
            return 0;
        }
        if (!value.empty() && settings.assembler_name.assign(value) != 0) return -1;
        settings.run_assembler = true;
        return 0;
    case 'M':
        settings.macro_form = true;
        return 0;
    case 'O':
        if (!value.empty() && settings.output_name.assign(value) != 0) return -1;
        settings.keep_output = true;
        settings.run_assembler = false;
        return 0;
    default:
        return -1;
    }
}

}  // namespace

void reset_converter_settings() {
    converter_settings = converter_settings_record{};
}

outcome parse_options(int count, const char* const* arguments, option_origin origin) {
    for (int i = 1; i < count; ++i) {
        std::string_view argument = arguments[i];
        if (!is_option(argument, origin)) continue;
        if (apply_option(argument) != 0) {
            console_write(usage_text);
            return outcome::failed;
        }
    }
    return outcome::done;
}
