// Converting one source file into the converted file, line by line.
#pragma once

#include "text_input.h"
#include "text_output.h"

enum class conversion_status { completed, read_failed, write_failed };

// Translates every input line that `reader` delivers and writes the results
// to `writer`. After a read failure it prints the read-error message with the
// count of input lines read so far. It stops at the first failed write.
conversion_status convert_lines(text_reader& reader, text_writer& writer);

// Converts the named source with the current settings, runs the assembler
// when they ask for it and deletes the converted file unless it is to be
// kept. Gives 0, or 1 after a failure whose message it has printed.
int convert_source(const char* source_name);

// The same for a source whose bytes come from `source`; it is closed through
// `close_source` (which may be null) once it has been read. `source_name`
// serves the same-file check and the assembler run.
int convert_source_from(const char* source_name, byte_source source, void (*close_source)(void*));
