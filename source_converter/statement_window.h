// SPDX-License-Identifier: MIT
// The fast way to the fields of a statement, beside the byte scans: most
// statements are decided from the bits of their first 32 characters, nearly
// without branches. Measured: finding every line's fields by the plain scan
// took 1.42 times as long (byte_scan.h, statement_bits_pay).
#pragma once

#include <string_view>

#include "statement_fields.h"

// Finds the fields of `text` (padded text without CR and LF, byte_scan.h)
// from the statement bits of one window of characters. Gives false when the
// answer may depend on characters beyond the window or on a quoted run, and
// where the statement bits do not pay; the plain scan then does the work.
bool find_fields_in_window(std::string_view text, statement_fields& fields);

// Finds them from the bits of one window of characters when they end
// within it; gives false otherwise, and where the statement bits do not pay.
bool find_words_in_window(std::string_view text, line_words& words);
