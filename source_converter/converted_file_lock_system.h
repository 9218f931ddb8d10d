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

}  // namespace lock_system
