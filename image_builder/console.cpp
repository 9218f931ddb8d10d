// SPDX-License-Identifier: MIT
#include "console.h"

#include <cstdio>

void console_write(std::string_view text) {
    // Standard output is buffered by the C library; this only adds the CRs.
    for (char c : text) {
        if (c == '\n') std::fputc('\r', stdout);
        std::fputc(c, stdout);
    }
}

void console_write_with_text(std::string_view format, std::string_view argument) {
    std::size_t at = format.find("%s");
    if (at == std::string_view::npos) {
        console_write(format);
        return;
    }
    console_write(format.substr(0, at));
    console_write(argument);
    console_write(format.substr(at + 2));
}

void error_write_with_text(std::string_view format, std::string_view argument) {
    std::size_t at = format.find("%s");
    if (at == std::string_view::npos) at = format.size();
    std::fwrite(format.data(), 1, at, stderr);
    if (at < format.size()) {
        std::fwrite(argument.data(), 1, argument.size(), stderr);
        std::fwrite(format.data() + at + 2, 1, format.size() - at - 2, stderr);
    }
    std::fflush(stderr);
}
