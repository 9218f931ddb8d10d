// The few calls of the image builder that differ between operating systems.
#pragma once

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

}  // namespace platform
