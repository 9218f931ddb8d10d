// SPDX-License-Identifier: MIT
// Fuzz target: an image file from a COM file of arbitrary contents and
// length; it must be byte for byte the image that the manual page's layout
// gives (com2vok.1, IMAGE FILE), the ROM beside it the image's program at a
// size that the input's length chooses, and what was seen of the COM file
// what its bytes show. The COM file is a real temporary file. Lengths beyond
// the image are reached by repeating the input up to a length that its
// first two bytes choose.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "com_conversion.h"
#include "expected_image.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

std::string read_back(std::FILE* file) {
    std::string bytes(40000, '\0');
    std::rewind(file);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string com(reinterpret_cast<const char*>(data), size);
    if (size >= 2 && (data[0] & 0x80) != 0) {
        // Stretch to a length between 0 and 10FFFh, around the image's range.
        std::size_t length = (static_cast<std::size_t>(data[0] & 0x7F) << 9 | static_cast<std::size_t>(data[1]) << 1) % 0x11000;
        std::string stretched;
        while (stretched.size() < length) stretched += com;
        com = stretched.substr(0, length);
    }

    std::FILE* com_file = std::tmpfile();
    std::FILE* image_file = std::tmpfile();
    rom_outputs rom{std::tmpfile(), nullptr, rom_sizes[size % rom_sizes.size()].bytes};
    check(com_file != nullptr && image_file != nullptr && rom.raw != nullptr);
    check(std::fwrite(com.data(), 1, com.size(), com_file) == com.size());
    std::rewind(com_file);
    com_findings findings;
    check(write_image(com_file, image_file, findings, rom) == 0);
    std::fclose(com_file);

    std::string image = read_back(image_file);
    check(image.size() == 33078);
    check(image == expected_image(com));
    check(read_back(rom.raw) == image.substr(0x010D + 0x8000 - rom.size, rom.size));

    for (std::size_t i = 0; i < 6; ++i) check(findings.program_vectors[i] == com_byte(com, 0xFEFA + i));
    check(findings.longer_than_image == (com.size() > 0xFF00));
    std::size_t lost = com.size() > 0xFF00 ? com.find_first_not_of('\0', 0xFF00) : std::string::npos;
    check(findings.first_lost_byte == (lost == std::string::npos ? 0 : lost));
    return 0;
}
