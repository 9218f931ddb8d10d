// SPDX-License-Identifier: MIT
#include "console.h"

#include <cstdio>

void console_write(std::string_view text) {
    // Standard output is buffered by the C library; this only adds the CRs.
    for (char c : text) {
        // A bare line feed is expected: "a\n" goes out as a, CR, LF, while text already holding CR
        // LF would get a second CR.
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
    // Skips the two characters of "%s"; with the mark at the very end this is an empty piece. A
    // "%s" inside the argument is written as it stands.
    console_write(format.substr(at + 2));
}

void error_line(std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces) std::fwrite(piece.data(), 1, piece.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}
