// SPDX-License-Identifier: MIT
// Messages on standard output with the DOS line end: each line feed is
// written as a carriage return and a line feed, on every platform.
#pragma once

#include <initializer_list>
#include <string_view>

void console_write(std::string_view text);

// Writes `format` with its one "%s" replaced by `argument`.
void console_write_with_text(std::string_view format, std::string_view argument);

// One line on standard error, in the system's own text convention, for what
// standard output has no message for: the pieces in order.
void error_line(std::initializer_list<std::string_view> pieces);
