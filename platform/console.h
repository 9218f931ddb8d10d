// SPDX-License-Identifier: MIT
// What the programs print. Standard output is DOS text: every line feed goes
// out as a carriage return and a line feed, on every platform. Standard error
// is the system's own text, one message a line. In each `format`, every "%s"
// and "%d" is replaced by the next of `arguments`, in turn.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// Puts `c` at `buffer[used]`, a line feed as CR LF; gives the new fill level.
// The buffer needs room for two more characters.
inline std::size_t append_dos_char(char* buffer, std::size_t used, char c) {
    if (c == '\n') buffer[used++] = '\r';
    buffer[used++] = c;
    return used;
}

void console_write(std::string_view format, std::initializer_list<std::string_view> arguments = {});

// Hands everything buffered for standard output to the system. Gives 0, or
// -1 when anything written to standard output so far could not be written.
int console_flush();

// `format` with its %s replaced by the arguments in turn, as the writers
// below put them.
std::string formatted_text(std::string_view format, std::initializer_list<std::string_view> arguments);

// A message on standard error, written at once.
void error_write(std::string_view format, std::initializer_list<std::string_view> arguments = {});
// The same for a head (such as "FILE:LINE: note: ") and a message, as one
// line.
void error_write(std::string_view head, std::initializer_list<std::string_view> head_arguments,
                 std::string_view format, std::initializer_list<std::string_view> arguments);

// "PROGRAM: NAME: REASON" on standard error, REASON the system's words for
// the error number `reason`.
void say_reason(std::string_view program, std::string_view name, int reason);

// The system's words for the error number `reason`.
std::string_view reason_text(int reason);

}  // namespace platform
