// SPDX-License-Identifier: MIT
// The ROM beside the image file: the program image's bytes as they stand in
// the image, whole or the top window of them for a smaller part, as a raw
// binary and as Intel HEX, which EEPROM programmers take. The HEX file
// holds the ROM at the chip's own offsets, from 0000h: 16 bytes a record,
// every record written (zero ones too), then the end record; its lines end
// in CR LF on every system.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "image_format.h"

// The sizes that a ROM may have, in KB, and their bytes: 8 and 16 KB are the
// top of the 32 KB, where the vectors are (a 2764 or a 27128 at E000h or
// C000h), 32 KB all of it (a 27256).
struct rom_size_row {
    std::string_view kilobytes;  // as the option --rom-size= gives it
    std::size_t bytes;
};
inline constexpr std::array<rom_size_row, 3> rom_sizes = {{
    {"8", 0x2000},
    {"16", 0x4000},
    {"32", 0x8000},
}};
static_assert(rom_sizes.back().bytes == program_image_size);
static_assert(rom_sizes[0].bytes % block_size == 0 && rom_sizes[1].bytes % block_size == 0,
              "a window starts at a block");

// One data record: ':', its byte count, its 16-bit offset, type 00, the
// bytes, the checksum (what makes all of the record's bytes add up to zero),
// CR LF; every number in two or four upper-case hexadecimal digits.
inline constexpr std::size_t hex_record_bytes = 16;
inline constexpr std::size_t hex_record_length = 1 + 2 + 4 + 2 + 2 * hex_record_bytes + 2 + 2;
inline constexpr std::string_view hex_end_record = ":00000001FF\r\n";
static_assert(program_image_size <= 0x10000, "16-bit offsets reach every byte: no extended address records");
static_assert(block_size % hex_record_bytes == 0);
static_assert(hex_record_length == 45);

// Writes the record of the 16 bytes at `bytes` for the chip's offset
// `offset` into `line`, which holds hex_record_length characters.
void format_hex_record(char* line, std::uint16_t offset, const std::uint8_t* bytes);

// Where the program image goes besides the image file: the ROM as raw
// bytes and as Intel HEX, nullptr for none, for the top `size` bytes of the
// 32 KB.
struct rom_outputs {
    std::FILE* raw = nullptr;
    std::FILE* hex = nullptr;
    std::size_t size = program_image_size;
};

// Hands block `index` of the program image, as the image holds it, to the
// ROM outputs where it lies in their window. Writes are not checked here:
// the caller checks each file once, when it closes it.
void write_rom_block(const rom_outputs& rom, std::size_t index, const std::array<std::uint8_t, block_size>& block);

// Ends the HEX file, if there is one, with the end record.
void finish_rom(const rom_outputs& rom);
