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

namespace platform {

namespace {

// Gives 0, or -1 when the file's identity cannot be had.
int handle_identity(HANDLE file, BY_HANDLE_FILE_INFORMATION& identity) {
    return GetFileInformationByHandle(file, &identity) != 0 ? 0 : -1;
}

int file_identity(const char* name, BY_HANDLE_FILE_INFORMATION& identity) {
    // Opening for no access at all is enough to ask for the identity, and
    // does not disturb a file that another program has open.
    HANDLE file = CreateFileA(name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return -1;
    int known = handle_identity(file, identity);
    CloseHandle(file);
    return known;
}

bool same_identity(const BY_HANDLE_FILE_INFORMATION& first, const BY_HANDLE_FILE_INFORMATION& second) {
    return first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}

}  // namespace

void prepare_standard_output() { _setmode(_fileno(stdout), _O_BINARY); }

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
    DWORD attributes = GetFileAttributesA(name);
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

int check_writable(const char* name) {
    // A file with the read-only attribute is refused here with EACCES.
    int descriptor = _open(name, _O_WRONLY | _O_BINARY);
    if (descriptor < 0) return -1;
    _close(descriptor);
    return 0;
}

int remove_entry(const char* name) {
    DWORD attributes = GetFileAttributesA(name);
    if (attributes == INVALID_FILE_ATTRIBUTES) return 0;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        errno = EISDIR;
        return -1;
    }
    // DeleteFile removes a symbolic link itself, and a read-only file only
    // without that attribute.
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) SetFileAttributesA(name, attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    if (DeleteFileA(name) != 0 || GetLastError() == ERROR_FILE_NOT_FOUND) return 0;
    errno = EACCES;
    return -1;
}

std::FILE* create_afresh(const char* name) {
    if (remove_entry(name) != 0) return nullptr;
    int descriptor = _open(name, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (descriptor < 0) return nullptr;
    std::FILE* file = _fdopen(descriptor, "wb");
    if (file == nullptr) {
        _close(descriptor);
        DeleteFileA(name);
        errno = EMFILE;
    }
    return file;
}

int rename_file(const char* old_name, const char* new_name) {
    // The C library's rename does not replace a file.
    if (MoveFileExA(old_name, new_name, MOVEFILE_REPLACE_EXISTING) != 0) return 0;
    errno = EACCES;
    return -1;
}

std::FILE* create_temporary_beside(const char* name, std::string_view stem, std::string& temporary) {
    // The process number, which no other run has now, makes the name its own.
    char number[16];
    std::snprintf(number, sizeof number, "%06d", _getpid() % 1000000);
    temporary = name;
    temporary += stem;
    temporary += number;
    int descriptor = _open(temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (descriptor < 0) return nullptr;
    std::FILE* file = _fdopen(descriptor, "wb");
    if (file == nullptr) {
        _close(descriptor);
        DeleteFileA(temporary.c_str());
        errno = EMFILE;
    }
    return file;
}

bool program_found(std::string_view name) {
    if (name.empty()) return false;
    auto exists = [](const std::string& path) {
        DWORD attributes = GetFileAttributesA(path.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    };
    // The name as it stands where it has an extension, else with each of
    // PATHEXT's.
    const char* extensions = std::getenv("PATHEXT");
    std::string_view known = extensions != nullptr ? extensions : ".COM;.EXE;.BAT;.CMD";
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
    const char* path = std::getenv("PATH");
    std::string_view rest = path != nullptr ? path : "";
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
    std::string given(name.empty() ? std::string_view(".") : name);
    char buffer[MAX_PATH * 4];
    DWORD length = GetFullPathNameA(given.c_str(), static_cast<DWORD>(sizeof buffer), buffer, nullptr);
    return length != 0 && length < sizeof buffer ? std::string(buffer, length) : std::string(name);
}

std::string own_program_path(const char* argument_zero) {
    char buffer[MAX_PATH * 4];
    DWORD length = GetModuleFileNameA(nullptr, buffer, static_cast<DWORD>(sizeof buffer));
    if (length != 0 && length < sizeof buffer) return std::string(buffer, length);
    return argument_zero != nullptr ? argument_zero : "";
}

}  // namespace platform
