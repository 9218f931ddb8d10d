// SPDX-License-Identifier: MIT
// Searching and copying the short runs of bytes that lines are made of, a
// window of bytes at a time and without a call into the C library. A call
// costs more than the whole work for a line of twenty characters, and a loop
// whose count changes from line to line costs a mispredicted branch.
//
// The functions may touch up to `scan_window` bytes beyond the run they work
// on: the buffers they are used on keep that much room behind their contents.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#include <emmintrin.h>
#define TOOLCHAIN_SCAN_WITH_SSE2 1
#endif

inline constexpr std::size_t scan_window = 64;

// One bit for each of the 64 bytes at `from` (bit 0 for the first): set where
// the byte is a carriage return or a line feed.
inline std::uint64_t line_break_bits(const char* from) {
#if defined(TOOLCHAIN_SCAN_WITH_SSE2)
    const __m128i carriage_returns = _mm_set1_epi8('\r');
    const __m128i line_feeds = _mm_set1_epi8('\n');
    std::uint64_t bits = 0;
    for (int step = 0; step < 4; ++step) {
        __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16 * step));
        __m128i breaks = _mm_or_si128(_mm_cmpeq_epi8(chunk, carriage_returns), _mm_cmpeq_epi8(chunk, line_feeds));
        bits |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(breaks))) << (16 * step);
    }
    return bits;
#else
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < scan_window; ++i) {
        bits |= static_cast<std::uint64_t>(from[i] == '\r' || from[i] == '\n') << i;
    }
    return bits;
#endif
}

// The characters that shape the text of a statement, one bit for each of the
// 32 bytes at `from` (bit 0 for the first). Meant for text without CR and LF,
// as the reader gives it.
struct statement_bits {
    std::uint32_t blanks;      // blank and tab
    std::uint32_t semicolons;  // the start of a comment
    std::uint32_t commas;
    std::uint32_t quotes;      // single quotes
};

#if defined(TOOLCHAIN_SCAN_WITH_SSE2)
// The bits of one step of 16 bytes.
inline statement_bits classify_step(const char* from) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    auto bits_of = [](__m128i matches) { return static_cast<std::uint32_t>(_mm_movemask_epi8(matches)); };
    __m128i blanks = _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\t')));
    return {bits_of(blanks), bits_of(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(';'))),
            bits_of(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(','))), bits_of(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\'')))};
}
#endif

inline statement_bits classify_statement(const char* from) {
#if defined(TOOLCHAIN_SCAN_WITH_SSE2)
    statement_bits low = classify_step(from);
    statement_bits high = classify_step(from + 16);
    return {low.blanks | high.blanks << 16, low.semicolons | high.semicolons << 16, low.commas | high.commas << 16,
            low.quotes | high.quotes << 16};
#else
    statement_bits bits{0, 0, 0, 0};
    for (unsigned i = 0; i < 32; ++i) {
        char c = from[i];
        std::uint32_t bit = std::uint32_t{1} << i;
        if (c == ' ' || c == '\t') bits.blanks |= bit;
        if (c == ';') bits.semicolons |= bit;
        if (c == ',') bits.commas |= bit;
        if (c == '\'') bits.quotes |= bit;
    }
    return bits;
#endif
}

// Copies 16 bytes. (A plain memcpy of a whole window may become a string
// instruction that costs more than the copy.)
inline void copy_step(char* to, const char* from) {
#if defined(TOOLCHAIN_SCAN_WITH_SSE2)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
#else
    std::memcpy(to, from, 16);
#endif
}

// Copies `size` bytes from `from` to `to`: two steps when they fit in them
// (nearly all operands and labels do, and a fixed copy costs less than a
// guess between one step and two), one whole window when they fit in it,
// else in steps of 16 bytes.
inline void copy_in_steps(char* to, const char* from, std::size_t size) {
    if (size <= 32) {
        copy_step(to, from);
        copy_step(to + 16, from + 16);
        return;
    }
    if (size <= scan_window) {
        copy_step(to, from);
        copy_step(to + 16, from + 16);
        copy_step(to + 32, from + 32);
        copy_step(to + 48, from + 48);
        return;
    }
    for (std::size_t done = 0; done < size; done += 16) copy_step(to + done, from + done);
}
