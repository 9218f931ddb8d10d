// SPDX-License-Identifier: MIT
#include "converter_settings.h"

#include <cstring>

#include "ascii.h"
#include "console.h"
#include "messages.h"

converter_settings_record converter_settings;

namespace {

bool assign(setting_text& field, std::string_view value) {
    if (value.size() > max_setting_text) return false;
    std::memcpy(field.text.data(), value.data(), value.size());
    field.text[value.size()] = '\0';
    field.length = value.size();
    return true;
}

// Applies one option argument: its letter after '-' or '/', and the text
// after the letter, taken unchanged.
bool apply_option(std::string_view option) {
    if (option.size() < 2) return false;
    std::string_view value = option.substr(2);
    converter_settings_record& settings = converter_settings;
    switch (to_upper_ascii(option[1])) {
    case 'E':
        if (!value.empty() && value[0] == '-') {
            settings.run_assembler = false;
            return true;
        }
        if (!value.empty() && !assign(settings.assembler_name, value)) return false;
        settings.run_assembler = true;
        return true;
    case 'M':
        settings.macro_form = true;
        return true;
    case 'O':
        if (!value.empty() && !assign(settings.output_name, value)) return false;
        settings.keep_output = true;
        settings.run_assembler = false;
        return true;
    default:
        return false;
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
        if (!apply_option(argument)) {
            console_write(usage_text);
            return option_status::usage_shown;
        }
    }
    return option_status::go_on;
}
