// SPDX-License-Identifier: MIT
// The few calls that differ between operating systems. Everything else in the
// converter is written against these and the C++ standard library. Calls
// that give -1 for a failure leave the system's reason in errno.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>

#include "fixed_text.h"
#include "outcome.h"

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

// Gives the program every page of the `size` bytes at `start`, memory it has
// not used before, as writing to each page would: in one call to the system
// where it has one, so that a buffer taken whole at the start costs a short
// run less; elsewhere by writing zeros to every byte.
void take_pages(char* start, std::size_t size);

// Sets disk space aside for the `size` bytes that follow the file's current
// position, without changing the file's size, so that the writes there find
// it ready. Gives -1 where the system or the file (a pipe, a device, a file
// system without it) cannot; the writes then work as they would without it.
int reserve_space_ahead(std::FILE* file, std::size_t size);

// Gives back whatever space set aside lies beyond the file's end; the file's
// bytes stay as they are.
int release_space_ahead(std::FILE* file);

// From here on the interrupt, quit, terminate and hang-up signals (Ctrl-C
// and Ctrl-Break on Windows) no longer end the program at once: each is
// recorded as the stop signal, which the steps look at, so that the run can
// clean up and then end by it.
void catch_stop_signals();

// The signal that is to end the run, once one has come or has stopped the
// assembler; 0 while none has. It is recorded once, where it is seen.
int stop_signal();
void record_stop_signal(int signal_number);

// Ends the program as if `signal_number` had ended it, as a shell or make
// expects of a program that was interrupted. Does not come back.
[[noreturn]] void end_by_signal(int signal_number);

// Opens an existing file for reading its bytes. A folder is not a file that
// can be read, as on DOS: for a folder this gives nullptr.
std::FILE* open_for_reading(const char* name);

// Creates or empties a file for writing bytes, or gives nullptr.
std::FILE* open_for_writing(const char* name);

// True when `name` leads to the very file, pipe or device that standard
// output writes (as /dev/stdout does).
bool is_standard_output(const char* name);

// A stream of its own onto the file that standard output writes, which goes
// on where standard output stands; nullptr when there is none.
std::FILE* open_standard_output_copy();

// True when both names lead to one existing file, whatever the spelling,
// path or link; false when either does not exist.
bool same_file(const char* first, const char* second);

// True when `name` leads to an existing file of any kind.
bool file_exists(const char* name);

// Deletes a plain file. Gives 0, also when there is no such file or it is a
// device, a pipe or a folder, which are left alone; -1 when it could not be
// deleted.
int delete_file(const char* name);

// Gives 0, or -1 when the file could not be renamed.
int rename_file(const char* old_name, const char* new_name);

// Where the assembler's output goes while it runs: each piece as it comes,
// from its standard output or its standard error, and a call when nothing
// more has come for a moment, so that text held back can go out.
struct output_relay {
    void (*piece)(void* context, bool from_standard_error, std::string_view bytes);
    void (*quiet)(void* context);
    void* context;
};

// How the command interpreter ended.
enum class command_end {
    not_started,  // the interpreter could not be run; errno says why
    exited,       // it ended by itself, with `code`
    signalled,    // it was ended by the signal `code`
};
struct command_result {
    command_end end;
    int code;  // the exit status, or the signal
};

// Flushes standard output, then hands `command` to the system's command
// interpreter and waits until it has ended, handing what it prints on its
// standard output and standard error to `relay`. A stop signal that comes
// meanwhile is passed on to the interpreter.
command_result run_command(const char* command, output_relay relay);

// True for the signals of the terminal's interrupt keys: Ctrl-C, and
// Ctrl-backslash where there is such a signal.
bool is_interrupt(int signal_number);

// Sets a variable of the environment that the programs started later see.
void set_environment(const char* name, const char* value);

// The full path of `name`: its folder's full path and its file name, as far
// as the folder exists. Gives 0, or -1 when it does not fit.
int full_path(const char* name, path_text& path);

// An operating-system lock for a converted file, named after its full path
// in the user's own runtime folder (POSIX) or session (Windows), so that no
// other user can hold it. A second run that wants the lock for the same file
// waits until the first has let it go; the lock goes with its process,
// however that ends.
class file_lock {
public:
    file_lock() = default;
    ~file_lock();
    file_lock(const file_lock&) = delete;
    file_lock& operator=(const file_lock&) = delete;

    // Waits for and takes the lock for `full_name`, saying on standard error
    // what it waits for once a second has passed. Gives done when it holds
    // the lock, and also when no lock can be had (the run then goes on
    // without, having said so); stopped when a stop signal came while it
    // waited.
    outcome take(const char* full_name);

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
