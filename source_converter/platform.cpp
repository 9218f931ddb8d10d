#include "platform.h"

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace platform {

#if defined(_WIN32)
namespace {

bool file_identity(const char* name, BY_HANDLE_FILE_INFORMATION& identity) {
    // Opening for no access at all is enough to ask for the identity, and
    // does not disturb a file that another program has open.
    HANDLE file = CreateFileA(name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool known = GetFileInformationByHandle(file, &identity) != 0;
    CloseHandle(file);
    return known;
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
    if (!file_identity(first, first_identity) || !file_identity(second, second_identity)) return false;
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

void delete_file(const char* name) {
    // Only a plain file is ever deleted: an output named /dev/stdout or a
    // device must survive a failed conversion.
    struct stat status;
    if (stat(name, &status) == 0 && (status.st_mode & S_IFMT) == S_IFREG) std::remove(name);
}

void rename_file(const char* old_name, const char* new_name) { std::rename(old_name, new_name); }

void run_command(const char* command) {
    std::fflush(nullptr);
    [[maybe_unused]] int outcome = std::system(command);
}

std::size_t own_program_path(const char* argument_zero, char* buffer, std::size_t capacity) {
    if (capacity == 0) return 0;
#if defined(_WIN32)
    DWORD length = GetModuleFileNameA(nullptr, buffer, static_cast<DWORD>(capacity));
    if (length != 0 && length < capacity) return length;
#elif defined(__linux__)
    ssize_t length = readlink("/proc/self/exe", buffer, capacity - 1);
    // A path that fills the buffer may have been cut short.
    if (length > 0 && static_cast<std::size_t>(length) < capacity - 1) {
        buffer[length] = '\0';
        return static_cast<std::size_t>(length);
    }
#endif
    if (argument_zero == nullptr) return 0;
    std::size_t length_of_argument = std::strlen(argument_zero);
    if (length_of_argument >= capacity) return 0;
    std::memcpy(buffer, argument_zero, length_of_argument + 1);
    return length_of_argument;
}

}  // namespace platform
