// SPDX-License-Identifier: MIT
#include "files.h"

#include <cerrno>
#include <sys/stat.h>

namespace platform {

file_kind kind_of_file(const char* name) {
    struct stat status;
    if (stat(name, &status) != 0) return file_kind::missing;
    if ((status.st_mode & S_IFMT) == S_IFREG) return file_kind::plain;
    if ((status.st_mode & S_IFMT) == S_IFDIR) return file_kind::folder;
    return file_kind::other;
}

std::FILE* open_for_reading(const char* name) {
    if (kind_of_file(name) == file_kind::folder) {
        errno = EISDIR;
        return nullptr;
    }
    return std::fopen(name, "rb");
}

std::FILE* open_for_writing(const char* name) { return std::fopen(name, "wb"); }

int delete_file(const char* name) {
    // Only a plain file is ever deleted: an output named /dev/stdout or a
    // device must survive a failed conversion.
    if (kind_of_file(name) != file_kind::plain) return 0;
    return std::remove(name) == 0 ? 0 : -1;
}

}  // namespace platform
