// SPDX-License-Identifier: MIT
// The program's command-line arguments as the programs take them: UTF-8
// texts, on every system.
#pragma once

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

}  // namespace platform
