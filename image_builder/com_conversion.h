// SPDX-License-Identifier: MIT
// Turning the COM file into the image file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "image_format.h"
#include "rom_output.h"

// The three vectors, in the order in which both the COM file's first six
// bytes and the 6502's addresses FFFAh-FFFFh hold them, a word each.
inline constexpr std::array<std::string_view, 3> vector_names = {"NMI", "RESET", "IRQ"};
static_assert(vector_names.size() * 2 == vector_block_size);

// The 6502 address of the vectors, and the COM offset of the program's own
// bytes there.
inline constexpr unsigned vectors_address = 0xFFFA;
inline constexpr unsigned vectors_com_offset = 0xFEFA;

// The COM offset from which a byte would lie past the 6502 address FFFFh.
inline constexpr std::uint64_t com_offset_past_image = 0xFF00;

// A copy of the COM file's bytes up to FEFFh (x86 offsets 100h-FFFFh), for
// the listing of the program; `size` of them are the file's, the rest zero.
struct com_copy {
    std::array<std::uint8_t, com_offset_past_image> bytes{};
    std::size_t size = 0;
};

// What the COM file looked like, for the notes on it and the faults that
// keep its image from being written.
struct com_findings {
    std::array<std::uint8_t, 8> head{};  // its first 8 bytes: the vectors and the header word
    std::size_t head_size = 0;          // how many of them it has
    vector_block program_vectors{};      // its own bytes at FEFAh-FEFFh (6502 FFFAh-FFFFh), zero where it has none
    bool longer_than_image = false;      // it goes on past FEFFh (6502 FFFFh)
    std::uint64_t first_lost_byte = 0;   // the offset of its first byte past FEFFh that is not zero; 0 for none
};

// Writes the whole image file to `image` from `com`, front to back in one
// pass: the COM bytes from offset 7F00h on as the program image (zero beyond
// the end of the COM file), the vectors from COM offset 0 over its last six
// bytes and into the start-up chunk, and the word at COM offset 6 as the
// header word; the program image also goes to the ROM outputs in `rom`. The
// COM file is read front to back without seeking, so that a pipe gives the
// same image as a file; a short COM file simply yields zero bytes. Past
// FEFFh it is read on to its end, or up to its first byte that is not zero.
// A read that fails stops the writing and gives -1; otherwise 0. Writes are
// not checked here: the caller checks each file once, when it closes it.
// What it saw of the COM file goes into `findings`.
// Where there is `copy`, the COM file's bytes up to FEFFh go into it too.
int write_image(std::FILE* com, std::FILE* image, com_findings& findings, const rom_outputs& rom = {},
                com_copy* copy = nullptr);

// The vector (0 NMI, 1 RESET, 2 IRQ) that the program's own bytes at
// FFFAh-FFFFh give another value than the image takes from the COM file's
// first six bytes, or -1 for none. A vector of zero bytes there counts as
// one that the program did not write.
int differing_vector(const com_findings& findings);

// The word of vector `index` in a block of the three.
inline unsigned vector_word(const std::uint8_t* vectors, int index) {
    auto at = static_cast<std::size_t>(index) * 2;
    return vectors[at] | unsigned{vectors[at + 1]} << 8;
}
