// SPDX-License-Identifier: MIT
// Running the assembler on the converted file and naming its object file
// after the source.
#pragma once

#include <cstddef>

#include "source_names.h"

// Longest command that the DOS command interpreter accepts; a longer one is
// not started, on every platform alike.
inline constexpr std::size_t max_command_length = 123;

enum class assembly_status {
    named,        // the assembler succeeded and its object has the source's name
    failed,       // the command, the assembler or the naming failed; said on standard error
    interrupted,  // the command interpreter was ended by an interrupt or quit signal
};

struct assembly_outcome {
    assembly_status status;
    int signal_number = 0;  // the signal, for `interrupted`
};

// Runs "assembler_name output_name;" through the command interpreter, then
// moves the object file (output_name with ".obj") to the source's name with
// ".obj". A file named as one of `sources` is never deleted or replaced: the
// object then keeps its name. An interrupted run names nothing and leaves no
// object file for this source.
assembly_outcome assemble_source(const char* source_name, source_names sources);
