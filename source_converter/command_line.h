// SPDX-License-Identifier: MIT
// The whole command line of a run, as the checks that protect the sources
// see it: every argument that is not an option names a source.
#pragma once

#include <cstring>

#include "converter_settings.h"
#include "files.h"

struct command_line {
    int count = 0;
    const char* const* arguments = nullptr;  // arguments[0] is the program
};

// True when the two names are spelt the same, or lead to the same existing
// file by another path or link.
inline bool names_one_file(const char* first, const char* second) {
    return std::strcmp(first, second) == 0 || platform::same_file(first, second);
}

// True when `name` is one of the sources that `line` names.
inline bool names_a_source(const char* name, command_line line) {
    for (int i = 1; i < line.count; ++i) {
        const char* argument = line.arguments[i];
        if (!is_option(argument, command_line_origin) && names_one_file(name, argument)) return true;
    }
    return false;
}
