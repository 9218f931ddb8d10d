// SPDX-License-Identifier: MIT
// The byte scans, each version of them, against their plain definitions, on
// bytes of every value at every place of the window.
#include "byte_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// Windows of bytes: every byte value at every place, the characters that
// count in runs, and random bytes; with padding behind.
std::vector<std::array<char, 2 * scan_window>> windows() {
    std::vector<std::array<char, 2 * scan_window>> all;
    // A0h and BBh are the blank and the semicolon with the top bit set, which a word-at-a-time
    // compare that drops that bit would take for them.
    const char interesting[] = {' ', '\t', ';', ',', '\'', '"', '$', ':', '\r', '\n', '\0', 'A', '\x80', '\xFF', '\x7F', '\xA0', '\xBB'};
    for (int value = 0; value < 256; ++value) {
        for (std::size_t at = 0; at < scan_window; ++at) {
            std::array<char, 2 * scan_window> window{};
            // The filler is none of the characters searched for, so only the byte placed next can
            // set a bit.
            window.fill('x');
            window[at] = static_cast<char>(value);
            all.push_back(window);
        }
    }
    // The fixed seed gives the same windows in each run, so a failure can be repeated.
    std::mt19937 random(12345);
    for (int i = 0; i < 2000; ++i) {
        std::array<char, 2 * scan_window> window{};
        for (char& c : window) {
            c = (random() & 1) ? interesting[random() % sizeof interesting] : static_cast<char>(random());
        }
        all.push_back(window);
    }
    return all;
}

std::uint64_t plain_line_break_bits(const char* from) {
    std::uint64_t bits = 0;
    // The comparison is widened to 64 bits before the shift, since i goes up to 63.
    for (std::size_t i = 0; i < 64; ++i) bits |= std::uint64_t{from[i] == '\r' || from[i] == '\n'} << i;
    return bits;
}

statement_bits plain_statement_bits(const char* from) {
    statement_bits bits{0, 0, 0, 0, 0};
    for (unsigned i = 0; i < 32; ++i) {
        std::uint32_t bit = std::uint32_t{1} << i;
        if (from[i] == ' ' || from[i] == '\t') bits.blanks |= bit;
        if (from[i] == ';') bits.semicolons |= bit;
        if (from[i] == ',') bits.commas |= bit;
        if (from[i] == '\'' || from[i] == '"') bits.quotes |= bit;
        if (from[i] == ':') bits.colons |= bit;
    }
    return bits;
}

void expect_same(const statement_bits& got, const statement_bits& expected) {
    EXPECT_EQ(got.blanks, expected.blanks);
    EXPECT_EQ(got.semicolons, expected.semicolons);
    EXPECT_EQ(got.commas, expected.commas);
    EXPECT_EQ(got.quotes, expected.quotes);
    EXPECT_EQ(got.colons, expected.colons);
}

TEST(ByteScan, LineBreakAndStatementBitsOfEveryVersion) {
    for (const auto& window : windows()) {
        const char* from = window.data();
        EXPECT_EQ(portable_scan::line_break_bits(from), plain_line_break_bits(from));
        expect_same(portable_scan::classify_statement(from), plain_statement_bits(from));
#if defined(VOKASM_SCAN_WITH_SSE2)
        EXPECT_EQ(sse2_scan::line_break_bits(from), plain_line_break_bits(from));
        expect_same(sse2_scan::classify_statement(from), plain_statement_bits(from));
#endif
        // Stops after the first window that fails, which keeps one fault from being reported for
        // thousands of windows.
        if (testing::Test::HasFailure()) return;
    }
}

TEST(ByteScan, EqualStepsAndHoldsByteOfEveryVersion) {
    for (const auto& window : windows()) {
        const char* from = window.data();
        unsigned expected_step = 0;
        for (unsigned i = 0; i < 16; ++i) expected_step |= unsigned{from[i] == '$'} << i;
        EXPECT_EQ(portable_scan::equal_step(from, '$'), expected_step);
#if defined(VOKASM_SCAN_WITH_SSE2)
        EXPECT_EQ(sse2_scan::equal_step(from, '$'), expected_step);
#endif
        // Counted only within the size: the byte just beyond must not count.
        for (std::size_t size : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 64u}) {
            // The search ends at size, so a '$' at from[size] must not be found. The sizes lie on
            // both sides of 16 and 32, where the copy changes its path.
            bool expected = std::find(from, from + size, '$') != from + size;
            padded_text text = padded_text::within(from, size);
            EXPECT_EQ(holds_byte(text, '$'), expected) << size;
            std::array<char, 2 * scan_window> to{};
            // With size 0 a step of 16 bytes is still copied, but the mask (1 << 0) - 1 is 0, so
            // the answer is false.
            EXPECT_EQ(copy_seeing(to.data(), text, '$'), expected) << size;
            EXPECT_TRUE(std::equal(from, from + size, to.begin())) << size;
        }
        if (testing::Test::HasFailure()) return;
    }
}

TEST(ByteScan, CopiesInStepsKeepEveryByte) {
    std::array<char, 300 + scan_window> from{};
    // As 7 is odd, the values repeat only after 256 bytes, so a step copied from or to a nearby
    // wrong place shows up.
    for (std::size_t i = 0; i < from.size(); ++i) from[i] = static_cast<char>(i * 7 + 1);
    for (std::size_t size = 0; size <= 300; ++size) {
        // A fresh target for each size, so that bytes left by an earlier copy cannot hide one that
        // is missing.
        std::array<char, 300 + scan_window> to{};
        // Size 33 copies steps at 0, 16 and 32, which is 48 bytes. The room behind both arrays
        // takes the excess, and only the first size bytes are compared.
        copy_in_steps(to.data(), padded_text::within(from.data(), size));
        EXPECT_TRUE(std::equal(from.begin(), from.begin() + static_cast<long>(size), to.begin())) << size;
    }
}

}  // namespace
