// SPDX-License-Identifier: MIT
// The lock that a run holds on its converted file, from its opening until the
// object file has its name, so that runs which share a converted file (make
// -j in one folder) take turns. It is an operating-system lock in a folder
// of the user's own (POSIX) or the user's session (Windows), so that no other
// user can hold it, and it goes with its process, however that ends; a run
// that ends removes its lock file. A run that would wait for a run by which
// it was started fails at once instead of waiting for ever: each run names
// the converted files it holds in its environment, and on POSIX systems its
// process number stands in the lock file, against the waiting run's own
// ancestors.
#pragma once

#include <string>

#include "converted_file_lock_system.h"
#include "outcome.h"

class converted_file_lock {
public:
    converted_file_lock() = default;
    ~converted_file_lock();
    converted_file_lock(const converted_file_lock&) = delete;
    converted_file_lock& operator=(const converted_file_lock&) = delete;

    // Waits for and takes the lock for the converted file `name`, saying on
    // standard error what it waits for once a second has passed. Gives done
    // when it holds the lock; failed, having said why, when no lock can be
    // had or a run that started this one holds it; stopped when a stop
    // signal came while it waited. Holding the lock, it deletes
    // `object_name` (the converted file's object name, or nullptr for none)
    // when a run before it was ended outright while its object was pending
    // there.
    outcome take(const char* name, const char* object_name);

    // Says that the assembler's object may stand under the converted file's
    // object name (`pending` true: from just before the assembler runs),
    // and then that it has its final name or is gone. Where the system keeps
    // such a record (Windows), it outlives a run that is ended outright.
    void object_pending(bool pending);

private:
    lock_system::lock_handle handle_;
    std::string key_;  // the converted file's key
    bool held_ = false;
    bool object_pending_ = false;
};
