// SPDX-License-Identifier: MIT
#include "platform.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <sys/stat.h>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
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

namespace {

// The temporary name of the image being written, empty when there is none.
// Plain storage, so that a signal handler can read it.
char temporary_name[4096 + 32];

// Forms the temporary name for `name`: in its folder, so that the renaming
// stays on one file system. Gives 0, or -1 when it does not fit.
int form_temporary_name(const char* name) {
    std::size_t length = std::strlen(name);
    const char suffix[] = ".com2vok-XXXXXX";
    if (length + sizeof suffix > sizeof temporary_name) return -1;
    std::memcpy(temporary_name, name, length);
    std::memcpy(temporary_name + length, suffix, sizeof suffix);
    return 0;
}

#if defined(_WIN32)
BOOL WINAPI on_console_break(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    if (temporary_name[0] != '\0') DeleteFileA(temporary_name);
    return FALSE;  // and the program ends as usual
}
#else
void on_stop_signal(int signal_number) {
    if (temporary_name[0] != '\0') unlink(temporary_name);
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}
#endif

}  // namespace

int open_image(const char* name, image_output& image) {
    struct stat status;
    image.direct = stat(name, &status) == 0 && (status.st_mode & S_IFMT) != S_IFREG;
    if (image.direct) {
        image.file = std::fopen(name, "wb");
        return image.file != nullptr ? 0 : -1;
    }
    if (form_temporary_name(name) != 0) {
        errno = ENAMETOOLONG;
        return -1;
    }
#if defined(_WIN32)
    // The X's become the process number, which no other run has now.
    std::snprintf(temporary_name + std::strlen(temporary_name) - 6, 7, "%06d", _getpid() % 1000000);
    int descriptor = _open(temporary_name, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
    int descriptor = mkstemp(temporary_name);
    if (descriptor >= 0) {
        // As a file that fopen made, or as the image that it replaces.
        mode_t mask = umask(0);
        umask(mask);
        fchmod(descriptor, stat(name, &status) == 0 ? (status.st_mode & 07777) : (0666 & ~mask));
    }
#endif
    if (descriptor < 0) {
        temporary_name[0] = '\0';
        return -1;
    }
#if defined(_WIN32)
    image.file = _fdopen(descriptor, "wb");
#else
    image.file = fdopen(descriptor, "wb");
#endif
    if (image.file == nullptr) {
        abandon_image(image);
        return -1;
    }
    return 0;
}

int finish_image(const char* name, image_output& image) {
    // Closing writes out what is still buffered: a full disk shows here.
    bool failed = std::ferror(image.file) != 0;
    int reason = failed ? EIO : 0;
    if (std::fclose(image.file) != 0) {
        failed = true;
        reason = errno;
    }
    image.file = nullptr;
    if (image.direct) {
        errno = reason;
        return failed ? -1 : 0;
    }
    if (!failed) {
#if defined(_WIN32)
        if (!MoveFileExA(temporary_name, name, MOVEFILE_REPLACE_EXISTING)) {
            failed = true;
            reason = EACCES;
        }
#else
        if (std::rename(temporary_name, name) != 0) {
            failed = true;
            reason = errno;
        }
#endif
    }
    if (failed) std::remove(temporary_name);
    temporary_name[0] = '\0';
    errno = reason;
    return failed ? -1 : 0;
}

void abandon_image(image_output& image) {
    if (image.file != nullptr) std::fclose(image.file);
    image.file = nullptr;
    if (!image.direct && temporary_name[0] != '\0') std::remove(temporary_name);
    temporary_name[0] = '\0';
}

void catch_stop_signals() {
#if defined(_WIN32)
    SetConsoleCtrlHandler(on_console_break, TRUE);
#else
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    for (int signal_number : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) sigaction(signal_number, &action, nullptr);
#endif
}

}  // namespace platform
