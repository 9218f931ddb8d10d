// SPDX-License-Identifier: MIT
#pragma once

// The whole converter: banner, configuration file, command-line options and
// the conversion of every named source. Gives the exit status.
// Ends the program by that signal instead when the assembler run was
// interrupted.
int run_vokasm(int argument_count, const char* const* arguments);
