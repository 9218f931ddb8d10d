// SPDX-License-Identifier: MIT
// The files that com2vok writes: the image file, and the ROM and its Intel
// HEX form where options ask for them. Where a name leads to a plain file,
// or to none yet, the file is written under a temporary name beside it and
// takes its name only when it is whole, so that a failed or stopped run
// leaves the earlier file as it was; a device or a pipe is written directly.
#pragma once

#include <cstdio>
#include <string>

struct output_file {
    const char* name = nullptr;  // nullptr: not written in this run
    std::FILE* file = nullptr;
    bool direct = false;
    int slot = 0;           // its slot among the names that a stop signal deletes
    std::string temporary;  // the temporary name, empty for none
};

// Opens `output.name` for writing. An existing plain file that the system
// would not let this run open for writing (a read-only one) is refused as
// the system refuses it, and stays as it is. Gives 0, or -1 with errno.
int open_output(output_file& output);

// Closes the file. Gives 0, or -1 with errno when a write or the close
// failed; nothing is then left under the temporary name.
int close_output(output_file& output);

// Gives the closed file its name. Gives 0, or -1 with errno; nothing is then
// left under the temporary name.
int name_output(output_file& output);

// Closes the file, if it is open, and deletes what was written under the
// temporary name.
void abandon_output(output_file& output);
