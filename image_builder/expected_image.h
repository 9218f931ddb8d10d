// SPDX-License-Identifier: MIT
// The image file that a COM file must give, put together from the layout
// that the manual page gives (com2vok.1, COM FILE LAYOUT and IMAGE FILE)
// rather than by the writer: the fixed chunk bytes as
// literal bytes, the program image as "the COM bytes from 7F00h on, zero
// beyond the end of the file, with the first six COM bytes over its last
// six". For the tests and the fuzz target.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

inline unsigned char com_byte(const std::string& com, std::size_t offset) {
    return offset < com.size() ? static_cast<unsigned char>(com[offset]) : 0;
}

inline std::string expected_image(const std::string& com) {
    std::string file;
    auto add = [&file](std::initializer_list<int> bytes) {
        for (int b : bytes) file.push_back(static_cast<char>(b));
    };
    add({0x02, 0x00, 0x0D, 0x81, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF});
    file.append(257, '\0');
    for (std::size_t k = 0; k < 0x8000; ++k) {
        std::size_t source = k >= 0x7FFA ? k - 0x7FFA : 0x7F00 + k;
        file.push_back(static_cast<char>(com_byte(com, source)));
    }
    add({0x06, 0x00, 0x1B, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0xFF, com_byte(com, 2), com_byte(com, 3), 0, 0, 0, 0,
         0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0});
    add({0x08, 0x00, 0x08, 0x00, 0x00, 0x00, com_byte(com, 6), com_byte(com, 7)});
    add({0xFF, 0xFF, 0x06, 0x00, 0x00, 0x00});
    return file;
}
