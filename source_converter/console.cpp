#include "console.h"

#include <array>
#include <cstdio>

#include "text_output.h"

void console_write(std::string_view text) {
    // Standard output is buffered by the C library; this only adds the CRs.
    std::array<char, 512> chunk;
    std::size_t used = 0;
    for (char c : text) {
        if (used + 2 > chunk.size()) {
            std::fwrite(chunk.data(), 1, used, stdout);
            used = 0;
        }
        used = append_dos_char(chunk.data(), used, c);
    }
    std::fwrite(chunk.data(), 1, used, stdout);
}

namespace {

void write_around(std::string_view format, std::string_view marker, std::string_view argument) {
    std::size_t at = format.find(marker);
    if (at == std::string_view::npos) {
        console_write(format);
        return;
    }
    console_write(format.substr(0, at));
    console_write(argument);
    console_write(format.substr(at + marker.size()));
}

}  // namespace

void console_write_with_text(std::string_view format, std::string_view argument) {
    write_around(format, "%s", argument);
}

void console_write_with_number(std::string_view format, long number) {
    std::array<char, 24> digits;
    std::size_t start = digits.size();
    unsigned long magnitude = number < 0 ? 0UL - static_cast<unsigned long>(number)
                                         : static_cast<unsigned long>(number);
    do {
        digits[--start] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (number < 0) digits[--start] = '-';
    write_around(format, "%d", std::string_view(digits.data() + start, digits.size() - start));
}

void console_flush() { std::fflush(stdout); }
