// SPDX-License-Identifier: MIT
// The one settings record of the converter. Only option parsing writes it:
// first for the lines of the configuration files, then for the command line.
// From the first source on it is only read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "conventions.h"
#include "fixed_text.h"
#include "instruction_tables.h"
#include "outcome.h"

// A name of the settings: at most 255 characters.
inline constexpr std::size_t max_setting_text = 255;
using setting_text = fixed_text<max_setting_text>;

struct converter_settings_record {
    setting_text output_name{"__TMP__.ASM"};  // the converted file
    bool output_named = false; // -o gave the converted file's name
    bool keep_output = false;  // leave the converted file in place
    bool run_assembler = false;
    bool macro_form = false;   // one-line word form through the dbw macro
    bool write_dependencies = false;  // -d: a make dependency file beside each object
    setting_text assembler_name{"masm"};
    // The folder of -b for the converted file and the objects, where the
    // assembler runs; empty: beside the sources, in the current folder.
    setting_text object_folder{};
    // Where -e gave the assembler's name: on the command line (an empty
    // file) or at a line of a configuration file; line 0 for the default.
    std::string assembler_file;
    long assembler_line = 0;
    instruction_set set = instruction_set::nmos_6502;
    // Write the line map SOURCE.vlm beside each source, and with the
    // assembler run keep its listing as SOURCE.als, for com2vok's listing of
    // the program.
    bool keep_line_map = false;
};

extern converter_settings_record converter_settings;

// Puts every setting back to its default, as at program start.
void reset_converter_settings();

// Where option arguments come from: the command line, or a line of a
// configuration file. It decides whether '/' starts an option, and the
// messages name it.
struct option_origin {
    std::string_view file;  // empty for the command line
    long line = 0;
    bool is_command_line() const { return file.empty(); }
};
inline constexpr option_origin command_line_origin{};

// Where an option came from, as the messages say it: "on the command line",
// or "FILE, line N".
std::string origin_text(const option_origin& origin);

// True for an argument that is an option rather than a source name. A line
// of a configuration file is an option when it begins with '-' or '/'. On
// the command line '/' starts an option only where it cannot begin a path
// (Windows); on POSIX systems "/opt/game.asm" is a file name.
constexpr bool is_option(std::string_view argument, const option_origin& origin) {
    if (argument.empty()) return false;
    if (argument[0] == '-') return true;
    return argument[0] == '/' && (!origin.is_command_line() || platform::slash_starts_option);
}

// Applies the options among arguments[1] to arguments[count - 1], left to
// right; arguments[0] and the arguments that are not options are passed over.
// An option not in the table, or one whose name is too long for its field,
// prints the usage text and gives failed, and so does an instruction set that
// does not exist, and -l with a value: the program then ends with status 1, and the options after
// it are not applied. Each such refusal is also said on standard error, with
// where the option came from.
outcome parse_options(int count, const char* const* arguments, const option_origin& origin);
