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

}  // namespace lock_system
