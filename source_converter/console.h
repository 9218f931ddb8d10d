// SPDX-License-Identifier: MIT
// Messages on standard output, written with the DOS line end: every line feed
// goes out as a carriage return and a line feed, on every platform.
#pragma once

#include <string_view>

void console_write(std::string_view text);

// Writes `format` with its one "%s" replaced by `argument`.
void console_write_with_text(std::string_view format, std::string_view argument);

// Writes `format` with its one "%d" replaced by `number` in decimal.
void console_write_with_number(std::string_view format, long number);

// Hands everything buffered for standard output to the system. Gives 0, or
// -1 when anything written to standard output so far could not be written.
int console_flush();

// One line on standard error, in the system's own text convention: for the
// failures that standard output has no message for. Each "%s" (or the "%d")
// of `format` is replaced by the next argument.
void error_write(std::string_view format);
void error_write_with_text(std::string_view format, std::string_view argument);
void error_write_with_texts(std::string_view format, std::string_view first, std::string_view second);
void error_write_with_number(std::string_view format, long number);
