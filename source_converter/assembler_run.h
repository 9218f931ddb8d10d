// Running the assembler on the converted file and naming its object file
// after the source.
#pragma once

#include <cstddef>

// Longest command that the DOS command interpreter accepts; a longer one is
// not started, on every platform alike.
inline constexpr std::size_t max_command_length = 123;

// Runs "assembler_name output_name;" through the command interpreter, then
// moves the object file (output_name with ".obj") to the source's name with
// ".obj". Reports nothing: no outcome here changes the exit status.
void assemble_source(const char* source_name);
