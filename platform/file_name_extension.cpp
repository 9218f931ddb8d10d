// SPDX-License-Identifier: MIT
#include "file_name_extension.h"

#include "conventions.h"

namespace {

// Room for any path that the system can open.
constexpr std::size_t max_path_length = 4096;

}  // namespace

int replace_extension(std::string_view name, std::string_view extension, std::string& result) {
    std::size_t file_start = name.size();
    while (file_start > 0 && !platform::is_path_separator(name[file_start - 1])) --file_start;
    std::size_t kept = name.size();
    // A '.' that begins the file name (".profile") starts no extension.
    for (std::size_t i = name.size(); i > file_start + 1; --i) {
        if (name[i - 1] == '.') {
            kept = i - 1;
            break;
        }
    }
    if (kept + extension.size() > max_path_length) return -1;
    result.assign(name.substr(0, kept));
    result.append(extension);
    return 0;
}
