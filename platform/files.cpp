// SPDX-License-Identifier: MIT
#include "files.h"

#include <cerrno>

#include "files_system.h"

namespace platform {

std::FILE* open_for_reading(const char* name) {
    if (kind_of_file(name) == file_kind::folder) {
        errno = EISDIR;
        return nullptr;
    }
    return files_system::open_file(name, "rb");
}

std::FILE* open_for_writing(const char* name) { return files_system::open_file(name, "wb"); }

int delete_file(const char* name) {
    // Only a plain file is ever deleted: an output named /dev/stdout or a
    // device must survive a failed conversion.
    if (kind_of_file(name) != file_kind::plain) return 0;
    return files_system::remove_file(name);
}

}  // namespace platform
