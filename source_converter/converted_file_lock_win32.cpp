// SPDX-License-Identifier: MIT
#include "converted_file_lock_system.h"

#include <cstdlib>
#include <windows.h>

#include "ascii.h"
#include "names_win32.h"

namespace lock_system {

std::string full_name_of(const char* name) {
    std::wstring wide;
    if (platform::wide_from_utf8(name, wide) != 0) return name;
    DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return name;
    std::wstring full(needed, L'\0');
    DWORD length = GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) return name;
    full.resize(length);
    return platform::utf8_from_wide(full);
}

std::string identity_of(const std::string& full_name) {
    // In one case, since Windows names files without regard to case, with
    // one kind of slash.
    std::string identity = full_name;
    for (char& c : identity) c = c == '/' ? '\\' : to_upper_ascii(c);
    return identity;
}

int open_lock(std::string_view key, const char*, std::intptr_t& handle) {
    // A named mutex of this session. A mutex whose owner ended without
    // letting it go is handed to the next waiter.
    std::string name = "Local\\vokasm-" + std::string(key);
    HANDLE mutex = CreateMutexA(nullptr, FALSE, name.c_str());
    if (mutex == nullptr) return -1;
    handle = reinterpret_cast<std::intptr_t>(mutex);
    return 0;
}

attempt try_lock(std::intptr_t handle) {
    DWORD waited = WaitForSingleObject(reinterpret_cast<HANDLE>(handle), 20);
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) return attempt::taken;
    return waited == WAIT_TIMEOUT ? attempt::busy : attempt::failed;
}

void close_lock(std::intptr_t handle) {
    ReleaseMutex(reinterpret_cast<HANDLE>(handle));
    CloseHandle(reinterpret_cast<HANDLE>(handle));
}

void set_environment(const char* name, const char* value) { _putenv_s(name, value); }

}  // namespace lock_system
