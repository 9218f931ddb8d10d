// SPDX-License-Identifier: MIT
#include "converter_settings.h"

#include <string>

#include "ascii.h"
#include "console.h"
#include "messages.h"
#include "number_text.h"

// Turns option arguments into the values of one global settings record, which keeps its state
// between calls. The parser walks an argument list, skips what is no option and hands each option
// to a helper that writes the record and answers with a result code; the parser alone turns that
// code into messages and an outcome. Since each call adds to what earlier calls left, a later
// option overrides an earlier one, and a refusal leaves the options before it applied.
converter_settings_record converter_settings;

namespace {

// The set of a name of -c, in either case; false for none.
bool set_named(std::string_view name, instruction_set& set) {
    for (std::size_t i = 0; i < instruction_set_names.size(); ++i) {
        // The index of the matching name becomes the enum value, so the names must stand in the
        // order of instruction_set.
        std::string_view known = instruction_set_names[i];
        bool same = name.size() == known.size();
        // A difference in length has already cleared `same`, so this loop never reads past the end
        // of `known`.
        for (std::size_t c = 0; same && c < name.size(); ++c) same = to_upper_ascii(name[c]) == to_upper_ascii(known[c]);
        if (same) {
            set = static_cast<instruction_set>(i);
            return true;
        }
    }
    return false;
}

enum class applied { yes, no_such_option, too_long, no_such_set, takes_no_value };

// Applies one option argument: its letter after '-' or '/', and the text
// after the letter, taken unchanged.
applied apply_option(std::string_view option, const option_origin& origin) {
    // A lone "-" counts as an option for is_option but has no letter, so it must leave here before
    // option[1] is read.
    if (option.size() < 2) return applied::no_such_option;
    std::string_view value = option.substr(2);
    converter_settings_record& settings = converter_settings;
    switch (to_upper_ascii(option[1])) {
    case 'B':
        // -b alone puts the files beside the sources again.
        return settings.object_folder.assign(value) == 0 ? applied::yes : applied::too_long;
    case 'C':
        return set_named(value, settings.set) ? applied::yes : applied::no_such_set;
    case 'E':
        // "-e-" switches the assembler run off and keeps the name already set, so a later plain
        // "-e" runs that same assembler.
        if (!value.empty() && value[0] == '-') {
            settings.run_assembler = false;
            return applied::yes;
        }
        if (!value.empty()) {
            if (settings.assembler_name.assign(value) != 0) return applied::too_long;
            settings.assembler_file = origin.file;
            // The command line is recorded as -1, because 0 already stands for the default name.
            settings.assembler_line = origin.is_command_line() ? -1 : origin.line;
        }
        settings.run_assembler = true;
        return applied::yes;
    case 'D':
        settings.write_dependencies = true;
        return applied::yes;
    case 'L':
        if (!value.empty()) return applied::takes_no_value;
        settings.keep_line_map = true;
        return applied::yes;
    case 'M':
        settings.macro_form = true;
        return applied::yes;
    case 'O':
        if (!value.empty()) {
            if (settings.output_name.assign(value) != 0) return applied::too_long;
            settings.output_named = true;
        }
        settings.keep_output = true;
        // The order of -o and -e matters: "-e -oout.asm" ends without an assembler run, while
        // "-oout.asm -e" runs it and still keeps the output.
        settings.run_assembler = false;
        return applied::yes;
    default:
        return applied::no_such_option;
    }
}

// Says that `option` was refused, and where it came from: "on the command
// line", or the file and its line.
void say_refused(std::string_view format, std::string_view option, const option_origin& origin) {
    platform::error_write(format, {option, origin_text(origin)});
}

}  // namespace

std::string origin_text(const option_origin& origin) {
    if (origin.is_command_line()) return "on the command line";
    // The number's text is copied into a string within this expression, while the temporary that
    // holds it still lives.
    return std::string(origin.file) + ", line " + std::string(platform::number_text(origin.line).view());
}

void reset_converter_settings() {
    converter_settings = converter_settings_record{};
}

outcome parse_options(int count, const char* const* arguments, const option_origin& origin) {
    for (int i = 1; i < count; ++i) {
        std::string_view argument = arguments[i];
        if (!is_option(argument, origin)) continue;
        switch (apply_option(argument, origin)) {
        case applied::yes:
            continue;
        case applied::no_such_set:
            say_refused(unknown_set_message, argument, origin);
            return outcome::failed;
        case applied::takes_no_value:
            say_refused(line_map_value_message, argument, origin);
            return outcome::failed;
        case applied::no_such_option:
            platform::console_write(usage_text);
            say_refused(unknown_option_message, argument, origin);
            return outcome::failed;
        case applied::too_long:
            platform::console_write(usage_text);
            // Only the dash or slash and the letter are quoted, as in "-o", not the overlong name.
            say_refused(too_long_option_message, argument.substr(0, 2), origin);
            return outcome::failed;
        }
    }
    return outcome::done;
}
