// SPDX-License-Identifier: MIT
// For the tests and the fuzz targets: a text as the converted file holds it,
// without the carriage returns that the reader drops and with each line feed
// as CR LF.
#pragma once

#include <string>
#include <string_view>

inline std::string dos_text(std::string_view text) {
    std::string dos;
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') dos += '\r';
        dos += c;
    }
    return dos;
}
