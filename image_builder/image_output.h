// SPDX-License-Identifier: MIT
// The image file being written. Where its name leads to a plain file, or to
// none yet, it is written under a temporary name beside it and takes its
// name only when it is whole, so that a failed or stopped run leaves the
// earlier image as it was; a device or a pipe is written directly.
#pragma once

#include <cstdio>
#include <string>

struct image_output {
    std::FILE* file = nullptr;
    bool direct = false;
    std::string temporary;  // the temporary name, empty for none
};

// Opens the image file `name` for writing. An existing plain file that the
// system would not let this run open for writing (a read-only one) is
// refused as the system refuses it, and stays as it is. Gives 0, or -1 with
// errno.
int open_image(const char* name, image_output& image);

// Closes the image file and gives it its name. Gives 0, or -1 with errno
// when a write, the close or the renaming failed; nothing is then left
// under the temporary name.
int finish_image(const char* name, image_output& image);

// Closes the image file and deletes what was written under the temporary
// name.
void abandon_image(image_output& image);
