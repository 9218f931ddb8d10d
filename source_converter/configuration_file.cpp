// SPDX-License-Identifier: MIT
#include "configuration_file.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "conventions.h"
#include "converter_settings.h"
#include "file_name_extension.h"
#include "files.h"
#include "text_input.h"

namespace {

// Applies every line of the configuration file `path`, in file order. A
// file that cannot be opened is no failure.
outcome apply_file(const std::string& path) {
    std::FILE* file = platform::open_for_reading(path.c_str());
    if (file == nullptr) return outcome::done;

    static text_reader reader;
    byte_source source = file_byte_source(file);
    open_reader(reader, source);
    input_line line;
    std::array<char, max_input_line + 1> option;
    outcome status = outcome::done;
    option_origin origin{path, 0};
    // A read failure ends the reading quietly, like the end of the file.
    while (status == outcome::done && read_input_line(reader, line) == read_result::line) {
        std::string_view text = line.text;
        text.copy(option.data(), text.size());
        option[text.size()] = '\0';
        ++origin.line;
        // Each line is one word of a command line: element 1 of a list of two.
        const char* arguments[2] = {"", option.data()};
        status = parse_options(2, arguments, origin);
    }
    close_source(source);
    return status;
}

}  // namespace

outcome read_configuration(std::string_view program_path) {
    if (!program_path.empty()) {
        std::string beside;
        if (replace_extension(program_path, ".ini", beside) == 0 && apply_file(beside) != outcome::done) {
            return outcome::failed;
        }
    }
    std::string user = user_configuration_path();
    if (!user.empty()) return apply_file(user);
    return outcome::done;
}

std::string user_configuration_path() {
    if constexpr (platform::windows) {
        return {};  // Windows: only the file beside the program
    }
    // As the XDG base directories say: $XDG_CONFIG_HOME, or else ~/.config;
    // a relative path is none, so that no file of the current folder is read.
    const char* config_home = std::getenv("XDG_CONFIG_HOME");
    std::string path;
    if (config_home != nullptr && config_home[0] == '/') {
        path = config_home;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] != '/') return {};
        path = std::string(home) + "/.config";
    }
    return path + "/vokasm/vokasm.ini";
}
