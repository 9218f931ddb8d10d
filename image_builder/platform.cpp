#include "platform.h"

#include <sys/stat.h>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <filesystem>
#include <system_error>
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

}  // namespace platform
