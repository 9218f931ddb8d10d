#include "platform.h"

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <filesystem>
#include <system_error>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace platform {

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
    // The C library's stat gives no file identity here.
    std::error_code error;
    return std::filesystem::equivalent(first, second, error);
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
