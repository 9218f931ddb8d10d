// SPDX-License-Identifier: MIT
// The converter's messages. In each `format`, every "%s" and "%d" is replaced
// by the next of `arguments`, in turn (a number as decimal_text).
#pragma once

#include <initializer_list>
#include <string_view>

#include "decimal_text.h"

// On standard output, with the DOS line end: every line feed goes out as a
// carriage return and a line feed, on every platform.
void console_write(std::string_view format, std::initializer_list<std::string_view> arguments = {});

// Hands everything buffered for standard output to the system. Gives 0, or
// -1 when anything written to standard output so far could not be written.
int console_flush();

// One line on standard error, in the system's own text convention, at once:
// for the failures and notes that standard output has no message for.
void error_write(std::string_view format, std::initializer_list<std::string_view> arguments = {});
