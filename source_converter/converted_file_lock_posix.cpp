// SPDX-License-Identifier: MIT
#include "converted_file_lock_system.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "console.h"
#include "messages.h"
#include "process_status.h"

namespace lock_system {

namespace {

// Opens `path` as a folder of the user's own: one that belongs to this
// user, that no one else may write into, and that is no link. Gives its
// handle, or -1 with `why` saying what is wrong with it.
int open_own_folder(const std::string& path, std::string& why) {
    int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        why = path + ": " + std::string(platform::reason_text(errno));
        return -1;
    }
    // Checked on the folder opened, so that nothing can be put in its place
    // between the check and the use.
    struct stat status;
    if (fstat(folder, &status) != 0 || status.st_uid != geteuid() || (status.st_mode & 022) != 0) {
        close(folder);
        why = path + ": it belongs to another user, or others may write into it";
        return -1;
    }
    return folder;
}

// The folder for the lock files: $XDG_RUNTIME_DIR, or else vokasm in the
// user's cache folder ($XDG_CACHE_HOME, or ~/.cache), made for the user
// alone. A shared folder such as /tmp is never used: another user could
// make the folder there first and hold its locks, or leave the runs
// without any. Gives its handle, or -1 with `why` for the last one tried.
int lock_folder(std::string& why) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        int folder = open_own_folder(runtime, why);
        if (folder >= 0) return folder;
    }
    std::string cache;
    const char* cache_home = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    if (cache_home != nullptr && cache_home[0] == '/') {
        cache = cache_home;
    } else if (home != nullptr && home[0] == '/') {
        cache = std::string(home) + "/.cache";
    } else {
        why = runtime != nullptr && runtime[0] == '/' ? why + "; HOME is not set" : "neither XDG_RUNTIME_DIR nor HOME is set";
        return -1;
    }
    mkdir(cache.c_str(), 0700);
    std::string own = cache + "/vokasm";
    mkdir(own.c_str(), 0700);
    return open_own_folder(own, why);
}

// The process number that the lock file holds: that of the run that holds
// it, or 0 while none is written.
pid_t holder_of(int file) {
    char text[24] = {};
    ssize_t length = pread(file, text, sizeof text - 1, 0);
    if (length <= 0) return 0;
    long number = std::strtol(text, nullptr, 10);
    return number > 0 ? static_cast<pid_t>(number) : 0;
}

// The parent of process `process`, from /proc where the system has it; for
// this process itself, from getppid everywhere. 0 where it cannot tell.
pid_t parent_of(pid_t process) {
    if (process == getpid()) return getppid();
    char state = 0;
    long parent = 0;
    return process_status(process, state, parent) == 0 ? static_cast<pid_t>(parent) : 0;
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

int open_lock(std::string_view key, const char* name, lock_handle& handle) {
    std::string why;
    int folder = lock_folder(why);
    if (folder < 0) {
        platform::error_write(no_lock_folder_message, {name, why});
        return -1;
    }
    std::string file_name = "vokasm-" + std::string(key) + ".lock";
    int file = openat(folder, file_name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file < 0) {
        int reason = errno;
        close(folder);
        platform::error_write(no_lock_file_message, {file_name, platform::reason_text(reason), name});
        return -1;
    }
    handle.object = file;
    handle.folder = folder;
    handle.file = file_name;
    return 0;
}

attempt try_lock(lock_handle& handle) {
    int file = static_cast<int>(handle.object);
    if (flock(file, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) return attempt::failed;
        timespec pause{0, 20 * 1000 * 1000};
        nanosleep(&pause, nullptr);
        return attempt::busy;
    }
    // The run that held it may have removed the file as it let it go, and
    // another may have made a new one under its name: only the file that
    // stands under the name is the lock.
    struct stat locked;
    struct stat named;
    if (fstat(file, &locked) != 0) return attempt::failed;
    if (fstatat(static_cast<int>(handle.folder), handle.file.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        named.st_dev != locked.st_dev || named.st_ino != locked.st_ino) {
        return attempt::gone;
    }
    // This run's process number, for a run that it starts and that would
    // wait for it. Written at a fixed width over whatever number an earlier
    // holder left, so that the file is never cut: cutting it, then removing
    // it, takes a disk's file system longer than the rest of a short run.
    // Without the number the lock works all the same; a run that this one
    // starts would wait, and say so after a second.
    char text[24];
    int length = std::snprintf(text, sizeof text, "%20ld\n", static_cast<long>(getpid()));
    [[maybe_unused]] ssize_t written = pwrite(file, text, static_cast<std::size_t>(length), 0);
    return attempt::taken;
}

bool held_by_an_ancestor(const lock_handle& handle) {
    pid_t holder = holder_of(static_cast<int>(handle.object));
    if (holder <= 0) return false;
    // The chain of parents up to the first process; bounded, since a chain
    // read from /proc while processes end may be inconsistent.
    pid_t process = getpid();
    for (int depth = 0; depth < 256; ++depth) {
        process = parent_of(process);
        if (process <= 0) return false;
        if (process == holder) return true;
        if (process == 1) return false;
    }
    return false;
}

void release_lock(lock_handle& handle) {
    // Removed while still held: a run that opened this file meanwhile finds,
    // once it holds it, that it no longer stands under its name, and opens
    // the name again.
    unlinkat(static_cast<int>(handle.folder), handle.file.c_str(), 0);
    close_lock(handle);
}

void close_lock(lock_handle& handle) {
    if (handle.object >= 0) close(static_cast<int>(handle.object));
    if (handle.folder >= 0) close(static_cast<int>(handle.folder));
    handle = lock_handle{};
}

std::string identity_of(const std::string& full_name) { return full_name; }

void set_environment(const char* name, const char* value) { setenv(name, value, 1); }

void record_object_pending(std::string_view, bool) {}

bool object_pending_from_before(std::string_view) { return false; }

}  // namespace lock_system
