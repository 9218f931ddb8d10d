// SPDX-License-Identifier: MIT
// Converting the lines of one source: each line translated, or written as it
// stands, into the converted file.
#pragma once

#include <string_view>

#include "line_map.h"
#include "line_map_file.h"
#include "outcome.h"
#include "source_notes.h"
#include "statement_translation.h"
#include "text_input.h"
#include "text_output.h"

// Translates every line that `reader` delivers and writes the results to
// `writer`. A long line is translated only when its first piece holds the
// whole statement, up to a comment; else it is written whole, unchanged.
// Gives failed after a read failure, whose message with the count of source
// lines read so far it has printed, and after the first failed write, which
// the caller reports when it closes the writer; stopped when a signal came.
// `notes` takes the notes on its lines and names the source in what is said
// (begin_notes has been called); `options` is how its
// statements are translated; into `map`, where there
// is one, go the lines that the converted file has beyond the source's.
// With `listing` (vokasm -l), every line read becomes an entry of that line
// map, and the converted text gets what the listing of the program needs
// (listing_marks.h): markers, the segments' labels, the location in front
// of each org, and the listing's switches turned into comments.
outcome convert_lines(source_line_reader& reader, text_writer& writer, source_notes& notes,
                      const translation_options& options, line_map* map, line_map_file* listing = nullptr);
