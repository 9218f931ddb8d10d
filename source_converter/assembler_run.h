// SPDX-License-Identifier: MIT
// Running the assembler on the converted file and naming its object file
// after the source.
#pragma once

#include <cstddef>

#include "command_line.h"
#include "outcome.h"

// Longest command that the DOS command interpreter accepts; a longer one is
// not started, on every platform alike.
inline constexpr std::size_t max_command_length = 123;

// Runs "assembler_name output_name;" through the command interpreter, then
// moves the object file (output_name with ".obj") to the source's name with
// ".obj". Gives done when the assembler succeeded and its object has the
// source's name; failed, having said why where the assembler or the command
// interpreter has not; stopped when an interrupt or quit signal ended the
// command interpreter. A file named as one of the sources of `line` is never
// deleted or replaced: the object then keeps its name. A stopped run names
// nothing and leaves no object file for this source.
outcome assemble_source(const char* source_name, command_line line);
