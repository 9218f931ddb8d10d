// SPDX-License-Identifier: MIT
// What files.cpp asks of the system, one file per system; files.cpp holds
// the rules above them. Calls that give -1 or nullptr leave the reason in
// errno.
#pragma once

#include <cstdio>

namespace platform::files_system {

// Opens `name` as the C library's fopen would, `mode` being "rb" or "wb".
std::FILE* open_file(const char* name, const char* mode);

// Deletes the file `name`. Gives 0, or -1.
int remove_file(const char* name);

}  // namespace platform::files_system
