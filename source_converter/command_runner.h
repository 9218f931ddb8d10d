// SPDX-License-Identifier: MIT
// Running the assembler's command through the system's command interpreter,
// with its output handed on as it comes.
#pragma once

#include <string_view>

// Where the command's output goes while it runs: each piece as it comes,
// from its standard output or its standard error, and a call when nothing
// more has come for a moment, so that text held back can go out.
struct output_relay {
    void (*piece)(void* context, bool from_standard_error, std::string_view bytes);
    void (*quiet)(void* context);
    void* context;
};

// How the command interpreter ended.
enum class command_end {
    not_started,  // the interpreter could not be run; errno says why
    exited,       // it ended by itself, with `code`
    signalled,    // it was ended by the signal `code`
};
struct command_result {
    command_end end;
    int code;  // the exit status, or the signal
};

// Where the command runs: in `folder` (nullptr: the current folder), with
// the environment variable INCLUDE set to `include` (nullptr: as it is).
// `programs_from` is the folder that was current, where a command
// interpreter that looks for programs in the current folder first (cmd.exe)
// still looks first; /bin/sh looks only in PATH.
struct command_place {
    const char* folder = nullptr;
    const char* include = nullptr;
    const char* programs_from = nullptr;
};

// Flushes standard output, then hands `command` to the system's command
// interpreter (/bin/sh, or COMSPEC) as it stands and waits until it has
// ended, handing what it prints on its standard output and standard error
// to `relay`. A stop signal that comes meanwhile is passed on to the
// interpreter and what it started; on Windows it ends the interpreter and
// everything that it started, and so does the end of the command or of
// this program.
command_result run_command(const char* command, command_place place, output_relay relay);
