// SPDX-License-Identifier: MIT
#include "converted_file_lock_system.h"

#include <cerrno>
#include <cstdlib>
#include <windows.h>

#include "ascii.h"
#include "console.h"
#include "messages.h"

namespace lock_system {

std::string full_name_of(const char* name) {
    char buffer[MAX_PATH * 4];
    DWORD length = GetFullPathNameA(name, static_cast<DWORD>(sizeof buffer), buffer, nullptr);
    return length != 0 && length < sizeof buffer ? std::string(buffer, length) : std::string(name);
}

std::string identity_of(const std::string& full_name) {
    // In one case, since Windows names files without regard to case, with
    // one kind of slash.
    std::string identity = full_name;
    for (char& c : identity) c = c == '/' ? '\\' : to_upper_ascii(c);
    return identity;
}

int open_lock(std::string_view key, const char* converted, lock_handle& handle) {
    // A named mutex of this session. A mutex whose owner ended without
    // letting it go is handed to the next waiter; the mutex goes when its
    // last handle is closed, so nothing stays behind a run.
    std::string name = "Local\\vokasm-" + std::string(key);
    HANDLE mutex = CreateMutexA(nullptr, FALSE, name.c_str());
    if (mutex == nullptr) {
        platform::error_write(no_lock_file_message, {name, platform::reason_text(EACCES), converted});
        return -1;
    }
    handle.object = reinterpret_cast<std::intptr_t>(mutex);
    return 0;
}

attempt try_lock(lock_handle& handle) {
    DWORD waited = WaitForSingleObject(reinterpret_cast<HANDLE>(handle.object), 20);
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) return attempt::taken;
    if (waited == WAIT_TIMEOUT) return attempt::busy;
    errno = EACCES;
    return attempt::failed;
}

// The mutex names no holder; the environment tells a nested run.
bool held_by_an_ancestor(const lock_handle&) { return false; }

void release_lock(lock_handle& handle) {
    ReleaseMutex(reinterpret_cast<HANDLE>(handle.object));
    close_lock(handle);
}

void close_lock(lock_handle& handle) {
    if (handle.object != -1) CloseHandle(reinterpret_cast<HANDLE>(handle.object));
    handle = lock_handle{};
}

void set_environment(const char* name, const char* value) { _putenv_s(name, value); }

}  // namespace lock_system
