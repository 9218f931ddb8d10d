// SPDX-License-Identifier: MIT
// Converting one source file into the converted file, line by line.
#pragma once

#include "source_names.h"
#include "text_input.h"
#include "text_output.h"

enum class conversion_status { completed, read_failed, write_failed };

// Translates every input line that `reader` delivers and writes the results
// to `writer`. After a read failure it prints the read-error message with the
// count of input lines read so far. It stops at the first failed write.
conversion_status convert_lines(text_reader& reader, text_writer& writer);

enum class source_status {
    converted,        // converted, and assembled when the settings ask for it
    failed,           // not converted; its message has been printed; stop here
    assembly_failed,  // converted, but the assembler run or the naming failed
    interrupted,      // the assembler run was interrupted; stop here
};

struct source_result {
    source_status status;
    int signal_number = 0;  // the signal that interrupted the assembler run
};

// Converts the named source with the current settings, runs the assembler
// when they ask for it and deletes the converted file unless it is to be
// kept. `sources` are all the sources of the run, which the naming of the
// object file must never touch. While the converted file is in use, another
// run that converts into the same folder waits.
source_result convert_source(const char* source_name, source_names sources);

// The same for a source whose bytes come from `source`; it is closed through
// `close_source` (which may be null) once it has been read.
source_result convert_source_from(const char* source_name, source_names sources, byte_source source,
                                  void (*close_source)(void*));
