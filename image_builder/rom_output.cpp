// SPDX-License-Identifier: MIT
#include "rom_output.h"

namespace {

constexpr char hex_digits[] = "0123456789ABCDEF";

// Returns the position behind the two digits, so calls chain through one buffer: 3Ch puts '3',
// then 'C'.
char* put_hex_byte(char* at, std::uint8_t value) {
    *at++ = hex_digits[value >> 4];
    *at++ = hex_digits[value & 0xF];
    return at;
}

}  // namespace

void format_hex_record(char* line, std::uint16_t offset, const std::uint8_t* bytes) {
    const std::uint8_t head[4] = {static_cast<std::uint8_t>(hex_record_bytes), static_cast<std::uint8_t>(offset >> 8),
                                  static_cast<std::uint8_t>(offset & 0xFF), 0x00};
    unsigned sum = 0;
    char* at = line;
    *at++ = ':';
    for (std::uint8_t b : head) {
        at = put_hex_byte(at, b);
        sum += b;
    }
    for (std::size_t i = 0; i < hex_record_bytes; ++i) {
        at = put_hex_byte(at, bytes[i]);
        sum += bytes[i];
    }
    // Negating the unsigned sum and keeping its low byte gives the checksum: zeros at offset 2010h
    // add up to 10h + 20h + 10h = 40h, which yields C0h.
    at = put_hex_byte(at, static_cast<std::uint8_t>(-sum & 0xFF));
    *at++ = '\r';
    *at = '\n';
}

void write_rom_block(const rom_outputs& rom, std::size_t index, const std::array<std::uint8_t, block_size>& block) {
    // The size must not exceed program_image_size, or this subtraction wraps. For 8 KB the window
    // starts at 8000h - 2000h = 6000h, and that image byte gets record offset 0000h.
    std::size_t window_start = program_image_size - rom.size;
    std::size_t at = index * block_size;
    if (at < window_start) return;
    // Nothing seeks here, so blocks must arrive in ascending order without gaps for each byte to
    // land at its place.
    if (rom.raw != nullptr) std::fwrite(block.data(), 1, block.size(), rom.raw);
    if (rom.hex == nullptr) return;
    // The block's records, written at once.
    constexpr std::size_t records = block_size / hex_record_bytes;
    std::array<char, records * hex_record_length> lines;
    for (std::size_t r = 0; r < records; ++r) {
        auto offset = static_cast<std::uint16_t>(at - window_start + r * hex_record_bytes);
        format_hex_record(lines.data() + r * hex_record_length, offset, block.data() + r * hex_record_bytes);
    }
    std::fwrite(lines.data(), 1, lines.size(), rom.hex);
}

void finish_rom(const rom_outputs& rom) {
    if (rom.hex != nullptr) std::fwrite(hex_end_record.data(), 1, hex_end_record.size(), rom.hex);
}
