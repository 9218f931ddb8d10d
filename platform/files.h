// SPDX-License-Identifier: MIT
// Files as both programs need them from the system. Calls that give -1 or
// nullptr for a failure leave the system's reason in errno.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

enum class file_kind { missing, plain, folder, other };  // other: a device, a pipe

// What stands under `name`, links followed. On Windows a name that the
// system takes for a device (NUL, CON, COM1, \\.\...) is `other`, without
// opening it.
file_kind kind_of_file(const char* name);

// True when the last part of `name` is a name that Windows keeps for a
// device: NUL, CON, AUX, PRN, COM1-COM9 or LPT1-LPT9 (also with a
// superscript digit 1, 2 or 3), CONIN$ or CONOUT$, in any case, with any
// extension or trailing blanks; or one that this system takes for a device.
// Opening it opens the device, not a file of that name. Always false on
// POSIX systems, where such names are plain file names.
bool names_reserved_device(const char* name);

inline bool file_exists(const char* name) { return kind_of_file(name) != file_kind::missing; }

// Opens an existing file for reading its bytes. A folder is no file that can
// be read, as on DOS: for a folder this gives nullptr, with EISDIR.
std::FILE* open_for_reading(const char* name);

// Creates or empties a file for writing bytes.
std::FILE* open_for_writing(const char* name);

// Opens `name` for writing bytes from its start without emptying it, and
// creates it where nothing stands, links followed: a file that is still to
// be read (an include file that turns out to be the output) keeps its bytes
// until they are written over. cut_to_length gives it its end when whole.
std::FILE* open_for_writing_in_place(const char* name);

// Ends the plain file that `file` writes after its first `length` bytes; a
// device or a pipe is left as it is. Gives 0, or -1.
int cut_to_length(std::FILE* file, unsigned long long length);

// Makes `name` a new file for writing bytes, whatever stood there: an
// existing file, a link or any other entry but a folder is removed first
// (a link itself, never what it leads to), and the new file is created only
// where nothing stands, so that no link that someone puts there meanwhile
// is followed. Gives nullptr, with the system's reason, when it cannot.
std::FILE* create_afresh(const char* name);

// Removes what stands under `name`: a file, a link (never what it leads
// to) or any other entry but a folder. Gives 0, also when nothing stands
// there; -1 when it could not be removed (a folder among them).
int remove_entry(const char* name);

// Opens the existing file `name` for writing and closes it again, without
// changing it: gives 0 when the system lets this run write it, or -1 with
// the system's reason (a read-only file, for one). A file that is replaced
// by renaming another over it is never opened itself; this asks what
// opening it would say.
int check_writable(const char* name);

// Sets standard output and standard error up so that the bytes written
// reach them unchanged (no second line-end conversion by the C library).
void prepare_standard_output();

// True when `name` leads to the very file, pipe or device that standard
// output writes (as /dev/stdout does).
bool is_standard_output(const char* name);

// A stream of its own onto the file that standard output writes, which goes
// on where standard output stands; nullptr when there is none.
std::FILE* open_standard_output_copy();

// True when both names lead to one existing file, whatever the spelling,
// path or link; false when either does not exist.
bool same_file(const char* first, const char* second);

// A plain file as it stands: which file it is, its size and when it was
// last written; `exists` is false where no plain file stands (a link, a
// folder or nothing).
struct file_version {
    bool exists = false;
    unsigned long long device = 0, index = 0, size = 0, written = 0;
};
file_version version_of(const char* name);

// The same for the file that the open stream `file` reads or writes,
// wherever its name led; `exists` is false for a device or a pipe.
file_version version_of_open(std::FILE* file);

// True when both are the same plain file, unchanged.
inline bool same_version(const file_version& first, const file_version& second) {
    return first.exists && second.exists && first.device == second.device && first.index == second.index &&
           first.size == second.size && first.written == second.written;
}

// Deletes a plain file. Gives 0, also when there is no such file or it is a
// device, a pipe or a folder, which are left alone; -1 when it could not be
// deleted.
int delete_file(const char* name);

// Gives `old_name` the name `new_name`, replacing a file of that name. Gives
// 0, or -1.
int rename_file(const char* old_name, const char* new_name);

// Creates a new file for writing bytes in the folder of `name`, under a name
// of its own that begins with `name` and `stem`, which goes into
// `temporary`. It gets the permissions that `name` has, or that a new file
// would get. Gives nullptr when it cannot be created.
std::FILE* create_temporary_beside(const char* name, std::string_view stem, std::string& temporary);

// Whether the command interpreter would find a program under `name`, the
// first word of a command: a path to a program file as it stands, or a bare
// name in the folders of PATH (on Windows the current folder first, and
// with each extension of PATHEXT where the name has none).
bool program_found(std::string_view name);

// `name` made absolute against the current folder; as it stands where it is
// absolute already, or where the current folder cannot be had.
std::string absolute_name(std::string_view name);

// The full path of the running program file, from the system where it can
// tell, otherwise `argument_zero`; empty when none is known.
std::string own_program_path(const char* argument_zero);

}  // namespace platform
