// SPDX-License-Identifier: MIT
// Searching and copying the short runs of bytes that lines are made of, a
// window of bytes at a time and without a call into the C library: a call
// costs more than the whole work for a line of twenty characters, and a loop
// whose count changes from line to line costs a mispredicted branch.
//
// Each function here has a portable version, which works a 64-bit word at a
// time, and, where the compiler offers SSE2 (and VOKASM_PORTABLE_SCAN is not
// set), a version with its vector compares, which is used where it can be.
// Both are compiled where SSE2 is there, so that the tests hold each against
// the plain definition. What each trick buys is in docs/performance.md.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if !defined(VOKASM_PORTABLE_SCAN) && (defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64))
#include <emmintrin.h>
#define VOKASM_SCAN_WITH_SSE2 1
#endif

// The room that padded text keeps behind its end.
inline constexpr std::size_t scan_window = 64;

// Padded text: a view of text behind whose end `scan_window` more bytes may
// be read, so that it can be scanned and copied a whole window at a time. A
// part of padded text is padded text too. It is made only where storage
// keeps that room: the reader's and the writer's buffers, the kept piece of
// a long line, the result area and the tests' copies. A copy's target keeps
// the same room, which the copy may write.
class padded_text {
public:
    constexpr padded_text() = default;
    // `data` is followed by `size + scan_window` bytes that may be read.
    static constexpr padded_text within(const char* data, std::size_t size) { return padded_text(data, size); }

    constexpr const char* data() const { return data_; }
    constexpr std::size_t size() const { return size_; }
    constexpr bool empty() const { return size_ == 0; }
    constexpr char operator[](std::size_t at) const { return data_[at]; }
    constexpr std::string_view view() const { return {data_, size_}; }
    constexpr operator std::string_view() const { return view(); }
    constexpr padded_text substr(std::size_t at, std::size_t count = std::string_view::npos) const {
        std::size_t rest = size_ - at;
        return padded_text(data_ + at, count < rest ? count : rest);
    }

private:
    constexpr padded_text(const char* data, std::size_t size) : data_(data), size_(size) {}
    // Empty text points nowhere, so that a record that holds padded text
    // starts as zero bytes and costs no room in the program file.
    const char* data_ = nullptr;
    std::size_t size_ = 0;
};

// The characters that shape the text of a statement, one bit for each of the
// 32 bytes at `from` (bit 0 for the first). Meant for text without CR and LF,
// as the reader gives it.
struct statement_bits {
    std::uint32_t blanks;      // blank and tab
    std::uint32_t semicolons;  // the start of a comment
    std::uint32_t commas;
    std::uint32_t quotes;      // single and double quotes
    std::uint32_t colons;      // the end of a label
};

namespace portable_scan {

// The eight bytes at `from` as a number, the first byte lowest, whatever the
// byte order of the machine: one load, and a byte swap on a big-endian one.
inline std::uint64_t load_word(const char* from) {
    std::uint64_t word;
    std::memcpy(&word, from, sizeof word);
    if constexpr (std::endian::native == std::endian::big) {
#if defined(__GNUC__)
        word = __builtin_bswap64(word);
#else
        std::uint64_t swapped = 0;
        for (int i = 0; i < 8; ++i) swapped = swapped << 8 | ((word >> (8 * i)) & 0xFF);
        word = swapped;
#endif
    }
    return word;
}

inline constexpr std::uint64_t low_bits = 0x7F7F7F7F7F7F7F7FULL;

// 80h in each byte of `word` that equals `c`, 0 in every other byte.
inline std::uint64_t equal_bytes(std::uint64_t word, char c) {
    std::uint64_t differ = word ^ (0x0101010101010101ULL * static_cast<unsigned char>(c));
    return ~(((differ & low_bits) + low_bits) | differ | low_bits);
}

// The top bits of the eight bytes of `marks` (80h or 0 each) as eight bits,
// bit i for byte i.
inline unsigned gather(std::uint64_t marks) {
    return static_cast<unsigned>(((marks >> 7) * 0x0102040810204080ULL) >> 56);
}

inline std::uint64_t line_break_bits(const char* from) {
    std::uint64_t bits = 0;
    for (int step = 0; step < 8; ++step) {
        std::uint64_t word = load_word(from + 8 * step);
        std::uint64_t breaks = equal_bytes(word, '\r') | equal_bytes(word, '\n');
        bits |= std::uint64_t{gather(breaks)} << (8 * step);
    }
    return bits;
}

inline statement_bits classify_statement(const char* from) {
    statement_bits bits{0, 0, 0, 0, 0};
    for (unsigned step = 0; step < 4; ++step) {
        std::uint64_t word = load_word(from + 8 * step);
        unsigned shift = 8 * step;
        bits.blanks |= std::uint32_t{gather(equal_bytes(word, ' ') | equal_bytes(word, '\t'))} << shift;
        bits.semicolons |= std::uint32_t{gather(equal_bytes(word, ';'))} << shift;
        bits.commas |= std::uint32_t{gather(equal_bytes(word, ','))} << shift;
        bits.quotes |= std::uint32_t{gather(equal_bytes(word, '\'') | equal_bytes(word, '"'))} << shift;
        bits.colons |= std::uint32_t{gather(equal_bytes(word, ':'))} << shift;
    }
    return bits;
}

inline void copy_step(char* to, const char* from) { std::memcpy(to, from, 16); }

// The bytes among the 16 at `from` that equal `c`, bit i for byte i.
inline unsigned equal_step(const char* from, char c) {
    return gather(equal_bytes(load_word(from), c)) | gather(equal_bytes(load_word(from + 8), c)) << 8;
}

}  // namespace portable_scan

#if defined(VOKASM_SCAN_WITH_SSE2)
namespace sse2_scan {

inline std::uint64_t line_break_bits(const char* from) {
    const __m128i carriage_returns = _mm_set1_epi8('\r');
    const __m128i line_feeds = _mm_set1_epi8('\n');
    std::uint64_t bits = 0;
    for (int step = 0; step < 4; ++step) {
        __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16 * step));
        __m128i breaks = _mm_or_si128(_mm_cmpeq_epi8(chunk, carriage_returns), _mm_cmpeq_epi8(chunk, line_feeds));
        bits |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(breaks))) << (16 * step);
    }
    return bits;
}

// Each class's bits from both steps of 16 bytes at once.
inline statement_bits classify_statement(const char* from) {
    __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16));
    auto bits_of = [&](auto matches) {
        return static_cast<std::uint32_t>(_mm_movemask_epi8(matches(low))) |
               static_cast<std::uint32_t>(_mm_movemask_epi8(matches(high))) << 16;
    };
    auto equal = [](char c) { return [c](__m128i chunk) { return _mm_cmpeq_epi8(chunk, _mm_set1_epi8(c)); }; };
    auto either = [](char a, char b) {
        return [a, b](__m128i chunk) {
            return _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(a)), _mm_cmpeq_epi8(chunk, _mm_set1_epi8(b)));
        };
    };
    return {bits_of(either(' ', '\t')), bits_of(equal(';')), bits_of(equal(',')), bits_of(either('\'', '"')),
            bits_of(equal(':'))};
}

inline unsigned equal_step(const char* from, char c) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(c))));
}

// (A plain memcpy of a whole window may become a string instruction that
// costs more than the copy.)
inline void copy_step(char* to, const char* from) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
}

}  // namespace sse2_scan
namespace chosen_scan = sse2_scan;
#else
namespace chosen_scan = portable_scan;
#endif

// One bit for each of the 64 bytes at `from` (bit 0 for the first): set where
// the byte is a carriage return or a line feed. The line ends of a whole
// buffer are found from these bits.
inline std::uint64_t line_break_bits(const char* from) { return chosen_scan::line_break_bits(from); }

// The statement bits of the first 32 bytes of `text`: most statements are
// decided from them alone, nearly without branches.
inline statement_bits classify_statement(padded_text text) { return chosen_scan::classify_statement(text.data()); }

// Whether finding a statement's fields from its statement bits pays. With
// SSE2 it does; the word-at-a-time bits cost more than they save, so without
// SSE2 the fields are found by the plain scan.
#if defined(VOKASM_SCAN_WITH_SSE2)
inline constexpr bool statement_bits_pay = true;
#else
inline constexpr bool statement_bits_pay = false;
#endif

// Copies 16 bytes.
inline void copy_step(char* to, const char* from) { chosen_scan::copy_step(to, from); }

// The short texts of a line (the label in front of a form, an operand, a
// line that passes) are copied in whole steps of 16 bytes, into targets that
// keep the room of padded text, which the steps may write: a copy of the
// exact size costs a call. With the operand's look for a '$' in the same
// step, this buys 7% (docs/performance.md).
inline void copy_in_steps(char* to, padded_text from) {
    const char* source = from.data();
    std::size_t size = from.size();
    if (size <= 32) {
        copy_step(to, source);
        copy_step(to + 16, source + 16);
        return;
    }
    for (std::size_t done = 0; done < size; done += 16) copy_step(to + done, source + done);
}

// Whether `c` stands in `text`, 16 bytes at a time.
inline bool holds_byte(padded_text text, char c) {
    for (std::size_t done = 0; done < text.size(); done += 16) {
        unsigned found = chosen_scan::equal_step(text.data() + done, c);
        if (text.size() - done < 16) found &= (1u << (text.size() - done)) - 1;
        if (found != 0) return true;
    }
    return false;
}

// copy_in_steps that also tells whether `c` stands among the bytes copied:
// a text of up to 16 characters, as nearly every operand is, is copied and
// looked at in one step, where a search of its own would read the bytes
// again. (The operand of every translated line is copied so, looking for
// MASM's '$'.)
inline bool copy_longer_seeing(char* to, padded_text from, char c) {
    copy_in_steps(to, from);
    return holds_byte(from, c);
}

inline bool copy_seeing(char* to, padded_text from, char c) {
    if (from.size() > 16) return copy_longer_seeing(to, from, c);
    copy_step(to, from.data());
    return (chosen_scan::equal_step(from.data(), c) & ((1u << from.size()) - 1)) != 0;
}
