// SPDX-License-Identifier: MIT
#include "configuration_file.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "file_name_extension.h"
#include "platform.h"
#include "text_input.h"

namespace {

// Applies every line of the configuration file `path`, in file order. A
// file that cannot be opened is no failure.
outcome apply_file(const char* path) {
    std::FILE* file = platform::open_for_reading(path);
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

}  // namespace

outcome read_configuration(std::string_view program_path) {
    static path_text configuration_path;
    if (!program_path.empty() && replace_extension(program_path, ".ini", configuration_path) == 0) {
        if (apply_file(configuration_path.c_str()) != outcome::done) return outcome::failed;
    }
    if (user_configuration_path(configuration_path) == 0) return apply_file(configuration_path.c_str());
    return outcome::done;
}

int user_configuration_path(path_text& path) {
    if constexpr (platform::slash_starts_option) {
        return -1;  // Windows: only the file beside the program
    }
    // As the XDG base directories say: $XDG_CONFIG_HOME, or else ~/.config;
    // a relative path is none, so that no file of the current folder is read.
    const char* config_home = std::getenv("XDG_CONFIG_HOME");
    if (config_home != nullptr && config_home[0] == '/') {
        if (path.assign(config_home) != 0) return -1;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] != '/' || path.assign(home) != 0 || path.append("/.config") != 0) return -1;
    }
    return path.append("/vokasm/vokasm.ini");
}
