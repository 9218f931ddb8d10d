// SPDX-License-Identifier: MIT
#include "configuration_file.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "file_name_extension.h"
#include "platform.h"
#include "text_input.h"

outcome read_configuration(std::string_view program_path) {
    if (program_path.empty()) return outcome::done;
    static path_text configuration_path;
    if (replace_extension(program_path, ".ini", configuration_path) != 0) return outcome::done;

    std::FILE* file = platform::open_for_reading(configuration_path.c_str());
    if (file == nullptr) return outcome::done;

    static text_reader reader;
    byte_source source = file_byte_source(file);
    open_reader(reader, source);
    input_line line;
    std::array<char, max_input_line + 1> option;
    outcome status = outcome::done;
    // A read failure ends the reading quietly, like the end of the file.
    while (status == outcome::done && read_input_line(reader, line) == read_result::line) {
        std::string_view text = line.text;
        text.copy(option.data(), text.size());
        option[text.size()] = '\0';
        // Each line is one word of a command line: element 1 of a list of two.
        const char* arguments[2] = {"", option.data()};
        status = parse_options(2, arguments, option_origin::configuration_file);
    }
    close_source(source);
    return status;
}
