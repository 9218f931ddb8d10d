// SPDX-License-Identifier: MIT
// The conventions of the system the programs are built for, as constants, so
// that the logic above them reads the same everywhere.
#pragma once

namespace platform {

#if defined(_WIN32)
inline constexpr bool windows = true;
#else
inline constexpr bool windows = false;
#endif

// On Windows, as on DOS, '/' starts an option on the command line too, and
// '\\' and ':' end a folder or drive part of a path. On POSIX systems '/'
// begins an absolute path, so only '-' starts an option.
inline constexpr bool slash_starts_option = windows;

constexpr bool is_path_separator(char c) { return c == '/' || (windows && (c == '\\' || c == ':')); }

// Whether a program that this one starts gets a name on its command line as
// it stands, whatever its characters. POSIX systems hand over the bytes.
// Windows hands a program that reads its command line through the ANSI code
// page, as the assemblers do, a look-alike or a '?' for a character outside
// that code page, which differs from system to system: only ASCII arrives
// everywhere as it was.
inline constexpr bool command_line_carries_any_name = !windows;

// How the system's own text files end their lines, as its native tools
// write them: the listing and the symbol files.
inline constexpr const char* native_line_end = windows ? "\r\n" : "\n";

// What separates the folders of a search list such as INCLUDE.
inline constexpr char path_list_separator = windows ? ';' : ':';

// The exit status with which the command interpreter says that it found no
// program of a command's name (/bin/sh, cmd.exe).
inline constexpr int command_not_found_status = windows ? 9009 : 127;

}  // namespace platform
