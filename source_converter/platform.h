// The few calls that differ between operating systems. Everything else in the
// converter is written against these and the C++ standard library.
#pragma once

#include <cstddef>
#include <cstdio>

namespace platform {

// Sets standard output up so that the bytes written reach it unchanged (no
// second line-end conversion by the C library).
void prepare_standard_output();

// Opens an existing file for reading its bytes. A folder is not a file that
// can be read, as on DOS: for a folder this gives nullptr.
std::FILE* open_for_reading(const char* name);

// Creates or empties a file for writing bytes, or gives nullptr.
std::FILE* open_for_writing(const char* name);

// True when both names lead to one existing file, whatever the spelling,
// path or link; false when either does not exist.
bool same_file(const char* first, const char* second);

// Deletes a plain file; a name that leads to a device, a pipe or a folder is
// left alone.
void delete_file(const char* name);
void rename_file(const char* old_name, const char* new_name);

// Flushes standard output, then hands `command` to the system's command
// interpreter and waits until it has ended. Its outcome is not looked at.
void run_command(const char* command);

// Puts the full path of the running program file into `buffer` (terminated)
// and gives its length: from the system where it can tell, otherwise
// `argument_zero`. Gives 0 when no path is known or it does not fit.
std::size_t own_program_path(const char* argument_zero, char* buffer, std::size_t capacity);

}  // namespace platform
