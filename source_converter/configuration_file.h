// SPDX-License-Identifier: MIT
// Options read from text files, applied before the command line: first the
// file beside the program, then (on POSIX systems) the user's own.
#pragma once

#include <string>
#include <string_view>

#include "outcome.h"

// Applies every line of the configuration file that belongs to
// `program_path` (the program file's own name with its extension replaced
// by ".ini", or ".ini" added, in the same folder), then every line of the
// user's (user_configuration_path), each in file order. A missing file, or
// an empty path, is no failure. Gives failed, the usage text printed, when a
// line holds an option not in the table; the files after it are not read.
outcome read_configuration(std::string_view program_path);

// The user's configuration file on POSIX systems:
// $XDG_CONFIG_HOME/vokasm/vokasm.ini, by default ~/.config/vokasm/vokasm.ini.
// Empty where there is none (Windows, no home folder).
std::string user_configuration_path();
