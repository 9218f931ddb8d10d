// SPDX-License-Identifier: MIT
#include "converted_file_lock_system.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <windows.h>

#include "ascii.h"
#include "console.h"
#include "messages.h"
#include "names_win32.h"

namespace lock_system {

namespace {

// `text` in upper case, as Windows compares file names: without regard to
// case, for every script.
std::wstring upper_case(const std::wstring& text) {
    if (text.empty()) return text;
    int length = static_cast<int>(text.size());
    int needed = LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, text.c_str(), length, nullptr, 0);
    if (needed <= 0) return text;
    std::wstring upper(static_cast<std::size_t>(needed), L'\0');
    if (LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, text.c_str(), length, upper.data(), needed) != needed) {
        return text;
    }
    return upper;
}

// The record of a pending object, in the user's own folder for temporary
// files; empty when there is none.
std::wstring record_name(std::string_view key) {
    wchar_t folder[MAX_PATH + 1];
    DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH) return {};
    std::wstring name(folder, length);
    name += L"vokasm-";
    for (char c : key) name.push_back(static_cast<wchar_t>(c));
    name += L".object-pending";
    return name;
}

}  // namespace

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
    std::wstring wide;
    if (platform::wide_from_utf8(full_name, wide) != 0) return full_name;
    for (wchar_t& c : wide) {
        if (c == L'/') c = L'\\';
    }
    // The folder by its volume and its file index, which every path that
    // leads to it shares: another drive letter (subst, a mapped share), a
    // link. The file name in upper case beside it, since the file may not
    // exist yet.
    std::size_t slash = wide.rfind(L'\\');
    if (slash != std::wstring::npos) {
        std::wstring folder = wide.substr(0, slash + 1);
        HANDLE handle = CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        BY_HANDLE_FILE_INFORMATION information;
        bool known = handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, &information) != 0;
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
        if (known) {
            char folder_identity[48];
            std::snprintf(folder_identity, sizeof folder_identity, "%08lX:%08lX%08lX\\",
                          information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow);
            return folder_identity + platform::utf8_from_wide(upper_case(wide.substr(slash + 1)));
        }
    }
    // A folder that cannot be opened: its path as it is spelt, in one case.
    return platform::utf8_from_wide(upper_case(wide));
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

void record_object_pending(std::string_view key, bool pending) {
    std::wstring name = record_name(key);
    if (name.empty()) return;
    if (!pending) {
        DeleteFileW(name.c_str());
        return;
    }
    // An empty file: being there is all it says.
    HANDLE record = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (record != INVALID_HANDLE_VALUE) CloseHandle(record);
}

bool object_pending_from_before(std::string_view key) {
    std::wstring name = record_name(key);
    return !name.empty() && GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace lock_system
