// SPDX-License-Identifier: MIT
#include "converted_file_lock_system.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "console.h"
#include "messages.h"

namespace lock_system {

namespace {

// The user's own folder for the lock files: $XDG_RUNTIME_DIR, or else
// /tmp/vokasm-UID, made for the user alone. Only a folder that belongs to
// the user and that no one else may write into is taken, so that no other
// user can hold a lock of this run's. Gives 0, or -1 when there is none.
int runtime_folder(std::string& folder) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        folder = runtime;
    } else {
        folder = "/tmp/vokasm-" + std::to_string(geteuid());
        mkdir(folder.c_str(), 0700);
    }
    struct stat status;
    if (lstat(folder.c_str(), &status) != 0) return -1;
    if (!S_ISDIR(status.st_mode) || status.st_uid != geteuid() || (status.st_mode & 022) != 0) {
        errno = EPERM;
        return -1;
    }
    return 0;
}

}  // namespace

std::string full_name_of(const char* name) {
    // The folder part, made whole by the system, links resolved; the file
    // name as given, since the file may not exist yet.
    std::string_view whole = name;
    std::size_t slash = whole.rfind('/');
    std::string folder = slash == std::string_view::npos ? "." : std::string(whole.substr(0, slash == 0 ? 1 : slash));
    char resolved[PATH_MAX];
    if (realpath(folder.c_str(), resolved) == nullptr) return std::string(whole);
    std::string identity = resolved;
    if (identity != "/") identity += '/';
    identity += slash == std::string_view::npos ? whole : whole.substr(slash + 1);
    return identity;
}

int open_lock(std::string_view key, const char* name, std::intptr_t& handle) {
    std::string folder;
    if (runtime_folder(folder) != 0) {
        platform::error_write(no_lock_folder_message, {name, platform::reason_text(errno)});
        return -1;
    }
    std::string lock_name = folder + "/vokasm-" + std::string(key) + ".lock";
    int file = open(lock_name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file < 0) {
        platform::error_write(no_lock_file_message, {lock_name, platform::reason_text(errno), name});
        return -1;
    }
    handle = file;
    return 0;
}

attempt try_lock(std::intptr_t handle) {
    if (flock(static_cast<int>(handle), LOCK_EX | LOCK_NB) == 0) return attempt::taken;
    if (errno != EWOULDBLOCK && errno != EINTR) return attempt::failed;
    timespec pause{0, 20 * 1000 * 1000};
    nanosleep(&pause, nullptr);
    return attempt::busy;
}

void close_lock(std::intptr_t handle) { close(static_cast<int>(handle)); }

std::string identity_of(const std::string& full_name) { return full_name; }

void set_environment(const char* name, const char* value) { setenv(name, value, 1); }

void record_object_pending(std::string_view, bool) {}

bool object_pending_from_before(std::string_view) { return false; }

}  // namespace lock_system
