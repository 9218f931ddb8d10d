// SPDX-License-Identifier: MIT
// Intel HEX records against records written out by hand, and the ROM's
// window of the image.

#include "rom_output.h"

#include <gtest/gtest.h>

#include <string>

#include "com_conversion.h"
#include "expected_image.h"

namespace {

TEST(IntelHex, RecordsOfSixteenBytes) {
    struct row {
        std::uint16_t offset;
        std::uint8_t bytes[16];
        std::string record;
    };
    const row rows[] = {
        // The example record of the format's own description.
        {0x0100,
         {0x21, 0x46, 0x01, 0x36, 0x01, 0x21, 0x47, 0x01, 0x36, 0x00, 0x7E, 0xFE, 0x09, 0xD2, 0x19, 0x01},
         ":10010000214601360121470136007EFE09D2190140\r\n"},
        // 10h + 7Fh + F0h = 17Fh: the checksum is 100h - 7Fh.
        {0x7FF0, {}, ":107FF00000000000000000000000000000000000" "81\r\n"},
        // 10h + 16 * FFh = 1000h: a checksum of zero.
        {0x0000,
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         ":10000000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF00\r\n"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.record);
        std::string line(hex_record_length, '?');
        format_hex_record(line.data(), r.offset, r.bytes);
        EXPECT_EQ(line, r.record);
    }
}

std::string read_back(std::FILE* file) {
    std::string bytes(40000 * 3, '\0');
    std::rewind(file);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    return bytes;
}

TEST(RomOutput, TheRomIsTheImagesProgramAtEverySize) {
    std::string com(0xFF00, '\0');
    for (std::size_t i = 0; i < com.size(); ++i) com[i] = static_cast<char>((i * 5 + (i >> 8) * 3 + 7) & 0xFF);
    com.replace(0xFEFA, 6, com.substr(0, 6));
    std::string image = expected_image(com);
    for (const rom_size_row& size : rom_sizes) {
        SCOPED_TRACE(size.kilobytes);
        std::FILE* com_file = std::tmpfile();
        std::FILE* image_file = std::tmpfile();
        rom_outputs rom{std::tmpfile(), std::tmpfile(), size.bytes};
        ASSERT_TRUE(com_file != nullptr && image_file != nullptr && rom.raw != nullptr && rom.hex != nullptr);
        std::fwrite(com.data(), 1, com.size(), com_file);
        std::rewind(com_file);
        com_findings findings;
        EXPECT_EQ(write_image(com_file, image_file, findings, rom), 0);
        std::fclose(com_file);
        EXPECT_TRUE(read_back(image_file) == image);
        std::string raw = read_back(rom.raw);
        EXPECT_TRUE(raw == image.substr(0x010D + 0x8000 - size.bytes, size.bytes));
        // Every record written, then the end record; the first at 0000h.
        std::string hex = read_back(rom.hex);
        EXPECT_EQ(hex.size(), size.bytes / 16 * hex_record_length + hex_end_record.size());
        EXPECT_EQ(hex.substr(0, 9), ":10000000");
        EXPECT_EQ(hex.substr(hex.size() - hex_end_record.size()), hex_end_record);
    }
}

}  // namespace
