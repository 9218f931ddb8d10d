// SPDX-License-Identifier: MIT
// MASM's comment blocks (COMMENT *, then the lines up to the one that holds
// its delimiter again): lines that the assembler reads as a comment, for
// the converter, which passes them as they stand, and for the listing,
// whose rows of a block open and close no segment.
#pragma once

#include <string_view>

struct comment_block {
    bool open = false;
    char delimiter = 0;
    // The depth of the macro bodies and repeats that were open around the
    // directive: the assemblers read a block only as they expand a body, and
    // an ENDM in it still ends the body that the block stands in.
    int body_depth = 0;
};

// The block that a comment directive opens, from `rest`, the text after the
// directive: its delimiter is the first character after the blanks, and it
// stays open unless that character stands on the line again. None without
// a delimiter.
inline comment_block opened_comment_block(std::string_view rest, int body_depth = 0) {
    std::size_t at = 0;
    while (at < rest.size() && (rest[at] == ' ' || rest[at] == '\t')) ++at;
    if (at == rest.size()) return {};
    return {rest.find(rest[at], at + 1) == std::string_view::npos, rest[at], body_depth};
}

// Whether `text` lies in the block, its last line included; the block ends
// on the line that holds its delimiter.
inline bool continues_comment_block(comment_block& block, std::string_view text) {
    if (!block.open) return false;
    if (text.find(block.delimiter) != std::string_view::npos) block.open = false;
    return true;
}
