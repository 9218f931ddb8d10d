// SPDX-License-Identifier: MIT
// The sources named on the command line, as the checks that protect them
// see them.
#pragma once

#include <cstring>

#include "converter_settings.h"
#include "platform.h"

// The command line's arguments; the ones that are not options name sources.
struct source_names {
    int count = 0;
    const char* const* arguments = nullptr;
};

// True when the two names are spelt the same, or lead to the same existing
// file by another path or link.
inline bool names_one_file(const char* first, const char* second) {
    return std::strcmp(first, second) == 0 || platform::same_file(first, second);
}

// True when `name` is one of the sources.
inline bool names_a_source(const char* name, source_names sources) {
    for (int i = 1; i < sources.count; ++i) {
        const char* source = sources.arguments[i];
        if (!is_option(source, option_origin::command_line) && names_one_file(name, source)) return true;
    }
    return false;
}
