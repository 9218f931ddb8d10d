// SPDX-License-Identifier: MIT
// Turning the COM file into the image file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>

// What the COM file looked like, for the notes on it.
struct com_findings {
    std::array<std::uint8_t, 8> head{};  // its first 8 bytes: the vectors and the header word
    std::size_t head_size = 0;          // how many of them it has
    bool longer_than_image = false;     // it goes on past FEFFh (6502 FFFFh)
    bool vectors_hide_bytes = false;    // bytes at FEFAh-FEFFh that are not zero
};

// Writes the whole image file to `image` from `com`, front to back in one
// pass: the COM bytes from offset 7F00h on as the program image (zero beyond
// the end of the COM file, nothing from FF00h on), the vectors from COM
// offset 0 over its last six bytes and into the start-up chunk, and the word
// at COM offset 6 as the header word. The COM file is read front to back
// without seeking, so that a pipe gives the same image as a file; a short
// COM file simply yields zero bytes. A read that fails stops the writing and
// gives -1; otherwise 0. Writes are not checked here: the caller checks the
// image file once, when it closes it. What it saw of the COM file goes into
// `findings`.
int write_image(std::FILE* com, std::FILE* image, com_findings& findings);
