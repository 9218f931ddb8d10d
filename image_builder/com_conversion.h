// SPDX-License-Identifier: MIT
// Turning the COM file into the image file.
#pragma once

#include <cstdio>

enum class image_status { written, read_failed };

// Writes the whole image file to `image` from `com`, front to back in one
// pass: the COM bytes from offset 7F00h on as the program image (zero beyond
// the end of the COM file, nothing from FF00h on), the vectors from COM
// offset 0 over its last six bytes and into the start-up chunk, and the word
// at COM offset 6 as the header word. The COM file is read front to back
// without seeking, so that a pipe gives the same image as a file; a short
// COM file simply yields zero bytes. A read that fails stops the writing and
// gives read_failed. Writes are not checked here: the caller checks the
// image file once, when it closes it.
image_status write_image(std::FILE* com, std::FILE* image);
