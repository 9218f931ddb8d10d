// SPDX-License-Identifier: MIT
// Options read from a text file beside the program, applied before the
// command line.
#pragma once

#include <string_view>

#include "converter_settings.h"

// Applies every line of the configuration file that belongs to
// `program_path` (the program file's own name with its extension replaced
// by ".ini", or ".ini" added, in the same folder), in file order. A missing
// file, or an empty path, is no failure. Gives failed, the usage text
// printed, when a line holds an option not in the table.
outcome read_configuration(std::string_view program_path);
