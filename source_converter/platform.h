// SPDX-License-Identifier: MIT
// The few calls that differ between operating systems. Everything else in the
// converter is written against these and the C++ standard library.
#pragma once

#include <cstddef>
#include <cstdio>

namespace platform {

#if defined(_WIN32)
// On Windows, as on DOS, '/' starts an option on the command line too, and
// '\\' and ':' end a folder or drive part of a path.
inline constexpr bool slash_starts_option = true;
constexpr bool is_path_separator(char c) { return c == '/' || c == '\\' || c == ':'; }
#else
// On POSIX systems '/' begins an absolute path, so only '-' starts an option.
inline constexpr bool slash_starts_option = false;
constexpr bool is_path_separator(char c) { return c == '/'; }
#endif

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

// True when `name` leads to an existing file of any kind.
bool file_exists(const char* name);

// Deletes a plain file; a name that leads to a device, a pipe or a folder is
// left alone.
void delete_file(const char* name);
// Gives 0, or -1 when the file could not be renamed.
int rename_file(const char* old_name, const char* new_name);

// How the command interpreter ended.
enum class command_end {
    not_started,  // the interpreter could not be run
    exited,       // it ended by itself, with `code`
    interrupted,  // it was ended by `code`, an interrupt or quit signal
    killed,       // it was ended by `code`, some other signal
};
struct command_result {
    command_end end;
    int code;  // the exit status, or the signal
};

// Flushes standard output, then hands `command` to the system's command
// interpreter and waits until it has ended.
command_result run_command(const char* command);

// The signal that is to end the run, once a step has been stopped by one;
// 0 while none has. It is recorded once, where it is seen.
int stop_signal();
void record_stop_signal(int signal_number);

// Ends the program as if `signal_number` had ended it, as a shell expects of
// a program whose child was interrupted. Does not come back.
[[noreturn]] void end_by_signal(int signal_number);

// An operating-system lock on the folder that holds a file: a second run
// that takes the lock of the same folder waits until the first has let it
// go. The lock goes with its process, however that ends, so nothing is left
// to block later runs.
class folder_lock {
public:
    // Waits for and takes the lock of the folder of `file_name`. Where the
    // folder cannot be locked (it cannot be opened) the run goes on without.
    explicit folder_lock(const char* file_name);
    ~folder_lock();
    folder_lock(const folder_lock&) = delete;
    folder_lock& operator=(const folder_lock&) = delete;

private:
#if defined(_WIN32)
    void* handle_ = nullptr;
#else
    int descriptor_ = -1;
#endif
};

// Puts the full path of the running program file into `buffer` (terminated)
// and gives its length: from the system where it can tell, otherwise
// `argument_zero`. Gives 0 when no path is known or it does not fit.
std::size_t own_program_path(const char* argument_zero, char* buffer, std::size_t capacity);

}  // namespace platform
