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

// Opens the lock object of `key`. Gives 0, or -1 having said on standard
// error why there is none (`name` being the converted file).
int open_lock(std::string_view key, const char* name, std::intptr_t& handle);

enum class attempt { taken, busy, failed };

// Tries to take the lock; when it is busy, waits a moment, at most 20 ms,
// for it to be let go.
attempt try_lock(std::intptr_t handle);

void close_lock(std::intptr_t handle);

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
