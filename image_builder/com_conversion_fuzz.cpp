// SPDX-License-Identifier: MIT
// Fuzz target: an image file from a COM file of arbitrary contents and
// length; it must be byte for byte the image that the manual page's layout
// gives (com2vok.1, IMAGE FILE). The COM file is a real temporary file. Lengths beyond the image are reached by repeating the
// input up to a length that its first two bytes choose.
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
    check(com_file != nullptr && image_file != nullptr);
    check(std::fwrite(com.data(), 1, com.size(), com_file) == com.size());
    std::rewind(com_file);
    com_findings findings;
    check(write_image(com_file, image_file, findings) == 0);

    std::string image(40000, '\0');
    std::rewind(image_file);
    image.resize(std::fread(image.data(), 1, image.size(), image_file));
    std::fclose(com_file);
    std::fclose(image_file);
    check(image.size() == 33078);
    check(image == expected_image(com));
    return 0;
}
