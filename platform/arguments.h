// SPDX-License-Identifier: MIT
// What the program was started with, as the programs take it: its
// command-line arguments and its environment, UTF-8 texts on every system.
#pragma once

#include <string>

namespace platform {

struct argument_list {
    int count;
    const char* const* values;  // values[0] is the program
};

// The arguments of this run. On POSIX systems they are main's own; on
// Windows they are taken from the wide-character command line and converted,
// since main's are in the ANSI code page, which turns every character outside
// it into a look-alike or a '?'. They stay valid until the program ends.
argument_list arguments(int argc, char** argv);

// The value of the environment variable `name`; empty when it is not set.
// On Windows it is read in UTF-16 and converted, for the reason above.
std::string environment_variable(const char* name);

}  // namespace platform
