// SPDX-License-Identifier: MIT
#include "files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files_system.h"

namespace platform {

namespace files_system {

// Carries out the calls of files.h and files_system.h on POSIX systems. Questions about a file are
// answered from its stat data, through the name or through an open descriptor. Streams that need
// more than fopen offers start as a descriptor, which fdopen then wraps; where wrapping fails, the
// descriptor is closed here, since no stream owns it.
std::FILE* open_file(const char* name, const char* mode) { return std::fopen(name, mode); }

// std::remove would take an empty folder too; delete_file lets only plain files get here.
int remove_file(const char* name) { return std::remove(name) == 0 ? 0 : -1; }

}  // namespace files_system

// A link that leads nowhere counts as missing, and so does a name whose stat fails for another
// reason, such as a folder that may not be searched.
file_kind kind_of_file(const char* name) {
    struct stat status;
    if (stat(name, &status) != 0) return file_kind::missing;
    if (S_ISREG(status.st_mode)) return file_kind::plain;
    if (S_ISDIR(status.st_mode)) return file_kind::folder;
    return file_kind::other;
}

bool names_reserved_device(const char*) { return false; }

// The C library converts no line ends on POSIX systems, so there is nothing to switch off.
void prepare_standard_output() {}

bool is_standard_output(const char* name) {
    struct stat output;
    struct stat file;
    if (fstat(1, &output) != 0 || stat(name, &file) != 0) return false;
    // Inode numbers repeat from one file system to another, so only the pair with the device
    // identifies a file.
    return output.st_dev == file.st_dev && output.st_ino == file.st_ino;
}

std::FILE* open_standard_output_copy() {
    // Bytes still buffered in stdout must go out first, or they would land after those of the
    // copy. The duplicate shares its file position with descriptor 1.
    std::fflush(stdout);
    int copy = dup(1);
    if (copy < 0) return nullptr;
    std::FILE* stream = fdopen(copy, "wb");
    if (stream == nullptr) close(copy);
    return stream;
}

bool same_file(const char* first, const char* second) {
    struct stat first_status;
    struct stat second_status;
    if (stat(first, &first_status) != 0 || stat(second, &second_status) != 0) return false;
    return first_status.st_dev == second_status.st_dev && first_status.st_ino == second_status.st_ino;
}

file_version version_of(const char* name) {
    struct stat status;
    // lstat looks at the link itself, so a link gives no version even when it leads to a plain
    // file.
    if (lstat(name, &status) != 0 || !S_ISREG(status.st_mode)) return {};
    // The time is counted in nanoseconds, so two writes within one second can differ: 5 s and 20
    // ns give 5000000020.
    return {true, static_cast<unsigned long long>(status.st_dev), static_cast<unsigned long long>(status.st_ino),
            static_cast<unsigned long long>(status.st_size),
            static_cast<unsigned long long>(status.st_mtim.tv_sec) * 1000000000ULL +
                static_cast<unsigned long long>(status.st_mtim.tv_nsec)};
}

file_version version_of_open(std::FILE* file) {
    struct stat status;
    // The descriptor is asked, so renaming the file changes nothing; bytes still in the stream's
    // buffer are not in the size yet.
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) return {};
    return {true, static_cast<unsigned long long>(status.st_dev), static_cast<unsigned long long>(status.st_ino),
            static_cast<unsigned long long>(status.st_size),
            static_cast<unsigned long long>(status.st_mtim.tv_sec) * 1000000000ULL +
                static_cast<unsigned long long>(status.st_mtim.tv_nsec)};
}

std::FILE* open_for_writing_in_place(const char* name) {
    // As fopen would create it: the permissions that the umask leaves.
    int descriptor = open(name, O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
    if (descriptor < 0) return nullptr;
    // Unlike fopen, fdopen with "wb" empties nothing, and open was given no O_TRUNC, so the old
    // bytes stay.
    std::FILE* file = fdopen(descriptor, "wb");
    if (file == nullptr) {
        // close may change errno, and the caller needs the reason why fdopen failed.
        int reason = errno;
        close(descriptor);
        errno = reason;
    }
    return file;
}

int cut_to_length(std::FILE* file, unsigned long long length) {
    struct stat status;
    int descriptor = fileno(file);
    if (fstat(descriptor, &status) != 0) return -1;
    if (!S_ISREG(status.st_mode)) return 0;
    // This acts past the stream's buffer: bytes flushed after the cut can lengthen the file again,
    // so the stream has to be flushed before the call.
    return ftruncate(descriptor, static_cast<off_t>(length)) == 0 ? 0 : -1;
}

int check_writable(const char* name) {
    // Not blocking: a pipe without a reader would wait for one.
    int descriptor = open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return -1;
    close(descriptor);
    return 0;
}

int remove_entry(const char* name) {
    struct stat status;
    // With lstat a link that leads nowhere is still found, and then removed.
    if (lstat(name, &status) != 0) return errno == ENOENT ? 0 : -1;
    // unlink never follows a link; on a folder it fails with EISDIR or EPERM.
    return unlink(name) == 0 || errno == ENOENT ? 0 : -1;
}

std::FILE* create_afresh(const char* name) {
    if (remove_entry(name) != 0) return nullptr;
    // As fopen would create it: the permissions that the umask leaves.
    int descriptor = open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    if (descriptor < 0) return nullptr;
    std::FILE* file = fdopen(descriptor, "wb");
    if (file == nullptr) {
        int reason = errno;
        close(descriptor);
        // O_EXCL made sure that this call created the file, so no empty one is left behind.
        unlink(name);
        errno = reason;
    }
    return file;
}

// Both names must lie on one file system; rename does not copy across two.
int rename_file(const char* old_name, const char* new_name) { return std::rename(old_name, new_name) == 0 ? 0 : -1; }

std::FILE* create_temporary_beside(const char* name, std::string_view stem, std::string& temporary) {
    temporary = name;
    temporary += stem;
    temporary += "XXXXXX";
    // mkstemp overwrites the six X in place, so `temporary` holds the real name afterwards.
    int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) return nullptr;
    // As a file that fopen made, or as the file that it replaces.
    mode_t mask = umask(0);
    // The mask can only be read by setting it, and it belongs to the whole process, so it is put
    // back at once.
    umask(mask);
    struct stat status;
    // mkstemp gives access to the owner alone. With nothing under `name` and a umask of 022, the
    // mode becomes 0666 & ~022 = 0644.
    fchmod(descriptor, stat(name, &status) == 0 ? (status.st_mode & 07777) : (0666 & ~mask));
    std::FILE* file = fdopen(descriptor, "wb");
    if (file == nullptr) {
        int reason = errno;
        close(descriptor);
        unlink(temporary.c_str());
        errno = reason;
    }
    return file;
}

bool program_found(std::string_view name) {
    auto runnable = [](const std::string& path) {
        struct stat status;
        // Folders often carry the execute permission too, so access alone would accept them.
        return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0;
    };
    if (name.empty()) return false;
    if (name.find('/') != std::string_view::npos) return runnable(std::string(name));
    const char* path = std::getenv("PATH");
    std::string_view rest = path != nullptr ? path : "/usr/bin:/bin";
    for (;;) {
        std::size_t end = rest.find(':');
        std::string_view folder = rest.substr(0, end);
        // An empty entry is the current folder.
        std::string candidate = folder.empty() ? std::string(name) : std::string(folder) + "/" + std::string(name);
        if (runnable(candidate)) return true;
        // Tested only after the candidate, so that the last entry is tried too: "/bin:" gives
        // "/bin/x", then "x" for the empty entry after the colon.
        if (end == std::string_view::npos) return false;
        rest.remove_prefix(end + 1);
    }
}

std::string absolute_name(std::string_view name) {
    if (!name.empty() && name[0] == '/') return std::string(name);
    char folder[PATH_MAX];
    if (getcwd(folder, sizeof folder) == nullptr) return std::string(name);
    std::string whole = folder;
    if (name.empty() || name == ".") return whole;
    // The root folder already ends in '/': "src" becomes "/src" there, and "/home/src" in "/home".
    // A ".." or a link in `name` stays as written.
    if (whole != "/") whole += '/';
    whole += name;
    return whole;
}

std::string own_program_path(const char* argument_zero) {
#if defined(__linux__)
    char buffer[PATH_MAX];
    // readlink writes no closing zero, so the string is built from the length it returns.
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    // A path that fills the buffer may have been cut short.
    if (length > 0 && static_cast<std::size_t>(length) < sizeof buffer - 1) return std::string(buffer, static_cast<std::size_t>(length));
#endif
    return argument_zero != nullptr ? argument_zero : "";
}

}  // namespace platform
