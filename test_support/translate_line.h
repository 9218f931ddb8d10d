// SPDX-License-Identifier: MIT
// For the tests and the fuzz targets: the converter's translation of a whole
// input line as it stands in a source.
#pragma once

#include <array>
#include <string_view>

#include "statement_translation.h"
#include "text_input.h"

// The text to write for `line`, an input line of at most 255 characters
// whose carriage returns are dropped as the reader drops them: `line` itself
// when it passes unchanged, or else the translation in `result`, with `end`
// for its line feeds. `translation`, where given, gets what the translation
// found.
inline std::string_view translate_line(std::string_view line, result_area& result, translation_options options = {},
                                       line_end end = line_end::lf, translation_result* translation = nullptr) {
    // The text as the reader gives it, with the room of padded text behind it.
    static std::array<char, max_input_line + scan_window> padded;
    if (line.size() > max_input_line) return line;
    std::size_t size = 0;
    for (char c : line) {
        if (c != '\r') padded[size++] = c;
    }
    std::string_view text{padded.data(), size};
    bool ends_in_line_feed = !text.empty() && text.back() == '\n';
    if (ends_in_line_feed) text.remove_suffix(1);
    result_writer out{result.data(), 0};
    translation_result found;
    translate_statement(padded_text::within(text.data(), text.size()), ends_in_line_feed, options, end, out, found);
    if (translation != nullptr) *translation = found;
    if (!found.written) return line;
    return {result.data(), out.length};
}
