// SPDX-License-Identifier: MIT
// Whole image files from COM files of many lengths, against the image that
// the manual page's layout gives for them (com2vok.1, IMAGE FILE).

#include "com_conversion.h"

#include <gtest/gtest.h>

#include <string>

#include "expected_image.h"
#include "temporary_folder.h"

namespace {

constexpr std::size_t image_offset = 0x010D;

// Bytes that differ from block to block and from one byte to the next, so
// that a block written in the wrong place or shifted by a byte shows.
std::string patterned_com(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + (i >> 8) * 13 + 1) & 0xFF);
    return bytes;
}

std::string convert(const std::string& com, com_findings& findings) {
    temporary_folder folder;
    write_file(folder / "game.com", com);
    std::FILE* com_file = std::fopen((folder / "game.com").c_str(), "rb");
    std::FILE* image_file = std::fopen((folder / "game.vok").c_str(), "wb");
    EXPECT_EQ(write_image(com_file, image_file, findings), 0);
    std::fclose(com_file);
    std::fclose(image_file);
    return read_file(folder / "game.vok");
}

std::string convert(const std::string& com) {
    com_findings findings;
    return convert(com, findings);
}

TEST(WriteImage, CopyAndFillPhasesForManyLengths) {
    const std::size_t block = 256;
    const std::size_t image_start = 0x7F00;
    const std::size_t lengths[] = {
        0, 3, 6, 7, 8, 0x100, image_start - 1, image_start,        // no image bytes at all
        image_start + 1, image_start + 255, image_start + 256,       // block 0
        image_start + 3 * block + 17,                                // k = 3, r = 17
        image_start + 100 * block + 255,
        image_start + 127 * block,                                   // up to the last block
        image_start + 127 * block + 249,                             // ends just before the vectors
        image_start + 127 * block + 251,                             // ends inside the vectors
        0xFF00 - 1, 0xFF00,                                          // exactly the whole image
        0xFF00 + 1, 0x10000, 0x12345,                                // more than it: the rest is ignored
    };
    for (std::size_t length : lengths) {
        SCOPED_TRACE(testing::Message() << "COM file of " << std::hex << length << "h bytes");
        std::string com = patterned_com(length);
        std::string image = convert(com);
        ASSERT_EQ(image.size(), 33078u);
        EXPECT_TRUE(image == expected_image(com)) << "first difference at file offset "
            << std::mismatch(image.begin(), image.end(), expected_image(com).begin()).first - image.begin();
    }
}

TEST(WriteImage, BytesBeyondTheImageNeverAppear) {
    std::string com = patterned_com(0xFF00);
    std::string longer = com + std::string(0x300, '\x5A');
    std::string image = convert(com);
    EXPECT_EQ(convert(longer), image);
    // The COM bytes at FEFAh-FEFFh give way to the vector block.
    EXPECT_EQ(image.substr(image_offset + 0x7FFA, 6), com.substr(0, 6));
    EXPECT_NE(com.substr(0xFEFA, 6), com.substr(0, 6));
}

TEST(WriteImage, ShortComFiles) {
    // 3 bytes: the NMI vector, the RESET vector's low byte; the rest is zero.
    std::string image = convert("\x01\x02\x03");
    EXPECT_EQ(image.substr(0x8107, 6), std::string("\x01\x02\x03\0\0\0", 6));
    EXPECT_EQ(image.substr(0x8118, 2), std::string("\x03\0", 2));
    // 7 bytes: the header word is COM byte 6 and a zero byte.
    image = convert("\x01\x02\x03\x04\x05\x06\x07");
    EXPECT_EQ(image.substr(0x812E, 2), std::string("\x07\0", 2));
    EXPECT_EQ(image.substr(0x8118, 2), image.substr(0x8109, 2));
    // Empty: still a whole image file, all its variable bytes zero.
    image = convert("");
    ASSERT_EQ(image.size(), 33078u);
    EXPECT_EQ(image.substr(image_offset, 0x8000), std::string(0x8000, '\0'));
}

// A COM file of FF00h bytes, the whole program image, with `vectors` as the
// program's own bytes at FFFAh-FFFFh (COM offset FEFAh) and `head` in front.
std::string whole_com(const std::string& head, const std::string& vectors) {
    std::string com = patterned_com(0xFF00);
    com.replace(0, head.size(), head);
    com.replace(0xFEFA, vectors.size(), vectors);
    return com;
}

TEST(WriteImage, WhatItSawOfTheComFile) {
    const std::string head = "\x11\x90\x22\x80\x33\x90";
    struct row {
        const char* what;
        std::string com;
        std::string program_vectors;  // what it saw at FEFAh-FEFFh
        bool longer_than_image;
        std::uint64_t first_lost_byte;
        int differing_vector;
    };
    const row rows[] = {
        {"a short COM file", "\x01\x02\x03", std::string(6, '\0'), false, 0, -1},
        {"up to FEFBh: one byte under the vectors", whole_com(head, "\x44").substr(0, 0xFEFB),
         std::string("\x44\0\0\0\0\0", 6), false, 0, 0},
        {"the same vectors in both places", whole_com(head, head), head, false, 0, -1},
        {"zero bytes under the vectors", whole_com(head, std::string(6, '\0')), std::string(6, '\0'), false, 0, -1},
        {"a RESET vector of its own, the others zero", whole_com(head, std::string("\0\0\x22\x81\0\0", 6)),
         std::string("\0\0\x22\x81\0\0", 6), false, 0, 1},
        // A vector whose one byte is zero is still written: 8000h is no
        // vector of zero bytes.
        {"an IRQ vector that differs in its high byte", whole_com(head, std::string("\x11\x90\x22\x80\x33\x91", 6)),
         std::string("\x11\x90\x22\x80\x33\x91", 6), false, 0, 2},
        {"zero bytes past FEFFh", whole_com(head, head) + std::string(0x1234, '\0'), head, true, 0, -1},
        {"a byte past FEFFh", whole_com(head, head) + std::string(0x305, '\0') + "\x01" + std::string(0x400, '\x02'),
         head, true, 0x10205, -1},
        {"a byte far past FEFFh", whole_com(head, head) + std::string(0x20100, '\0') + "\x01", head, true, 0x30000,
         -1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        com_findings findings;
        EXPECT_TRUE(convert(r.com, findings) == expected_image(r.com));
        EXPECT_EQ(std::string(findings.program_vectors.begin(), findings.program_vectors.end()), r.program_vectors);
        EXPECT_EQ(findings.longer_than_image, r.longer_than_image);
        EXPECT_EQ(findings.first_lost_byte, r.first_lost_byte);
        EXPECT_EQ(differing_vector(findings), r.differing_vector);
    }
}

TEST(WriteImage, ChunkWalkVisitsFourChunks) {
    std::string image = convert(patterned_com(0x9000));
    std::vector<std::size_t> visited;
    std::size_t at = 0;
    while (at + 6 <= image.size()) {
        visited.push_back(at);
        auto byte = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(image[at + i])); };
        at += byte(2) | byte(3) << 8 | byte(4) << 16 | byte(5) << 24;
    }
    EXPECT_EQ(visited, (std::vector<std::size_t>{0x0000, 0x810D, 0x8128, 0x8130}));
    EXPECT_EQ(at, 0x8136u);
    EXPECT_EQ(image.substr(image.size() - 6), std::string("\xFF\xFF\x06\0\0\0", 6));
}

}  // namespace
