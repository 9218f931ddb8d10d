// SPDX-License-Identifier: MIT
#include "files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>

#include "arguments.h"
#include "files_system.h"
#include "names_win32.h"

// Every name reaches the system through its wide calls, converted from
// UTF-8: the ANSI calls would turn a character outside the ANSI code page
// into a look-alike, the name of another file.

namespace platform {

namespace {

HANDLE open_for_identity(const std::wstring& name) {
    // Opening for no access at all is enough to ask for the identity, and
    // does not disturb a file that another program has open.
    return CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Gives 0, or -1 when the file's identity cannot be had.
int handle_identity(HANDLE file, BY_HANDLE_FILE_INFORMATION& identity) {
    return GetFileInformationByHandle(file, &identity) != 0 ? 0 : -1;
}

int file_identity(const char* name, BY_HANDLE_FILE_INFORMATION& identity) {
    std::wstring wide;
    if (wide_from_utf8(name, wide) != 0) return -1;
    HANDLE file = open_for_identity(wide);
    if (file == INVALID_HANDLE_VALUE) return -1;
    int known = handle_identity(file, identity);
    CloseHandle(file);
    return known;
}

bool same_identity(const BY_HANDLE_FILE_INFORMATION& first, const BY_HANDLE_FILE_INFORMATION& second) {
    return first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}

bool starts_with_device_prefix(std::wstring_view name) {
    return name.size() >= 4 && (name[0] == L'\\' || name[0] == L'/') && (name[1] == L'\\' || name[1] == L'/') &&
           name[2] == L'.' && (name[3] == L'\\' || name[3] == L'/');
}

// True when the system's full path of `name` lies in the device namespace
// (\\.\NUL for "nul.asm"): the system's own word, which may know more
// device names than the list below, and fewer.
bool system_takes_for_device(const std::wstring& name) {
    wchar_t buffer[MAX_PATH];
    DWORD length = GetFullPathNameW(name.c_str(), MAX_PATH, buffer, nullptr);
    // A device's path is short; a longer one is a file's.
    return length > 0 && length < MAX_PATH && starts_with_device_prefix({buffer, length});
}

constexpr char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_letters(std::string_view text, std::string_view upper_case) {
    if (text.size() != upper_case.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (upper(text[i]) != upper_case[i]) return false;
    }
    return true;
}

// True for the names that Windows keeps for devices, as they stand before
// an extension: CON, PRN, AUX, NUL, COMn and LPTn with n 1-9 or a
// superscript 1, 2 or 3 (in UTF-8), CONIN$ and CONOUT$.
bool is_reserved_device_stem(std::string_view stem) {
    for (std::string_view name : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
        if (same_letters(stem, name)) return true;
    }
    if (stem.size() < 4 || (!same_letters(stem.substr(0, 3), "COM") && !same_letters(stem.substr(0, 3), "LPT"))) {
        return false;
    }
    std::string_view number = stem.substr(3);
    if (number.size() == 1) return number[0] >= '1' && number[0] <= '9';
    return number == "\xC2\xB9" || number == "\xC2\xB2" || number == "\xC2\xB3";
}

}  // namespace

namespace files_system {

std::FILE* open_file(const char* name, const char* mode) {
    std::wstring wide;
    if (wide_from_utf8(name, wide) != 0) return nullptr;
    std::wstring wide_mode;
    for (const char* c = mode; *c != '\0'; ++c) wide_mode.push_back(static_cast<wchar_t>(*c));
    return _wfopen(wide.c_str(), wide_mode.c_str());
}

int remove_file(const char* name) {
    std::wstring wide;
    if (wide_from_utf8(name, wide) != 0) return -1;
    if (DeleteFileW(wide.c_str()) != 0) return 0;
    DWORD error = GetLastError();
    // Windows keeps a read-only file from being deleted, where a POSIX system
    // deletes it from a folder that may be written: the attribute is cleared
    // first, and set again if the file still cannot be deleted.
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
        SetFileAttributesW(wide.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_READONLY}) != 0) {
        if (DeleteFileW(wide.c_str()) != 0) return 0;
        error = GetLastError();
        SetFileAttributesW(wide.c_str(), attributes);
    }
    errno = errno_of(error);
    return -1;
}

}  // namespace files_system

file_kind kind_of_file(const char* name) {
    std::wstring wide;
    if (wide_from_utf8(name, wide) != 0) return file_kind::missing;
    // A device is never opened to look at it: opening a serial port or a
    // printer may wait, or change it.
    if (names_reserved_device(name) || system_takes_for_device(wide)) return file_kind::other;
    HANDLE file = open_for_identity(wide);
    if (file == INVALID_HANDLE_VALUE) {
        // Found, but not to be opened: its attributes still tell.
        DWORD attributes = GetFileAttributesW(wide.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) return file_kind::missing;
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? file_kind::folder : file_kind::plain;
    }
    file_kind kind = file_kind::other;  // a pipe, a console
    BY_HANDLE_FILE_INFORMATION information;
    if (GetFileType(file) == FILE_TYPE_DISK && handle_identity(file, information) == 0) {
        kind = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? file_kind::folder : file_kind::plain;
    }
    CloseHandle(file);
    return kind;
}

bool names_reserved_device(const char* name) {
    std::string_view part = name;
    std::size_t separator = part.find_last_of("\\/");
    if (separator != std::string_view::npos) part.remove_prefix(separator + 1);
    if (part.size() >= 2 && part[1] == ':' && upper(part[0]) >= 'A' && upper(part[0]) <= 'Z') part.remove_prefix(2);
    // The stem ends at the first '.' or ':', without the blanks before it.
    std::string_view stem = part.substr(0, part.find_first_of(".:"));
    while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
    if (is_reserved_device_stem(stem)) return true;
    // A name written in the device namespace (\\.\pipe\...) names its device
    // on purpose; another that the system takes for a device does not.
    std::wstring wide;
    return wide_from_utf8(name, wide) == 0 && !starts_with_device_prefix(wide) && system_takes_for_device(wide);
}

void prepare_standard_output() {
    _setmode(_fileno(stdout), _O_BINARY);
    // The assembler's messages pass through standard error as bytes; the
    // programs' own lines there get their CR LF from console.cpp.
    _setmode(_fileno(stderr), _O_BINARY);
}

bool is_standard_output(const char* name) {
    BY_HANDLE_FILE_INFORMATION output;
    BY_HANDLE_FILE_INFORMATION file;
    HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr || handle_identity(handle, output) != 0) return false;
    return file_identity(name, file) == 0 && same_identity(output, file);
}

std::FILE* open_standard_output_copy() {
    std::fflush(stdout);
    int copy = _dup(1);
    if (copy < 0) return nullptr;
    _setmode(copy, _O_BINARY);
    std::FILE* stream = _fdopen(copy, "wb");
    if (stream == nullptr) _close(copy);
    return stream;
}

bool same_file(const char* first, const char* second) {
    // The C library's stat gives no file identity here; the volume and the
    // file index of an open handle do.
    BY_HANDLE_FILE_INFORMATION first_identity;
    BY_HANDLE_FILE_INFORMATION second_identity;
    if (file_identity(first, first_identity) != 0 || file_identity(second, second_identity) != 0) return false;
    return same_identity(first_identity, second_identity);
}

file_version version_of(const char* name) {
    BY_HANDLE_FILE_INFORMATION identity;
    std::wstring wide;
    if (wide_from_utf8(name, wide) != 0) return {};
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0 ||
        file_identity(name, identity) != 0) {
        return {};
    }
    auto join = [](DWORD high, DWORD low) { return static_cast<unsigned long long>(high) << 32 | low; };
    return {true, identity.dwVolumeSerialNumber, join(identity.nFileIndexHigh, identity.nFileIndexLow),
            join(identity.nFileSizeHigh, identity.nFileSizeLow),
            join(identity.ftLastWriteTime.dwHighDateTime, identity.ftLastWriteTime.dwLowDateTime)};
}

file_version version_of_open(std::FILE* file) {
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    BY_HANDLE_FILE_INFORMATION identity;
    if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK ||
        handle_identity(handle, identity) != 0 || (identity.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return {};
    }
    auto join = [](DWORD high, DWORD low) { return static_cast<unsigned long long>(high) << 32 | low; };
    return {true, identity.dwVolumeSerialNumber, join(identity.nFileIndexHigh, identity.nFileIndexLow),
            join(identity.nFileSizeHigh, identity.nFileSizeLow),
            join(identity.ftLastWriteTime.dwHighDateTime, identity.ftLastWriteTime.dwLowDateTime)};
}

std::FILE* open_for_writing_in_place(const char* name) {
    std::wstring wide;
    if (wide_from_utf8(name, wide) != 0) return nullptr;
    int descriptor = _wopen(wide.c_str(), _O_WRONLY | _O_CREAT | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (descriptor < 0) return nullptr;
    std::FILE* file = _fdopen(descriptor, "wb");
    if (file == nullptr) {
        _close(descriptor);
        errno = EMFILE;
    }
    return file;
}

int cut_to_length(std::FILE* file, unsigned long long length) {
    int descriptor = _fileno(file);
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    if (handle == INVALID_HANDLE_VALUE) return -1;
    // A device (NUL) or a pipe has no end to set.
    if (GetFileType(handle) != FILE_TYPE_DISK) return 0;
    return _chsize_s(descriptor, static_cast<long long>(length)) == 0 ? 0 : -1;
}

int check_writable(const char* name) {
    std::wstring wide;
    if (wide_from_utf8(name, wide) != 0) return -1;
    // The read-only attribute refuses every writer, an administrator too
    // (Wine run as root would open the file all the same).
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        errno = EACCES;
        return -1;
    }
    int descriptor = _wopen(wide.c_str(), _O_WRONLY | _O_BINARY);
    if (descriptor < 0) return -1;
    _close(descriptor);
    return 0;
}

int remove_entry(const char* name) {
    std::wstring wide;
    if (wide_from_utf8(name, wide) != 0) return -1;
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return 0;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        errno = EISDIR;
        return -1;
    }
    // DeleteFile removes a symbolic link itself, and a read-only file only
    // without that attribute.
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        SetFileAttributesW(wide.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    }
    if (DeleteFileW(wide.c_str()) != 0 || GetLastError() == ERROR_FILE_NOT_FOUND) return 0;
    set_errno_from_last_error();
    return -1;
}

std::FILE* create_afresh(const char* name) {
    if (remove_entry(name) != 0) return nullptr;
    std::wstring wide;
    if (wide_from_utf8(name, wide) != 0) return nullptr;
    int descriptor = _wopen(wide.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (descriptor < 0) return nullptr;
    std::FILE* file = _fdopen(descriptor, "wb");
    if (file == nullptr) {
        _close(descriptor);
        DeleteFileW(wide.c_str());
        errno = EMFILE;
    }
    return file;
}

int rename_file(const char* old_name, const char* new_name) {
    std::wstring old_wide;
    std::wstring new_wide;
    if (wide_from_utf8(old_name, old_wide) != 0 || wide_from_utf8(new_name, new_wide) != 0) return -1;
    // The C library's rename does not replace a file.
    if (MoveFileExW(old_wide.c_str(), new_wide.c_str(), MOVEFILE_REPLACE_EXISTING) != 0) return 0;
    set_errno_from_last_error();
    return -1;
}

std::FILE* create_temporary_beside(const char* name, std::string_view stem, std::string& temporary) {
    // The process number, which no other run has now, makes the name its own.
    char number[16];
    std::snprintf(number, sizeof number, "%06d", _getpid() % 1000000);
    temporary = name;
    temporary += stem;
    temporary += number;
    std::wstring wide;
    if (wide_from_utf8(temporary, wide) != 0) return nullptr;
    // Others may delete it while it is open: a stop signal's handler removes
    // it so, before the program ends.
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        set_errno_from_last_error();
        return nullptr;
    }
    int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
    std::FILE* stream = descriptor >= 0 ? _fdopen(descriptor, "wb") : nullptr;
    if (stream == nullptr) {
        if (descriptor >= 0) {
            _close(descriptor);
        } else {
            CloseHandle(file);
        }
        DeleteFileW(wide.c_str());
        errno = EMFILE;
    }
    return stream;
}

bool program_found(std::string_view name) {
    if (name.empty()) return false;
    auto exists = [](const std::string& path) {
        std::wstring wide;
        if (wide_from_utf8(path, wide) != 0) return false;
        DWORD attributes = GetFileAttributesW(wide.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    };
    // The name as it stands where it has an extension, else with each of
    // PATHEXT's.
    std::string extensions = environment_variable("PATHEXT");
    std::string_view known = !extensions.empty() ? std::string_view(extensions) : ".COM;.EXE;.BAT;.CMD";
    std::size_t file_start = name.find_last_of("/\\:");
    bool has_extension = name.find('.', file_start == std::string_view::npos ? 0 : file_start + 1) != std::string_view::npos;
    auto found_as = [&](const std::string& base) {
        if (has_extension && exists(base)) return true;
        std::string_view rest = known;
        while (!rest.empty()) {
            std::size_t end = rest.find(';');
            std::string_view extension = rest.substr(0, end);
            if (!extension.empty() && exists(base + std::string(extension))) return true;
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
        }
        return false;
    };
    if (file_start != std::string_view::npos) return found_as(std::string(name));
    if (found_as(std::string(name))) return true;  // the current folder
    std::string path = environment_variable("PATH");
    std::string_view rest = path;
    while (!rest.empty()) {
        std::size_t end = rest.find(';');
        std::string folder(rest.substr(0, end));
        if (!folder.empty()) {
            if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
            if (found_as(folder + std::string(name))) return true;
        }
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return false;
}

std::string absolute_name(std::string_view name) {
    std::wstring given;
    if (wide_from_utf8(name.empty() ? std::string_view(".") : name, given) != 0) return std::string(name);
    DWORD needed = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return std::string(name);
    std::wstring full(needed, L'\0');
    DWORD length = GetFullPathNameW(given.c_str(), needed, full.data(), nullptr);
    return length != 0 && length < needed ? utf8_from_wide({full.data(), length}) : std::string(name);
}

std::string own_program_path(const char* argument_zero) {
    // The longest path that the wide calls take.
    std::wstring buffer(32768, L'\0');
    DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length != 0 && length < buffer.size()) return utf8_from_wide({buffer.data(), length});
    return argument_zero != nullptr ? argument_zero : "";
}

}  // namespace platform
