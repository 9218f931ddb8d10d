// SPDX-License-Identifier: MIT
#include "image_format.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

template <std::size_t size>
std::vector<int> bytes_of(const std::array<std::uint8_t, size>& record) {
    // Widening each byte to int gives records of every size one type, which compares directly with
    // the plain number lists below.
    return {record.begin(), record.end()};
}

TEST(ImageFormat, ProgramRecord) {
    program_record record = make_program_record();
    std::vector<int> expected = {
        0x02, 0x00,              // type 0002h
        0x0D, 0x81, 0x00, 0x00,  // size 33037
        0x01, 0x00,              // 0001h
        0x00, 0x00,              // 0000h
        0xFF, 0xFF,              // FFFFh
    };
    // The list above holds 12 bytes, the six-byte head and three words; 12 + 257 = 269. The image
    // that the size field counts is not part of the record.
    expected.resize(269, 0);  // then 257 zero bytes
    EXPECT_EQ(bytes_of(record), expected);
}

TEST(ImageFormat, StartupRecordCarriesTheResetVector) {
    // All six bytes differ, so a copy taken from the NMI or IRQ vector, or with its two bytes
    // swapped, fails the comparison.
    vector_block vectors{0x11, 0x22, 0x34, 0x82, 0x55, 0x66};
    std::vector<int> expected = {
        0x06, 0x00,              // type 0006h
        0x1B, 0x00, 0x00, 0x00,  // size 27
        0x00, 0x00, 0x00, 0x00,  // zero
        0xFF,                    //
        0x34, 0x82,              // reset address 8234h
        0x00, 0x00, 0x00, 0x00,  // zero
        0xFF, 0xFF, 0xFF, 0xFF,  // FFFFh FFFFh
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    };
    EXPECT_EQ(bytes_of(make_startup_record(vectors)), expected);
}

TEST(ImageFormat, HeaderWordAndEndRecords) {
    EXPECT_EQ(bytes_of(make_header_word_record()), (std::vector<int>{0x08, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(bytes_of(make_end_record()), (std::vector<int>{0xFF, 0xFF, 0x06, 0x00, 0x00, 0x00}));
}

TEST(ImageFormat, LittleEndianByHand) {
    // The two writes meet without a gap: offsets 1-4, then 5-6. Byte 0 must stay zero, and the odd
    // offsets show that no alignment is needed.
    std::array<std::uint8_t, 7> record{};
    put_le32(record.data(), 1, 0x12345678);
    put_le16(record.data(), 5, 0xABCD);
    EXPECT_EQ(bytes_of(record), (std::vector<int>{0x00, 0x78, 0x56, 0x34, 0x12, 0xCD, 0xAB}));
}

}  // namespace
