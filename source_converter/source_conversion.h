// SPDX-License-Identifier: MIT
// Driving one source: the converted file opened and written, the assembler
// run on it when the settings ask for it, and the converted file deleted
// unless it is to be kept.
#pragma once

#include <string>
#include <string_view>

#include "command_line.h"
#include "outcome.h"
#include "text_input.h"

// How one source went: its conversion, and its assembly (done when the
// settings ask for none). The run stops after a conversion that did not
// succeed; after a failed assembly it goes on with the next source.
struct source_outcome {
    outcome conversion;
    outcome assembly = outcome::done;
};

// Converts the named source with the current settings. `line` is the whole
// command line, whose sources the naming of the object file never touches.
// While the converted file is in use, another run that converts into the
// same folder waits.
source_outcome convert_source(const char* source_name, command_line line);

// The same for a source whose bytes come from `source`, which is closed once
// it has been read.
source_outcome convert_source_from(const char* source_name, command_line line, byte_source source);
