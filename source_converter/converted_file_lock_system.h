// SPDX-License-Identifier: MIT
// What the lock of the converted file asks of the system, one file per
// system; converted_file_lock.cpp holds the rest.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lock_system {

// The converted file's full path: its folder's, links resolved, and its name
// (the file may not exist yet).
std::string full_name_of(const char* name);

// The text that names the converted file whatever its spelling, from its
// full path: in the way the system compares file names.
std::string identity_of(const std::string& full_name);

// A lock object of the system, open or not: its handle, and where a lock
// is a file, the handle of its folder and its name there.
struct lock_handle {
    std::intptr_t object = -1;
    std::intptr_t folder = -1;
    std::string file;
};

// Opens the lock object of `key`, in a place that no other user can create
// or hold. Gives 0, or -1 having said on standard error why there is none
// (`name` being the converted file).
int open_lock(std::string_view key, const char* name, lock_handle& handle);

// taken: this run holds the lock. busy: another run holds it, and this one
// waited a moment, at most 20 ms, for it to be let go. gone: the lock was
// let go and its object removed meanwhile, so that it must be opened
// again. failed: the system's reason is in errno.
enum class attempt { taken, busy, gone, failed };

attempt try_lock(lock_handle& handle);

// Whether the run that holds the lock is one by which this run was started,
// through any number of programs between: it would wait for ever. False
// where the system cannot tell.
bool held_by_an_ancestor(const lock_handle& handle);

// Lets the lock go, after removing its object while it still holds it, so
// that no lock object stays behind the run.
void release_lock(lock_handle& handle);

// Closes a lock object that this run does not hold.
void close_lock(lock_handle& handle);

void set_environment(const char* name, const char* value);

// A run that the system ends outright (a task ended, a console closed
// before the run has cleaned up) may leave what its assembler wrote under
// the converted file's object name. On Windows, where that is common, the
// run keeps a record beside the lock of `key` while its assembler runs and
// its object has neither its final name nor is gone, so that the next run
// that takes the lock can remove the object. POSIX systems keep no record.

// Makes the record (`pending` true) or deletes it.
void record_object_pending(std::string_view key, bool pending);

// True when the record is there: a run that held the lock of `key` was
// ended while its object was pending.
bool object_pending_from_before(std::string_view key);

}  // namespace lock_system
