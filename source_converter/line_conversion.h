// SPDX-License-Identifier: MIT
// Converting the lines of one source: each line translated, or written as it
// stands, into the converted file.
#pragma once

#include "outcome.h"
#include "source_lines.h"
#include "text_output.h"

// Translates every line that `reader` delivers and writes the results to
// `writer`. A long line is translated only when its first piece holds the
// whole statement, up to a comment; else it is written whole, unchanged.
// Gives failed after a read failure, whose message with the count of source
// lines read so far it has printed, and after the first failed write, which
// the caller reports when it closes the writer; stopped when a signal came.
outcome convert_lines(source_line_reader& reader, text_writer& writer);
