// SPDX-License-Identifier: MIT
// Running the assembler on the converted file and naming its object file
// after the source.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "command_line.h"
#include "converted_file_lock.h"
#include "line_map.h"
#include "outcome.h"

// Longest command that the DOS command interpreter accepts; a longer one is
// not started, on every platform alike.
inline constexpr std::size_t max_command_length = 123;

// Whether the assembler may be run on the converted file `output_name`:
// false, having said why, when the name holds a character that the command
// interpreter would take apart (blanks, ';', '&', '|', '<', '>', quotes,
// '$', '`', parentheses, wildcards and the like), which could change what
// the command does, or when the object file that the assembler writes
// would be one of the sources of `line` or the converted file itself, as
// would a source's object name, or when the name holds characters that the
// assembler would not get as they are (on Windows, outside ASCII). Checked
// before anything is converted.
bool may_assemble_into(const char* output_name, command_line line);

// Runs "assembler_name output_name;" through the command interpreter, then
// gives the object file that it wrote (output_name with ".obj") the
// source's name with ".obj". Before the assembler runs, no file from before
// stands under either name; the object is named only when the assembler
// ended with status 0 and wrote it; after a failure or a stop no file stands
// under the source's object name. A file named as one of the sources of
// `line` is never deleted or replaced. What the assembler prints passes
// through, its mentions of the converted file's lines turned into the
// source's by `map`. Gives done when the object has the source's name;
// failed, having said why on standard error; stopped when a stop signal
// came or an interrupt or quit signal ended the command interpreter. `lock`
// is the converted file's, which hears while the object is pending.
outcome assemble_source(const char* source_name, command_line line, const line_map& map, converted_file_lock& lock);

// For a source that is not to be assembled: no file from before stands
// under its object name any longer (one named as a source of `line` is
// left alone). Gives failed.
outcome refuse_assembly(const char* source_name, command_line line);
