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
#include <string>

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
    // it waited. Holding the lock, it deletes `object_name` (the converted
    // file's object name, or nullptr for none) when a run before it was
    // ended outright while its object was pending there.
    outcome take(const char* name, const char* object_name);

    // Says that the assembler's object may stand under the converted file's
    // object name (`pending` true: from just before the assembler runs),
    // and then that it has its final name or is gone. Where the system keeps
    // such a record (Windows), it outlives a run that is ended outright.
    void object_pending(bool pending);

private:
    std::intptr_t handle_ = -1;  // the system's lock, -1 while none is held
    std::string key_;            // the converted file's key
    bool object_pending_ = false;
};
