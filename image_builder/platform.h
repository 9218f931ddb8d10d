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

// Creates or empties a file for writing bytes, or gives nullptr.
std::FILE* open_for_writing(const char* name);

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

// Deletes the file when it is a plain one; devices and pipes are left alone.
void delete_plain_file(const char* name);

}  // namespace platform
