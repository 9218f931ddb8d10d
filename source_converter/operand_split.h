// SPDX-License-Identifier: MIT
// Splitting the operand part of a statement into at most two operands.
#pragma once

#include <string_view>

#include "byte_scan.h"

// The operands of one statement. The texts point into the input line, padded
// text, and keep every character between their start and their end; only the
// blanks and tabs before each operand are skipped. A text beyond the count is
// empty, and still points into the line, so that its first character may be
// read.
struct operand_fields {
    padded_text first_operand;
    padded_text second_operand;
    int operand_count = 0;  // 0, 1 or 2
    // The last operand runs to the end of the text inside a quoted run that
    // is never closed: the line's line feed, if it has one, belongs to it.
    bool quote_left_open = false;
    // The operand part ends at a ';' outside quotes: the rest of the text is
    // a comment.
    bool ends_at_comment = false;
    // A quote stands in the operands.
    bool quoted = false;
};

// Splits `operand_part`, the text after the three mnemonic characters, at its
// first comma outside a quoted run. The part ends at ';', CR or LF outside a
// quoted run, or at the end of the text. A quoted run goes from a single or
// a double quote to the next of the same kind, as MASM reads it, and may
// hold anything, line feed included. Every member of `fields` is written.
void split_operands(padded_text operand_part, operand_fields& fields);
