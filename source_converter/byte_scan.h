// Looking at eight bytes at a time for one byte value.
#pragma once

#include <bit>
#include <cstdint>

inline constexpr bool eight_bytes_at_a_time = std::endian::native == std::endian::little;

// The high bit of every byte of `word` that equals `byte`. A byte above one
// that matches may be marked as well, so only the lowest mark is exact.
constexpr std::uint64_t bytes_equal(std::uint64_t word, unsigned char byte) {
    constexpr std::uint64_t low_bits = 0x0101010101010101ULL;
    constexpr std::uint64_t high_bits = 0x8080808080808080ULL;
    std::uint64_t x = word ^ (low_bits * byte);
    return (x - low_bits) & ~x & high_bits;
}

static_assert(bytes_equal(0x4100410A0A410A00ULL, 0x0A) != 0);
static_assert(bytes_equal(0x4142434445464748ULL, 0x0A) == 0);
