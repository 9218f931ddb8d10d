// SPDX-License-Identifier: MIT
// Names of files derived from other names by a new extension.
#pragma once

#include <string>
#include <string_view>

// Replaces the extension of the file-name part of `name` (its last '.' that
// follows the last folder separator and is not the part's first character,
// and everything after it) by `extension`, or appends `extension` when the
// file-name part has none. A '.' in a folder part never counts, so the result
// lies in the same folder as `name`. Gives 0, or -1 when the result would be
// longer than any path that the system can open.
int replace_extension(std::string_view name, std::string_view extension, std::string& result);
