// SPDX-License-Identifier: MIT
#include "configuration_file.h"

#include <array>
#include <cstdio>

#include "arguments.h"
#include "conventions.h"
#include "converter_settings.h"
#include "file_name_extension.h"
#include "files.h"
#include "text_input.h"

namespace {

// An option's value wholly in double quotes, as a shell would take it from
// a command line (-e"jwasm -q -Zm"), loses them; nothing else changes.
std::string_view without_quotes(std::string_view line) {
    static std::array<char, max_input_line + 1> unquoted;
    if (line.size() < 4 || (line[0] != '-' && line[0] != '/') || line[2] != '"' || line.back() != '"') return line;
    std::string_view value = line.substr(3, line.size() - 4);
    unquoted[0] = line[0];
    unquoted[1] = line[1];
    value.copy(unquoted.data() + 2, value.size());
    return {unquoted.data(), value.size() + 2};
}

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
        std::string_view text = without_quotes(line.text);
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
        // The user's roaming application data, %APPDATA%; only a full path
        // (C:\... or \\server\...), so that no file of the current folder
        // is read.
        std::string app_data = platform::environment_variable("APPDATA");
        bool full = (app_data.size() >= 3 && app_data[1] == ':' && platform::is_path_separator(app_data[2])) ||
                    (app_data.size() >= 2 && platform::is_path_separator(app_data[0]) &&
                     platform::is_path_separator(app_data[1]));
        return full ? app_data + "\\vokasm\\vokasm.ini" : std::string{};
    }
    // As the XDG base directories say: $XDG_CONFIG_HOME, or else ~/.config;
    // a relative path is none, so that no file of the current folder is read.
    std::string path = platform::environment_variable("XDG_CONFIG_HOME");
    if (path.empty() || path[0] != '/') {
        std::string home = platform::environment_variable("HOME");
        if (home.empty() || home[0] != '/') return {};
        path = home + "/.config";
    }
    return path + "/vokasm/vokasm.ini";
}
