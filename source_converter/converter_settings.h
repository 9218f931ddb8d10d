// SPDX-License-Identifier: MIT
// The one settings record of the converter. Only option parsing writes it:
// first for the lines of the configuration file, then for the command line.
// From the first source on it is only read.
#pragma once

#include <cstddef>
#include <string_view>

#include "fixed_text.h"
#include "outcome.h"
#include "platform.h"

// A name of the settings: at most 255 characters.
inline constexpr std::size_t max_setting_text = 255;
using setting_text = fixed_text<max_setting_text>;

struct converter_settings_record {
    setting_text output_name{"__TMP__.ASM"};  // the converted file
    bool keep_output = false;  // leave the converted file in place
    bool run_assembler = false;
    bool macro_form = false;   // one-line word form through the dbw macro
    setting_text assembler_name{"masm"};
};

extern converter_settings_record converter_settings;

// Puts every setting back to its default, as at program start.
void reset_converter_settings();

// Where an option argument comes from: it decides whether '/' starts one.
enum class option_origin { command_line, configuration_file };

// True for an argument that is an option rather than a source name. A line
// of the configuration file is an option when it begins with '-' or '/'. On
// the command line '/' starts an option only where it cannot begin a path
// (Windows); on POSIX systems "/opt/game.asm" is a file name.
constexpr bool is_option(std::string_view argument, option_origin origin) {
    if (argument.empty()) return false;
    if (argument[0] == '-') return true;
    return argument[0] == '/' && (origin == option_origin::configuration_file || platform::slash_starts_option);
}

// Applies the options among arguments[1] to arguments[count - 1], left to
// right; arguments[0] and the arguments that are not options are passed over.
// An option not in the table, or one whose name is too long for its field,
// prints the usage text and gives failed: the program then ends with status
// 1, and the options after it are not applied.
outcome parse_options(int count, const char* const* arguments, option_origin origin);
