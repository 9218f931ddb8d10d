// SPDX-License-Identifier: MIT
#include "file_name_extension.h"

#include "platform.h"

// Finds where the last path part starts, looks backwards for its last dot, and joins the text
// before that dot to the new extension.
int replace_extension(std::string_view name, std::string_view extension, path_text& result) {
    std::size_t file_start = name.size();
    while (file_start > 0 && !platform::is_path_separator(name[file_start - 1])) --file_start;
    std::size_t kept = name.size();
    // A '.' that begins the file name (".profile") starts no extension.
    for (std::size_t i = name.size(); i > file_start + 1; --i) {
        if (name[i - 1] == '.') {
            // For "src/main.asm" the part starts at 4 and the dot is at 8, so "src/main" is kept.
            kept = i - 1;
            break;
        }
    }
    if (result.assign(name.substr(0, kept)) != 0) return -1;
    return result.append(extension);
}
