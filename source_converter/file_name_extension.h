// SPDX-License-Identifier: MIT
// Names of files derived from other names by a new extension.
#pragma once

#include <cstddef>
#include <string_view>

// Room for any path that the system can open, its new extension and a NUL.
inline constexpr std::size_t max_path_text = 4096;

struct path_text {
    char text[max_path_text + 1];
    std::size_t length;
    std::string_view view() const { return {text, length}; }
};

// Replaces the extension of the file-name part of `name` (its last '.' that
// follows the last folder separator and is not the part's first character,
// and everything after it) by `extension`, or appends `extension` when the
// file-name part has none. A '.' in a folder part never counts, so the result
// lies in the same folder as `name`. Gives 0, or -1, leaving `result`
// unusable, when the name does not fit.
int replace_extension(std::string_view name, std::string_view extension, path_text& result);
