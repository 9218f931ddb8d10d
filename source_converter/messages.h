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

// What the converter says beyond its messages above: on standard error, one
// line each, so that standard output stays as it is.
inline constexpr std::string_view file_reason_message = "vokasm: %s: %s\n";
inline constexpr std::string_view read_error_reason_message = "vokasm: %s: read error after line %s: %s\n";
inline constexpr std::string_view read_error_message_in_english = "vokasm: %s: read error after line %s\n";
inline constexpr std::string_view standard_output_failed_message = "vokasm: standard output could not be written\n";
inline constexpr std::string_view unsafe_output_name_message =
    "vokasm: '%s' holds a character that the command interpreter would take apart; give -o a plain name to "
    "assemble it\n";
inline constexpr std::string_view object_is_source_message =
    "vokasm: '%s' is named as a source, and the assembler would write its object file over it\n";
