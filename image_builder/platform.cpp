// SPDX-License-Identifier: MIT
#include "platform.h"

#include <sys/stat.h>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace platform {

#if defined(_WIN32)
namespace {

// Gives 0, or -1 when the file's identity cannot be had.
int file_identity(const char* name, BY_HANDLE_FILE_INFORMATION& identity) {
    // Opening for no access at all is enough to ask for the identity, and
    // does not disturb a file that another program has open.
    HANDLE file = CreateFileA(name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return -1;
    bool known = GetFileInformationByHandle(file, &identity) != 0;
    CloseHandle(file);
    return known ? 0 : -1;
}

}  // namespace
#endif

void prepare_standard_output() {
#if defined(_WIN32)
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

std::FILE* open_for_reading(const char* name) {
    struct stat status;
    if (stat(name, &status) == 0 && (status.st_mode & S_IFMT) == S_IFDIR) return nullptr;
    return std::fopen(name, "rb");
}

std::FILE* open_for_writing(const char* name) { return std::fopen(name, "wb"); }

bool same_file(const char* first, const char* second) {
#if defined(_WIN32)
    // The C library's stat gives no file identity here; the volume and the
    // file index of an open handle do.
    BY_HANDLE_FILE_INFORMATION first_identity;
    BY_HANDLE_FILE_INFORMATION second_identity;
    if (file_identity(first, first_identity) != 0 || file_identity(second, second_identity) != 0) return false;
    return first_identity.dwVolumeSerialNumber == second_identity.dwVolumeSerialNumber &&
           first_identity.nFileIndexHigh == second_identity.nFileIndexHigh &&
           first_identity.nFileIndexLow == second_identity.nFileIndexLow;
#else
    struct stat first_status;
    struct stat second_status;
    if (stat(first, &first_status) != 0 || stat(second, &second_status) != 0) return false;
    return first_status.st_dev == second_status.st_dev && first_status.st_ino == second_status.st_ino;
#endif
}

namespace {

bool is_plain_file(const char* name) {
    struct stat status;
    return stat(name, &status) == 0 && (status.st_mode & S_IFMT) == S_IFREG;
}

}  // namespace

file_start read_start_of_file(const char* name, std::uint8_t* buffer, std::size_t size) {
    file_start start;
    start.is_plain_file = is_plain_file(name);
    if (!start.is_plain_file) return start;
    std::FILE* file = std::fopen(name, "rb");
    if (file == nullptr) return start;
    start.count = std::fread(buffer, 1, size, file);
    start.readable = std::ferror(file) == 0;
    std::fclose(file);
    return start;
}

void delete_plain_file(const char* name) {
    if (is_plain_file(name)) std::remove(name);
}

}  // namespace platform
