// SPDX-License-Identifier: MIT
// Every text that the converter prints, exactly as the user sees it (before
// line feeds become CR LF).
#pragma once

#include <string_view>

inline constexpr std::string_view banner_text = "6502 ASM source converter  Ver0.10   by pelko\n";

inline constexpr std::string_view usage_text =
    "usage: vokasm [[options]] [source]\n"
    "options:  -o[file]     ... output filename\n"
    "          -e[exe]      ... execute assembler\n";

inline constexpr std::string_view cannot_open_source_message = "Cannot open '%s'\n";
inline constexpr std::string_view cannot_open_output_message = "Cannot open '%s' file\n";
inline constexpr std::string_view cannot_write_output_message = "Cannot write '%s' file\n";

// "Read error" in Japanese, in Shift-JIS (code page 932) bytes.
inline constexpr std::string_view read_error_message =
    "\x93\xC7\x82\xDD\x8E\xE6\x82\xE8\x83\x47\x83\x89\x81\x5B line:%d\n";

// Failures that the converter's own messages above do not cover. They go to
// standard error, one line each, so that standard output stays as it is.
inline constexpr std::string_view command_too_long_message =
    "vokasm: the assembler command has more than 123 characters and was not run\n";
inline constexpr std::string_view interpreter_not_started_message =
    "vokasm: the command interpreter could not be started\n";
inline constexpr std::string_view interpreter_killed_message =
    "vokasm: the command interpreter was ended by signal %d\n";
inline constexpr std::string_view no_object_message = "vokasm: the assembler left no object file '%s'\n";
inline constexpr std::string_view target_is_source_message =
    "vokasm: '%s' is named as a source, so the object file keeps the name '%s'\n";
inline constexpr std::string_view rename_failed_message = "vokasm: '%s' could not be renamed to '%s'\n";
inline constexpr std::string_view object_name_too_long_message = "vokasm: the object file's name is too long\n";
inline constexpr std::string_view standard_output_failed_message = "vokasm: standard output could not be written\n";
