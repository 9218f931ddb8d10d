// Turning the COM file into the image file.
#pragma once

#include <cstdio>

// Writes the whole image file to `image` from `com`, front to back in one
// pass: the COM bytes from offset 7F00h on as the program image (zero beyond
// the end of the COM file, nothing from FF00h on), the vectors from COM
// offset 0 over its last six bytes and into the start-up chunk, and the word
// at COM offset 6 as the header word. Reads, seeks and writes are not checked
// here; a short COM file simply yields zero bytes.
void write_image(std::FILE* com, std::FILE* image);
