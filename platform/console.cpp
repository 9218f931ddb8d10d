// SPDX-License-Identifier: MIT
#include "console.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "conventions.h"

namespace platform {

namespace {

// Hands the pieces of `format` and the arguments in their places, in order,
// to `put`.
template <typename put_text>
void substitute(std::string_view format, std::initializer_list<std::string_view> arguments, put_text put) {
    const std::string_view* argument = arguments.begin();
    for (;;) {
        std::size_t at = format.find('%');
        while (at != std::string_view::npos && at + 1 < format.size() && format[at + 1] != 's' &&
               format[at + 1] != 'd') {
            at = format.find('%', at + 1);
        }
        if (at == std::string_view::npos || at + 1 >= format.size() || argument == arguments.end()) break;
        put(format.substr(0, at));
        put(*argument++);
        format.remove_prefix(at + 2);
    }
    put(format);
}

// Writes `text` to `stream` with every line feed as CR LF.
void put_dos_text(std::string_view text, std::FILE* stream) {
    // The stream is buffered by the C library; this only adds the CRs.
    std::array<char, 512> chunk;
    std::size_t used = 0;
    for (char c : text) {
        if (used + 2 > chunk.size()) {
            std::fwrite(chunk.data(), 1, used, stream);
            used = 0;
        }
        used = append_dos_char(chunk.data(), used, c);
    }
    std::fwrite(chunk.data(), 1, used, stream);
}

void put_console_text(std::string_view text) { put_dos_text(text, stdout); }

}  // namespace

void console_write(std::string_view format, std::initializer_list<std::string_view> arguments) {
    substitute(format, arguments, put_console_text);
}

int console_flush() { return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : -1; }

namespace {

// The message of `format` with its arguments, added to `message` as
// standard error takes it: its bytes as they are (the assembler's messages
// pass through it so), the programs' own lines ending as the system's text
// does.
void add_error_text(std::string& message, std::string_view format, std::initializer_list<std::string_view> arguments) {
    substitute(format, arguments, [&message](std::string_view text) {
        if constexpr (windows) {
            for (char c : text) {
                if (c == '\n') message += '\r';
                message += c;
            }
        } else {
            message += text;
        }
    });
}

// Standard error is unbuffered: each message is put together first and
// written at once, so that it costs one call of the system and stays whole
// beside the messages of other programs (make -j).
void write_error_text(const std::string& message) {
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

std::string formatted_text(std::string_view format, std::initializer_list<std::string_view> arguments) {
    std::string text;
    substitute(format, arguments, [&text](std::string_view piece) { text += piece; });
    return text;
}

void error_write(std::string_view format, std::initializer_list<std::string_view> arguments) {
    std::string message;
    add_error_text(message, format, arguments);
    write_error_text(message);
}

void error_write(std::string_view head, std::initializer_list<std::string_view> head_arguments,
                 std::string_view format, std::initializer_list<std::string_view> arguments) {
    std::string message;
    add_error_text(message, head, head_arguments);
    add_error_text(message, format, arguments);
    write_error_text(message);
}

std::string_view reason_text(int reason) { return std::strerror(reason); }

void say_reason(std::string_view program, std::string_view name, int reason) {
    error_write("%s: %s: %s\n", {program, name, reason_text(reason)});
}

}  // namespace platform
