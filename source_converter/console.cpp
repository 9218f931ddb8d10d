// SPDX-License-Identifier: MIT
#include "console.h"

#include <array>
#include <cstdio>

#include "text_output.h"

// Puts messages on standard output and standard error, with a text or a number in place of a
// marker in the format. Everything for standard output passes through console_write, arguments
// included, so their line ends are converted too; text for standard error goes out unconverted and
// is flushed at once. Write results are ignored along the way, and console_flush reports a failure
// on standard output afterwards.
void console_write(std::string_view text) {
    // Standard output is buffered by the C library; this only adds the CRs.
    std::array<char, 512> chunk;
    std::size_t used = 0;
    for (char c : text) {
        // One character may become two bytes, so room for both is made first: at 510 a pair still
        // fits, at 511 the chunk is written out.
        if (used + 2 > chunk.size()) {
            std::fwrite(chunk.data(), 1, used, stdout);
            used = 0;
        }
        used = append_dos_char(chunk.data(), used, c);
    }
    std::fwrite(chunk.data(), 1, used, stdout);
}

namespace {

// Replaces the first marker only; without one, the format is written alone and the argument
// dropped.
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

// The decimal digits of `number`, in `digits`.
std::string_view decimal(long number, std::array<char, 24>& digits) {
    std::size_t start = digits.size();
    // Negated as unsigned, since the lowest long has no positive counterpart.
    unsigned long magnitude = number < 0 ? 0UL - static_cast<unsigned long>(number)
                                         : static_cast<unsigned long>(number);
    do {
        digits[--start] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (number < 0) digits[--start] = '-';
    return std::string_view(digits.data() + start, digits.size() - start);
}

// Writes `format` to standard error with its markers ("%s" or "%d") replaced
// by the arguments in turn.
void error_write_around(std::string_view format, std::string_view first, std::string_view second) {
    std::string_view arguments[2] = {first, second};
    for (std::string_view argument : arguments) {
        // A '%' with whatever character follows counts as a marker, and an empty argument just
        // removes it. Arguments are not searched.
        std::size_t at = format.find('%');
        if (at == std::string_view::npos || at + 1 >= format.size()) break;
        std::fwrite(format.data(), 1, at, stderr);
        std::fwrite(argument.data(), 1, argument.size(), stderr);
        format.remove_prefix(at + 2);
    }
    std::fwrite(format.data(), 1, format.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

void console_write_with_text(std::string_view format, std::string_view argument) {
    write_around(format, "%s", argument);
}

void console_write_with_number(std::string_view format, long number) {
    std::array<char, 24> digits;
    write_around(format, "%d", decimal(number, digits));
}

// The stream's error flag stays set, so an earlier failed write still gives -1.
int console_flush() { return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : -1; }

void error_write(std::string_view format) { error_write_around(format, {}, {}); }

void error_write_with_text(std::string_view format, std::string_view argument) {
    error_write_around(format, argument, {});
}

void error_write_with_texts(std::string_view format, std::string_view first, std::string_view second) {
    error_write_around(format, first, second);
}

void error_write_with_number(std::string_view format, long number) {
    std::array<char, 24> digits;
    error_write_around(format, decimal(number, digits), {});
}
