// SPDX-License-Identifier: MIT
// The VOK image file: four chunks of fixed size, written front to back. Each
// chunk opens with a 16-bit type and a 32-bit size that counts the whole
// chunk, head included. All numbers are little-endian.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr std::size_t chunk_head_size = 6;

inline constexpr std::uint16_t program_chunk_type = 0x0002;
inline constexpr std::uint16_t startup_chunk_type = 0x0006;
inline constexpr std::uint16_t header_word_chunk_type = 0x0008;
inline constexpr std::uint16_t end_chunk_type = 0xFFFF;

// The 32 KB of 6502 addresses 8000h-FFFFh, moved in blocks of 256 bytes.
inline constexpr std::size_t program_image_size = 0x8000;
inline constexpr std::size_t block_size = 256;
inline constexpr std::size_t block_count = program_image_size / block_size;

// The three vectors (NMI, RESET, IRQ) fill the last six bytes of the image.
inline constexpr std::size_t vector_block_size = 6;
inline constexpr std::size_t vector_offset_in_last_block = block_size - vector_block_size;

// The fixed bytes of each chunk, written as one record. The program chunk's
// record is followed directly by the program image.
inline constexpr std::size_t program_record_size = 269;
inline constexpr std::size_t startup_record_size = 27;
inline constexpr std::size_t header_word_record_size = 8;
inline constexpr std::size_t end_record_size = 6;

inline constexpr std::size_t program_chunk_size = program_record_size + program_image_size;
inline constexpr std::size_t image_file_size =
    program_chunk_size + startup_record_size + header_word_record_size + end_record_size;

static_assert(block_count == 128);
static_assert(program_chunk_size == 0x810D);
static_assert(image_file_size == 33078);
static_assert(chunk_head_size + 6 + 257 == program_record_size);  // constants, then zero bytes

using vector_block = std::array<std::uint8_t, vector_block_size>;
using program_record = std::array<std::uint8_t, program_record_size>;
using startup_record = std::array<std::uint8_t, startup_record_size>;
using header_word_record = std::array<std::uint8_t, header_word_record_size>;
using end_record = std::array<std::uint8_t, end_record_size>;

inline void put_le16(std::uint8_t* record, std::size_t offset, std::uint16_t value) {
    record[offset] = static_cast<std::uint8_t>(value & 0xFF);
    record[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void put_le32(std::uint8_t* record, std::size_t offset, std::uint32_t value) {
    put_le16(record, offset, static_cast<std::uint16_t>(value & 0xFFFF));
    put_le16(record, offset + 2, static_cast<std::uint16_t>(value >> 16));
}

// The program chunk up to its image: head, three constants, 257 zero bytes.
program_record make_program_record();

// The start-up chunk, carrying a copy of the RESET vector (bytes 2-3 of the
// vector block).
startup_record make_startup_record(const vector_block& vectors);

// The header-word chunk with its word still zero; the caller reads the word
// from the COM file into offsets 6-7.
header_word_record make_header_word_record();
inline constexpr std::size_t header_word_offset = 6;

end_record make_end_record();
