// SPDX-License-Identifier: MIT
#include "converted_file_lock.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "console.h"
#include "converted_file_lock_system.h"
#include "files.h"
#include "messages.h"
#include "stop_signals.h"

namespace {

// The environment variable in which each run names the converted files that
// it holds, for the runs that its assembler starts.
constexpr const char* files_in_use_variable = "VOKASM_FILES_IN_USE";

// A key of 16 hexadecimal digits for a file's identity: FNV-1a, 64 bits. Two
// different files give one key about once in 10^19.
std::string key_of(std::string_view identity) {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (char c : identity) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ULL;
    }
    std::string key(16, '0');
    for (int i = 15; i >= 0; --i) {
        key[static_cast<std::size_t>(i)] = "0123456789abcdef"[hash & 0xF];
        hash >>= 4;
    }
    return key;
}

// The converted files that the runs which started this one hold, as this
// run found them in its environment.
const std::string& inherited_files_in_use() {
    static const std::string inherited = [] {
        const char* held = std::getenv(files_in_use_variable);
        return std::string(held != nullptr ? held : "");
    }();
    return inherited;
}

// True when a run that started this one holds the converted file of `key`.
bool held_by_a_parent(std::string_view key) {
    std::string_view rest = inherited_files_in_use();
    while (rest.size() >= key.size()) {
        if (rest.substr(0, key.size()) == key) return true;
        std::size_t comma = rest.find(',');
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return false;
}

// Names the converted file of `key`, with those of the runs before, for the
// runs that this one starts.
void name_for_children(std::string_view key) {
    std::string held = inherited_files_in_use();
    if (!held.empty()) held += ',';
    held += key;
    lock_system::set_environment(files_in_use_variable, held.c_str());
}

}  // namespace

outcome converted_file_lock::take(const char* output_name, const char* object_name) {
    std::string full_name = lock_system::full_name_of(output_name);
    const char* name = full_name.c_str();
    std::string key = key_of(lock_system::identity_of(full_name));
    if (held_by_a_parent(key)) {
        platform::error_write(in_use_by_parent_message, {name});
        return outcome::failed;
    }
    // Tries at once, then every 20 ms; after a second it says what it waits
    // for, once. A lock that its holder removed as it let it go is opened
    // anew.
    int tries = 0;
    for (;;) {
        if (lock_system::open_lock(key, name, handle_) != 0) return outcome::failed;
        lock_system::attempt attempt = lock_system::try_lock(handle_);
        while (attempt == lock_system::attempt::busy) {
            if (lock_system::held_by_an_ancestor(handle_)) {
                lock_system::close_lock(handle_);
                platform::error_write(in_use_by_parent_message, {name});
                return outcome::failed;
            }
            if (platform::stop_signal() != 0) {
                lock_system::close_lock(handle_);
                return outcome::stopped;
            }
            if (++tries == 50) platform::error_write(waiting_message, {name});
            attempt = lock_system::try_lock(handle_);
        }
        if (attempt == lock_system::attempt::taken) break;
        int reason = errno;
        lock_system::close_lock(handle_);
        if (attempt == lock_system::attempt::failed) {
            platform::error_write(lock_failed_message, {name, platform::reason_text(reason)});
            return outcome::failed;
        }
    }
    held_ = true;
    key_ = key;
    // What a run ended outright left: its own object, which no run since has
    // touched, since each would have taken this lock and found the record.
    if (object_name != nullptr && lock_system::object_pending_from_before(key)) {
        if (platform::delete_file(object_name) == 0) {
            lock_system::record_object_pending(key, false);
        } else {
            platform::error_write(leftover_not_deleted_message, {object_name, platform::reason_text(errno)});
        }
    }
    name_for_children(key);
    return outcome::done;
}

void converted_file_lock::object_pending(bool pending) {
    if (!held_ || pending == object_pending_) return;
    lock_system::record_object_pending(key_, pending);
    object_pending_ = pending;
}

converted_file_lock::~converted_file_lock() {
    if (!held_) return;
    object_pending(false);
    lock_system::release_lock(handle_);
}
