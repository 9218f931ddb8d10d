// SPDX-License-Identifier: MIT
#include "converter_settings.h"

#include <cstring>

#include "ascii.h"
#include "console.h"
#include "messages.h"

converter_settings_record converter_settings;

namespace {

// Gives 0, or -1 when the value does not fit the field.
int assign(setting_text& field, std::string_view value) {
    if (value.size() > max_setting_text) return -1;
    std::memcpy(field.text.data(), value.data(), value.size());
    field.text[value.size()] = '\0';
    field.length = value.size();
    return 0;
}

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
        if (!value.empty() && assign(settings.assembler_name, value) != 0) return -1;
        settings.run_assembler = true;
        return 0;
    case 'M':
        settings.macro_form = true;
        return 0;
    case 'O':
        if (!value.empty() && assign(settings.output_name, value) != 0) return -1;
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

option_status parse_options(int count, const char* const* arguments, option_origin origin) {
    for (int i = 1; i < count; ++i) {
        std::string_view argument = arguments[i];
        if (!is_option(argument, origin)) continue;
        if (apply_option(argument) != 0) {
            console_write(usage_text);
            return option_status::usage_shown;
        }
    }
    return option_status::go_on;
}
