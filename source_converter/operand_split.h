// SPDX-License-Identifier: MIT
// Splitting the operand part of a statement into at most two operands.
#pragma once

#include <string_view>

// The operands of one statement. The texts point into the input line and
// keep every character between their start and their end; only the blanks and
// tabs before each operand are skipped. A text beyond the count is empty, and
// still points into the line, so that its first character may be read.
struct operand_fields {
    std::string_view first_operand;
    std::string_view second_operand;
    int operand_count = 0;  // 0, 1 or 2
    // The last operand runs to the end of the text inside a quoted run that
    // is never closed: the line's line feed, if it has one, belongs to it.
    bool quote_left_open = false;
    // The operand part ends at a ';' outside quotes: the rest of the text is
    // a comment.
    bool ends_at_comment = false;
};

// Splits `operand_part`, the text after the three mnemonic characters, at its
// first comma outside a quoted run. The part ends at ';', CR or LF outside a
// quoted run, or at the end of the text. A quoted run goes from one single
// quote to the next and may hold anything, line feed included. Every member
// of `fields` is written.
void split_operands(std::string_view operand_part, operand_fields& fields);
