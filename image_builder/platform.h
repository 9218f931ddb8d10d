// SPDX-License-Identifier: MIT
// The few calls of the image builder that differ between operating systems.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace platform {

// Sets standard output up so that the bytes written reach it unchanged.
void prepare_standard_output();

// Opens an existing file for reading bytes; gives nullptr for a folder, which
// is no file that can be read, as on DOS.
std::FILE* open_for_reading(const char* name);

// True when both names lead to one existing file, whatever the spelling,
// path or link.
bool same_file(const char* first, const char* second);

// What stands under a name, and how it begins when it is a plain file.
struct file_start {
    bool is_plain_file = false;  // false for nothing, a device or a pipe
    bool readable = false;       // a plain file whose start could be read
    std::size_t count = 0;       // bytes of its start read into the buffer
};

// For a name that leads to an existing plain file, reads up to `size` bytes
// of its start into `buffer`.
file_start read_start_of_file(const char* name, std::uint8_t* buffer, std::size_t size);

// The image file being written. Where its name leads to a plain file, or
// to none yet, it is written under a temporary name beside it and takes its
// name only when it is whole, so that a failed or stopped run leaves the
// earlier image as it was; a device or a pipe is written directly.
struct image_output {
    std::FILE* file = nullptr;
    bool direct = false;
};

// Opens the image file `name` for writing. Gives 0, or -1 with errno.
int open_image(const char* name, image_output& image);

// Closes the image file and gives it its name. Gives 0, or -1 with errno
// when a write, the close or the renaming failed; nothing is then left
// under the temporary name.
int finish_image(const char* name, image_output& image);

// Closes the image file and deletes what was written under the temporary
// name.
void abandon_image(image_output& image);

// From here on the interrupt, quit, terminate and hang-up signals (Ctrl-C
// on Windows) first delete what was written under the temporary name.
void catch_stop_signals();

}  // namespace platform
