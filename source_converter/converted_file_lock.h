// SPDX-License-Identifier: MIT
// The lock that a run holds on its converted file, from its opening until the
// object file has its name, so that runs which share a converted file (make
// -j in one folder) take turns. It is an operating-system lock in the user's
// own runtime folder (POSIX) or session (Windows), so that no other user can
// hold it, and it goes with its process, however that ends. Each run names
// the converted files it holds in its environment, so that a run that its
// own assembler command starts fails at once instead of waiting for ever.
#pragma once

#include <cstdint>

#include "outcome.h"

class converted_file_lock {
public:
    converted_file_lock() = default;
    ~converted_file_lock();
    converted_file_lock(const converted_file_lock&) = delete;
    converted_file_lock& operator=(const converted_file_lock&) = delete;

    // Waits for and takes the lock for the converted file `name`, saying on
    // standard error what it waits for once a second has passed. Gives done
    // when it holds the lock, and also when no lock can be had (the run then
    // goes on without, having said so); failed, having said why, when a run
    // that started this one holds it; stopped when a stop signal came while
    // it waited.
    outcome take(const char* name);

private:
    std::intptr_t handle_ = -1;  // the system's lock, -1 while none is held
};
